#pragma once

#include "engine/pointer/EventSystem.h"

/// The standard input module with the hover and pressing events.
class OverrideInputModule : public StandaloneInputModule {
public:
    void Process() override;

    /// The pointer's record, if it has one.
    Ref<PointerEventData> GetPointerData(int id) const;
    Ref<PointerEventData> GetLeftPointerData() const;
    Ref<PointerEventData> GetRightPointerData() const;
    Ref<PointerEventData> GetMiddlePointerData() const;

    /// The presses under way end without a click.
    void CancelAllClick();
};
