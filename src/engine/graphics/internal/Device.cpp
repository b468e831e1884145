#include "engine/graphics/internal/Device.h"

#include "core/Error.h"

namespace gpu {

const PropertySheet& GlobalProperties();

void RequireDevice(const char* operation) {
    throw StateError(std::string(operation) + " needs the graphics device, and none is open");
}

} // namespace gpu

namespace gpu::device {

namespace {

int g_drawCalls = 0;
int g_drawsThisFrame = 0;

} // namespace

bool IsOpen() {
    return false;
}

const PropertySheet& Globals() {
    return GlobalProperties();
}

void ForgetShader(const ShaderDefinition& /*shader*/) {
    // Nothing is compiled without a device.
}

bool CompilesWithoutKeywords(const ShaderDefinition& /*shader*/) {
    return true;
}

int LiveObjects() {
    return 0;
}

int64_t CreatedObjects() {
    return 0;
}

int DrawCalls() {
    return g_drawCalls;
}

void EndFrame() {
    g_drawCalls = g_drawsThisFrame;
    g_drawsThisFrame = 0;
}

} // namespace gpu::device
