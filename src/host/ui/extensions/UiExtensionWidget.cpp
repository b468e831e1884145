/*
 * Offers widget operations with flat arguments: plain numbers come in, and results go out through
 * separate output values in place of vectors and colours. Colour access goes through a pair of
 * helpers that pick the widget's type, and settings for whole subtrees use the shared tree walk.
 * The shake methods are thin fronts for two helpers and one direct call, whose getters and setters
 * hold the widget weakly, so a tween may outlive its widget.
 */
#include "host/ui/extensions/UiExtension.h"

#include <cmath>

#include "engine/graphics/Camera.h"
#include "engine/graphics/Material.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/toolkit/BlurFilter.h"
#include "engine/toolkit/Root.h"
#include "engine/toolkit/SceneWrapper.h"
#include "engine/toolkit/StageCamera.h"
#include "engine/tween/Tweens.h"
#include "host/engineutil/engine/EngineUtil.h"
#include "host/scripthost/callbacks/Wrappers.h"
#include "host/ui/extensions/internal/WidgetTree.h"

using namespace Toolkit;

namespace {

/// The colour that a widget shows: a graphic's own, or a label's or a button's title colour.
std::optional<Color> ColorOf(Widget& obj) {
    // A widget of neither type gives no value, which lets the callers choose their own fallback.
    if (auto* graphic = dynamic_cast<Graphic*>(&obj))
        return graphic->color();
    if (auto* titled = dynamic_cast<TitledPanel*>(&obj))
        return titled->titleColor();
    return std::nullopt;
}

// Tests the types in the same order as ColorOf, so a colour is written where it would be read.
// Other widgets are left unchanged without notice.
void SetColorOf(Widget& obj, Color color) {
    if (auto* graphic = dynamic_cast<Graphic*>(&obj))
        graphic->set_color(color);
    else if (auto* titled = dynamic_cast<TitledPanel*>(&obj))
        titled->set_titleColor(color);
}

} // namespace

// The result tells whether this call changed anything: false for a null widget or one already in
// the wanted state.
bool UiExtension::SetVisible(const Ref<Widget>& obj, bool visible) {
    if (!obj || obj->visible() == visible)
        return false;
    obj->set_visible(visible);
    return true;
}

// Hides a visible widget first, so that the last step is a real change from hidden to visible. The
// widget ends up visible either way, and the result is the state before the call, with false for
// null.
bool UiExtension::ReVisible(const Ref<Widget>& obj) {
    if (!obj)
        return false;
    const bool wasVisible = obj->visible();
    if (wasVisible)
        obj->set_visible(false);
    obj->set_visible(true);
    return wasVisible;
}

// Adds the widget again to the parent it already has, relying on AddChild to move it. A widget
// without a parent is left alone.
void UiExtension::SetTopMost(Widget& obj) {
    if (const Ref<Panel> parent = obj.parent())
        parent->AddChild(obj);
}

// Index 0 is the start of the parent's child list. As above, no parent means no change.
void UiExtension::SetBottomMost(Widget& obj) {
    if (const Ref<Panel> parent = obj.parent())
        parent->AddChildAt(obj, 0);
}

void UiExtension::AddToUiRoot(Widget& obj) {
    AddFullScreen(Root::inst(), obj);
}

// The size relation needs a parent to follow, so a detached widget is only resized once and does
// not track later changes.
void UiExtension::MakeFullScreenAndRelation(Widget& obj) {
    obj.MakeFullScreen();
    if (const Ref<Panel> parent = obj.parent())
        obj.AddRelation(*parent, Relation::Size);
}

// Channels are bytes from 0 to 255 here, while SetColorRGBA takes floats where 1 is full: 255 here
// matches 1.0 there.
void UiExtension::SetColorRGBA32(Widget& obj, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    SetColorOf(obj, Color32(r, g, b, a));
}

// A widget without a colour reads as opaque white, 255 in all four channels, so the caller cannot
// tell it from a truly white one.
void UiExtension::GetColorRGBA32(Widget& obj, Out<uint8_t> r, Out<uint8_t> g, Out<uint8_t> b, Out<uint8_t> a) {
    const Color32 color = ColorOf(obj).value_or(Color::white);
    r = color.r;
    g = color.g;
    b = color.b;
    a = color.a;
}

void UiExtension::SetColorRGBA(Widget& obj, float r, float g, float b, float a) {
    SetColorOf(obj, {r, g, b, a});
}

// Has the same white fallback as the byte form, here 1.0 in each channel.
void UiExtension::GetColorRGBA(Widget& obj, Out<float> r, Out<float> g, Out<float> b, Out<float> a) {
    const Color color = ColorOf(obj).value_or(Color::white);
    r = color.r;
    g = color.g;
    b = color.b;
    a = color.a;
}

// Without recursion only the widget's own flag is written. The batching is invalidated once, on
// the top widget and after the flags are set, not once per descendant.
void UiExtension::SetSkipInUiBatching(Widget& obj, bool skip, bool recursion) {
    obj.set_batchSubtree(skip);
    if (recursion)
        widgettree::ForEachBelow(obj, [skip](Widget& widget) { widget.set_batchSubtree(skip); });
    obj.InvalidateBatching();
}

