/*
 * Draws volume lighting in a single full-screen blit whose settings are copied from the record on
 * each call. The constructor loads the shader and builds the material, Render uses them, and
 * Dispose gives both back, after which Render only copies the frame.
 */
#include "host/posteffects/VolumeLightingEffectStack.h"

namespace {

const int MainTexId = Shader::PropertyToID("_MainTex");
const int MaxStepId = Shader::PropertyToID("_MaxStep");
const int MaxDistanceId = Shader::PropertyToID("_MaxDistance");
const int StepSizeId = Shader::PropertyToID("_StepSize");
const int LightIntensityId = Shader::PropertyToID("_LightIntensity");

} // namespace

VolumeLightingEffectStack::VolumeLightingEffectStack(const Ref<VolumeLightingData>& record) {
    profilingSampler = New<ProfilingSampler>("VolumeLightingEffectStack");
    data = record;
    shader = Utils::EnsureCameraEffectsShader(shader, "VolumeLighting");
    // A shader that fails to load leaves the material null, and Render tests for that.
    if (!volumeLightingMaterail && shader)
        volumeLightingMaterail = New<Material>(*shader);
}

void VolumeLightingEffectStack::ReFillData(const Ref<VolumeLightingData>& newData) {
    if (newData.get() != data.get())
        data = newData;
}

RenderTargetId VolumeLightingEffectStack::Render(CommandBuffer& cmd, const RenderTargetId& source,
                                                 const RenderTargetId& destination) {
    const ProfilingScope scope(cmd, profilingSampler.get());
    if (!volumeLightingMaterail || !data) {
        cmd.Blit(source, destination);
        return destination;
    }
    // Sent anew for each draw, so changes to the record, or a record swapped in by ReFillData,
    // show without any further call.
    volumeLightingMaterail->SetInt(MaxStepId, data->maxStep);
    volumeLightingMaterail->SetFloat(MaxDistanceId, data->maxDistance);
    volumeLightingMaterail->SetFloat(StepSizeId, data->stepSize);
    volumeLightingMaterail->SetFloat(LightIntensityId, data->lightIntensity);
    cmd.SetGlobalTexture(MainTexId, source);
    cmd.Blit(source, destination, volumeLightingMaterail, 0);
    return destination;
}

void VolumeLightingEffectStack::Dispose() {
    if (volumeLightingMaterail)
        Object::Destroy(volumeLightingMaterail);
    volumeLightingMaterail = nullptr;
    // Needs the shader reference still set, so it comes before the reference is cleared.
    Utils::UnloadCameraEffectsShader(shader, "VolumeLighting");
    shader = nullptr;
}
