#pragma once

#include "engine/graphics/CommandBuffer.h"
#include "engine/pipeline/ProfilingSampler.h"
#include "host/posteffects/Utils.h"

/// The settings of the volume lighting.
class VolumeLightingData final : public RefCounted {
public:
    bool enable = false;
    float lightIntensity = 0.01f;
    /// In metres along the view ray.
    float stepSize = 0.1f;
    float maxDistance = 1000.0f;
    int maxStep = 20;
};

/// Light scattered in the air along each view ray, in one ray-marching pass.
class VolumeLightingEffectStack final : public RefCounted {
public:
    explicit VolumeLightingEffectStack(const Ref<VolumeLightingData>& data);

    Ref<VolumeLightingData> data;
    Ref<Shader> shader;
    Ref<Material> volumeLightingMaterail;
    READONLY Ref<ProfilingSampler> profilingSampler;

    void ReFillData(const Ref<VolumeLightingData>& newData);
    RenderTargetId Render(CommandBuffer& cmd, const RenderTargetId& source, const RenderTargetId& destination);
    void Dispose();
};
