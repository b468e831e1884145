#pragma once

#include "engine/graphics/Texture2D.h"

/// A rectangle of a texture.
class Sprite final : public Object {
public:
    /// `rect` is in pixels from the bottom left, and `pivot` in shares of it.
    NATIVE_ONLY Sprite(Texture2D& texture, Rect rect, Vector2 pivot)
        : m_texture(&texture), m_rect(rect), m_pivot(pivot) {
        m_name = texture.name();
    }

    static Ref<Sprite> Create(Texture2D& texture, Rect rect, Vector2 pivot = {0.5f, 0.5f}) {
        return New<Sprite>(texture, rect, pivot);
    }
    /// The whole texture, with the pivot at its centre.
    static Ref<Sprite> Create(Texture2D& texture) {
        return Create(texture, {0.0f, 0.0f, static_cast<float>(texture.width()), static_cast<float>(texture.height())});
    }

    PROPERTY Ref<Texture2D> texture() const { return m_texture; }
    PROPERTY Rect rect() const { return m_rect; }
    PROPERTY Vector2 pivot() const { return m_pivot; }

private:
    Ref<Texture2D> m_texture;
    Rect m_rect;
    Vector2 m_pivot;
};
