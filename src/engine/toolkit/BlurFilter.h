#pragma once

#include "core/Ref.h"

namespace Toolkit {

class Widget;

/// Softens the images and text that a widget and its children show: each texture is sampled over a near-Gaussian
/// kernel that reaches `blurSize` texels to each side, within the image's own rectangle. Text spreads at most 8
/// pixels beyond its ink, the empty border each glyph keeps in the atlas. Untextured shapes stay sharp.
class BlurFilter : public RefCounted {
public:
    BlurFilter() = default;

    /// In texels; 0 or below draws sharp.
    PROPERTY float blurSize() const { return m_blurSize; }
    PROPERTY void set_blurSize(float value);
    /// The widget that shows the filter, while it lives.
    PROPERTY Ref<Widget> target() const;

private:
    friend class Widget;

    float m_blurSize = 1.0f;
    Weak<Widget> m_target;
};

} // namespace Toolkit
