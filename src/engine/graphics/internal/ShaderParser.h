#pragma once

#include <string_view>

#include "engine/graphics/Shader.h"
#include "engine/graphics/internal/Gpu.h"

namespace gpu {

/// Reads a shader or compute file; see docs/formats/shaders.md. Throws `FormatError` naming the file and the line.
ShaderDefinition ParseShader(std::string_view source, const std::string& fileName,
                             const ShaderIncludeResolver& resolver);

} // namespace gpu
