/*
 * Records a depth-of-field blur into a command buffer and, separately, places a camera on a circle
 * around another one. The blur takes five passes: the circle of confusion at full size, a
 * reduction into two smaller targets at once, two blur passes between ping and pong, and a final
 * mix with the source. One property id names both a temporary target and the global texture
 * through which later passes read it, so the order of the calls matters. DOFCamera shares no state
 * with the stack.
 */
#include "host/posteffects/DepthOfFieldEffectStack.h"

#include <cmath>

#include "engine/graphics/GraphicsDevice.h"
#include "engine/graphics/Primitives.h"
#include "engine/scene/SceneObject.h"

namespace {

const int CoCParamsID = Shader::PropertyToID("_CoCParams");
const int FullCoCTextureID = Shader::PropertyToID("_FullCoCTexture");
const int HalfCoCTextureID = Shader::PropertyToID("_HalfCoCTexture");
const int PongTextureID = Shader::PropertyToID("_PongTexture");
const int PingTextureID = Shader::PropertyToID("_PingTexture");
const int ColorTextureID = Shader::PropertyToID("_ColorTexture");
const int FullscreenProjMatID = Shader::PropertyToID("_FullscreenProjMat");

} // namespace

DepthOfFieldEffectStack::DepthOfFieldEffectStack(const Ref<DepthOfFieldData>& record) {
    profilingSampler = New<ProfilingSampler>("DepthOfFieldEffectStack");
    data = record;
    dofHdrShader = Utils::EnsureCameraEffectsShader(dofHdrShader, "DepthOfField");
    if (!depthOfFieldMaterial && dofHdrShader)
        depthOfFieldMaterial = New<Material>(*dofHdrShader);
    m_GaussianCoCFormat = GraphicsDevice::SupportsRenderTextureFormat(RenderTextureFormat::RHalf)
                              ? RenderTextureFormat::RHalf
                              : RenderTextureFormat::R8;
    // The project renders in linear space, where an 8-bit target keeps sRGB.
    m_DefaultHDRFormat = GraphicsDevice::SupportsRenderTextureFormat(RenderTextureFormat::RGB111110Float)
                             ? RenderTextureFormat::RGB111110Float
                             : RenderTextureFormat::ARGB32;
}

void DepthOfFieldEffectStack::ReFillData(const Ref<DepthOfFieldData>& newData) {
    if (newData.get() != data.get())
        data = newData;
}

RenderTargetId DepthOfFieldEffectStack::Render(CommandBuffer& cmd, const RenderTargetId& source,
                                               const RenderTargetId& destination,
                                               const RenderTextureDescriptor& cameraTargetDescriptor, Camera& camera) {
    const ProfilingScope scope(cmd, profilingSampler.get());
    // DoGaussianDepthOfField uses both the material and the record without checking them, so this
    // test has to come first.
    if (!depthOfFieldMaterial || !data) {
        cmd.Blit(source, destination);
        return destination;
    }
    // Drawing into a texture needs no flip here: the identity is the device's own convention.
    cmd.SetGlobalMatrix(FullscreenProjMatID, Matrix4x4::identity);
    DoGaussianDepthOfField(cmd, cameraTargetDescriptor, source, destination, camera);
    return destination;
}

RenderTextureDescriptor
DepthOfFieldEffectStack::GetStereoCompatibleDescriptor(const RenderTextureDescriptor& descriptor, int width, int height,
                                                       RenderTextureFormat format, int depthBits) const {
    // The copy comes first so that fields not overwritten below carry over from the camera's
    // descriptor.
    RenderTextureDescriptor result = descriptor;
    result.width = width;
    result.height = height;
    result.colorFormat = format;
    result.depthBufferBits = depthBits;
    // Both multisampling fields are reset, since later passes sample these targets as ordinary
    // textures.
    result.msaaSamples = 1;
    result.bindMS = false;
    return result;
}

