#pragma once

#include "engine/graphics/ShaderProperties.h"

/// GLSL ES compute kernels, each begun by `#pragma kernel Name`; see docs/formats/shaders.md. The kernels share the
/// values that are set here. `SetBuffer` takes the name of a storage block.
class ComputeShader final : public ShaderProperties {
public:
    /// Throws `FormatError`, naming `fileName` and the line, for a bad directive.
    static Ref<ComputeShader> FromSource(std::string_view source, const std::string& fileName = "kernel");

    bool HasKernel(std::string_view name) const;
    /// Throws `ArgumentError` for an unknown name.
    int FindKernel(std::string_view name) const;
    /// Runs 0 to 65535 work groups along each axis; what they write is seen by everything after. Does nothing without
    /// graphics, and logs an error for a kernel that does not compile or lacks a buffer.
    void Dispatch(int kernel, int groupsX, int groupsY, int groupsZ);

protected:
    Ref<Object> CloneAsset() const override;

private:
    explicit ComputeShader(std::shared_ptr<gpu::ShaderDefinition> definition);

    std::shared_ptr<gpu::ShaderDefinition> m_definition;
};
