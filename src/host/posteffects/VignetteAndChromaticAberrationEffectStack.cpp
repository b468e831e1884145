/*
 * Draws the vignette and the chromatic aberration as a chain of blits over temporary textures.
 * When blur or intensity is set, a pre-pass makes a blurred half-size copy of the frame and
 * combines it with the source into a full-size texture. The aberration pass then reads that
 * texture, or the source itself when the pre-pass was skipped, and writes the destination. All
 * three materials and a record are needed; if one is missing the frame is only copied. `enable` is
 * not looked at here, so the caller decides whether to draw.
 */
#include "host/posteffects/VignetteAndChromaticAberrationEffectStack.h"

#include <limits>

namespace {

const int Color0TextureID = Shader::PropertyToID("_Color0Texture");
const int Color2ATextureID = Shader::PropertyToID("_Color2ATexture");
const int Color2BTextureID = Shader::PropertyToID("_Color2BTexture");
const int IntensityID = Shader::PropertyToID("_Intensity");
const int BlurID = Shader::PropertyToID("_Blur");
const int VignetteTexID = Shader::PropertyToID("_VignetteTex");
const int OffsetsID = Shader::PropertyToID("offsets");
const int ChromaticAberrationID = Shader::PropertyToID("_ChromaticAberration");
const int AxialAberrationID = Shader::PropertyToID("_AxialAberration");
const int BlurDistanceID = Shader::PropertyToID("_BlurDistance");
const int LuminanceID = Shader::PropertyToID("_Luminance");

Ref<Material> MaterialOn(const Ref<Shader>& shader, const Ref<Material>& held) {
    // A material already held is kept, and without a shader the result stays null, which later
    // makes Render fall back to a copy.
    return held || !shader ? held : New<Material>(*shader);
}

} // namespace

VignetteAndChromaticAberrationEffectStack::VignetteAndChromaticAberrationEffectStack(
    const Ref<VignetteAndChromaticAberrationData>& record) {
    // The three values are fields of the stack and not of the record, so swapping the record with
    // ReFillData leaves them as they are.
    axialAberration = 0.5f;
    luminanceDependency = 0.25f;
    blurDistance = 2.5f;
    profilingSampler = New<ProfilingSampler>("VignetteAndChromaticAberrationEffectStack");
    data = record;
    vignetteShader = Utils::EnsureCameraEffectsShader(vignetteShader, "Vignetting");
    separableBlurShader = Utils::EnsureCameraEffectsShader(separableBlurShader, "separableBlur");
    chromAberrationShader = Utils::EnsureCameraEffectsShader(chromAberrationShader, "ChromaticAberration");
    m_VignetteMaterial = MaterialOn(vignetteShader, m_VignetteMaterial);
    m_SeparableBlurMaterial = MaterialOn(separableBlurShader, m_SeparableBlurMaterial);
    m_ChromAberrationMaterial = MaterialOn(chromAberrationShader, m_ChromAberrationMaterial);
}

void VignetteAndChromaticAberrationEffectStack::ReFillData(const Ref<VignetteAndChromaticAberrationData>& newData) {
    if (newData.get() != data.get())
        data = newData;
}

