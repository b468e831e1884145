#pragma once

#include "core/Delegate.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/CommandBuffer.h"

/// A base camera is drawn each frame. An overlay camera is drawn only as part of a base camera's stack, into the same
/// image, and takes that camera's target, rectangle and renderer.
enum class CameraRenderType { Base, Overlay };

/// The antialiasing of the pipeline's final post-processing pass.
enum class AntialiasingMode { None = 0, FastApproximateAntialiasing = 1 };

/// The pipeline's settings for the camera on the same object. A camera without one has the defaults.
class CameraPipelineData final : public Component {
public:
    CameraRenderType renderType = CameraRenderType::Base;
    /// The overlay cameras that are drawn after this one, in order. Only a base camera's counts.
    List<Ref<Camera>> cameraStack;
    /// Whether an overlay camera starts with empty depth, or tests against what was drawn before it.
    bool clearDepth = true;
    bool renderShadows = true;
    bool renderPostProcessing = false;
    /// With post-processing, the last camera of a stack filters its edges in the final pass.
    AntialiasingMode antialiasing = AntialiasingMode::None;
    /// Which of the pipeline asset's renderers draws the camera; -1 for its default.
    int rendererIndex = -1;
    /// Called after the transparent objects and before the final blit with the camera's colour image and a command
    /// buffer that runs right after, for example to copy this camera's picture into a texture of its own.
    Delegate<void(RenderTargetId, Ref<CommandBuffer>)> captureActions;

    /// The camera's data, added if it has none.
    EXTENSION static CameraPipelineData& GetPipelineData(Camera& camera);

    /// Whether shaders get "_CameraDepthTexture" and "_CameraOpaqueTexture". The pipeline asset's choice until set.
    SERIALIZED PROPERTY bool requiresDepthTexture() const;
    PROPERTY void set_requiresDepthTexture(bool value) { m_requiresDepthTexture = value; }
    SERIALIZED PROPERTY bool requiresColorTexture() const;
    PROPERTY void set_requiresColorTexture(bool value) { m_requiresColorTexture = value; }

private:
    std::optional<bool> m_requiresDepthTexture;
    std::optional<bool> m_requiresColorTexture;
};