// Follows the same order as SetSkipInUiBatching: own flag, descendants if asked, then one
// invalidation.
void UiExtension::SetClampInParentBatching(Widget& obj, bool clampInParent, bool recursion) {
    obj.set_clampInParent(clampInParent);
    if (recursion)
        widgettree::ForEachBelow(obj, [clampInParent](Widget& widget) { widget.set_clampInParent(clampInParent); });
    obj.InvalidateBatching();
}

// Always covers the widget and everything below it. The focal length is written even when
// perspective is being turned off.
void UiExtension::SetTotalPerspective(Widget& gObject, bool perspective, float focalLength) {
    const auto apply = [perspective, focalLength](Widget& widget) {
        widget.set_perspective(perspective);
        widget.set_focalLength(focalLength);
    };
    apply(gObject);
    widgettree::ForEachBelow(gObject, apply);
}

// Like the two methods after it, packs the two numbers into a vector and hands back the tweener,
// so the caller can go on configuring it.
Ref<Tweener> UiExtension::TweenMoveXY(Widget& gObject, float x, float y, float duration) {
    return gObject.TweenMove({x, y}, duration);
}

Ref<Tweener> UiExtension::TweenScaleXY(Widget& gObject, float x, float y, float duration) {
    return gObject.TweenScale({x, y}, duration);
}

Ref<Tweener> UiExtension::TweenResizeXY(Widget& gObject, float x, float y, float duration) {
    return gObject.TweenResize({x, y}, duration);
}

void UiExtension::GlobalToLocal(Widget& obj, float x, float y, Out<float> rx, Out<float> ry) {
    const Vector2 point = obj.GlobalToLocal({x, y});
    rx = point.x;
    ry = point.y;
}

void UiExtension::LocalToGlobal(Widget& obj, float x, float y, Out<float> rx, Out<float> ry) {
    const Vector2 point = obj.LocalToGlobal({x, y});
    rx = point.x;
    ry = point.y;
}

// Goes from world to screen, then from screen to the widget's own space. A null camera means the
// cached main camera; if that is absent too, the method returns before assigning rx and ry.
void UiExtension::WorldToLocal(Widget& obj, float x, float y, float z, Out<float> rx, Out<float> ry,
                               const Ref<Camera>& camera) {
    const Ref<Camera> viewer = camera ? camera : StageCamera::cachedMainCamera();
    if (!viewer)
        return;
    const Vector3 screen = viewer->WorldToScreenPoint({x, y, z});
    // The screen counts from the bottom left, the stage from the top left.
    const Vector2 point = obj.GlobalToLocal({screen.x, static_cast<float>(viewer->pixelHeight()) - screen.y});
    rx = point.x;
    ry = point.y;
}

// Does nothing unless both cameras exist, which also holds for the removal below.
void UiExtension::AddStageCameraToMainCamera() {
    const Ref<Camera> mainCamera = Camera::main();
    const Ref<Camera> stageCamera = StageCamera::main();
    if (mainCamera && stageCamera)
        EngineUtil::AddCameraStack(*mainCamera, *stageCamera);
}

void UiExtension::RemoveStageCameraFromMainCamera() {
    const Ref<Camera> mainCamera = Camera::main();
    const Ref<Camera> stageCamera = StageCamera::main();
    if (mainCamera && stageCamera)
        EngineUtil::RemoveCameraStack(*mainCamera, stageCamera);
}

namespace {

// Bit flags: kX | kY is 3, and testing it against either flag gives a nonzero result.
enum Axes { kX = 1, kY = 2 };

// The axes mask decides which components are written back; strength alone only sets how far each
// one swings.
Ref<Tween> ShakeScale(Widget& widget, float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut,
                      int axes) {
    const Weak<Widget> owner(&widget);
    const Delegate<Vector3()> getter = [owner]() -> Vector3 {
        const Ref<Widget> target = owner.Lock();
        // A lost widget reads as scale one, a neutral value, and the setter then drops whatever
        // the tween computes.
        return target ? Vector3(target->scaleX(), target->scaleY(), 1.0f) : Vector3::one;
    };
    const Delegate<void(Vector3)> setter = [owner, axes](Vector3 value) {
        // An axis outside the mask gets its current scale, read at this moment, so other code can
        // change that axis while the shake runs.
        if (const Ref<Widget> target = owner.Lock())
            target->SetScale(axes & kX ? value.x : target->scaleX(), axes & kY ? value.y : target->scaleY());
    };
    return ::Tweens::Shake(getter, setter, duration, strength, vibrato, randomness, false, fadeOut);
}

// Works like ShakeScale, but on the position and with optional rounding, which is done in the
// setter and not by the tween.
Ref<Tween> ShakePosition(Widget& widget, float duration, Vector3 strength, int vibrato, float randomness, bool snapping,
                         bool fadeOut, int axes) {
    const Weak<Widget> owner(&widget);
    const Delegate<Vector3()> getter = [owner]() -> Vector3 {
        const Ref<Widget> target = owner.Lock();
        return target ? Vector3(target->x(), target->y(), 0.0f) : Vector3::zero;
    };
    const Delegate<void(Vector3)> setter = [owner, axes, snapping](Vector3 value) {
        const Ref<Widget> target = owner.Lock();
        if (!target)
            return;
        // In the default rounding mode halves go to the even number: 10.5 becomes 10 and 11.5
        // becomes 12.
        const auto snap = [snapping](float v) { return snapping ? std::nearbyint(v) : v; };
        target->SetXY(axes & kX ? snap(value.x) : target->x(), axes & kY ? snap(value.y) : target->y());
    };
    return ::Tweens::Shake(getter, setter, duration, strength, vibrato, randomness, false, fadeOut);
}

} // namespace

