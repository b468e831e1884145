/*
 * Draws bloom as blits on a command buffer, in one of three ways that BloomData::performance
 * selects in Render. Normal and Standard build a pyramid: PyramidSetup fixes its levels and shader
 * values, the bright parts are prefiltered into level 0 and drawn down to ever smaller levels,
 * BlendUp merges them upwards again, and Combine adds the result to the source. Optimizing does
 * without a pyramid and blurs back and forth between two small textures. The texture names, the
 * curve texture and the materials are shared by the calls and stay with the stack until Dispose. A
 * missing material turns the draw into a plain copy.
 */
#include "host/posteffects/BloomEffectStack.h"

#include <cmath>

#include "engine/graphics/GraphicsDevice.h"
#include "engine/math/Mathf.h"

namespace {

const int BloomTmpTexture1ID = Shader::PropertyToID("_BloomTmpTexture1");
const int BloomTmpTexture2ID = Shader::PropertyToID("_BloomTmpTexture2");
const int ParamsID = Shader::PropertyToID("_Params");
const int MainTexLowMipID = Shader::PropertyToID("_MainTexLowMip");
const int BloomIntensityID = Shader::PropertyToID("_BloomIntensity");
const int BloomIntensifyTintID = Shader::PropertyToID("_BloomIntensifyTint");
const int BloomID = Shader::PropertyToID("_Bloom");
const int BloomBlurSizeID = Shader::PropertyToID("_BloomBlurSize");
const int BloomCurveTextureID = Shader::PropertyToID("_BloomCurveTexture");
const int BloomCurveParamLeftID = Shader::PropertyToID("_BloomCurveParamLeft");
const int BloomCurveParamRightID = Shader::PropertyToID("_BloomCurveParamRight");
const int ParameterID = Shader::PropertyToID("_Parameter");
const int BloomCurveSimpleKey = Shader::PropertyToID("_BLOOM_CURVE_SIMPLE");
const int BloomHQ = Shader::PropertyToID("_BLOOM_HQ");
const int UseRGBM = Shader::PropertyToID("_USE_RGBM");

/// More levels than a texture whose sides fit an int can halve into, so that a larger setting names no more.
constexpr int kMostPyramidLevels = 32;

/// The sRGB transfer function, from gamma to linear light.
float GammaToLinear(float value) {
    // A gamma value of 0.5 becomes (0.555 / 1.055)^2.4, about 0.214; 0 and 1 stay as they are.
    return value <= 0.04045f ? value / 12.92f : std::pow((value + 0.055f) / 1.055f, 2.4f);
}

// Keeps a held material and returns null when there is no shader, which the draw methods check
// for.
Ref<Material> MaterialOn(const Ref<Shader>& shader, const Ref<Material>& held) {
    if (held || !shader)
        return held;
    return New<Material>(*shader);
}

/// Names the textures of a pyramid of `size` levels, unless they are named already.
void NamePyramid(std::vector<int>& down, std::vector<int>& up, int size) {
    // PyramidSetup calls this for every draw, so the strings are built and looked up again only
    // when the number of levels has changed.
    if (std::ssize(down) == size && std::ssize(up) == size)
        return;
    down.assign(static_cast<size_t>(size), 0);
    up.assign(static_cast<size_t>(size), 0);
    for (int i = 0; i < size; ++i) {
        down[static_cast<size_t>(i)] = Shader::PropertyToID("_BloomMipDown" + std::to_string(i));
        up[static_cast<size_t>(i)] = Shader::PropertyToID("_BloomMipUp" + std::to_string(i));
    }
}

} // namespace

BloomData::BloomData() {
    bloomCurve = New<AnimationCurve>(std::vector<Keyframe>{Keyframe(0, 0), Keyframe(1, 1)});
}

Ref<CurveData> BloomData::bloomCurveData() const {
    return m_bloomCurveData;
}

// A Custom record ignores the user's setting but still needs its own enable.
bool BloomData::realEnable() const {
    return enable && (configType == ConfigType::Custom || userSetting);
}

