/*
 * Makes the tweens and plays them from one shared list. A factory wraps a property in a channel,
 * which is a getter, a setter and where known a target. Animate, directly or through Blend, Turn
 * or ShakeChannel, makes a tween from it; the path tweens bring their own writer. Run gives each
 * its target and appends it to the list, which UpdateAll steps once a frame and then clears of
 * killed tweens. The queries and kills at the end work on copies of that list, so callbacks may
 * start tweens meanwhile.
 */
#include "engine/tween/Tweens.h"

#include "engine/graphics/Material.h"
#include "engine/math/Random.h"
#include "engine/scene/Frame.h"

namespace {

constexpr int kMaxShakeJumps = 100000;

/// Oldest first. Killed ones stay until the next update.
std::vector<Ref<Tween>> tweens;

void UpdateAll() {
    // Those that callbacks start wait for the next frame.
    const size_t count = tweens.size();
    // Goes by index because a callback may append a tween and so move the list's storage. The
    // order is oldest first, so of two tweens on one property the newer writes last.
    for (size_t index = 0; index < count; ++index)
        tweens[index]->Update();
    // Entries are removed here, after the loop, so that indices hold while callbacks run.
    std::erase_if(tweens, [](const Ref<Tween>& tween) { return !tween->IsActive(); });
}

void DropAll() {
    // The list is emptied before the first kill, and callbacks are cleared first, so that no
    // script runs during shutdown.
    for (const Ref<Tween>& tween : std::exchange(tweens, {})) {
        tween->ClearCallbacks();
        tween->Kill();
    }
}

const frame::System kUpdate(frame::Phase::Update, "tweens", &UpdateAll);
const frame::System kShutdown(frame::Phase::Shutdown, "tweens", &DropAll);

/// A value that a tween reads and writes, and the object that has it, where that is known.
template <class T>
struct Channel {
    std::function<T()> get;
    std::function<void(T)> set;
    Ref<RefCounted> target = nullptr;
};

// The object behind two delegates isn't known, so the target stays empty. Such a tween doesn't end
// with its object and isn't found by target unless the caller uses SetTarget; KillAll still
// reaches it.
template <class T>
Channel<T> ChannelOf(const Delegate<T()>& getter, const Delegate<void(T)>& setter) {
    if (!getter || !setter)
        throw ArgumentError("a tween of a value needs a getter and a setter");
    return {getter, setter};
}

template <class T>
Channel<T> ChannelOf(Transform& transform, T (Transform::*get)() const, void (Transform::*set)(T)) {
    // Both functions capture a Ref rather than the reference parameter, since they run long after
    // this call has returned.
    const Ref<Transform> target = &transform;
    return {[=] { return (*target.*get)(); }, [=](T value) { (*target.*set)(value); }, target};
}

// A pointer to an inherited member has the type of the class that declares it. Deducing Owner
// separately accepts those as well as Material's own.
template <class T, class Owner>
Channel<T> ChannelOf(Material& material, int id, T (Owner::*get)(int) const, void (Owner::*set)(int, T)) {
    const Ref<Material> target = &material;
    return {[=] { return (*target.*get)(id); }, [=](T value) { (*target.*set)(id, value); }, target};
}

Channel<Vector3> Snapped(Channel<Vector3> channel, bool snapping) {
    // Rounds what is written, not what is read or blended. From 0 to 3 at progress 0.4 the blend
    // gives 1.2 and 1 is set, and the progress underneath stays smooth.
    if (snapping)
        channel.set = [set = channel.set](Vector3 value) {
            set({Mathf::Round(value.x), Mathf::Round(value.y), Mathf::Round(value.z)});
        };
    return channel;
}

// Doesn't write anything yet: the first step comes from UpdateAll. The caller can therefore still
// chain its settings on the tween it gets back.
template <class T>
Ref<T> Run(const Ref<T>& tween, const Ref<RefCounted>& target) {
    tween->SetTarget(target);
    tweens.push_back(tween);
    return tween;
}

/// `valueAt` gives the value for the start value and a progress.
template <class T, class ValueAt>
Ref<Tween> Animate(const Channel<T>& channel, float duration, ValueAt valueAt) {
    // The getter runs when the tween first writes, after its delay, and not here. Tweens started
    // one after another on a property thus each begin at the value they then find.
    const auto begin = [channel, valueAt]() -> Tween::Apply {
        return [set = channel.set, start = channel.get(), valueAt](float progress) { set(valueAt(start, progress)); };
    };
    return Run(New<Tween>(duration, begin), channel.target);
}

template <class T>
Ref<Tween> Blend(const Channel<T>& channel, T end, float duration) {
    // At progress 1 the end itself is returned, since the sum could miss it by rounding. An ease
    // or curve that leaves the range from 0 to 1 carries the value past its ends.
    return Animate(channel, duration, [end](T start, float progress) {
        return progress == 1.0f ? end : start + (end - start) * progress;
    });
}

Ref<Tween> Turn(const Channel<Quaternion>& channel, Vector3 end, float duration, RotateMode mode) {
    return Animate(channel, duration, [end, mode](Quaternion start, float progress) {
        // Multiplying from the left turns about the axes outside the object, from the right about
        // its own. In both modes `end` is an amount to add and not a goal.
        if (mode == RotateMode::WorldAxisAdd)
            return Quaternion::Euler(end * progress) * start;
        if (mode == RotateMode::LocalAxisAdd)
            return start * Quaternion::Euler(end * progress);
        // The other modes go from angle to angle on each axis. From 350 to 10 DeltaAngle gives 20,
        // the short way; FastBeyond360 keeps the plain difference of -340, which also lets an end
        // of 720 make full turns.
        const Vector3 from = start.eulerAngles();
        Vector3 change = end - from;
        for (int axis = 0; axis < 3 && mode != RotateMode::FastBeyond360; ++axis)
            change[axis] = Mathf::DeltaAngle(from[axis], end[axis]);
        return Quaternion::Euler(from + change * progress);
    });
}

/// The offsets that a shake passes through; the first and the last are zero.
std::vector<Vector3> ShakeOffsets(float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut) {
    // A vibrato of 10 over 0.5 seconds gives 5 jumps and so 6 offsets. At least 2 jumps are needed
    // for one offset between the resting ends, and the upper bound limits the memory.
    const int jumps = std::clamp(Mathf::RoundToInt(static_cast<float>(vibrato) * duration), 2, kMaxShakeJumps);
    // Holds 1 for an axis with strength and 0 for one without.
    const Vector3 shakenAxes(strength.x != 0.0f, strength.y != 0.0f, strength.z != 0.0f);
    std::vector<Vector3> offsets(static_cast<size_t>(jumps) + 1);
    Vector3 direction = Random::onUnitSphere();
    for (int jump = 1; jump < jumps; ++jump) {
        // The cross product is perpendicular to the last direction, so the turn below swings away
        // from the opposite direction by at most `randomness` degrees. With 0 the shake goes
        // straight back and forth.
        const Vector3 pivot = Vector3::Cross(direction, Random::onUnitSphere());
        const Vector3 turned = Quaternion::AngleAxis(Random::Range(-randomness, randomness), pivot) * -direction;
        // Normalized after the unused axes are removed, so a shake along one axis reaches its full
        // strength: (2, 0, 0) gives 2 or -2 before fading.
        const Vector3 onAxes = Vector3::Scale(turned, shakenAxes).normalized();
        // Nothing is left if the turned direction lies wholly on unused axes or if all strengths
        // are 0; reversing the last direction keeps the chain going.
        direction = onAxes != Vector3::zero ? onAxes : -direction;
        // With 5 jumps the factors are 1, 0.8, 0.6 and 0.4, so the first jump has full strength.
        const float fade = fadeOut ? 1.0f - static_cast<float>(jump - 1) / static_cast<float>(jumps) : 1.0f;
        offsets[jump] = Vector3::Scale(direction, strength) * fade;
    }
    return offsets;
}

// The offsets are drawn here, when the tween is made, and not when it starts. A restart or a
// further loop therefore repeats the same shake.
Ref<Tween> ShakeChannel(const Channel<Vector3>& channel, float duration, Vector3 strength, int vibrato,
                        float randomness, bool fadeOut) {
    const auto valueAt = [offsets = ShakeOffsets(duration, strength, vibrato, randomness, fadeOut)](Vector3 start,
                                                                                                    float progress) {
        const float position = progress * static_cast<float>(offsets.size() - 1);
        // At progress 1 the position equals the last index, and the bound keeps jump + 1 inside
        // the list.
        const size_t jump = std::min(number::SaturateCast<size_t>(position), offsets.size() - 2);
        // Each jump is eased by itself. With 6 offsets, progress 0.5 is position 2.5: jump 2 at
        // half its time, which OutQuad makes 0.75 of the way.
        const float share = Easing::Evaluate(Ease::OutQuad, position - static_cast<float>(jump), 1.0f);
        return start + Vector3::Lerp(offsets[jump], offsets[jump + 1], share);
    };
    // Replaces the default OutQuad, which would crowd the jumps into the beginning.
    return Animate(channel, duration, valueAt)->SetEase(Ease::Linear);
}

Channel<Vector3> LocalPositionOf(Transform& target, bool snapping) {
    return Snapped(ChannelOf(target, &Transform::localPosition, &Transform::set_localPosition), snapping);
}

Channel<Vector3> ScaleOf(Transform& target) {
    return ChannelOf(target, &Transform::localScale, &Transform::set_localScale);
}

// Killed tweens can still be in the list until the next update, hence the test. The result holds
// its own references, so it stays valid while callbacks change the list.
template <class Wanted>
std::vector<Ref<Tween>> Select(Wanted wanted) {
    std::vector<Ref<Tween>> selected;
    std::copy_if(tweens.begin(), tweens.end(), std::back_inserter(selected),
                 [&](const Ref<Tween>& tween) { return tween->IsActive() && wanted(*tween); });
    return selected;
}

std::vector<Ref<Tween>> TweensOf(const Ref<RefCounted>& target) {
    // An empty target matches nothing; without the first test it could match the tweens made from
    // delegates, which have none.
    return Select([&](const Tween& tween) { return target.counted() && tween.target() == target; });
}

int KillEach(const std::vector<Ref<Tween>>& selected, bool complete) {
    for (const Ref<Tween>& tween : selected)
        tween->Kill(complete);
    // Counts the tweens that were selected, including one that the callback of an earlier one has
    // killed in the meantime.
    return static_cast<int>(selected.size());
}

} // namespace

