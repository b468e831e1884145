/*
 * Converts a 2D strip of colour slices into a 3D table and draws the image through it. The
 * constructor and ReFillData start the conversion, which runs on the CPU, so that Render usually
 * has only to set the scale, the offset and the table. The two sides share converted3DLut: a new
 * table is built completely before Replace swaps it in and destroys the one before it. When there
 * is no table, Render makes the identity first.
 */
#include "host/posteffects/ColorCorrectionLookupEffectStack.h"

#include <cmath>

#include "core/Log.h"
#include "engine/graphics/GraphicsDevice.h"
#include "engine/graphics/Texture2D.h"

namespace {

const int ScaleID = Shader::PropertyToID("_Scale");
const int OffsetID = Shader::PropertyToID("_Offset");
const int ClutTexID = Shader::PropertyToID("_ClutTex");

} // namespace

ColorCorrectionLookupEffectStack::ColorCorrectionLookupEffectStack(const Ref<ColorCorrectionLookupData>& record) {
    profilingSampler = New<ProfilingSampler>("ColorCorrectionLookupEffectStack");
    data = record;
    shader = Utils::EnsureCameraEffectsShader(shader, "ColorCorrection3DLut");
    if (!material && shader)
        material = New<Material>(*shader);
    if (!GraphicsDevice::supports3DTextures) {
        // This clears the flag in the record itself, so every other holder of the record sees it
        // as well.
        if (data)
            data->enable = false;
    } else if (data && data->lut) {
        // A record without a strip does not get here, so construction logs no error and the first
        // Render supplies the identity.
        Convert(data->lut);
    }
}

void ColorCorrectionLookupEffectStack::ReFillData(const Ref<ColorCorrectionLookupData>& newData) {
    if (newData.get() == data.get())
        return;
    if (newData && GraphicsDevice::supports3DTextures) {
        // The old strip has to be fetched before data is overwritten. Records that share a strip
        // keep the table and skip the conversion; so do two records that both have none.
        const Ref<Texture2D> held = data ? data->lut : nullptr;
        const bool differs = held.get() != newData->lut.get();
        data = newData;
        if (differs)
            Convert(newData->lut);
        return;
    }
    data = newData;
}

bool ColorCorrectionLookupEffectStack::ValidDimensions(const Ref<Texture2D>& tex2d) const {
    if (!tex2d)
        return false;
    // A width of 256 needs a height of 16, and 1024 needs 32. Because of the floor, widths between
    // two squares pass too: 260 × 16 is accepted.
    return tex2d->height() == static_cast<int>(std::floor(std::sqrt(static_cast<float>(tex2d->width()))));
}

void ColorCorrectionLookupEffectStack::Replace(const Ref<Texture3D>& table) {
    // The old table is destroyed here, so the table handed in must not be the one already held.
    if (converted3DLut)
        Object::Destroy(converted3DLut);
    converted3DLut = table;
}

void ColorCorrectionLookupEffectStack::Convert(const Ref<Texture2D>& temp2DTex) {
    if (!temp2DTex) {
        // A record without a strip draws the identity, not the table of the strip before it.
        logging::Error("Couldn't color correct with 3D LUT texture. Image Effect will be disabled.");
        Replace(nullptr);
        return;
    }
    if (!ValidDimensions(temp2DTex)) {
        logging::Warning("The given 2D texture " + temp2DTex->name() + " cannot be used as a 3D LUT.");
        return;
    }
    const int n = temp2DTex->height();
    // The strip's own row length: a strip wider than N² keeps its extra columns out of the table.
    const int row = temp2DTex->width();
    const std::vector<Color> strip = temp2DTex->GetPixels();
    std::vector<Color> table(static_cast<size_t>(n) * n * n);
    // Red runs along a slice, blue picks the slice, and green is read from the last row towards
    // the first. With n = 16 and a row of 256, r = 3, g = 2, b = 1 fills entry 3 + 32 + 256 = 291
    // from texel 16 + 3 + 13 · 256 = 3347.
    for (int b = 0; b < n; ++b)
        for (int g = 0; g < n; ++g)
            for (int r = 0; r < n; ++r)
                table[static_cast<size_t>(r + g * n + b * n * n)] =
                    strip[static_cast<size_t>(b * n + r + (n - 1 - g) * row)];
    const Ref<Texture3D> converted = New<Texture3D>(n, n, n);
    converted->SetPixels(table);
    converted->Apply();
    Replace(converted);
}

void ColorCorrectionLookupEffectStack::SetIdentityLut() {
    constexpr int size = 16;
    std::vector<Color> table(static_cast<size_t>(size) * size * size);
    // This is 1 / 15, so that the 16 entries of an axis span 0 to 1 with both ends included.
    const float step = 0.06666667f;
    for (int b = 0; b < size; ++b)
        for (int g = 0; g < size; ++g)
            for (int r = 0; r < size; ++r)
                table[static_cast<size_t>(r + g * size + b * size * size)] =
                    Color(static_cast<float>(r) * step, static_cast<float>(g) * step, static_cast<float>(b) * step, 1);
    const Ref<Texture3D> identity = New<Texture3D>(size, size, size);
    identity->SetPixels(table);
    identity->Apply();
    Replace(identity);
}

RenderTargetId ColorCorrectionLookupEffectStack::Render(CommandBuffer& cmd, const RenderTargetId& source,
                                                        const RenderTargetId& destination) {
    const ProfilingScope scope(cmd, profilingSampler.get());
    if (!material) {
        cmd.Blit(source, destination);
        return destination;
    }
    if (!converted3DLut)
        SetIdentityLut();
    // As colour × scale + offset, these two map 0 and 1 onto the centres of the first and last
    // texel. For n = 16 the scale is 0.9375 and the offset 0.03125, so 0 lands on 0.03125 and 1 on
    // 0.96875.
    const float n = static_cast<float>(converted3DLut->width());
    material->SetFloat(ScaleID, (n - 1.0f) / n);
    material->SetFloat(OffsetID, 1.0f / (2.0f * n));
    material->SetTexture(ClutTexID, converted3DLut);
    // The project renders in linear colour space.
    cmd.Blit(source, destination, material, 1);
    return destination;
}

void ColorCorrectionLookupEffectStack::Dispose() {
    if (material)
        Object::Destroy(material);
    Utils::UnloadCameraEffectsShader(shader, "ColorCorrection3DLut");
    shader = nullptr;
    // With the material cleared, a later Render falls back to a plain copy.
    material = nullptr;
    if (converted3DLut)
        Object::DestroyImmediate(converted3DLut);
    converted3DLut = nullptr;
}
