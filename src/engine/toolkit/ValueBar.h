#pragma once

#include "engine/toolkit/Panel.h"

namespace Toolkit {

/// What progress bars and sliders share. The child "bar" shows the value, by its fill amount when it has a fill
/// method and else by its width; the text "title" shows the percentage.
class ValueBar : public Panel {
public:
    SERIALIZED PROPERTY double min() const { return m_min; }
    PROPERTY void set_min(double newMin) { SetValueField(m_min, newMin); }
    SERIALIZED PROPERTY double max() const { return m_max; }
    PROPERTY void set_max(double newMax) { SetValueField(m_max, newMax); }
    /// Kept as given; the bar stops at its ends. Setting it raises no event.
    SERIALIZED PROPERTY double value() const { return m_value; }
    PROPERTY void set_value(double newValue) { SetValueField(m_value, newValue); }

protected:
    ValueBar() = default;

    /// 0 to 1.
    NATIVE_ONLY float Share() const;
    /// Where the full bar begins, and how long it is.
    NATIVE_ONLY float TrackStart() const { return m_insets.x; }
    NATIVE_ONLY float TrackLength() const { return Mathf::Max(width() - m_insets.x - m_insets.y, 0.0f); }
    NATIVE_ONLY virtual void ShowValue();

    NATIVE_ONLY void OnBuilt() override;
    NATIVE_ONLY void OnResized() override;

private:
    void SetValueField(double& field, double newValue);

    double m_min = 0.0;
    double m_max = 100.0;
    double m_value = 0.0;
    /// Left and right of the full bar.
    Vector2 m_insets;
};

class ProgressBar : public ValueBar {};

/// A bar whose child "grip" the player drags.
class Slider : public ValueBar {
public:
    /// A touch beside the grip moves the value there.
    bool changeOnClick = true;
    bool wholeNumbers = false;

    Slider() { set_opaque(true); }

    /// The player has changed `value`.
    PROPERTY EventListener& onChanged() { return Listener(events::kChanged); }

protected:
    NATIVE_ONLY void ShowValue() override;
    NATIVE_ONLY void OnBuilt() override;
    NATIVE_ONLY void OnEvent(EventContext& context) override;

private:
    void OnGripTouchBegin(EventContext& context);
    float TrackPosition(const InputEvent& input) const;
    float AnchorOffsetOf() const { return pivotAsAnchor() ? pivot().x * width() : 0.0f; }
    void MoveTo(float trackPosition);

    /// The touch that holds the grip, and how far from the value's place it took hold.
    std::optional<int> m_gripTouch;
    float m_gripOffset = 0.0f;
};

} // namespace Toolkit