// World position; LocalMove does the same in the space of the parent.
Ref<Tween> Tweens::Move(Transform& target, Vector3 endValue, float duration, bool snapping) {
    return Blend(Snapped(ChannelOf(target, &Transform::position, &Transform::set_position), snapping), endValue,
                 duration);
}

Ref<Tween> Tweens::LocalMove(Transform& target, Vector3 endValue, float duration, bool snapping) {
    return Blend(LocalPositionOf(target, snapping), endValue, duration);
}

Ref<Tween> Tweens::Rotate(Transform& target, Vector3 endValue, float duration, RotateMode mode) {
    return Turn(ChannelOf(target, &Transform::rotation, &Transform::set_rotation), endValue, duration, mode);
}

Ref<Tween> Tweens::LocalRotate(Transform& target, Vector3 endValue, float duration, RotateMode mode) {
    return Turn(ChannelOf(target, &Transform::localRotation, &Transform::set_localRotation), endValue, duration, mode);
}

Ref<Tween> Tweens::Scale(Transform& target, Vector3 endValue, float duration) {
    return Blend(ScaleOf(target), endValue, duration);
}

// PathTween reads the path at its first write, so the way points may still change after this call.
// Its setters also work on the result, which keeps its own type.
Ref<PathTween> Tweens::Path(Transform& target, TweenPath& path, float duration, PathMode mode) {
    return Run(New<PathTween>(target, Space::World, path, duration, mode), &target);
}