RenderTargetId
VignetteAndChromaticAberrationEffectStack::Render(CommandBuffer& cmd, const RenderTargetId& source,
                                                  const RenderTargetId& destination,
                                                  const RenderTextureDescriptor& cameraTargetDescriptor) {
    const ProfilingScope scope(cmd, profilingSampler.get());
    if (!data || !m_VignetteMaterial || !m_SeparableBlurMaterial || !m_ChromAberrationMaterial) {
        cmd.Blit(source, destination);
        return destination;
    }
    const int width = cameraTargetDescriptor.width;
    const int height = cameraTargetDescriptor.height;
    // Intermediate targets need no depth and no multisampling; only the size and the remaining
    // traits follow the camera.
    RenderTextureDescriptor full = cameraTargetDescriptor;
    full.depthBufferBits = 0;
    full.msaaSamples = 1;
    full.bindMS = false;
    full.colorFormat = RenderTextureFormat::Default;
    RenderTextureDescriptor half = full;
    // A side of one pixel would halve to 0, so each side is held at 1 or more.
    half.width = std::max(1, width / 2);
    half.height = std::max(1, height / 2);

    // Either setting alone is enough for the pre-pass. With both at 0 the vignette blit is left
    // out and only the aberration pass runs.
    const bool prePass = data->blur != 0.0f || data->intensity != 0.0f;
    cmd.GetTemporaryRT(Color0TextureID, full, FilterMode::Point);
    if (prePass) {
        cmd.GetTemporaryRT(Color2ATextureID, full, FilterMode::Point);
        if (data->blur != 0.0f) {
            cmd.Blit(source, Color2ATextureID, m_ChromAberrationMaterial, 0);
            cmd.GetTemporaryRT(Color2BTextureID, half, FilterMode::Point);
            // Dividing the horizontal step by the aspect makes both steps equally long in pixels
            // when they are taken as fractions of the image. A spread of 0.75 at 1920x1080 gives
            // 0.00146 of the height and 0.00082 of the width, about 1.6 pixels each.
            const float aspect = static_cast<float>(width) / static_cast<float>(std::max(1, height));
            for (int i = 0; i < 2; ++i) {
                m_SeparableBlurMaterial->SetVector(OffsetsID, Vector4(0, data->blurSpread / 512.0f, 0, 0));
                cmd.Blit(Color2ATextureID, Color2BTextureID, m_SeparableBlurMaterial);
                // The first round reads a full-size texture, so it also shrinks the image.
                // Releasing it after that read and requesting the same name at half size keeps the
                // second round at half size throughout.
                cmd.ReleaseTemporaryRT(Color2ATextureID);
                // Each blit records the offsets of its moment, so the two directions alternate.
                m_SeparableBlurMaterial->SetVector(OffsetsID, Vector4(data->blurSpread / 512.0f / aspect, 0, 0, 0));
                cmd.GetTemporaryRT(Color2ATextureID, half, FilterMode::Point);
                cmd.Blit(Color2BTextureID, Color2ATextureID, m_SeparableBlurMaterial);
            }
            // The horizontal blit comes last in each round, so the finished blur lies in Color2A
            // and Color2B can go.
            cmd.ReleaseTemporaryRT(Color2BTextureID);
        }
        m_VignetteMaterial->SetFloat(IntensityID, data->intensity);
        m_VignetteMaterial->SetFloat(BlurID, data->blur);
        cmd.SetGlobalTexture(VignetteTexID, Color2ATextureID);
        cmd.Blit(source, Color0TextureID, m_VignetteMaterial, 0);
        // Released only after the vignette blit, which reads it through the global texture.
        cmd.ReleaseTemporaryRT(Color2ATextureID);
    }
    m_ChromAberrationMaterial->SetFloat(ChromaticAberrationID, data->chromaticAberration);
    m_ChromAberrationMaterial->SetFloat(AxialAberrationID, axialAberration);
    m_ChromAberrationMaterial->SetVector(BlurDistanceID, Vector4(-blurDistance, blurDistance, 0, 0));
    // The default 0.25 is sent as 4. The lower bound is the smallest normal float, so 0 or a
    // negative value gives a huge but finite number instead of a division by zero.
    m_ChromAberrationMaterial->SetFloat(LuminanceID,
                                        1.0f / std::max(std::numeric_limits<float>::min(), luminanceDependency));
    cmd.Blit(prePass ? RenderTargetId(Color0TextureID) : source, destination, m_ChromAberrationMaterial, 1);
    // Matches the request made before the branch, which is issued even when the pre-pass is
    // skipped.
    cmd.ReleaseTemporaryRT(Color0TextureID);
    return destination;
}

void VignetteAndChromaticAberrationEffectStack::Dispose() {
    // Walks over pointers to the members, so that the members themselves become null and not
    // copies of them.
    for (Ref<Material>* material : {&m_VignetteMaterial, &m_SeparableBlurMaterial, &m_ChromAberrationMaterial}) {
        if (*material)
            Object::Destroy(*material);
        *material = nullptr;
    }
    // Unloading comes before the references are cleared, because the unload returns early for a
    // null shader.
    Utils::UnloadCameraEffectsShader(chromAberrationShader, "ChromaticAberration");
    Utils::UnloadCameraEffectsShader(separableBlurShader, "separableBlur");
    Utils::UnloadCameraEffectsShader(vignetteShader, "Vignetting");
    vignetteShader = nullptr;
    separableBlurShader = nullptr;
    chromAberrationShader = nullptr;
}