BloomEffectStack::BloomEffectStack(const Ref<BloomData>& record) {
    profilingSampler = New<ProfilingSampler>("BloomEffectStack");
    combineSampler = New<ProfilingSampler>("CombineBlit");
    prefilterSampler = New<ProfilingSampler>("PrefilterBlit");
    data = record;
    fastBloomShader = Utils::EnsureCameraEffectsShader(fastBloomShader, "FastBloom");
    bloomShader = Utils::EnsureCameraEffectsShader(bloomShader, "Bloom");
    fastBloomMaterial = MaterialOn(fastBloomShader, fastBloomMaterial);
    bloomMaterial = MaterialOn(bloomShader, bloomMaterial);
    if (bloomMaterial) {
        bloomMaterial->SetKeyword(BloomHQ, false);
        bloomMaterial->SetKeyword(UseRGBM, false);
    }
    // Both calls read data, so they come after it is set; with a null record they do nothing.
    BloomInit();
    UpdateCurve();
}

// The answer is worked out on the first call and kept for all later ones. The two float formats
// can hold values above 1, which ARGB32, the last resort, cuts off.
RenderTextureFormat BloomEffectStack::mipFormat() {
    static const RenderTextureFormat format =
        GraphicsDevice::SupportsRenderTextureFormat(RenderTextureFormat::RGB111110Float)
            ? RenderTextureFormat::RGB111110Float
        : GraphicsDevice::SupportsRenderTextureFormat(RenderTextureFormat::ARGBHalf) ? RenderTextureFormat::ARGBHalf
                                                                                     : RenderTextureFormat::ARGB32;
    return format;
}

void BloomEffectStack::ReFillData(const Ref<BloomData>& newData) {
    // The same record is not processed again, so a curve edited in place reaches the texture only
    // through UpdateCurve.
    if (newData.get() == data.get())
        return;
    data = newData;
    BloomInit();
    UpdateCurve();
}

void BloomEffectStack::UpdateCurve() {
    if (data)
        data->bloomCurveData()->UpdateCurve(data->bloomCurve, bloomCurveTexture);
}

void BloomEffectStack::BloomInit() {
    if (!data)
        return;
    // The setting is forced into 1 to 32: 0 gives one level and 100 gives 32. There is therefore
    // always a level 0 to prefilter into.
    k_MaxPyramidSize = Mathf::Clamp(data->bloomMaxPyramidSize, 1, kMostPyramidLevels);
    NamePyramid(_BloomMipDown, _BloomMipUp, k_MaxPyramidSize);
}

RenderTargetId BloomEffectStack::Render(CommandBuffer& cmd, const RenderTargetId& source,
                                        const RenderTargetId& destination,
                                        const RenderTextureDescriptor& cameraTargetDescriptor) {
    const ProfilingScope scope(cmd, profilingSampler.get());
    if (!data)
        return destination;
    switch (data->performance) {
    case Performance::Optimizing:
        Optimizing(cmd, source, destination, cameraTargetDescriptor);
        break;
    case Performance::High:
        Standard(cmd, source, destination, cameraTargetDescriptor);
        break;
    case Performance::Normal:
    // Any value other than the two above is treated as Normal.
    default:
        Normal(cmd, source, destination, cameraTargetDescriptor);
        break;
    }
    return destination;
}

// Chooses the number of levels, hands the prefilter values to the material and describes level 0,
// which is half the camera's size. It reads data and bloomMaterial unchecked: Render has tested
// the first, and Normal and Standard test the second before calling.
int BloomEffectStack::PyramidSetup(const RenderTextureDescriptor& descriptor, Out<RenderTextureDescriptor> level) {
    BloomInit();
    // A patch may skip the set-up, which would leave no level named.
    const int most = Mathf::Clamp(k_MaxPyramidSize, 1, kMostPyramidLevels);
    NamePyramid(_BloomMipDown, _BloomMipUp, most);
    const int tw = descriptor.width >> 1;
    const int th = descriptor.height >> 1;
    const int largest = std::max(std::max(tw, th), 1);
    // For 1920x1080 the larger half side is 960, log2 of it is about 9.9, less one and rounded
    // down gives 8 levels, unless the setting allows fewer. A 2x2 target would give -1 and is
    // raised to 1.
    const int levels = std::clamp(static_cast<int>(std::floor(std::log2(static_cast<float>(largest)) - 1.0f)), 1, most);
    const float threshold = GammaToLinear(data->bloomThreshold);
    // Maps bloomScale from 0..1 to 0.05..0.95, so neither end is reached fully: 0.5 stays 0.5, and
    // 0 gives 0.05.
    const float scatter = 0.05f + 0.9f * std::clamp(data->bloomScale, 0.0f, 1.0f);
    // The threshold goes in as linear light, followed by half of itself: a setting of 0.5 arrives
    // as about 0.214 and 0.107.
    bloomMaterial->SetVector(ParamsID,
                             Vector4(scatter, static_cast<float>(data->bloomClamp), threshold, threshold * 0.5f));
    level = descriptor;
    // Only the colour format, size, sample count and depth differ from the camera's target. The
    // levels hold blurred colour, so they need no depth and no multisampling.
    level.colorFormat = mipFormat();
    level.width = std::max(1, tw);
    level.height = std::max(1, th);
    level.msaaSamples = 1;
    level.bindMS = false;
    level.depthBufferBits = 0;
    return levels;
}

