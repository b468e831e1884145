/*
 * Turns a camera's effect settings into a chain of image steps. PreRenderImage tests the records
 * of the asset, makes an effect's stack on first use and queues a pointer to the matching action.
 * RenderImage later runs the queue, passing the image back and forth between two temporaries, and
 * empties it, so the two must be called in that order for each frame. The stacks outlive the frame
 * and a disabled volume, follow a change of asset through set_cameraEffectData, and are let go in
 * DisposeStacks.
 */
#include "host/posteffects/CameraEffectVolume.h"

#include "engine/scene/SceneObject.h"

// Gives null unless the camera has an enabled volume with an asset and IsPostProcessing lets the
// chain run, so callers need just one test. AddRenderPasses and Execute both ask here and so go by
// the same conditions.
Ref<CameraEffectVolume> CameraEffectVolume::GetValidPostVolume(Camera& camera) {
    const Ref<CameraEffectVolume> volume = camera.gameObject().GetComponent<CameraEffectVolume>();
    if (!volume || !volume->enabled() || !volume->IsPostProcessing() || !volume->_cameraEffectData)
        return nullptr;
    return volume;
}

// The flag is static in BloomData, so setting it through one volume changes it for all cameras and
// assets.
bool CameraEffectVolume::bloomUserSetting() {
    return BloomData::userSetting;
}

void CameraEffectVolume::set_bloomUserSetting(bool value) {
    BloomData::userSetting = value;
}

bool CameraEffectVolume::colorCorrectionUserSetting() {
    return ColorCorrectionGradingData::userSetting;
}

void CameraEffectVolume::set_colorCorrectionUserSetting(bool value) {
    ColorCorrectionGradingData::userSetting = value;
}

bool CameraEffectVolume::tonemappingUserSetting() {
    return TonemappingData::userSetting;
}

void CameraEffectVolume::set_tonemappingUserSetting(bool value) {
    TonemappingData::userSetting = value;
}

int CameraEffectVolume::antialiasingUserSetting() {
    return AntialiasingData::userSetting();
}

void CameraEffectVolume::set_antialiasingUserSetting(int value) {
    AntialiasingData::set_userSetting(value);
}

Ref<CameraEffectData> CameraEffectVolume::cameraEffectData() const {
    return _cameraEffectData;
}

// Stacks already made are refilled, not rebuilt. A stack not made yet needs nothing, since
// PreRenderImage builds it from the asset that is in place by then. An effect left out here would
// go on with the old asset's record.
void CameraEffectVolume::set_cameraEffectData(const Ref<CameraEffectData>& value) {
    // Compares the objects, not their contents: setting the same asset again does nothing, even if
    // one of its records has been exchanged.
    if (value.counted() == _cameraEffectData.counted())
        return;
    _cameraEffectData = value;
    // With no asset the stacks keep what they had; GetValidPostVolume and PreRenderImage then stop
    // the chain from running.
    if (!value)
        return;
    const CameraEffectData& data = *value;
    if (bloomEffectStack)
        bloomEffectStack->ReFillData(data.BloomData);
    if (colorCorrectionLookupEffectStack)
        colorCorrectionLookupEffectStack->ReFillData(data.ColorCorrectionLookupData);
    if (colorCorrectionCurvesEffectStack)
        colorCorrectionCurvesEffectStack->ReFillData(data.ColorCorrectionCurvesData);
    if (colorCorrectionGradingEffectStack)
        colorCorrectionGradingEffectStack->ReFillData(data.ColorCorrectionGradingData);
    if (tonemappingEffectStack)
        tonemappingEffectStack->ReFillData(data.TonemappingData);
    if (depthOfFieldEffectStack)
        depthOfFieldEffectStack->ReFillData(data.DepthOfFieldData);
    if (vignetteAndChromaticAberrationEffectStack)
        vignetteAndChromaticAberrationEffectStack->ReFillData(data.VignetteAndChromaticAberrationData);
    if (antialiasingEffectStack)
        antialiasingEffectStack->ReFillData(data.AntialiasingData);
    if (morphEffectStack)
        morphEffectStack->ReFillData(data.MorphData);
    if (volumeLightingEffectStack)
        volumeLightingEffectStack->ReFillData(data.VolumeLightingData);
}