// The strength sits in the same component that the mask lets through; the Y and XY forms, and the
// position shakes, keep the same pairing.
Ref<Tween> UiExtension::DoShakeScaleX(Widget& gObject, float duration, float strength, int vibrato, float randomness,
                                      bool fadeOut) {
    return ShakeScale(gObject, duration, {strength, 0, 0}, vibrato, randomness, fadeOut, kX);
}

Ref<Tween> UiExtension::DoShakeScaleY(Widget& gObject, float duration, float strength, int vibrato, float randomness,
                                      bool fadeOut) {
    return ShakeScale(gObject, duration, {0, strength, 0}, vibrato, randomness, fadeOut, kY);
}

Ref<Tween> UiExtension::DoShakeScaleXY(Widget& gObject, float duration, float strengthX, float strengthY, int vibrato,
                                       float randomness, bool fadeOut) {
    return ShakeScale(gObject, duration, {strengthX, strengthY, 0}, vibrato, randomness, fadeOut, kX | kY);
}

Ref<Tween> UiExtension::DoShakePositionX(Widget& gObject, float duration, float strength, int vibrato, float randomness,
                                         bool snapping, bool fadeOut) {
    return ShakePosition(gObject, duration, {strength, 0, 0}, vibrato, randomness, snapping, fadeOut, kX);
}

Ref<Tween> UiExtension::DoShakePositionY(Widget& gObject, float duration, float strength, int vibrato, float randomness,
                                         bool snapping, bool fadeOut) {
    return ShakePosition(gObject, duration, {0, strength, 0}, vibrato, randomness, snapping, fadeOut, kY);
}

Ref<Tween> UiExtension::DoShakePositionXY(Widget& gObject, float duration, float strengthX, float strengthY,
                                          int vibrato, float randomness, bool snapping, bool fadeOut) {
    return ShakePosition(gObject, duration, {strengthX, strengthY, 0}, vibrato, randomness, snapping, fadeOut, kX | kY);
}

// Only the z component has a strength and only it is written back, so rotationX and rotationY are
// read but never changed.
Ref<Tween> UiExtension::DoShakeRotation(Widget& gObject, float duration, float strength, int vibrato, float randomness,
                                        bool fadeOut) {
    const Weak<Widget> owner(&gObject);
    const Delegate<Vector3()> getter = [owner]() -> Vector3 {
        const Ref<Widget> target = owner.Lock();
        return target ? Vector3(target->rotationX(), target->rotationY(), target->rotation()) : Vector3::zero;
    };
    const Delegate<void(Vector3)> setter = [owner](Vector3 value) {
        if (const Ref<Widget> target = owner.Lock())
            target->set_rotation(value.z);
    };
    return ::Tweens::Shake(getter, setter, duration, {0, 0, strength}, vibrato, randomness, false, fadeOut);
}

// A filter already on the widget is reused, so repeated calls change its blur size without
// creating a new one. It is returned for further settings.
Ref<Toolkit::BlurFilter> UiExtension::SetBlur(Widget& gObject, float blurSize) {
    Ref<Toolkit::BlurFilter> filter = gObject.filter();
    if (!filter) {
        filter = New<Toolkit::BlurFilter>();
        gObject.set_filter(filter);
    }
    filter->set_blurSize(blurSize);
    return filter;
}

// Follows the widget's display object to its wrapped scene object and that object's mesh renderer.
// If one of these is missing, nothing is set, and a block passed in stays untouched.
void UiExtension::SetBlockColorRGBA(Widget& gObject, const Ref<MaterialPropertyBlock>& block, int propertyID, float r,
                                    float g, float b, float a) {
    const auto* wrapper = dynamic_cast<const Toolkit::SceneWrapper*>(&gObject.displayObject());
    const Ref<SceneObject> target = wrapper ? wrapper->wrapTarget() : nullptr;
    const Ref<MeshRenderer> renderer = target ? target->GetComponent<MeshRenderer>() : nullptr;
    if (!renderer)
        return;
    // A caller's block keeps the other properties it holds and gains this colour; without one, the
    // renderer receives a new block with this colour alone.
    const Ref<MaterialPropertyBlock> values = block ? block : New<MaterialPropertyBlock>();
    values->SetColor(propertyID, Color(r, g, b, a));
    renderer->SetPropertyBlock(values);
}
