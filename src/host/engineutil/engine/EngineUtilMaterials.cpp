/*
 * Moves colours, vectors and texture pixels between engine objects and plain floats, starts tweens
 * of texture offset and tiling, and sets material values, property blocks and keywords on
 * renderers. The renderer functions build on each other: a single value is wrapped in a property
 * block, and the list versions repeat the single version, which passes over null renderers.
 * `SetupMaterialBlendMode` stands apart: it reads a material's own surface settings and derives
 * from them the blend factors, keywords, queue, depth writing and shadow pass.
 */
#include "host/engineutil/engine/EngineUtil.h"

#include "engine/graphics/Renderer.h"
#include "engine/graphics/Texture2D.h"
#include "engine/tween/Tweens.h"

namespace {

using Renderers = Array<Ref<Renderer>>;

// The order matters: a material's `_Blend` number is cast straight to this type, so 0 is `Alpha`
// and 3 is `Multiply`.
enum class Blend { Alpha, Premultiplied, Additive, Multiply };
// These numbers are written to the material as they are, so they must stay what the shader's blend
// properties expect.
enum class Factor { Zero = 0, One = 1, DstColor = 2, SrcAlpha = 5, OneMinusSrcAlpha = 10 };

void Split(Color color, float& r, float& g, float& b, float& a) {
    r = color.r;
    g = color.g;
    b = color.b;
    a = color.a;
}

/// How many pixels of a block fit along one axis.
int FittingLength(int wanted, int sourceSize, int sourceStart, int targetSize, int targetStart) {
    // Only the starts are checked here; a start beyond the end is handled below as a block of
    // length 0.
    if (sourceStart < 0 || targetStart < 0)
        throw RangeError("a block cannot start at a negative position");
    // The tighter of the two textures decides: source size 100 from 50 and target size 256 from 0
    // leave room for 50.
    const int room = std::min(sourceSize - sourceStart, targetSize - targetStart);
    // A negative `wanted` asks for all that fits. With room for 50, both -1 and 64 give 50, and 20
    // stays 20. Negative room, from a start past the end, becomes 0.
    return std::max(wanted < 0 ? room : std::min(wanted, room), 0);
}

int IntegerPart(const Material& material, std::string_view property) {
    return number::SaturateCast<int>(material.GetFloat(property));
}

void SetKeyword(Material& material, std::string_view keyword, bool enabled) {
    material.SetKeyword(Shader::PropertyToID(keyword), enabled);
}

// The premultiply keyword is written on each call, so choosing another mode also switches off what
// the premultiplied mode had switched on.
void SetFactors(Material& material, Factor source, Factor destination, bool premultiplied = false) {
    material.SetInt("_SrcBlend", static_cast<int>(source));
    material.SetInt("_DstBlend", static_cast<int>(destination));
    SetKeyword(material, "_ALPHAPREMULTIPLY_ON", premultiplied);
}

void SetTransparentFactors(Material& material) {
    switch (static_cast<Blend>(IntegerPart(material, "_Blend"))) {
    case Blend::Alpha:
        return SetFactors(material, Factor::SrcAlpha, Factor::OneMinusSrcAlpha);
    case Blend::Premultiplied:
        return SetFactors(material, Factor::One, Factor::OneMinusSrcAlpha, true);
    case Blend::Additive:
        return SetFactors(material, Factor::SrcAlpha, Factor::One);
    case Blend::Multiply:
        material.EnableKeyword("_ALPHAMODULATE_ON");
        return SetFactors(material, Factor::DstColor, Factor::Zero);
    // An unknown blend number leaves the factors and keywords as they were.
    default:
        return;
    }
}

void SetQueue(Material& material, RenderQueue queue, const std::string& renderType) {
    // `_QueueOffset` shifts the material within its queue: an offset of 2 puts it two places after
    // the base value. The sum wraps instead of overflowing a signed int.
    material.set_renderQueue(number::WrappingAdd(static_cast<int>(queue), IntegerPart(material, "_QueueOffset")));
    material.SetOverrideTag("RenderType", renderType);
}

void SwitchKeyword(Material& material, const std::string& toggleName, const std::string& keywordName, bool enable) {
    // With a toggle name, a material that lacks that property is left alone entirely, keyword
    // included. Without one, the keyword is set unconditionally.
    if (!toggleName.empty()) {
        if (!material.HasProperty(toggleName))
            return;
        material.SetFloat(toggleName, enable ? 1.0f : 0.0f);
    }
    SetKeyword(material, keywordName, enable);
}

} // namespace