Ref<Camera> CameraEffectVolume::ownerCamera() const {
    return _ownerCamera;
}

// True between a PreRenderImage that queued a step and the emptying of the queue by RenderImage or
// OnDisable.
bool CameraEffectVolume::isInPreRenderer() const {
    return isActiveAndEnabled() && !renderActionQueue.empty();
}

// This chain and the pipeline's own post-processing exclude each other: renderPostProcessing on
// gives false; off, or no CameraPipelineData at all, gives true. The component is searched for on
// each call while the cached one is null, as before Awake.
bool CameraEffectVolume::IsPostProcessing() const {
    const Ref<CameraPipelineData> settings =
        _cameraData ? _cameraData : gameObject().GetComponent<CameraPipelineData>();
    return !settings || !settings->renderPostProcessing;
}

// Writes to the asset's shared record, so other cameras with the same asset are changed too.
// Opening leaves runtimeEnable alone; closing clears it only when resetRuntimeEnable is set.
void CameraEffectVolume::Mirror(bool open, bool resetRuntimeEnable) {
    if (!_cameraEffectData || !_cameraEffectData->MorphData)
        return;
    _cameraEffectData->MorphData->set_runtimeMirror(open);
    if (!open && resetRuntimeEnable)
        _cameraEffectData->MorphData->set_runtimeEnable(false);
}

void CameraEffectVolume::Awake() {
    _ownerCamera = gameObject().GetComponent<Camera>();
    _cameraData = gameObject().GetComponent<CameraPipelineData>();
    if (_ownerCamera)
        _ownerCamera->allowDynamicResolution = globalAllowDynamicResolution;
}

void CameraEffectVolume::OnEnable() {
    // Eleven steps at most a frame: the storage is made once.
    renderActionQueue.reserve(11);
}

void CameraEffectVolume::OnDisable() {
    // A chain that is queued but not yet drawn is dropped, and RenderImage then leaves the image
    // as it is. The stacks stay for the next time the volume is enabled.
    renderActionQueue.clear();
    // A camera whose effects stop keeps no jittered projection.
    if (antialiasingEffectStack)
        antialiasingEffectStack->ResetCachedCamera();
}

void CameraEffectVolume::OnDestroy() {
    DisposeStacks();
}

void CameraEffectVolume::DisposeStacks() {
    // A generic lambda, since the stacks have different types. Setting the pointer to null makes a
    // second call do nothing and lets PreRenderImage build a new stack if the volume is used
    // again.
    const auto dispose = [](auto& stack) {
        if (stack)
            stack->Dispose();
        stack = nullptr;
    };
    dispose(bloomEffectStack);
    dispose(colorCorrectionLookupEffectStack);
    dispose(colorCorrectionCurvesEffectStack);
    dispose(colorCorrectionGradingEffectStack);
    dispose(tonemappingEffectStack);
    dispose(depthOfFieldEffectStack);
    dispose(vignetteAndChromaticAberrationEffectStack);
    dispose(antialiasingEffectStack);
    dispose(morphEffectStack);
    dispose(volumeLightingEffectStack);
}

