/*
 * Ties one stage widget, `m_face`, to the component's life. `OnEnable` makes it through `MakeFace`
 * and shows it, `OnDisable` hides it and `OnDestroy` disposes of it. The setters store before they
 * call `Apply`, so values set without a living face take effect at the next enable.
 */
#include "engine/widgets/UIWidget.h"

#include "engine/toolkit/Graphic.h"
#include "engine/toolkit/Stage.h"

void UIWidget::set_color(Color value) {
    m_color = value;
    Apply();
}

void UIWidget::set_rect(Rect value) {
    m_rect = value;
    Apply();
}

void UIWidget::OnEnable() {
    if (!m_face || !m_face->IsAlive()) {
        m_face = MakeFace();
        Toolkit::Stage::inst().AddChild(*m_face);
    }
    m_face->set_visible(true);
    Apply();
}

void UIWidget::OnDisable() {
    if (m_face && m_face->IsAlive())
        m_face->set_visible(false);
}

void UIWidget::OnDestroy() {
    if (m_face && m_face->IsAlive())
        m_face->Dispose();
    m_face = nullptr;
}

void UIWidget::Apply() {
    if (!m_face || !m_face->IsAlive())
        return;
    m_face->set_position(m_rect.position());
    m_face->set_size(m_rect.size());
    if (const Ref<Toolkit::Graphic> graphic = Cast<Toolkit::Graphic>(m_face))
        graphic->set_color(m_color);
}
