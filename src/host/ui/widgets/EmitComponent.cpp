/*
 * Shows an icon, a text or both at a scene object's screen position, and runs a move and a fade.
 * The DoActive methods set the content, then call Layout, UpdatePosition and StartTweens in that
 * order, as the position depends on the size. While owner is set, OnUpdate follows the object. The
 * two tweens end independently; whichever ends last clears owner and reports completion, while
 * Cancel ends the run early.
 */
#include "host/ui/widgets/EmitComponent.h"

#include <cmath>

#include "engine/graphics/Camera.h"
#include "engine/math/Random.h"
#include "engine/scene/Transform.h"
#include "engine/toolkit/Root.h"

using namespace Toolkit;

EmitComponent::EmitComponent() {
    set_touchable(false);
    symbolLoader = Loader::Create();
    symbolLoader->set_autoSize(true);
    numberText = New<TextField>();
    numberText->set_autoSize(AutoSize::Both);
    numberText->set_color(Color::white);
    AddChild(*symbolLoader);
    AddChild(*numberText);
    // The icon stays left of the text, and level with its middle.
    symbolLoader->AddRelation(*numberText, Relation::RightToLeft);
    symbolLoader->AddRelation(*numberText, Relation::MiddleToMiddle);
}

bool EmitComponent::ignoreTimescale() const {
    return m_ignoreTimescale;
}

void EmitComponent::set_ignoreTimescale(bool value) {
    if (value == m_ignoreTimescale)
        return;
    // The value is kept for later tweens and passed on to those already running.
    m_ignoreTimescale = value;
    if (moveTweener)
        moveTweener->SetIgnoreEngineTimeScale(value);
    if (fadeTweener)
        fadeTweener->SetIgnoreEngineTimeScale(value);
}

void EmitComponent::DoActiveSingleSymbol(Transform& target) {
    owner = &target;
    symbolLoader->set_url(symbolUrl);
    symbolLoader->set_visible(true);
    numberText->set_text("");
    // Hiding the text makes Layout count its size as zero.
    numberText->set_visible(false);
    Layout();
    UpdatePosition(Vector2::zero);
    StartTweens();
}

void EmitComponent::DoActiveString(Transform& target, const std::string& text, int fontSize) {
    owner = &target;
    numberText->set_visible(true);
    numberText->set_fontSize(fontSize);
    numberText->set_font(textFont);
    // Font, size and text must be set before Layout, which reads the measured width and height.
    numberText->set_text(text);
    symbolLoader->set_url(symbolUrl);
    symbolLoader->set_visible(!symbolUrl.empty());
    Layout();
    UpdatePosition(Vector2::zero);
    StartTweens();
}

void EmitComponent::DoActiveNumber(Transform& target, int64_t baseNumber, int64_t additionNumber, int fontSize) {
    const std::string base = std::to_string(baseNumber);
    const std::string addition = std::to_string(additionNumber);
    std::string text;
    // Only a base of 1 or more gets a plus sign, and a zero addition is left out: 5 and 0 give
    // "+5", 5 and 3 give "+5(3)", 0 and 3 give "0(3)", -5 and 0 give "-5".
    if (baseNumber >= 1)
        text = additionNumber != 0 ? "+" + base + "(" + addition + ")" : "+" + base;
    else
        text = additionNumber != 0 ? base + "(" + addition + ")" : base;
    DoActiveString(target, text, fontSize);
}

void EmitComponent::SetTextColor(Color color) {
    numberText->set_color(color);
}

void EmitComponent::SetTextColor(float r, float g, float b, float a) {
    numberText->set_color({r, g, b, a});
}

float EmitComponent::Snap(float value) const {
    // In the default rounding mode nearbyint takes halves to the even number, so 2.5 becomes 2.
    return snapping ? std::nearbyint(value) : value;
}

void EmitComponent::Layout() {
    const Vector2 symbol = symbolLoader->visible() ? symbolLoader->size() : Vector2::zero;
    const float textWidth = numberText->visible() ? numberText->width() : 0.0f;
    const float textHeight = numberText->visible() ? numberText->height() : 0.0f;
    SetSize(symbol.x + textWidth, Mathf::Max(symbol.y, textHeight));
    // An icon 20 wide with the default spacing puts the text at x = 22; without an icon it starts
    // at 0.
    numberText->SetXY(std::round(symbol.x > 0 ? symbol.x + symbolSpacing : 0.0f),
                      std::round((height() - textHeight) / 2));
}

