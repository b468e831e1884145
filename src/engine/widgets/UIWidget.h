#pragma once

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/scene/Behaviour.h"

namespace Toolkit {
class Widget;
}

/// Base of the components that draw over the scene through the user interface's stage, at a place on the screen,
/// while they are active and enabled.
class UIWidget : public Behaviour {
public:
    SERIALIZED PROPERTY Color color() const { return m_color; }
    PROPERTY void set_color(Color value);
    /// Screen pixels from the top left.
    SERIALIZED PROPERTY Rect rect() const { return m_rect; }
    PROPERTY void set_rect(Rect value);

protected:
    UIWidget(Color color, Rect rect) : m_color(color), m_rect(rect) {}

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// The stage widget that shows it, made when it is first enabled.
    NATIVE_ONLY virtual Ref<Toolkit::Widget> MakeFace() = 0;
    /// Brings the face up to date; the base places it and sets its colour.
    NATIVE_ONLY virtual void Apply();

    Ref<Toolkit::Widget> m_face;

private:
    Color m_color;
    Rect m_rect;
};