void EngineUtil::GetRGBA(Texture2D& texture2D, int x, int y, Out<float> r, Out<float> g, Out<float> b, Out<float> a) {
    Split(texture2D.GetPixel(x, y), r, g, b, a);
}

void EngineUtil::GetRGBAInterpolated(Texture2D& texture2D, float u, float v, Out<float> r, Out<float> g, Out<float> b,
                                     Out<float> a) {
    Split(texture2D.GetPixelBilinear(u, v), r, g, b, a);
}

void EngineUtil::CopyTo(Texture2D& sourceTexture, Texture2D& targetTexture, int srcX, int srcY, int dstX, int dstY,
                        int blockX, int blockY, bool apply) {
    // Both lengths are worked out before any pixel is written, so a negative start throws with the
    // target unchanged. A negative `blockX` or `blockY` copies as much as fits along that axis.
    const int width = FittingLength(blockX, sourceTexture.width(), srcX, targetTexture.width(), dstX);
    const int height = FittingLength(blockY, sourceTexture.height(), srcY, targetTexture.height(), dstY);
    for (int x = 0; x < width; ++x) {
        for (int y = 0; y < height; ++y)
            targetTexture.SetPixel(dstX + x, dstY + y, sourceTexture.GetPixel(srcX + x, srcY + y));
    }
    // `SetPixel` changes only the texture's pixel data in memory; `Apply` uploads it. Several
    // copies into one target can pass false and let the last one upload.
    if (apply)
        targetTexture.Apply();
}

void EngineUtil::GetVector4(Material& material, int id, Out<float> x, Out<float> y, Out<float> z, Out<float> w) {
    // Going through `Color` lets `Split` serve vectors too: x, y, z, w travel as r, g, b, a.
    Split(Color(material.GetVector(id)), x, y, z, w);
}

void EngineUtil::GetColor4(Material& material, int id, Out<float> r, Out<float> g, Out<float> b, Out<float> a) {
    Split(material.GetColor(id), r, g, b, a);
}

void EngineUtil::SetVector4(Material& material, int id, float x, float y, float z, float w) {
    material.SetVector(id, {x, y, z, w});
}

void EngineUtil::SetColor4(Material& material, int id, float r, float g, float b, float a) {
    material.SetColor(id, {r, g, b, a});
}

void EngineUtil::SetTextureScale2(Material& material, int id, float x, float y) {
    material.SetTextureScale(id, {x, y});
}

void EngineUtil::SetTextureOffset2(Material& material, int id, float x, float y) {
    material.SetTextureOffset(id, {x, y});
}

void EngineUtil::SetGlobalVector4(int id, float x, float y, float z, float w) {
    Shader::SetGlobalVector(id, {x, y, z, w});
}

void EngineUtil::SetGlobalColor4(int id, float r, float g, float b, float a) {
    Shader::SetGlobalColor(id, {r, g, b, a});
}

// The y part of the target is the offset at the time of this call. A y set later does not change
// where the tween ends, and the same holds for the fixed axis in the three tweens below.
Ref<Tween> EngineUtil::DOOffsetX(Material& material, float endValue, int id, float duration, Ease ease) {
    return Tweens::MaterialOffset(material, {endValue, material.GetTextureOffset(id).y}, id, duration)->SetEase(ease);
}

Ref<Tween> EngineUtil::DOOffsetY(Material& material, float endValue, int id, float duration, Ease ease) {
    return Tweens::MaterialOffset(material, {material.GetTextureOffset(id).x, endValue}, id, duration)->SetEase(ease);
}

Ref<Tween> EngineUtil::DOTilingX(Material& material, float endValue, int id, float duration, Ease ease) {
    return Tweens::MaterialTiling(material, {endValue, material.GetTextureScale(id).y}, id, duration)->SetEase(ease);
}

