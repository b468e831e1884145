/*
 * Turns kernel source into a parsed definition and runs its kernels by index. FromSource rejects a
 * source that has passes or lacks kernels, so every shader it returns has at least one kernel.
 * FindKernel gives the index that Dispatch expects, and clones share the definition, so an index
 * found on one fits the other.
 */
#include "engine/graphics/ComputeShader.h"

#include "core/Error.h"
#include "engine/graphics/internal/Device.h"
#include "engine/graphics/internal/ShaderParser.h"

ComputeShader::ComputeShader(std::shared_ptr<gpu::ShaderDefinition> definition) : m_definition(std::move(definition)) {
    // Reads through the member, as the parameter has just been moved from and is null.
    m_name = m_definition->name;
}

Ref<ComputeShader> ComputeShader::FromSource(std::string_view source, const std::string& fileName) {
    auto definition = std::make_shared<gpu::ShaderDefinition>(gpu::ParseShader(source, fileName, nullptr));
    if (!definition->passes.empty())
        throw FormatError(fileName + ": a compute file has kernels, not passes");
    if (definition->kernels.empty())
        throw FormatError(fileName + ": no #pragma kernel");
    return Ref<ComputeShader>::Adopt(new ComputeShader(std::move(definition)));
}

Ref<Object> ComputeShader::CloneAsset() const {
    // The source is not parsed again.
    Ref<ComputeShader> copy = Ref<ComputeShader>::Adopt(new ComputeShader(m_definition));
    copy->set_values(values());
    return copy;
}

bool ComputeShader::HasKernel(std::string_view name) const {
    for (const gpu::ComputeKernel& kernel : m_definition->kernels)
        if (kernel.name == name)
            return true;
    return false;
}

int ComputeShader::FindKernel(std::string_view name) const {
    // The index is the kernel's position in the definition. If two kernels had the same name, the
    // first would be found.
    for (size_t i = 0; i < m_definition->kernels.size(); ++i)
        if (m_definition->kernels[i].name == name)
            return static_cast<int>(i);
    throw ArgumentError("the compute shader " + m_name + " has no kernel \"" + std::string(name) + "\"");
}

void ComputeShader::Dispatch(int kernel, int groupsX, int groupsY, int groupsZ) {
    // Arguments are checked before the device is, so a wrong call throws without graphics too.
    // Zero groups along an axis is valid and runs nothing: 8, 0, 1 passes the checks and skips the
    // dispatch.
    if (kernel < 0 || static_cast<size_t>(kernel) >= m_definition->kernels.size())
        throw RangeError("the compute shader " + m_name + " has no kernel " + std::to_string(kernel));
    for (const int groups : {groupsX, groupsY, groupsZ})
        if (groups < 0 || groups > 65535)
            throw RangeError("work groups run from 0 to 65535 along each axis, not " + std::to_string(groups));
    // Without graphics no kernel runs.
    if (gpu::device::IsOpen() && groupsX > 0 && groupsY > 0 && groupsZ > 0)
        gpu::device::Dispatch(*m_definition, kernel, values().get(), groupsX, groupsY, groupsZ);
}
