#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string_view>

#include "engine/graphics/ComputeBuffer.h"
#include "engine/graphics/Texture.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"

namespace gpu {
struct ShaderDefinition;
}

/// The text of an included file that is not built in; nothing when there is no such file.
using ShaderIncludeResolver = std::function<std::optional<std::string>(const std::string& path)>;

/// GLSL ES with its passes, tags, states and keywords; see docs/formats/shaders.md. A variant is compiled when it is
/// first drawn. One that does not compile logs its file and line, and draws in magenta.
class Shader final : public Object {
public:
    ~Shader() override;

    /// Throws `FormatError`, naming `fileName` and the line, for a bad directive.
    static Ref<Shader> FromSource(std::string_view source, const std::string& fileName = "shader");
    NATIVE_ONLY static Ref<Shader> FromSourceWithIncludes(std::string_view source, const std::string& fileName,
                                                          const ShaderIncludeResolver& resolver);
    /// The newest existing shader of that name. "Morvane/X" is also found in the embedded file "shaders/X.shader",
    /// and a name of another form, such as "Hidden/X", in "shaders/Hidden/X.shader".
    static Ref<Shader> Find(std::string_view name);

    /// A positive number that stands for the name of a property, keyword or pass tag during this run. It may be called
    /// while statics are initialised.
    static int PropertyToID(std::string_view name);
    /// Throws `ArgumentError` for a number that `PropertyToID` has not given.
    static const std::string& IDToName(int id);

    PROPERTY int passCount() const;
    PROPERTY int renderQueue() const;
    /// Compiles each pass without keywords; false when one fails. True without graphics.
    PROPERTY bool isSupported();

    /// Globals serve every shader whose material has no value of that name. One that was never set reads as zero.
    static void SetGlobalFloat(int id, float value);
    static void SetGlobalInt(int id, int value);
    static void SetGlobalVector(int id, Vector4 value);
    /// An sRGB colour, which shaders get in linear space.
    static void SetGlobalColor(int id, Color value);
    static void SetGlobalMatrix(int id, const Matrix4x4& value);
    static void SetGlobalTexture(int id, const Ref<Texture>& value);
    static void SetGlobalBuffer(int id, const Ref<ComputeBuffer>& value);
    static void SetGlobalFloatArray(int id, const std::vector<float>& values);
    static void SetGlobalVectorArray(int id, const std::vector<Vector4>& values);
    static void SetGlobalMatrixArray(int id, const std::vector<Matrix4x4>& values);
    static float GetGlobalFloat(int id);
    static int GetGlobalInt(int id);
    static Vector4 GetGlobalVector(int id);
    static Color GetGlobalColor(int id);
    static Matrix4x4 GetGlobalMatrix(int id);
    static Ref<Texture> GetGlobalTexture(int id);
    static std::vector<float> GetGlobalFloatArray(int id);
    static std::vector<Vector4> GetGlobalVectorArray(int id);

    static void SetGlobalFloat(std::string_view name, float value) { SetGlobalFloat(PropertyToID(name), value); }
    static void SetGlobalInt(std::string_view name, int value) { SetGlobalInt(PropertyToID(name), value); }
    static void SetGlobalVector(std::string_view name, Vector4 value) { SetGlobalVector(PropertyToID(name), value); }
    static void SetGlobalColor(std::string_view name, Color value) { SetGlobalColor(PropertyToID(name), value); }
    static void SetGlobalMatrix(std::string_view name, const Matrix4x4& value) {
        SetGlobalMatrix(PropertyToID(name), value);
    }
    static void SetGlobalTexture(std::string_view name, const Ref<Texture>& value) {
        SetGlobalTexture(PropertyToID(name), value);
    }
    static void SetGlobalBuffer(std::string_view name, const Ref<ComputeBuffer>& value) {
        SetGlobalBuffer(PropertyToID(name), value);
    }
    static void SetGlobalFloatArray(std::string_view name, const std::vector<float>& values) {
        SetGlobalFloatArray(PropertyToID(name), values);
    }
    static void SetGlobalVectorArray(std::string_view name, const std::vector<Vector4>& values) {
        SetGlobalVectorArray(PropertyToID(name), values);
    }
    static void SetGlobalMatrixArray(std::string_view name, const std::vector<Matrix4x4>& values) {
        SetGlobalMatrixArray(PropertyToID(name), values);
    }
    static float GetGlobalFloat(std::string_view name) { return GetGlobalFloat(PropertyToID(name)); }
    static int GetGlobalInt(std::string_view name) { return GetGlobalInt(PropertyToID(name)); }
    static Vector4 GetGlobalVector(std::string_view name) { return GetGlobalVector(PropertyToID(name)); }
    static Color GetGlobalColor(std::string_view name) { return GetGlobalColor(PropertyToID(name)); }
    static Matrix4x4 GetGlobalMatrix(std::string_view name) { return GetGlobalMatrix(PropertyToID(name)); }
    static Ref<Texture> GetGlobalTexture(std::string_view name) { return GetGlobalTexture(PropertyToID(name)); }
    static std::vector<float> GetGlobalFloatArray(std::string_view name) {
        return GetGlobalFloatArray(PropertyToID(name));
    }
    static std::vector<Vector4> GetGlobalVectorArray(std::string_view name) {
        return GetGlobalVectorArray(PropertyToID(name));
    }

    /// A global keyword is on for every material.
    static void EnableKeyword(std::string_view keyword) { SetKeyword(PropertyToID(keyword), true); }
    static void DisableKeyword(std::string_view keyword) { SetKeyword(PropertyToID(keyword), false); }
    static void SetKeyword(int id, bool enabled);
    static bool IsKeywordEnabled(std::string_view keyword);

    NATIVE_ONLY gpu::ShaderDefinition& definition() const { return *m_definition; }

protected:
    void OnDestroying() override;
    Ref<Object> CloneAsset() const override;

private:
    explicit Shader(std::shared_ptr<gpu::ShaderDefinition> definition);

    std::shared_ptr<gpu::ShaderDefinition> m_definition;
};
