/*
 * Passes the device queries on to gpu::device, and ends the frame for both the device and the
 * draws queued in Graphics.
 */
#include "engine/graphics/GraphicsDevice.h"

#include "engine/graphics/Graphics.h"
#include "engine/graphics/internal/Device.h"

bool GraphicsDevice::isAvailable() {
    return gpu::device::IsOpen();
}

std::string GraphicsDevice::name() {
    return gpu::device::Name();
}

int GraphicsDevice::maxTextureSize() {
    return gpu::device::MaxTextureSize();
}

// Answers from a fixed list without asking the device, so the result is the same when there are no
// graphics. A format outside the list is refused.
bool GraphicsDevice::SupportsRenderTextureFormat(RenderTextureFormat format) {
    switch (format) {
    case RenderTextureFormat::ARGB32:
    case RenderTextureFormat::Depth:
    case RenderTextureFormat::ARGBHalf:
    case RenderTextureFormat::Shadowmap:
    case RenderTextureFormat::Default:
    case RenderTextureFormat::DefaultHDR:
    case RenderTextureFormat::ARGBFloat:
    case RenderTextureFormat::RGFloat:
    case RenderTextureFormat::RGHalf:
    case RenderTextureFormat::RFloat:
    case RenderTextureFormat::RHalf:
    case RenderTextureFormat::R8:
    case RenderTextureFormat::RGB111110Float:
        return true;
    default:
        return false;
    }
}

int GraphicsDevice::liveObjects() {
    return gpu::device::LiveObjects();
}

int64_t GraphicsDevice::createdObjects() {
    return gpu::device::CreatedObjects();
}

int GraphicsDevice::drawCalls() {
    return gpu::device::DrawCalls();
}

void GraphicsDevice::EndFrame() {
    // The device finishes its frame before the queue is emptied. Whatever is submitted after this
    // call belongs to the next frame.
    gpu::device::EndFrame();
    Graphics::ClearSubmitted();
}
