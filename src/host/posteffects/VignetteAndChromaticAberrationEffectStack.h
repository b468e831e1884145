/*
 * Pairs a plain settings record with the stack that draws it; the stack owns its materials and
 * shaders from construction until Dispose, while the record can be swapped in between.
 */
#pragma once

#include "engine/graphics/CommandBuffer.h"
#include "engine/pipeline/ProfilingSampler.h"
#include "host/posteffects/Utils.h"

/// The settings of the vignette and the chromatic aberration.
class VignetteAndChromaticAberrationData final : public RefCounted {
public:
    bool enable = false;
    float intensity = 0.375f;
    // At 0 the blur rounds are skipped; the pre-pass still runs if `intensity` is not 0.
    float blur = 1.0f;
    // Divided by 512 to give the blur step.
    float blurSpread = 0.75f;
    float chromaticAberration = 0.2f;
};

/// Darkens and blurs the corners, then splits the colours toward the edges.
class VignetteAndChromaticAberrationEffectStack final : public RefCounted {
public:
    explicit VignetteAndChromaticAberrationEffectStack(const Ref<VignetteAndChromaticAberrationData>& data);

    float axialAberration = 0.5f;
    /// Sent as its inverse.
    float luminanceDependency = 0.25f;
    // Sent with both signs, as (-2.5, 2.5) by default.
    float blurDistance = 2.5f;
    Ref<Shader> vignetteShader;
    Ref<Shader> separableBlurShader;
    Ref<Shader> chromAberrationShader;
    // Null when its shader failed to load; one missing material turns the whole effect into a
    // copy.
    READONLY Ref<Material> m_VignetteMaterial;
    READONLY Ref<Material> m_SeparableBlurMaterial;
    READONLY Ref<Material> m_ChromAberrationMaterial;
    Ref<VignetteAndChromaticAberrationData> data;
    READONLY Ref<ProfilingSampler> profilingSampler;

    void ReFillData(const Ref<VignetteAndChromaticAberrationData>& newData);
    RenderTargetId Render(CommandBuffer& cmd, const RenderTargetId& source, const RenderTargetId& destination,
                          const RenderTextureDescriptor& cameraTargetDescriptor);
    void Dispose();
};
