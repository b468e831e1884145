/*
 * Holds the settings and the hook state for scaling list items by position. OnUpdate reads the
 * public fields afresh, so a change to one shows at the next update, while set_isRealPos updates
 * at once.
 */
#pragma once

#include "engine/toolkit/ListView.h"
#include "engine/toolkit/Tweener.h"

// Full spreads the change over half the view's length; Middle confines it to one item size on
// either side of the middle.
enum class ArchScaleType { Full = 0, Middle = 1 };

/// Scales a list's items by how far they are from the middle of the view.
class ArchScaleListData : public RefCounted {
public:
    Ref<Toolkit::ListView> gList;
    float edgeScale = 0.8f;
    float middleScale = 1.0f;
    ArchScaleType archScaleType = ArchScaleType::Full;
    Toolkit::EaseType scaleEase = Toolkit::EaseType::Linear;
    float overshootOrAmplitude = 1.70158f;
    float period = 0.0f;

    void Init(Toolkit::ListView& list, float edge, float middle, ArchScaleType type, Toolkit::EaseType ease);
    PROPERTY bool isRealPos() const;
    PROPERTY void set_isRealPos(bool value);
    void CheckOnUpdateCallback();
    void Reset();
    void OnUpdate();

private:
    bool m_isRealPos = true;
    bool m_hooked = false;
};
