#pragma once

#include "core/Delegate.h"
#include "engine/graphics/Camera.h"

class PipelineAsset;
class RenderContext;

/// Draws the enabled cameras in each frame's `Render` phase. The events are raised without graphics too, and an error
/// in a handler is logged.
class RenderPipeline {
public:
    static inline Delegate<void(Ref<RenderContext>, Array<Ref<Camera>>)> beginFrameRendering;
    static inline Delegate<void(Ref<RenderContext>, Array<Ref<Camera>>)> endFrameRendering;
    /// Before the camera is culled.
    static inline Delegate<void(Ref<RenderContext>, Ref<Camera>)> beginCameraRendering;
    /// After the camera's transparent objects, with its target and matrices set, for immediate drawing.
    static inline Delegate<void(Ref<Camera>)> renderObjects;
    /// With the camera's finished image as the target and its matrices set.
    static inline Delegate<void(Ref<RenderContext>, Ref<Camera>)> endCameraRendering;

    /// The settings and renderers in use. Setting nothing goes back to the built-in ones.
    PROPERTY static Ref<PipelineAsset> asset();
    PROPERTY static void set_asset(const Ref<PipelineAsset>& value);

    /// Draws a camera and its stack now, whether or not it is enabled. Not from inside a render pass; from
    /// `beginCameraRendering` it draws before the camera that raised the event, as a reflection does.
    EXTENSION static void Render(Camera& camera);
    /// The same for the camera alone, without the events.
    static void RenderSingleCamera(Camera& camera);
};
