#pragma once

#include "engine/widgets/UIWidget.h"

/// A line or block of text on the screen, centred in its `rect` and shrunk to fit, in its `color`.
class UIText : public UIWidget {
public:
    UIText() : UIWidget(Color::white, Rect(0.0f, 0.0f, 320.0f, 48.0f)) {}

    SERIALIZED PROPERTY const std::string& text() const { return m_text; }
    PROPERTY void set_text(const std::string& value);
    /// Pixels, from 1 to 256.
    SERIALIZED PROPERTY int fontSize() const { return m_fontSize; }
    PROPERTY void set_fontSize(int value);

protected:
    NATIVE_ONLY Ref<Toolkit::Widget> MakeFace() override;
    NATIVE_ONLY void Apply() override;

private:
    std::string m_text;
    int m_fontSize = 24;
};