Ref<PathTween> Tweens::LocalPath(Transform& target, TweenPath& path, float duration, PathMode mode) {
    return Run(New<PathTween>(target, Space::Self, path, duration, mode), &target);
}

// Has no target of its own, like the other tweens made from a getter and a setter.
Ref<Tween> Tweens::Shake(const Delegate<Vector3()>& getter, const Delegate<void(Vector3)>& setter, float duration,
                         Vector3 strength, int vibrato, float randomness, bool snapping, bool fadeOut) {
    return ShakeChannel(Snapped(ChannelOf(getter, setter), snapping), duration, strength, vibrato, randomness, fadeOut);
}

// Shakes the local position, so an object goes on following its parent during the shake and comes
// to rest at the local position it had at the start.
Ref<Tween> Tweens::ShakePosition(Transform& target, float duration, Vector3 strength, int vibrato, float randomness,
                                 bool snapping, bool fadeOut) {
    return ShakeChannel(LocalPositionOf(target, snapping), duration, strength, vibrato, randomness, fadeOut);
}

// Strength is in degrees for each local Euler angle, added to the angles read at the start.
Ref<Tween> Tweens::ShakeRotation(Transform& target, float duration, Vector3 strength, int vibrato, float randomness,
                                 bool fadeOut) {
    return ShakeChannel(ChannelOf(target, &Transform::localEulerAngles, &Transform::set_localEulerAngles), duration,
                        strength, vibrato, randomness, fadeOut);
}

