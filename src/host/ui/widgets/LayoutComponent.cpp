/*
 * Stores layout settings and calls InvalidateBounds from a setter only when the new value differs
 * from the stored one, so repeating an assignment does not invalidate the bounds again.
 */
#include "host/ui/widgets/LayoutComponent.h"

using namespace Toolkit;

Vector2 LayoutComponent::spacing() const {
    return m_spacing;
}

void LayoutComponent::set_spacing(Vector2 value) {
    if (value != m_spacing) {
        m_spacing = value;
        InvalidateBounds();
    }
}

bool LayoutComponent::allowLastOutRange() const {
    return m_allowLastOutRange;
}

void LayoutComponent::set_allowLastOutRange(bool value) {
    if (value != m_allowLastOutRange) {
        m_allowLastOutRange = value;
        InvalidateBounds();
    }
}

LayoutType LayoutComponent::HorizontalLayout() const {
    return m_horizontal;
}

void LayoutComponent::set_HorizontalLayout(LayoutType value) {
    if (value != m_horizontal) {
        m_horizontal = value;
        InvalidateBounds();
    }
}

LayoutType LayoutComponent::VerticalLayout() const {
    return m_vertical;
}

void LayoutComponent::set_VerticalLayout(LayoutType value) {
    if (value != m_vertical) {
        m_vertical = value;
        InvalidateBounds();
    }
}

// The base answer is the public field; the method is virtual, so a subclass can decide in another
// way.
bool LayoutComponentItem::IsIgnoreLayout() {
    return isIgnoreLayout;
}
