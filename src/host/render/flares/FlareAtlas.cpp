/*
 * Reads and writes atlas rectangles, each packed into one vector with the scale in x, y and the
 * offset in z, w. An entry reaches its atlas through a weak reference, and a missing atlas,
 * texture or entry yields zeros instead of an error.
 */
#include "host/render/flares/FlareAtlas.h"

Ref<FlareAtlas> FlareTexture::Atlas() const {
    return m_atlas.Lock();
}

void FlareTexture::set_Atlas(const Ref<FlareAtlas>& value) {
    m_atlas = value;
}

Vector2 FlareTexture::Scale() const {
    return {ScaleOffset.x, ScaleOffset.y};
}

void FlareTexture::set_Scale(Vector2 value) {
    ScaleOffset.x = value.x;
    ScaleOffset.y = value.y;
}

Vector2 FlareTexture::Offset() const {
    return {ScaleOffset.z, ScaleOffset.w};
}

void FlareTexture::set_Offset(Vector2 value) {
    ScaleOffset.z = value.x;
    ScaleOffset.w = value.y;
}

Vector2 FlareTexture::PixelSize() const {
    const Ref<FlareAtlas> owner = Atlas();
    if (!owner)
        return Vector2::zero;
    const Vector2 atlas = owner->PixelSize();
    // A scale of (0.25, 0.5) in a 1024 by 512 atlas gives 256 by 256 texels.
    return {ScaleOffset.x * atlas.x, ScaleOffset.y * atlas.y};
}

Vector2 FlareAtlas::PixelSize() const {
    return Atlas ? Vector2(static_cast<float>(Atlas->width()), static_cast<float>(Atlas->height())) : Vector2::zero;
}

Vector4 FlareAtlas::GetScaleOffset(int index) const {
    if (!SubTextures || index < 0 || index >= SubTextures.Count())
        return Vector4::zero;
    const Ref<FlareTexture>& entry = SubTextures.items()[static_cast<size_t>(index)];
    // A null entry inside the table also gives zeros, which collapse a quad's texture coordinates
    // to (0, 0).
    return entry ? entry->ScaleOffset : Vector4::zero;
}
