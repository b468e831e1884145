#pragma once

#include "engine/math/Color.h"
#include "engine/toolkit/Panel.h"

namespace Toolkit {

class TextField;

/// What labels, buttons and combo boxes share: the children "title" and "icon", either of which may be missing.
class TitledPanel : public Panel {
public:
    SERIALIZED PROPERTY std::string title() const;
    PROPERTY void set_title(const std::string& value);
    SERIALIZED PROPERTY Color titleColor() const;
    PROPERTY void set_titleColor(Color value);
    /// The URL of the loader "icon".
    SERIALIZED PROPERTY std::string icon() const;
    PROPERTY void set_icon(const std::string& value);

    /// The child "title", or that child's own title when it is a label or a button.
    Ref<TextField> GetTextField() const;

protected:
    TitledPanel() = default;

private:
    /// Stands in where there is no such child.
    std::string m_title;
};

class Label : public TitledPanel {};

} // namespace Toolkit