// Uses one draw with pass 4 for each step down, where Standard uses two, and lets bloomBlurSize
// control the blur.
void BloomEffectStack::Normal(CommandBuffer& cmd, const RenderTargetId& source, const RenderTargetId& destination,
                              const RenderTextureDescriptor& descriptor) {
    if (!bloomMaterial) {
        cmd.Blit(source, destination);
        return;
    }
    RenderTextureDescriptor level;
    const int n = PyramidSetup(descriptor, level);
    {
        const ProfilingScope prefilter(cmd, prefilterSampler.get());
        cmd.GetTemporaryRT(_BloomMipDown[0], level, FilterMode::Bilinear);
        cmd.Blit(source, _BloomMipDown[0], bloomMaterial, 0);
    }
    cmd.SetGlobalFloat(BloomBlurSizeID, data->bloomBlurSize);
    int tw = level.width;
    int th = level.height;
    // With n = 1 neither loop runs, and Combine takes the prefiltered level as it is.
    for (int i = 1; i < n; ++i) {
        // The lower bound matters for long, narrow targets, whose short side reaches 1 while the
        // long one is still being halved.
        tw = std::max(1, tw >> 1);
        th = std::max(1, th >> 1);
        RenderTextureDescriptor down = level;
        down.width = tw;
        down.height = th;
        cmd.GetTemporaryRT(_BloomMipDown[static_cast<size_t>(i)], down, FilterMode::Bilinear);
        cmd.Blit(_BloomMipDown[static_cast<size_t>(i - 1)], _BloomMipDown[static_cast<size_t>(i)], bloomMaterial, 4);
    }
    // The up levels double from the smallest level's size, as the sizes were first chosen.
    for (int i = n - 2; i >= 0; --i) {
        // Halving rounds down, so doubling does not always lead back. A height of 540 falls over
        // eight levels to 4 and climbs to 512, so the top up level is slightly smaller than the
        // down level it is blended with.
        tw = std::max(1, tw << 1);
        th = std::max(1, th << 1);
        RenderTextureDescriptor up = level;
        up.width = tw;
        up.height = th;
        cmd.GetTemporaryRT(_BloomMipUp[static_cast<size_t>(i)], up, FilterMode::Bilinear);
        BlendUp(cmd, i, n);
    }
    Combine(cmd, source, destination, n);
    ReleasePyramid(cmd, n);
}

// Takes an up and a down texture of equal size for every level, because the up texture also serves
// as the scratch target of the two-step blur.
void BloomEffectStack::Standard(CommandBuffer& cmd, const RenderTargetId& source, const RenderTargetId& destination,
                                const RenderTextureDescriptor& descriptor) {
    if (!bloomMaterial) {
        cmd.Blit(source, destination);
        return;
    }
    RenderTextureDescriptor level;
    const int n = PyramidSetup(descriptor, level);
    {
        const ProfilingScope prefilter(cmd, prefilterSampler.get());
        cmd.GetTemporaryRT(_BloomMipDown[0], level, FilterMode::Bilinear);
        // Level 0 needs no blur step, so its up texture is taken here and not in the loop.
        cmd.GetTemporaryRT(_BloomMipUp[0], level, FilterMode::Bilinear);
        cmd.Blit(source, _BloomMipDown[0], bloomMaterial, 0);
    }
    int tw = level.width;
    int th = level.height;
    for (int i = 1; i < n; ++i) {
        tw = std::max(1, tw >> 1);
        th = std::max(1, th >> 1);
        RenderTextureDescriptor size = level;
        size.width = tw;
        size.height = th;
        const size_t at = static_cast<size_t>(i);
        cmd.GetTemporaryRT(_BloomMipDown[at], size, FilterMode::Bilinear);
        cmd.GetTemporaryRT(_BloomMipUp[at], size, FilterMode::Bilinear);
        // Pass 1 draws the larger level into the up texture and pass 2 brings it back into the
        // down texture. The scratch content is no longer needed then, and BlendUp may draw over
        // it.
        cmd.Blit(_BloomMipDown[at - 1], _BloomMipUp[at], bloomMaterial, 1);
        cmd.Blit(_BloomMipUp[at], _BloomMipDown[at], bloomMaterial, 2);
    }
    // Runs from small to large, since each step reads the up texture that the step before has
    // drawn.
    for (int i = n - 2; i >= 0; --i)
        BlendUp(cmd, i, n);
    Combine(cmd, source, destination, n);
    ReleasePyramid(cmd, n);
}

