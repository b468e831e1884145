#pragma once

#include "engine/graphics/RenderState.h"
#include "engine/graphics/ShaderProperties.h"

/// Where a material stands in the drawing order. Queues above `GeometryLast` are transparent.
enum class RenderQueue {
    Background = 1000,
    Geometry = 2000,
    AlphaTest = 2450,
    GeometryLast = 2500,
    Transparent = 3000,
    Overlay = 4000,
};

/// How a material file finds what it names. Giving nothing, like throwing, fails the load.
struct NATIVE_ONLY MaterialResolver {
    /// Not asked for the built-in shaders, whose names begin with "Morvane/".
    std::function<Ref<Shader>(const std::string& path)> shader;
    std::function<Ref<Texture>(const std::string& path)> texture;
};

/// A shader with values for its properties and a choice of its keywords.
class Material final : public ShaderProperties {
public:
    /// Starts with the defaults of the shader's properties.
    explicit Material(Shader& shader);
    explicit Material(const Material& source);
    /// A copy of `source` with its name, values, keywords and tags. Throws `NullError` for none.
    explicit Material(const Ref<Material>& source);

    /// Reads a material file; see docs/formats/materials.md. Throws `FormatError` naming `fileName` and the field.
    NATIVE_ONLY static Ref<Material> FromJson(std::string_view json, const std::string& fileName,
                                              const MaterialResolver& resolver);
    /// The shared white "Morvane/Lit" material.
    PROPERTY static Ref<Material> defaultMaterial();

    /// A new shader adds the defaults of the properties that the material lacks.
    PROPERTY Ref<Shader> shader() const { return m_shader; }
    PROPERTY void set_shader(const Ref<Shader>& value);
    /// Setting -1 goes back to the shader's.
    PROPERTY int renderQueue() const;
    PROPERTY void set_renderQueue(int value) { m_renderQueue = value; }
    PROPERTY int passCount() const;

    /// "_BaseColor" where the material has it, else "_Color".
    PROPERTY Color color() const;
    PROPERTY void set_color(Color value);
    /// "_BaseMap" where the material has it, else "_MainTex".
    PROPERTY Ref<Texture> mainTexture() const { return GetTexture(MainTextureId()); }
    PROPERTY void set_mainTexture(const Ref<Texture>& value) { SetTexture(MainTextureId(), value); }
    PROPERTY Vector2 mainTextureOffset() const { return GetTextureOffset(MainTextureId()); }
    PROPERTY void set_mainTextureOffset(Vector2 value) { SetTextureOffset(MainTextureId(), value); }
    PROPERTY Vector2 mainTextureScale() const { return GetTextureScale(MainTextureId()); }
    PROPERTY void set_mainTextureScale(Vector2 value) { SetTextureScale(MainTextureId(), value); }

    /// A shader reads both as the vector "<name>_ST": scale, then offset.
    Vector2 GetTextureOffset(int id) const;
    Vector2 GetTextureScale(int id) const;
    void SetTextureOffset(int id, Vector2 value);
    void SetTextureScale(int id, Vector2 value);
    Vector2 GetTextureOffset(std::string_view name) const { return GetTextureOffset(Shader::PropertyToID(name)); }
    Vector2 GetTextureScale(std::string_view name) const { return GetTextureScale(Shader::PropertyToID(name)); }
    void SetTextureOffset(std::string_view name, Vector2 value) { SetTextureOffset(Shader::PropertyToID(name), value); }
    void SetTextureScale(std::string_view name, Vector2 value) { SetTextureScale(Shader::PropertyToID(name), value); }

    void EnableKeyword(std::string_view keyword) { SetKeyword(Shader::PropertyToID(keyword), true); }
    void DisableKeyword(std::string_view keyword) { SetKeyword(Shader::PropertyToID(keyword), false); }
    void SetKeyword(int id, bool enabled);
    bool IsKeywordEnabled(std::string_view keyword) const;
    PROPERTY std::vector<std::string> shaderKeywords() const;
    PROPERTY void set_shaderKeywords(const std::vector<std::string>& value);

    /// The material's tag, else the shader's, else `fallback`.
    std::string GetTag(const std::string& tag, const std::string& fallback = "") const;
    /// An empty value takes the override off.
    void SetOverrideTag(const std::string& tag, const std::string& value);
    /// Renderers skip the passes with a disabled tag.
    void SetShaderPassEnabled(std::string_view passTag, bool enabled);
    bool GetShaderPassEnabled(std::string_view passTag) const { return IsPassEnabled(Shader::PropertyToID(passTag)); }
    /// The index of the first pass with the tag, or -1.
    int FindPass(std::string_view passTag) const;

    /// Everything but the name and the shader.
    void CopyPropertiesFromMaterial(const Material& source);
    /// Chooses what `GL` draws with. Throws `RangeError` for a pass that the shader does not have.
    bool SetPass(int pass);

    NATIVE_ONLY bool IsPassEnabled(int tagId) const;
    /// The first pass whose "LightMode" tag has that id, unless the tag is disabled; -1 without one.
    NATIVE_ONLY int PassWithTag(int tagId) const;
    /// The id of the "LightMode" tag of a pass of the shader; 0 for a pass that it does not have.
    NATIVE_ONLY int PassTag(int pass) const;
    /// The states of a pass of the shader; null for one that does not exist.
    NATIVE_ONLY const gpu::RenderState* PassState(int pass) const;
    /// Null once the shader is destroyed.
    NATIVE_ONLY const Shader* liveShader() const { return m_shader ? m_shader.get() : nullptr; }

protected:
    Ref<Object> CloneAsset() const override;

private:
    int MainTextureId() const;
    int MainColorId() const;

    Ref<Shader> m_shader;
    int m_renderQueue = -1;
    std::vector<int> m_disabledPasses;
    std::vector<std::pair<std::string, std::string>> m_tags;
};
