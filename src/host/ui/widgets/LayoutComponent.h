#pragma once

#include "engine/toolkit/Panel.h"

enum class LayoutType { Left2Right = 0, Right2Left = 1, Top2Bottom = 2, Bottom2Top = 3 };

/// A component that carries layout settings for scripts; it arranges nothing by them itself.
class LayoutComponent : public Toolkit::Panel {
public:
    PROPERTY Vector2 spacing() const;
    PROPERTY void set_spacing(Vector2 value);
    PROPERTY bool allowLastOutRange() const;
    PROPERTY void set_allowLastOutRange(bool value);
    PROPERTY LayoutType HorizontalLayout() const;
    PROPERTY void set_HorizontalLayout(LayoutType value);
    PROPERTY LayoutType VerticalLayout() const;
    PROPERTY void set_VerticalLayout(LayoutType value);

private:
    Vector2 m_spacing;
    bool m_allowLastOutRange = false;
    LayoutType m_horizontal = LayoutType::Left2Right;
    LayoutType m_vertical = LayoutType::Top2Bottom;
};

class LayoutComponentItem : public Toolkit::Panel {
public:
    bool isIgnoreLayout = false;

    virtual bool IsIgnoreLayout();
};

/// The native type of components that scripts define.
class LuaComponent : public Toolkit::Panel {};
