#pragma once

#include "engine/toolkit/ListView.h"
#include "engine/toolkit/Tweener.h"

/// Shifts the items of a single-row or single-column list across it by where they are in the view.
class OffsetListData : public RefCounted {
public:
    Ref<Toolkit::ListView> gList;
    float startOffset = 0.0f;
    float endOffset = 0.0f;
    Toolkit::EaseType offsetEase = Toolkit::EaseType::Linear;
    float overshootOrAmplitude = 1.70158f;
    float period = 0.0f;

    /// Throws for a list of any other layout.
    void Init(Toolkit::ListView& list, float start, float end, Toolkit::EaseType ease);
    PROPERTY bool isRealPos() const;
    PROPERTY void set_isRealPos(bool value);
    void CheckOnUpdateCallback();
    void Reset();
    void OnUpdate();

private:
    bool _isHorizontal = false;
    bool m_isRealPos = true;
    bool m_hooked = false;
};