// The order of the blocks is the order in which the effects are applied, so moving one changes the
// picture. Null records count as off. A stack is made when its effect is first wanted and kept
// while the effect is off. The actions use their stack without a test, so it must exist before its
// action is queued.
bool CameraEffectVolume::PreRenderImage(CameraRenderer& renderer, Camera& camera) {
    // Steps left over from a frame in which RenderImage did not run would otherwise run a second
    // time.
    renderActionQueue.clear();
    if (!_cameraEffectData)
        return false;
    const CameraEffectData& data = *_cameraEffectData;
    if (data.AntialiasingData && data.AntialiasingData->realEnable()) {
        if (!antialiasingEffectStack)
            antialiasingEffectStack = New<AntialiasingEffectStack>(data.AntialiasingData);
        // This part works on the renderer and camera while the passes are still being set up; the
        // image itself is handled later by AntialiasingAction.
        antialiasingEffectStack->PreRender(renderer, camera);
        renderActionQueue.push_back(&CameraEffectVolume::AntialiasingAction);
    } else if (antialiasingEffectStack) {
        // The first frame without the effect gives the camera back its own projection.
        antialiasingEffectStack->ResetCachedCamera();
    }
    if (data.BloomData && data.BloomData->realEnable()) {
        if (!bloomEffectStack)
            bloomEffectStack = New<BloomEffectStack>(data.BloomData);
        renderActionQueue.push_back(&CameraEffectVolume::BloomAction);
    }
    if (data.ColorCorrectionCurvesData && data.ColorCorrectionCurvesData->enable) {
        if (!colorCorrectionCurvesEffectStack)
            colorCorrectionCurvesEffectStack = New<ColorCorrectionCurvesEffectStack>(data.ColorCorrectionCurvesData);
        renderActionQueue.push_back(&CameraEffectVolume::ColorCorrectionCurvesAction);
    }
    if (data.ColorCorrectionLookupData && data.ColorCorrectionLookupData->enable) {
        if (!colorCorrectionLookupEffectStack)
            colorCorrectionLookupEffectStack = New<ColorCorrectionLookupEffectStack>(data.ColorCorrectionLookupData);
        // A device without 3D textures switches the record off as the stack is made.
        if (data.ColorCorrectionLookupData->enable)
            renderActionQueue.push_back(&CameraEffectVolume::ColorCorrectionLookupAction);
    }
    if (data.DepthOfFieldData && data.DepthOfFieldData->enable) {
        if (!depthOfFieldEffectStack)
            depthOfFieldEffectStack = New<DepthOfFieldEffectStack>(data.DepthOfFieldData);
        renderActionQueue.push_back(&CameraEffectVolume::DepthOfFieldAction);
    }
    if (data.VignetteAndChromaticAberrationData && data.VignetteAndChromaticAberrationData->enable) {
        if (!vignetteAndChromaticAberrationEffectStack)
            vignetteAndChromaticAberrationEffectStack =
                New<VignetteAndChromaticAberrationEffectStack>(data.VignetteAndChromaticAberrationData);
        renderActionQueue.push_back(&CameraEffectVolume::VignetteAndChromaticAberrationAction);
    }
    if (data.MorphData && data.MorphData->realEnable()) {
        if (!morphEffectStack)
            morphEffectStack = New<MorphEffectStack>(data.MorphData);
        renderActionQueue.push_back(&CameraEffectVolume::MorphAction);
    }
    // Both answers are needed first because the two effects can share a step. Both on with a type
    // that IsBindColorType accepts gives one combined step; both on with another type gives
    // grading, then tonemapping; one on gives just its own step.
    const bool tonemap = data.TonemappingData && data.TonemappingData->realEnable();
    const bool grade = data.ColorCorrectionGradingData && data.ColorCorrectionGradingData->realEnable();
    if (tonemap && grade && TonemappingEffectStack::IsBindColorType(data.TonemappingData->type)) {
        // The combined action uses both stacks, so both are made before it is queued.
        if (!colorCorrectionGradingEffectStack)
            colorCorrectionGradingEffectStack = New<ColorCorrectionGradingEffectStack>(data.ColorCorrectionGradingData);
        if (!tonemappingEffectStack)
            tonemappingEffectStack = New<TonemappingEffectStack>(data.TonemappingData);
        renderActionQueue.push_back(&CameraEffectVolume::TonemappingWithColorCorrectionGraddingAction);
    } else {
        if (grade) {
            if (!colorCorrectionGradingEffectStack)
                colorCorrectionGradingEffectStack =
                    New<ColorCorrectionGradingEffectStack>(data.ColorCorrectionGradingData);
            renderActionQueue.push_back(&CameraEffectVolume::ColorCorrectionGradingAction);
        }
        if (tonemap) {
            if (!tonemappingEffectStack)
                tonemappingEffectStack = New<TonemappingEffectStack>(data.TonemappingData);
            renderActionQueue.push_back(&CameraEffectVolume::TonemappingAction);
        }
    }
    if (data.VolumeLightingData && data.VolumeLightingData->enable) {
        if (!volumeLightingEffectStack)
            volumeLightingEffectStack = New<VolumeLightingEffectStack>(data.VolumeLightingData);
        renderActionQueue.push_back(&CameraEffectVolume::VolumeLightingAction);
    }
    // On false, AddRenderPasses does not enqueue the pass, and a camera without active effects
    // pays for no temporaries.
    return !renderActionQueue.empty();
}

