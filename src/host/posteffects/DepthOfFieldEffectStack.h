#pragma once

#include <array>

#include "engine/graphics/CommandBuffer.h"
#include "engine/pipeline/ProfilingSampler.h"
#include "engine/scene/Behaviour.h"
#include "host/posteffects/Utils.h"

/// The settings of the depth of field.
class DepthOfFieldData final : public RefCounted {
public:
    bool enable = false;
    /// Where the far blur starts and where it is full, in metres from the camera.
    float depthOfFieldStart = 0.0f;
    float depthOfFieldEnd = 0.0f;
    /// The largest blur radius at a width of 1080 blur texels.
    float depthOfFieldRange = 0.5f;
    /// The divisor of the blur's resolution; below 1 taken as 1.
    int quality = 1;
    /// Blurs what is near instead of what is far.
    bool revert = false;
};

/// A Gaussian depth of field: colour blurred at a reduced size by each pixel's circle of confusion.
class DepthOfFieldEffectStack final : public RefCounted {
public:
    explicit DepthOfFieldEffectStack(const Ref<DepthOfFieldData>& data);

    Ref<Shader> dofHdrShader;
    Ref<Material> depthOfFieldMaterial;
    Ref<DepthOfFieldData> data;
    READONLY Ref<ProfilingSampler> profilingSampler;
    READONLY RenderTextureFormat m_GaussianCoCFormat = RenderTextureFormat::R8;
    READONLY RenderTextureFormat m_DefaultHDRFormat = RenderTextureFormat::ARGB32;

    void ReFillData(const Ref<DepthOfFieldData>& newData);
    RenderTargetId Render(CommandBuffer& cmd, const RenderTargetId& source, const RenderTargetId& destination,
                          const RenderTextureDescriptor& cameraTargetDescriptor, Camera& camera);
    void Dispose();

private:
    void DoGaussianDepthOfField(CommandBuffer& cmd, const RenderTextureDescriptor& descriptor,
                                const RenderTargetId& source, const RenderTargetId& destination, Camera& camera);
    RenderTextureDescriptor GetStereoCompatibleDescriptor(const RenderTextureDescriptor& descriptor, int width,
                                                          int height, RenderTextureFormat format, int depthBits) const;

    std::array<RenderTargetId, 2> m_MRT2;
};

/// Keeps its object on a circle around a source camera, looking at that camera's focal point.
class DOFCamera final : public Behaviour {
public:
    Ref<Camera> srcCamera;
    /// In the source camera's local units.
    float sampleRadius = 4.0f;
    /// The place on the circle, as a fraction of a full turn.
    float alpha = 0.0f;
    float focalDistance = 8.0f;
    /// The last focal point.
    Vector3 tpos;

protected:
    void Update() override;
};
