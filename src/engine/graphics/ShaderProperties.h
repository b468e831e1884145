#pragma once

#include "engine/graphics/Shader.h"

namespace gpu {
class PropertySheet;
}

/// Values for the uniforms of a shader, by name or by `Shader.PropertyToID`. A value that is missing reads as zero.
/// Colours are sRGB, and shaders get them in linear space; vectors they get as they are.
class ShaderProperties : public Object {
public:
    void SetFloat(int id, float value);
    void SetInt(int id, int value);
    void SetVector(int id, Vector4 value);
    void SetColor(int id, Color value);
    void SetMatrix(int id, const Matrix4x4& value);
    void SetTexture(int id, const Ref<Texture>& value);
    void SetBuffer(int id, const Ref<ComputeBuffer>& value);
    void SetFloatArray(int id, const std::vector<float>& values);
    void SetVectorArray(int id, const std::vector<Vector4>& values);
    void SetMatrixArray(int id, const std::vector<Matrix4x4>& values);
    float GetFloat(int id) const;
    int GetInt(int id) const;
    Vector4 GetVector(int id) const;
    Color GetColor(int id) const;
    Matrix4x4 GetMatrix(int id) const;
    Ref<Texture> GetTexture(int id) const;
    std::vector<float> GetFloatArray(int id) const;
    std::vector<Vector4> GetVectorArray(int id) const;
    bool HasProperty(int id) const;

    void SetFloat(std::string_view name, float value) { SetFloat(Shader::PropertyToID(name), value); }
    void SetInt(std::string_view name, int value) { SetInt(Shader::PropertyToID(name), value); }
    void SetVector(std::string_view name, Vector4 value) { SetVector(Shader::PropertyToID(name), value); }
    void SetColor(std::string_view name, Color value) { SetColor(Shader::PropertyToID(name), value); }
    void SetMatrix(std::string_view name, const Matrix4x4& value) { SetMatrix(Shader::PropertyToID(name), value); }
    void SetTexture(std::string_view name, const Ref<Texture>& value) { SetTexture(Shader::PropertyToID(name), value); }
    void SetBuffer(std::string_view name, const Ref<ComputeBuffer>& value) {
        SetBuffer(Shader::PropertyToID(name), value);
    }
    void SetFloatArray(std::string_view name, const std::vector<float>& values) {
        SetFloatArray(Shader::PropertyToID(name), values);
    }
    void SetVectorArray(std::string_view name, const std::vector<Vector4>& values) {
        SetVectorArray(Shader::PropertyToID(name), values);
    }
    void SetMatrixArray(std::string_view name, const std::vector<Matrix4x4>& values) {
        SetMatrixArray(Shader::PropertyToID(name), values);
    }
    float GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }
    int GetInt(std::string_view name) const { return GetInt(Shader::PropertyToID(name)); }
    Vector4 GetVector(std::string_view name) const { return GetVector(Shader::PropertyToID(name)); }
    Color GetColor(std::string_view name) const { return GetColor(Shader::PropertyToID(name)); }
    Matrix4x4 GetMatrix(std::string_view name) const { return GetMatrix(Shader::PropertyToID(name)); }
    Ref<Texture> GetTexture(std::string_view name) const { return GetTexture(Shader::PropertyToID(name)); }
    std::vector<float> GetFloatArray(std::string_view name) const { return GetFloatArray(Shader::PropertyToID(name)); }
    std::vector<Vector4> GetVectorArray(std::string_view name) const {
        return GetVectorArray(Shader::PropertyToID(name));
    }
    bool HasProperty(std::string_view name) const { return HasProperty(Shader::PropertyToID(name)); }

    /// The values as they are now: a later change does not reach whoever keeps a copy of the pointer.
    NATIVE_ONLY const std::shared_ptr<const gpu::PropertySheet>& values() const { return m_values; }
    NATIVE_ONLY void set_values(std::shared_ptr<const gpu::PropertySheet> values);
    /// Changes whenever the values may have: a reader may keep what it read for as long as this stays the same.
    NATIVE_ONLY uint64_t valuesStamp() const { return m_stamp; }

protected:
    ShaderProperties();

    void OnDestroying() override;
    /// For a change: copies the values first if somebody else holds them.
    gpu::PropertySheet& OwnValues();

private:
    std::shared_ptr<const gpu::PropertySheet> m_values;
    uint64_t m_stamp = NextStamp();

    /// Drawn from one count for every object, so no two objects' values ever share a stamp.
    static uint64_t NextStamp();
};