// Runs the queued steps so that each reads the result of the one before. sourceID and targetID may
// be the same image, as they are when CameraEffectPass calls this.
void CameraEffectVolume::RenderImage(CommandBuffer& cmd, Camera& camera, const RenderTargetId& sourceID,
                                     const RenderTargetId& targetID, const std::vector<int>& tempIDs,
                                     const RenderTextureDescriptor& cameraTargetDescriptor) {
    // The chain needs two temporaries, one to read and one to write; with fewer the image stays
    // untouched.
    if (renderActionQueue.empty() || tempIDs.size() < 2)
        return;
    source = sourceID;
    destination = tempIDs[0];
    RenderTargetId last = destination;
    int index = 0;
    const size_t count = renderActionQueue.size();
    for (size_t at = 0; at < count; ++at) {
        const Action action = renderActionQueue[at];
        const size_t remaining = count - at - 1;
        if (!action)
            continue;
        // Steps before the last write to a temporary, and the last writes straight to the target.
        // A lone step is the exception: its source may be the target itself, so it writes to the
        // first temporary and the result is copied after the loop.
        const RenderTargetId output = remaining > 0 || count == 1 ? destination : targetID;
        last = (this->*action)(cmd, source, output, cameraTargetDescriptor, camera);
        if (remaining == 0)
            break;
        // When the result lies elsewhere, destination and index stay as they are and the next step
        // is offered the same temporary.
        if (!(last == destination)) {
            // An effect that answered with its own target: the temporal history.
            source = last;
        } else {
            // With temporaries A and B and three steps on image S, the first step draws S into A,
            // which leaves source A, index 1 and destination B. The second draws A into B, which
            // leaves source B, index 0 and destination A. The third draws B into the target.
            source = tempIDs[static_cast<size_t>(index)];
            index = 1 - index;
            destination = tempIDs[static_cast<size_t>(index)];
        }
    }
    // A queue is good for one run; PreRenderImage has to fill it again for the next.
    renderActionQueue.clear();
    // Copies last and not destination, since a lone step may have answered with its own target. In
    // a longer chain the answer of the final step is not used, so that step must have written to
    // targetID itself.
    if (count == 1)
        cmd.Blit(last, targetID);
}

// Called from CameraEffectPass::FrameCleanup for each volume that was set up. Antialiasing is the
// one stack that gets a call at the end of the frame.
void CameraEffectVolume::CleanUp(CommandBuffer& cmd) {
    if (antialiasingEffectStack)
        antialiasingEffectStack->CleanUp(cmd);
}

