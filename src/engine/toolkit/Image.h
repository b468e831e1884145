#pragma once

#include "engine/toolkit/Graphic.h"
#include "engine/toolkit/TextureRegion.h"

namespace Toolkit {

/// How a picture is uncovered as `fillAmount` goes from 0 to 1. `Radial` goes clockwise from the top.
enum class FillMethod { None, Horizontal, Vertical, Radial };

/// What images, loaders and movie clips share: a texture stretched over the widget.
class Picture : public Graphic {
public:
    PROPERTY Ref<TextureRegion> texture() const { return m_texture; }
    PROPERTY virtual void set_texture(const Ref<TextureRegion>& value) { SetMeshField(m_texture, value); }

    SERIALIZED PROPERTY FillMethod fillMethod() const { return m_fillMethod; }
    PROPERTY void set_fillMethod(FillMethod value) { SetMeshField(m_fillMethod, value); }
    /// From the right, from the bottom, or anticlockwise.
    SERIALIZED PROPERTY bool fillReversed() const { return m_fillReversed; }
    PROPERTY void set_fillReversed(bool value) { SetMeshField(m_fillReversed, value); }
    /// 0 to 1.
    SERIALIZED PROPERTY float fillAmount() const { return m_fillAmount; }
    PROPERTY void set_fillAmount(float value) {
        SetMeshField(m_fillAmount, value > 0 ? Mathf::Min(value, 1.0f) : 0.0f);
    }

protected:
    Picture() = default;

    /// Where the texture goes, in the widget's own space.
    NATIVE_ONLY virtual Rect PictureRect() const { return ContentRect(); }
    NATIVE_ONLY void BuildMesh(VertexBuffer& buffer) override;
    NATIVE_ONLY Ref<Texture> MainTexture() const override;

private:
    Ref<TextureRegion> m_texture;
    FillMethod m_fillMethod = FillMethod::None;
    bool m_fillReversed = false;
    float m_fillAmount = 1.0f;
};

class Image : public Picture {};

/// Shows a series of textures in a loop, in unscaled time.
class MovieClip : public Picture {
public:
    bool playing = true;
    /// Seconds a frame.
    float interval = 0.1f;

    PROPERTY List<Ref<TextureRegion>> frames() const { return m_frames; }
    PROPERTY void set_frames(const List<Ref<TextureRegion>>& value);
    /// Wraps around.
    SERIALIZED PROPERTY int frame() const { return m_frame; }
    PROPERTY void set_frame(int value);

protected:
    void OnUpdate() override;

private:
    List<Ref<TextureRegion>> m_frames;
    int m_frame = 0;
    float m_elapsed = 0.0f;
};

} // namespace Toolkit