Ref<Tween> EngineUtil::DOTilingY(Material& material, float endValue, int id, float duration, Ease ease) {
    return Tweens::MaterialTiling(material, {material.GetTextureScale(id).x, endValue}, id, duration)->SetEase(ease);
}

void EngineUtil::SetRenderMaterialValue(const Ref<Renderer>& renderer, const std::string& propertyName, float value) {
    // The block is new and carries this one property; values from a block that the renderer
    // already has are not merged in.
    const auto block = New<MaterialPropertyBlock>();
    block->SetFloat(propertyName, value);
    SetRenderMaterialPropertyBlock(renderer, block);
}

void EngineUtil::SetRendersMaterialValue(const Renderers& renderers, const std::string& propertyName, float value) {
    for (const Ref<Renderer>& renderer : renderers)
        SetRenderMaterialValue(renderer, propertyName, value);
}

void EngineUtil::SetRenderMaterialPropertyBlock(const Ref<Renderer>& renderer,
                                                const Ref<MaterialPropertyBlock>& propertyBlock) {
    if (renderer)
        renderer->SetPropertyBlock(propertyBlock);
}

void EngineUtil::SetRendersMateriaPropertyBlock(const Renderers& renderers,
                                                const Ref<MaterialPropertyBlock>& propertyBlock) {
    // All renderers are given the same block object, whereas `SetRendersMaterialValue` makes a new
    // one for each.
    for (const Ref<Renderer>& renderer : renderers)
        SetRenderMaterialPropertyBlock(renderer, propertyBlock);
}

void EngineUtil::SetAllRendererMaterialKeywordEnable(SceneObject& root, InOut<Renderers> renderers,
                                                     const std::string& toggleName, const std::string& keywordName,
                                                     bool enable) {
    // A null array is filled from the whole subtree, inactive objects included, and handed back,
    // so the caller can keep it and skip the search next time. A kept array does not pick up
    // renderers added since.
    if (!renderers)
        renderers = Renderers(root.GetComponentsInChildren<Renderer>(true));
    for (const Ref<Renderer>& renderer : renderers) {
        if (!renderer)
            continue;
        for (const Ref<Material>& material : renderer->materials()) {
            if (material)
                SwitchKeyword(*material, toggleName, keywordName, enable);
        }
    }
}

void EngineUtil::SetAllRendererMaterialKeywordEnable(Component& root, InOut<Renderers> renderers,
                                                     const std::string& toggleName, const std::string& keywordName,
                                                     bool enable) {
    SetAllRendererMaterialKeywordEnable(root.gameObject(), renderers, toggleName, keywordName, enable);
}

void EngineUtil::SetupMaterialBlendMode(Material& material, bool forceShadowCaster) {
    // The property is a float used as a switch, so anything from 0.5 up counts as on.
    const bool clipped = material.GetFloat("_AlphaClip") >= 0.5f;
    SetKeyword(material, "_ALPHATEST_ON", clipped);
    // Without `_Surface` only the alpha test keyword is brought up to date; blending, queue, depth
    // and shadows stay as they are.
    if (!material.HasProperty("_Surface"))
        return;
    const bool transparent = IntegerPart(material, "_Surface") != 0;
    if (transparent) {
        SetTransparentFactors(material);
        SetQueue(material, RenderQueue::Transparent, "Transparent");
    } else {
        // One and Zero replace the colour behind instead of mixing with it.
        SetFactors(material, Factor::One, Factor::Zero);
        // Clipped opaque materials get a queue and a tag of their own, but share the opaque blend
        // factors.
        SetQueue(material, clipped ? RenderQueue::AlphaTest : RenderQueue::Geometry,
                 clipped ? "TransparentCutout" : "Opaque");
    }
    material.SetInt("_ZWrite", transparent ? 0 : 1);
    // Transparent materials lose their shadow pass unless the caller forces it; opaque ones keep
    // it either way.
    material.SetShaderPassEnabled("ShadowCaster", !transparent || forceShadowCaster);
}
