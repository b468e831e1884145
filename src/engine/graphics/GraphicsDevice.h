#pragma once

#include <string>

#include "engine/graphics/RenderTexture.h"

/// The device that draws: a window, a context without one, or nothing under `--no-graphics`.
class GraphicsDevice {
public:
    /// Read from the device when it opens. A test may write them to act as another device.
    static inline bool supportsMultisampledTextures = true;
    static inline bool supportsMultisampleAutoResolve = false;
    /// Every device of OpenGL ES 3 has them; a test may pretend otherwise.
    static inline bool supports3DTextures = true;
    /// Whether the final blit must encode sRGB itself; the screen of this device stores sRGB and encodes by itself.
    static inline bool requiresSrgbBlitToBackbuffer = false;

    /// False under `--no-graphics`, where everything works but nothing is drawn.
    PROPERTY static bool isAvailable();
    /// "None" without graphics.
    PROPERTY static std::string name();
    PROPERTY static bool supportsComputeShaders() { return isAvailable(); }
    PROPERTY static int maxTextureSize();
    static bool SupportsRenderTextureFormat(RenderTextureFormat format);

    /// How many textures, buffers, vertex arrays, framebuffers, samplers and programs exist on the device.
    PROPERTY static int liveObjects();
    /// How many have been made in this run.
    PROPERTY static int64_t createdObjects();
    /// The draws of the last whole frame.
    PROPERTY static int drawCalls();

    /// For the pipeline: shows the screen in the window, and drops what was submitted for the frame.
    NATIVE_ONLY static void EndFrame();
};
