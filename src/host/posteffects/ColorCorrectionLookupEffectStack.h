#pragma once

#include "engine/graphics/CommandBuffer.h"
#include "engine/graphics/Texture3D.h"
#include "engine/pipeline/ProfilingSampler.h"
#include "host/posteffects/Utils.h"

class Texture2D;

/// The settings of the colour lookup: a strip of N slices of N × N texels side by side.
class ColorCorrectionLookupData final : public RefCounted {
public:
    bool enable = false;
    Ref<Texture2D> lut;
};

/// Maps every colour through a 3D colour table, converted from the record's strip; without one, the identity.
class ColorCorrectionLookupEffectStack final : public RefCounted {
public:
    explicit ColorCorrectionLookupEffectStack(const Ref<ColorCorrectionLookupData>& data);

    Ref<Shader> shader;
    Ref<Material> material;
    READONLY Ref<Texture3D> converted3DLut;
    Ref<ColorCorrectionLookupData> data;
    READONLY Ref<ProfilingSampler> profilingSampler;

    void ReFillData(const Ref<ColorCorrectionLookupData>& newData);
    /// Builds the table from a strip. A strip that is not N² × N wide and high is refused with a warning, and the
    /// table in use stays; none at all drops the table, so that the identity is drawn.
    void Convert(const Ref<Texture2D>& temp2DTex);
    /// Whether the strip's height is floor(√width).
    bool ValidDimensions(const Ref<Texture2D>& tex2d) const;
    void SetIdentityLut();
    RenderTargetId Render(CommandBuffer& cmd, const RenderTargetId& source, const RenderTargetId& destination);
    void Dispose();

private:
    void Replace(const Ref<Texture3D>& table);
};
