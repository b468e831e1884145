/*
 * Places the items of a list across its scroll axis by an eased share of their distance along the
 * view. Init sets the list and the range, CheckOnUpdateCallback ties OnUpdate to the list through
 * the shared scroll helpers, and Reset undoes that.
 */
#include "host/ui/widgets/OffsetListData.h"

#include "core/Error.h"
#include "host/ui/widgets/internal/ListScroll.h"

using namespace Toolkit;

void OffsetListData::Init(ListView& list, float start, float end, EaseType ease) {
    if (list.layout() != ListLayout::SingleColumn && list.layout() != ListLayout::SingleRow)
        throw ArgumentError("不支持单行、单列以外的列表");
    gList = &list;
    startOffset = start;
    endOffset = end;
    offsetEase = ease;
    _isHorizontal = list.layout() == ListLayout::SingleRow;
}

bool OffsetListData::isRealPos() const {
    return m_isRealPos;
}

void OffsetListData::set_isRealPos(bool value) {
    if (value == m_isRealPos)
        return;
    m_isRealPos = value;
    OnUpdate();
}

void OffsetListData::CheckOnUpdateCallback() {
    listscroll::Hook(*this, m_hooked);
}

void OffsetListData::Reset() {
    listscroll::Unhook(*this, m_hooked);
}

void OffsetListData::OnUpdate() {
    if (!gList)
        return;
    const auto [start, length] = listscroll::ViewOf(*gList, _isHorizontal, m_isRealPos);
    if (length <= 0)
        return;
    for (const Ref<Widget>& child : std::vector(gList->childList())) {
        const float main = _isHorizontal ? child->x() : child->y();
        // With offsets 0 and 100, linear easing, a view that starts at 100 with length 200 and an
        // item at 150, the share is 0.25 and the item goes to 25.
        const float share = Tweens::Evaluate(offsetEase, (main - start) / length, 1.0f, overshootOrAmplitude, period);
        const float cross = startOffset + (endOffset - startOffset) * share;
        if (_isHorizontal)
            child->set_y(cross);
        else
            child->set_x(cross);
    }
}
