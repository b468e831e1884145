#pragma once

#include <cstdint>

#include "engine/graphics/internal/Gpu.h"

/// The device that draws, when one is open. Without one, under `--no-graphics`, these answer as a device that draws
/// nothing would.
namespace gpu::device {

bool IsOpen();
/// The global values that shaders read when a material lacks one.
const PropertySheet& Globals();

/// Drops the programs compiled for the shader.
void ForgetShader(const ShaderDefinition& shader);
/// Whether every pass compiles without keywords; true without a device.
bool CompilesWithoutKeywords(const ShaderDefinition& shader);

int LiveObjects();
int64_t CreatedObjects();
int DrawCalls();
void EndFrame();

} // namespace gpu::device