// The actions share one signature so that the queue can hold them as member pointers. Each drops
// the arguments that its stack does not take and returns the target that the stack names as
// holding the result.
RenderTargetId CameraEffectVolume::MorphAction(CommandBuffer& cmd, const RenderTargetId& from, const RenderTargetId& to,
                                               const RenderTextureDescriptor&, Camera&) {
    return morphEffectStack->Render(cmd, from, to);
}

RenderTargetId CameraEffectVolume::VolumeLightingAction(CommandBuffer& cmd, const RenderTargetId& from,
                                                        const RenderTargetId& to, const RenderTextureDescriptor&,
                                                        Camera&) {
    return volumeLightingEffectStack->Render(cmd, from, to);
}

// The answer can be the stack's own history instead of the target passed in, which is why
// RenderImage compares it with destination.
RenderTargetId CameraEffectVolume::AntialiasingAction(CommandBuffer& cmd, const RenderTargetId& from,
                                                      const RenderTargetId& to,
                                                      const RenderTextureDescriptor& descriptor, Camera& camera) {
    return antialiasingEffectStack->Render(cmd, from, to, descriptor, camera);
}

RenderTargetId CameraEffectVolume::DepthOfFieldAction(CommandBuffer& cmd, const RenderTargetId& from,
                                                      const RenderTargetId& to,
                                                      const RenderTextureDescriptor& descriptor, Camera& camera) {
    return depthOfFieldEffectStack->Render(cmd, from, to, descriptor, camera);
}

RenderTargetId CameraEffectVolume::ColorCorrectionCurvesAction(CommandBuffer& cmd, const RenderTargetId& from,
                                                               const RenderTargetId& to,
                                                               const RenderTextureDescriptor& descriptor, Camera&) {
    return colorCorrectionCurvesEffectStack->Render(cmd, from, to, descriptor);
}

RenderTargetId CameraEffectVolume::ColorCorrectionLookupAction(CommandBuffer& cmd, const RenderTargetId& from,
                                                               const RenderTargetId& to, const RenderTextureDescriptor&,
                                                               Camera&) {
    return colorCorrectionLookupEffectStack->Render(cmd, from, to);
}

RenderTargetId CameraEffectVolume::ColorCorrectionGradingAction(CommandBuffer& cmd, const RenderTargetId& from,
                                                                const RenderTargetId& to,
                                                                const RenderTextureDescriptor&, Camera&) {
    return colorCorrectionGradingEffectStack->Render(cmd, from, to);
}

RenderTargetId CameraEffectVolume::TonemappingAction(CommandBuffer& cmd, const RenderTargetId& from,
                                                     const RenderTargetId& to, const RenderTextureDescriptor&,
                                                     Camera&) {
    return tonemappingEffectStack->Render(cmd, from, to);
}

RenderTargetId CameraEffectVolume::VignetteAndChromaticAberrationAction(CommandBuffer& cmd, const RenderTargetId& from,
                                                                        const RenderTargetId& to,
                                                                        const RenderTextureDescriptor& descriptor,
                                                                        Camera&) {
    return vignetteAndChromaticAberrationEffectStack->Render(cmd, from, to, descriptor);
}

RenderTargetId CameraEffectVolume::BloomAction(CommandBuffer& cmd, const RenderTargetId& from, const RenderTargetId& to,
                                               const RenderTextureDescriptor& descriptor, Camera&) {
    return bloomEffectStack->Render(cmd, from, to, descriptor);
}

// One step does the work of two: the tonemapping stack draws and takes the grading stack as an
// argument, so no temporary is needed between them. Both pointers are used without a test, which
// holds only because the branch that queues this action makes both stacks.
RenderTargetId CameraEffectVolume::TonemappingWithColorCorrectionGraddingAction(
    CommandBuffer& cmd, const RenderTargetId& from, const RenderTargetId& to, const RenderTextureDescriptor&, Camera&) {
    return tonemappingEffectStack->RenderWithColorCorrectionGradding(cmd, from, to, *colorCorrectionGradingEffectStack);
}
