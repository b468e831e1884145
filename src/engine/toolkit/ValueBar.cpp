/*
 * A value is turned into a share of its range, and the share into the look of the child widgets.
 * Every accepted change of range or value, and every resize, ends in the virtual ShowValue(), so a
 * slider places its grip along with the bar. A slider also goes the other way, from a touch to a
 * share and then a value, and only that path raises the change event.
 */
#include "engine/toolkit/ValueBar.h"

#include <cmath>

#include "core/Format.h"
#include "engine/toolkit/Image.h"
#include "engine/toolkit/Stage.h"
#include "engine/toolkit/TextField.h"

namespace Toolkit {

float ValueBar::Share() const {
    // An empty or reversed range shows as 0. With 20 to 70 and a value of 45, the share is 25 / 50
    // = 0.5.
    if (!(m_max > m_min))
        return 0.0f;
    const double share = (m_value - m_min) / (m_max - m_min);
    return std::isfinite(share) ? static_cast<float>(std::clamp(share, 0.0, 1.0)) : 0.0f;
}

void ValueBar::ShowValue() {
    const float share = Share();
    if (const Ref<Widget> bar = GetChild("bar")) {
        const Ref<Picture> picture = Cast<Picture>(bar);
        if (picture && picture->fillMethod() != FillMethod::None)
            picture->set_fillAmount(share);
        else
            bar->set_width(std::round(TrackLength() * share));
    }
    if (const Ref<TextField> title = GetChildAs<TextField>("title"))
        title->set_text(text::Format("{0}%", static_cast<int>(std::round(share * 100))));
}

void ValueBar::OnBuilt() {
    if (const Ref<Widget> bar = GetChild("bar"))
        m_insets = {bar->xMin(), width() - bar->xMin() - bar->width()};
    ShowValue();
}

void ValueBar::OnResized() {
    Panel::OnResized();
    ShowValue();
}

void ValueBar::SetValueField(double& field, double newValue) {
    // NaN and infinities are ignored and the old number stays.
    if (!std::isfinite(newValue) || field == newValue)
        return;
    field = newValue;
    ShowValue();
}

void Slider::ShowValue() {
    ValueBar::ShowValue();
    // The grip is centred on the value's place: a track from 10, 200 long, at 0.5 puts a grip 20
    // wide at x 100.
    if (const Ref<Widget> grip = GetChild("grip"))
        grip->set_x(std::round(TrackStart() + TrackLength() * Share() - grip->width() / 2));
}

void Slider::OnBuilt() {
    ValueBar::OnBuilt();
    if (const Ref<Widget> grip = GetChild("grip")) {
        // The grip is a child of the slider, so a strong reference here would let the two keep
        // each other alive.
        const Weak<Slider> self(this);
        grip->onTouchBegin().Add([self](EventContext& context) {
            if (const Ref<Slider> slider = self.Lock())
                slider->OnGripTouchBegin(context);
        });
    }
}

void Slider::OnEvent(EventContext& context) {
    ValueBar::OnEvent(context);
    // While one touch holds the grip, a second one beside it is ignored. An empty m_gripTouch
    // equals no touch id, so stray moves and ends do nothing.
    if (context.type == events::kTouchBegin && !m_gripTouch && changeOnClick) {
        MoveTo(TrackPosition(*context.inputEvent));
        m_gripTouch = context.inputEvent->touchId;
        m_gripOffset = 0.0f;
        context.CaptureTouch();
    } else if (context.type == events::kTouchMove && m_gripTouch == context.inputEvent->touchId) {
        MoveTo(TrackPosition(*context.inputEvent) - m_gripOffset);
    } else if (context.type == events::kTouchEnd && m_gripTouch == context.inputEvent->touchId) {
        m_gripTouch.reset();
    }
}

void Slider::OnGripTouchBegin(EventContext& context) {
    m_gripTouch = context.inputEvent->touchId;
    // Keeping this distance stops the value from jumping. Taken 6 to the right of its place and
    // dragged by 20, the grip moves by 20.
    m_gripOffset = TrackPosition(*context.inputEvent) - TrackStart() - TrackLength() * Share();
    context.StopPropagation();
    // The slider itself follows the finger from here.
    if (const Ref<Stage> stage = Stage::Find())
        stage->CaptureTouch(context.inputEvent->touchId, *this);
}

float Slider::TrackPosition(const InputEvent& input) const {
    // GlobalToLocal() measures from the anchor; adding its offset back gives the distance from the
    // left edge.
    return GlobalToLocal(input.position()).x + AnchorOffsetOf();
}

void Slider::MoveTo(float trackPosition) {
    const float length = TrackLength();
    double share = length > 0 ? (trackPosition - TrackStart()) / length : 0.0;
    share = std::clamp(share, 0.0, 1.0);
    double next = min() + (max() - min()) * share;
    // Rounding applies to the player's moves alone; set_value() keeps fractions.
    if (wholeNumbers)
        next = std::round(next);
    // A drag that stays on the same value raises no event.
    if (next == value())
        return;
    set_value(next);
    Dispatch(events::kChanged);
}

} // namespace Toolkit
