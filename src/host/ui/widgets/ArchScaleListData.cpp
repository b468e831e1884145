/*
 * Scales the items of a list by their distance from the middle of the view. OnUpdate does the
 * work; Init only stores the list and the settings that OnUpdate reads. CheckOnUpdateCallback and
 * Reset hook and unhook the object through listscroll, both passing m_hooked. Until a list is set,
 * OnUpdate returns at once.
 */
#include "host/ui/widgets/ArchScaleListData.h"

#include <cmath>

#include "host/ui/widgets/internal/ListScroll.h"

using namespace Toolkit;

void ArchScaleListData::Init(ListView& list, float edge, float middle, ArchScaleType type, EaseType ease) {
    gList = &list;
    edgeScale = edge;
    middleScale = middle;
    archScaleType = type;
    scaleEase = ease;
}

bool ArchScaleListData::isRealPos() const {
    return m_isRealPos;
}

void ArchScaleListData::set_isRealPos(bool value) {
    if (value == m_isRealPos)
        return;
    m_isRealPos = value;
    OnUpdate();
}

void ArchScaleListData::CheckOnUpdateCallback() {
    listscroll::Hook(*this, m_hooked);
}

void ArchScaleListData::Reset() {
    listscroll::Unhook(*this, m_hooked);
}

void ArchScaleListData::OnUpdate() {
    if (!gList)
        return;
    const bool horizontal = gList->layout() == ListLayout::SingleRow || gList->layout() == ListLayout::FlowHorizontal;
    const auto [start, length] = listscroll::ViewOf(*gList, horizontal, m_isRealPos);
    const float middle = start + length / 2;
    for (const Ref<Widget>& child : std::vector(gList->childList())) {
        const float size = horizontal ? child->width() : child->height();
        const float centre = (horizontal ? child->x() : child->y()) + size / 2;
        const float distance = std::fabs(middle - centre);
        float scale = edgeScale;
        if (archScaleType == ArchScaleType::Middle) {
            // Items whose centre is more than one item size from the middle keep edgeScale. With
            // the default scales, a linear ease and size 100, a distance of 50 gives 1.0 + (0.8 -
            // 1.0) * 0.5 = 0.9.
            if (distance <= size && size > 0)
                scale = middleScale + (edgeScale - middleScale) * Tweens::Evaluate(scaleEase, distance / size, 1.0f,
                                                                                   overshootOrAmplitude, period);
        } else if (middle - start > 0) {
            // The same blend over half the view: in a view 400 long, an item 100 from the middle
            // also gets 0.9.
            scale = middleScale + (edgeScale - middleScale) * Tweens::Evaluate(scaleEase, distance / (middle - start),
                                                                               1.0f, overshootOrAmplitude, period);
        }
        child->SetScale(scale, scale);
    }
}
