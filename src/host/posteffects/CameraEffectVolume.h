#pragma once

#include "engine/pipeline/CameraPipelineData.h"
#include "engine/pipeline/CameraRenderer.h"
#include "host/posteffects/CameraEffectData.h"

/// Gives its camera the screen effects of a settings asset, as one ordered chain a frame. The pipeline's own
/// post-processing must be off for the camera.
class CameraEffectVolume final : public Behaviour {
public:
    /// Given to the camera when the volume wakes.
    static inline bool globalAllowDynamicResolution = false;

    READONLY Ref<BloomEffectStack> bloomEffectStack;
    READONLY Ref<ColorCorrectionLookupEffectStack> colorCorrectionLookupEffectStack;
    READONLY Ref<ColorCorrectionCurvesEffectStack> colorCorrectionCurvesEffectStack;
    READONLY Ref<ColorCorrectionGradingEffectStack> colorCorrectionGradingEffectStack;
    READONLY Ref<TonemappingEffectStack> tonemappingEffectStack;
    READONLY Ref<DepthOfFieldEffectStack> depthOfFieldEffectStack;
    READONLY Ref<VignetteAndChromaticAberrationEffectStack> vignetteAndChromaticAberrationEffectStack;
    READONLY Ref<AntialiasingEffectStack> antialiasingEffectStack;
    READONLY Ref<MorphEffectStack> morphEffectStack;
    READONLY Ref<VolumeLightingEffectStack> volumeLightingEffectStack;
    /// The chain's input and output while it runs.
    READONLY RenderTargetId source;
    READONLY RenderTargetId destination;

    /// The camera's volume when it is enabled, the camera's pipeline post-processing is off and it has settings.
    static Ref<CameraEffectVolume> GetValidPostVolume(Camera& camera);

    /// The user's quality switches, which the records that follow them obey.
    PROPERTY static bool bloomUserSetting();
    PROPERTY static void set_bloomUserSetting(bool value);
    PROPERTY static bool colorCorrectionUserSetting();
    PROPERTY static void set_colorCorrectionUserSetting(bool value);
    PROPERTY static bool tonemappingUserSetting();
    PROPERTY static void set_tonemappingUserSetting(bool value);
    /// -1 for no antialiasing, else the mode.
    PROPERTY static int antialiasingUserSetting();
    PROPERTY static void set_antialiasingUserSetting(int value);

    /// Handing in another asset refills the stacks made so far.
    PROPERTY Ref<CameraEffectData> cameraEffectData() const;
    PROPERTY void set_cameraEffectData(const Ref<CameraEffectData>& value);
    PROPERTY Ref<Camera> ownerCamera() const;
    /// Active, enabled and with an effect queued this frame.
    PROPERTY bool isInPreRenderer() const;
    /// Whether the camera's pipeline post-processing is off, as the chain needs it.
    bool IsPostProcessing() const;

    /// Builds this frame's chain; false when no effect is on.
    bool PreRenderImage(CameraRenderer& renderer, Camera& camera);
    /// Runs it from `sourceID` into `targetID` through the two temporaries.
    void RenderImage(CommandBuffer& cmd, Camera& camera, const RenderTargetId& sourceID, const RenderTargetId& targetID,
                     const std::vector<int>& tempIDs, const RenderTextureDescriptor& cameraTargetDescriptor);
    void CleanUp(CommandBuffer& cmd);
    /// Forces the mirror distortion on or off; off with `resetRuntimeEnable` gives the record back its own settings.
    void Mirror(bool open, bool resetRuntimeEnable);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    using Action = RenderTargetId (CameraEffectVolume::*)(CommandBuffer&, const RenderTargetId&, const RenderTargetId&,
                                                          const RenderTextureDescriptor&, Camera&);

    RenderTargetId MorphAction(CommandBuffer& cmd, const RenderTargetId& from, const RenderTargetId& to,
                               const RenderTextureDescriptor& descriptor, Camera& camera);
    RenderTargetId VolumeLightingAction(CommandBuffer& cmd, const RenderTargetId& from, const RenderTargetId& to,
                                        const RenderTextureDescriptor& descriptor, Camera& camera);
    RenderTargetId AntialiasingAction(CommandBuffer& cmd, const RenderTargetId& from, const RenderTargetId& to,
                                      const RenderTextureDescriptor& descriptor, Camera& camera);
    RenderTargetId DepthOfFieldAction(CommandBuffer& cmd, const RenderTargetId& from, const RenderTargetId& to,
                                      const RenderTextureDescriptor& descriptor, Camera& camera);
    RenderTargetId ColorCorrectionCurvesAction(CommandBuffer& cmd, const RenderTargetId& from, const RenderTargetId& to,
                                               const RenderTextureDescriptor& descriptor, Camera& camera);
    RenderTargetId ColorCorrectionLookupAction(CommandBuffer& cmd, const RenderTargetId& from, const RenderTargetId& to,
                                               const RenderTextureDescriptor& descriptor, Camera& camera);
    RenderTargetId ColorCorrectionGradingAction(CommandBuffer& cmd, const RenderTargetId& from,
                                                const RenderTargetId& to, const RenderTextureDescriptor& descriptor,
                                                Camera& camera);
    RenderTargetId TonemappingAction(CommandBuffer& cmd, const RenderTargetId& from, const RenderTargetId& to,
                                     const RenderTextureDescriptor& descriptor, Camera& camera);
    RenderTargetId VignetteAndChromaticAberrationAction(CommandBuffer& cmd, const RenderTargetId& from,
                                                        const RenderTargetId& to,
                                                        const RenderTextureDescriptor& descriptor, Camera& camera);
    RenderTargetId BloomAction(CommandBuffer& cmd, const RenderTargetId& from, const RenderTargetId& to,
                               const RenderTextureDescriptor& descriptor, Camera& camera);
    RenderTargetId TonemappingWithColorCorrectionGraddingAction(CommandBuffer& cmd, const RenderTargetId& from,
                                                                const RenderTargetId& to,
                                                                const RenderTextureDescriptor& descriptor,
                                                                Camera& camera);
    void DisposeStacks();

    Ref<CameraPipelineData> _cameraData;
    Ref<Camera> _ownerCamera;
    Ref<CameraEffectData> _cameraEffectData;
    /// This frame's chain, first in first out; its storage is kept from frame to frame.
    std::vector<Action> renderActionQueue;
};