void EmitComponent::UpdatePosition(Vector2 offset) {
    // After a run owner is null, so the component stays where it was last placed.
    if (!camera || !owner)
        return;
    const Vector3 world = owner->position() + offset3DPosition;
    const Vector3 screen = camera->WorldToScreenPoint(world);
    const Ref<Panel> layout = layoutParent ? layoutParent : Ref<Panel>(&Root::inst());
    // Screen y counts up from the bottom and the interface counts down from the top, hence the
    // flip: with a height of 1080, y 300 becomes 780.
    const Vector2 local = layout->GlobalToLocal({screen.x, static_cast<float>(camera->pixelHeight()) - screen.y});
    // Half the width and the full height are taken off, so the bottom centre sits on the projected
    // point.
    SetXY(Snap(offset.x + local.x - actualWidth() / 2), Snap(offset.y + local.y - actualHeight()));
}

void EmitComponent::UpdateTextPos(Vector2 offset) {
    // The same starting x as in Layout, so a zero offset leaves the text in its resting place.
    const float base =
        symbolLoader->visible() && symbolLoader->width() > 0 ? symbolLoader->width() + symbolSpacing : 0.0f;
    numberText->SetXY(Snap(base + offset.x), Snap((height() - numberText->height()) / 2 + offset.y));
}

void EmitComponent::StartTweens() {
    // A custom tween replaces everything below, including the alpha reset and the completion
    // callbacks set up here.
    if (onCustomTween) {
        onCustomTween();
        return;
    }
    // An earlier run may have faded the component out, so it is made opaque again before reuse.
    set_alpha(1.0f);
    const float radius = Random::Range(radiusMin, radiusMax);
    const float angle = Random::Range(angleMin, angleMax) * 3.14159265358979f / 180.0f;
    // The sine is negated because y grows downwards: radius 100 at 90 degrees gives about (0,
    // -100), straight up.
    const Vector2 target(radius * std::cos(angle), -radius * std::sin(angle));
    // The component holds the tweeners and they hold these callbacks, so a strong reference would
    // form a cycle. Once the component is gone, Lock gives null and the callbacks do nothing.
    const Weak<EmitComponent> self(this);
    moveTweener = Tweens::ToVector2(Vector2::zero, target, moveDuration);
    moveTweener->SetDelay(moveDelay).SetEase(moveEase).SetSnapping(snapping).SetIgnoreEngineTimeScale(
        m_ignoreTimescale);
    moveTweener->SetTarget(Variant(Ref<Widget>(numberText)));
    moveTweener->apply = [self](Tweener& running) {
        if (const Ref<EmitComponent> emitter = self.Lock())
            emitter->UpdateTextPos({running.value.x, running.value.y});
    };
    moveTweener->onCompleteWithTweener = [self](Tweener&) {
        if (const Ref<EmitComponent> emitter = self.Lock())
            emitter->OnMoveComplete();
    };
    fadeTweener = TweenFade(0.0f, fadeDuration);
    fadeTweener->SetDelay(fadeDelay).SetEase(fadeEase).SetIgnoreEngineTimeScale(m_ignoreTimescale);
    fadeTweener->onCompleteWithTweener = [self](Tweener&) {
        if (const Ref<EmitComponent> emitter = self.Lock())
            emitter->OnFadeComplete();
    };
}

void EmitComponent::OnMoveComplete() {
    // Cleared before the test, so that OnFadeComplete can tell that the move is over. If the fade
    // is still running, finishing is left to it.
    moveTweener = nullptr;
    if (!fadeTweener) {
        owner = nullptr;
        if (onCompleteCallback)
            onCompleteCallback();
    }
}

void EmitComponent::OnFadeComplete() {
    fadeTweener = nullptr;
    if (!moveTweener) {
        owner = nullptr;
        if (onCompleteCallback)
            onCompleteCallback();
    }
}

void EmitComponent::Cancel() {
    if (moveTweener)
        moveTweener->Kill(false);
    if (fadeTweener)
        fadeTweener->Kill(false);
    // State is cleared before the callback runs, so the callback sees a component without owner or
    // tweens.
    moveTweener = nullptr;
    fadeTweener = nullptr;
    owner = nullptr;
    // Without a parent, cancelling is silent: onCancelCallback is not called.
    if (parent()) {
        Tweens::Kill(Variant(Ref<Widget>(this)));
        if (onCancelCallback)
            onCancelCallback();
    }
}

void EmitComponent::Dispose() {
    // A second call ends here, so the base Dispose is not repeated.
    if (!IsAlive())
        return;
    owner = nullptr;
    // Dropping the callbacks before the base Dispose also releases whatever they captured.
    onCompleteCallback = nullptr;
    onCancelCallback = nullptr;
    onCustomTween = nullptr;
    moveTweener = nullptr;
    fadeTweener = nullptr;
    Panel::Dispose();
}

void EmitComponent::OnUpdate() {
    Panel::OnUpdate();
    // Projected again at each update, so the component keeps up when the object or the camera
    // moves.
    UpdatePosition(Vector2::zero);
}