// Draws up level `level` from the down level of the same size and the next smaller result.
void BloomEffectStack::BlendUp(CommandBuffer& cmd, int level, int levels) {
    // The smallest level has nothing below it to blend with. The size test keeps the indexing
    // below inside both name lists.
    if (level < 0 || level + 1 >= levels ||
        static_cast<size_t>(levels) > std::min(_BloomMipUp.size(), _BloomMipDown.size()))
        return;
    const size_t at = static_cast<size_t>(level);
    // The first step up has no up result yet and reads the smallest down level. With 4 levels,
    // level 2 blends down 2 with down 3, level 1 blends down 1 with up 2, and level 0 blends down
    // 0 with up 1.
    const int low = level == levels - 2 ? _BloomMipDown[static_cast<size_t>(levels - 1)] : _BloomMipUp[at + 1];
    cmd.SetGlobalTexture(MainTexLowMipID, low);
    BlitDstDiscardContent(cmd, _BloomMipUp[at]);
    cmd.Blit(_BloomMipDown[at], _BloomMipUp[at], bloomMaterial, 3);
}

void BloomEffectStack::ReleasePyramid(CommandBuffer& cmd, int levels) {
    // A negative count is treated as zero, and no more levels are released than have names.
    const size_t count = std::min({static_cast<size_t>(std::max(levels, 0)), _BloomMipUp.size(), _BloomMipDown.size()});
    for (size_t i = 0; i < count; ++i) {
        cmd.ReleaseTemporaryRT(_BloomMipDown[i]);
        cmd.ReleaseTemporaryRT(_BloomMipUp[i]);
    }
}

// Must run before ReleasePyramid, since it reads level 0. The curve and the tint go into the
// material before the draw that uses them.
void BloomEffectStack::Combine(CommandBuffer& cmd, const RenderTargetId& source, const RenderTargetId& destination,
                               int levels) {
    const ProfilingScope combine(cmd, combineSampler.get());
    SetBloomCurveMaterial(*bloomMaterial);
    bloomMaterial->SetVector(BloomIntensifyTintID, GetBloomIntensifyTint());
    // With one level nothing was drawn upward: the prefiltered level is the whole bloom.
    cmd.SetGlobalTexture(BloomID, levels > 1 ? _BloomMipUp[0] : _BloomMipDown[0]);
    cmd.Blit(source, destination, bloomMaterial, 5);
}