void DepthOfFieldEffectStack::DoGaussianDepthOfField(CommandBuffer& cmd, const RenderTextureDescriptor& descriptor,
                                                     const RenderTargetId& source, const RenderTargetId& destination,
                                                     Camera& camera) {
    const int width = descriptor.width;
    const int height = descriptor.height;
    // A divisor below 1 would leave no blur texel at all; every size keeps at least one.
    const int q = std::max(1, data->quality);
    // Integer division drops the remainder: a width of 1921 at quality 2 gives 960. A divisor
    // larger than the size gives 0, which is raised to 1.
    const int wh = std::max(1, width / q);
    const int hh = std::max(1, height / q);
    const float start = data->depthOfFieldStart;
    // An end nearer than the start is moved up to it, so the range is never negative: start 10 and
    // end 5 become 10 and 10.
    const float end = std::max(start, data->depthOfFieldEnd);
    // Scaling by the blur width keeps the blur at the same share of the image across resolutions,
    // up to the cap of 2. At 960 blur texels a range of 0.5 gives about 0.44, while a range of 3
    // would give 2.67 and is cut to 2.
    const float radius = std::min(static_cast<float>(wh) / 1080.0f * data->depthOfFieldRange, 2.0f);
    depthOfFieldMaterial->SetVector(CoCParamsID, Vector4(start, end, radius, data->revert ? 1.0f : 0.0f));

    cmd.GetTemporaryRT(FullCoCTextureID,
                       GetStereoCompatibleDescriptor(descriptor, width, height, m_GaussianCoCFormat, 0),
                       FilterMode::Bilinear);
    cmd.GetTemporaryRT(HalfCoCTextureID, GetStereoCompatibleDescriptor(descriptor, wh, hh, m_GaussianCoCFormat, 0),
                       FilterMode::Bilinear);
    cmd.GetTemporaryRT(PingTextureID, GetStereoCompatibleDescriptor(descriptor, wh, hh, m_DefaultHDRFormat, 0),
                       FilterMode::Bilinear);
    cmd.GetTemporaryRT(PongTextureID, GetStereoCompatibleDescriptor(descriptor, wh, hh, m_DefaultHDRFormat, 0),
                       FilterMode::Bilinear);

    cmd.Blit(source, FullCoCTextureID, depthOfFieldMaterial, 0);

    // Pass 1 writes both targets in one draw, which requires them to be of equal size; both were
    // made as wh × hh.
    m_MRT2[0] = HalfCoCTextureID;
    m_MRT2[1] = PingTextureID;
    // DrawMesh goes through the current view and projection, so identity matrices let the
    // fullscreen mesh through untransformed. The camera's own are put back after the draw, or
    // later draws in this buffer would use the identity.
    cmd.SetViewProjectionMatrices(Matrix4x4::identity, Matrix4x4::identity);
    // Unlike Blit, DrawMesh takes no source texture, so its inputs are bound as globals.
    cmd.SetGlobalTexture(ColorTextureID, source);
    cmd.SetGlobalTexture(FullCoCTextureID, FullCoCTextureID);
    cmd.SetRenderTarget(m_MRT2[0], m_MRT2[1], HalfCoCTextureID);
    cmd.DrawMesh(*Primitives::fullscreenMesh(), Matrix4x4::identity, *depthOfFieldMaterial, 0, 1);
    cmd.SetViewProjectionMatrices(camera.worldToCameraMatrix(), camera.projectionMatrix());

    cmd.SetGlobalTexture(HalfCoCTextureID, HalfCoCTextureID);
    // A target cannot be sampled while it is drawn into, hence the second texture. Two passes
    // bring the result back to ping, which is the one bound for the last blit.
    cmd.Blit(PingTextureID, PongTextureID, depthOfFieldMaterial, 2);
    cmd.Blit(PongTextureID, PingTextureID, depthOfFieldMaterial, 3);

    // The id held the sharp source for pass 1 and now holds the blurred colour; the sharp image
    // reaches pass 4 as the blit's source.
    cmd.SetGlobalTexture(ColorTextureID, PingTextureID);
    cmd.SetGlobalTexture(FullCoCTextureID, FullCoCTextureID);
    cmd.Blit(source, destination, depthOfFieldMaterial, 4);

    // The targets may go only after the last blit that reads them has been recorded.
    cmd.ReleaseTemporaryRT(FullCoCTextureID);
    cmd.ReleaseTemporaryRT(HalfCoCTextureID);
    cmd.ReleaseTemporaryRT(PingTextureID);
    cmd.ReleaseTemporaryRT(PongTextureID);
}

void DepthOfFieldEffectStack::Dispose() {
    if (depthOfFieldMaterial)
        Object::Destroy(depthOfFieldMaterial);
    depthOfFieldMaterial = nullptr;
    Utils::UnloadCameraEffectsShader(dofHdrShader, "DepthOfField");
    dofHdrShader = nullptr;
}

void DOFCamera::Update() {
    if (!srcCamera)
        return;
    Transform& source = srcCamera->transform();
    const float angle = 2.0f * 3.14159265f * alpha;
    // An alpha of 0.25 is a quarter turn and, at radius 4, gives an offset of about (0, 4, 0).
    // Values outside 0 to 1 simply go round again.
    const Vector3 offset(sampleRadius * std::cos(angle), sampleRadius * std::sin(angle), 0.0f);
    // The focal distance is in world units, as forward has unit length, while the offset passes
    // through TransformPoint and so takes on the source's scale.
    tpos = source.position() + source.forward() * focalDistance;
    transform().set_position(source.TransformPoint(offset));
    // LookAt works from the current position, so the move has to come before it.
    transform().LookAt(tpos, Vector3::up);
}
