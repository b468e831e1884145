/*
 * Adds a string and a font size to the base widget. The setters store their value and call
 * `Apply`, which passes it on only to a living text field. Until there is one, the values wait for
 * `OnEnable` in the base, which applies them.
 */
#include "engine/widgets/UIText.h"

#include <algorithm>

#include "engine/toolkit/TextField.h"

void UIText::set_text(const std::string& value) {
    m_text = value;
    Apply();
}

void UIText::set_fontSize(int value) {
    // Clamps without an error: 0 becomes 1 and 300 becomes 256.
    m_fontSize = std::clamp(value, 1, 256);
    Apply();
}

Ref<Toolkit::Widget> UIText::MakeFace() {
    const Ref<Toolkit::TextField> field = New<Toolkit::TextField>();
    field->set_autoSize(Toolkit::AutoSize::Shrink);
    field->set_align(Toolkit::Align::Center);
    field->set_verticalAlign(Toolkit::VerticalAlign::Middle);
    return field;
}

void UIText::Apply() {
    UIWidget::Apply();
    if (const Ref<Toolkit::TextField> field = Cast<Toolkit::TextField>(m_face); field && field->IsAlive()) {
        field->set_fontSize(m_fontSize);
        field->set_text(m_text);
    }
}