// The cheap variant. Both textures have the same small size, and the finished blur is always in
// the first one.
void BloomEffectStack::Optimizing(CommandBuffer& cmd, const RenderTargetId& source, const RenderTargetId& destination,
                                  const RenderTextureDescriptor& descriptor) {
    if (!fastBloomMaterial) {
        cmd.Blit(source, destination);
        return;
    }
    const bool high = data->resolution == Resolution::High;
    // Full resolution settings pair spread 1 with half size, the others pair 0.5 with quarter
    // size. Spread times divisor is 2 both ways, so blurSize keeps its reach when it is counted in
    // pixels of the small texture.
    const float spread = high ? 1.0f : 0.5f;
    const int divisor = high ? 2 : 4;
    fastBloomMaterial->SetVector(ParameterID, Vector4(data->blurSize * spread, 0, data->threshold, data->intensity));
    RenderTextureDescriptor small = descriptor;
    // Integer division can give 0 for a tiny target, and a texture needs at least one texel a
    // side.
    small.width = std::max(1, descriptor.width / divisor);
    small.height = std::max(1, descriptor.height / divisor);
    small.depthBufferBits = 0;
    small.msaaSamples = 1;
    small.bindMS = false;
    cmd.GetTemporaryRT(BloomTmpTexture1ID, small, FilterMode::Bilinear);
    cmd.Blit(source, BloomTmpTexture1ID, fastBloomMaterial, 1);
    cmd.GetTemporaryRT(BloomTmpTexture2ID, small, FilterMode::Bilinear);
    const bool sgx = data->blurType == BlurType::Sgx;
    // Each blur type has a pair of neighbouring passes: 4 and 5 for Sgx, 2 and 3 otherwise.
    const int first = sgx ? 4 : 2;
    // Each round goes to the second texture and back, so the result ends in the first for any
    // number of rounds. With none, the output of pass 1 is used directly.
    for (int i = 0; i < data->blurIterations; ++i) {
        fastBloomMaterial->SetVector(
            ParameterID, Vector4(data->blurSize * spread + static_cast<float>(i), 0, data->threshold, data->intensity));
        cmd.Blit(BloomTmpTexture1ID, BloomTmpTexture2ID, fastBloomMaterial, first);
        cmd.Blit(BloomTmpTexture2ID, BloomTmpTexture1ID, fastBloomMaterial, first + 1);
    }
    SetBloomCurveMaterial(*fastBloomMaterial);
    // The record's intensity already travels in the last component of ParameterID.
    cmd.SetGlobalFloat(BloomIntensityID, 1.0f);
    cmd.SetGlobalTexture(BloomID, BloomTmpTexture1ID);
    cmd.Blit(source, destination, fastBloomMaterial, 0);
    // The textures are released only after the final draw, which still reads the first one.
    cmd.ReleaseTemporaryRT(BloomTmpTexture1ID);
    cmd.ReleaseTemporaryRT(BloomTmpTexture2ID);
}

// Serves both materials, so the curve is applied in the same way by Combine and Optimizing.
void BloomEffectStack::SetBloomCurveMaterial(Material& material) {
    const Ref<CurveData> curve = data->bloomCurveData();
    curve->SetMaterialProperties(material, bloomCurveTexture, BloomCurveTextureID, BloomCurveParamLeftID,
                                 BloomCurveParamRightID);
    curve->SetMaterialCurveKeywords(material, BloomCurveSimpleKey, 0, true);
}

// Packs the intensity into x and the tint into the rest. The tint is scaled to a luminance of 1,
// so it shifts the hue while the intensity alone sets the strength. Pure red has luminance
// 0.2126729 and becomes about 4.7 in its red channel.
Vector4 BloomEffectStack::GetBloomIntensifyTint() const {
    Color c = data->bloomTint;
    c = Color(GammaToLinear(c.r), GammaToLinear(c.g), GammaToLinear(c.b), c.a);
    const float luminance = 0.2126729f * c.r + 0.7151522f * c.g + 0.072175f * c.b;
    if (luminance > 0.0f) {
        const float scale = 1.0f / luminance;
        c = Color(c.r * scale, c.g * scale, c.b * scale, c.a * scale);
    } else {
        // A black tint has no luminance to divide by and counts as no tint.
        c = Color::white;
    }
    return Vector4(data->bloomIntensity, c.r, c.g, c.b);
}

RenderTargetId BloomEffectStack::BlitDstDiscardContent(CommandBuffer& cmd, const RenderTargetId& target) {
    // Every texel of the level is drawn anew, so what it held before is not loaded.
    cmd.SetRenderTarget(target);
    return target;
}

void BloomEffectStack::ReleaseCurve() {
    if (bloomCurveTexture)
        Object::DestroyImmediate(bloomCurveTexture);
    // UpdateCurve passes this reference on, so it must not keep pointing at a destroyed texture.
    bloomCurveTexture = nullptr;
}

void BloomEffectStack::Dispose() {
    if (fastBloomMaterial)
        Object::Destroy(fastBloomMaterial);
    if (bloomMaterial)
        Object::Destroy(bloomMaterial);
    Utils::UnloadCameraEffectsShader(fastBloomShader, "FastBloom");
    Utils::UnloadCameraEffectsShader(bloomShader, "Bloom");
    fastBloomShader = nullptr;
    bloomShader = nullptr;
    // Once these are null, the draw methods take their plain copy path.
    fastBloomMaterial = nullptr;
    bloomMaterial = nullptr;
    ReleaseCurve();
}