Ref<Tween> Tweens::ShakeScale(Transform& target, float duration, Vector3 strength, int vibrato, float randomness,
                              bool fadeOut) {
    return ShakeChannel(ScaleOf(target), duration, strength, vibrato, randomness, fadeOut);
}

Ref<Tween> Tweens::ToFloat(const Delegate<float()>& getter, const Delegate<void(float)>& setter, float endValue,
                           float duration) {
    return Blend(ChannelOf(getter, setter), endValue, duration);
}

Ref<Tween> Tweens::ToVector(const Delegate<Vector3()>& getter, const Delegate<void(Vector3)>& setter, Vector3 endValue,
                            float duration) {
    return Blend(ChannelOf(getter, setter), endValue, duration);
}

Ref<Tween> Tweens::ToColor(const Delegate<Color()>& getter, const Delegate<void(Color)>& setter, Color endValue,
                           float duration) {
    return Blend(ChannelOf(getter, setter), endValue, duration);
}

Ref<Tween> Tweens::ToRotation(const Delegate<Quaternion()>& getter, const Delegate<void(Quaternion)>& setter,
                              Vector3 endValue, float duration, RotateMode mode) {
    return Turn(ChannelOf(getter, setter), endValue, duration, mode);
}

// The target is the material and not the property, so Kill with that material ends its tweens on
// all property ids.
Ref<Tween> Tweens::MaterialOffset(Material& target, Vector2 endValue, int propertyId, float duration) {
    return Blend(ChannelOf<Vector2>(target, propertyId, &Material::GetTextureOffset, &Material::SetTextureOffset),
                 endValue, duration);
}

Ref<Tween> Tweens::MaterialTiling(Material& target, Vector2 endValue, int propertyId, float duration) {
    return Blend(ChannelOf<Vector2>(target, propertyId, &Material::GetTextureScale, &Material::SetTextureScale),
                 endValue, duration);
}

Ref<Tween> Tweens::MaterialFloat(Material& target, float endValue, int propertyId, float duration) {
    return Blend(ChannelOf<float>(target, propertyId, &Material::GetFloat, &Material::SetFloat), endValue, duration);
}

Ref<Tween> Tweens::MaterialColor(Material& target, Color endValue, int propertyId, float duration) {
    return Blend(ChannelOf<Color>(target, propertyId, &Material::GetColor, &Material::SetColor), endValue, duration);
}

std::vector<Ref<Tween>> Tweens::ActiveTweens() {
    return Select([](const Tween&) { return true; });
}

// Paused tweens count, and so do completed ones that are kept because auto-kill is off.
bool Tweens::IsTweening(const Ref<RefCounted>& target) {
    return !TweensOf(target).empty();
}

// With `complete` the tweens jump to their end and tell onComplete before they are killed. One
// that loops for ever has no end and is killed where it stands.
int Tweens::Kill(const Ref<RefCounted>& target, bool complete) {
    return KillEach(TweensOf(target), complete);
}

int Tweens::KillAll(bool complete) {
    return KillEach(ActiveTweens(), complete);
}
