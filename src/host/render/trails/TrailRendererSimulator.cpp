/*
 * Each late update looks for the relative parent if one is wanted, advances the clocks that all
 * trails share, then ages and extends this trail. Positions and their birth times sit in two
 * parallel lists that must grow and shrink together. Positions are stored in the relative parent's
 * frame, or in world space without one, and are converted to the object's own space only on the
 * way to the line renderer.
 */
#include "host/render/trails/TrailRendererSimulator.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"

namespace Effects {

Ref<LineRenderer> TrailRendererSimulator::lineRenderer() const {
    return _lineRenderer;
}

Ref<Transform> TrailRendererSimulator::cachedTransform() const {
    return _cachedTransform;
}

void TrailRendererSimulator::Clear() {
    _positions.clear();
    _times.clear();
    if (_lineRenderer)
        _lineRenderer->SetPositions(std::span<const Vector3>());
}

float TrailRendererSimulator::GetCurTime() {
    switch (timeMode) {
    case TimeMode::Unscaled:
        return static_cast<float>(curUnscaledTime);
    case TimeMode::Scaled:
        return static_cast<float>(curScaledTime);
    case TimeMode::AutoScaled:
    default:
        return static_cast<float>(curAutoScaledTime);
    }
}

void TrailRendererSimulator::CheckTime() {
    // The first trail to get here in a frame advances the shared clocks and the others leave them
    // alone; otherwise ten trails would age ten times too fast.
    if (lastTimeCountFrame == Time::frameCount())
        return;
    lastTimeCountFrame = Time::frameCount();
    if (Time::timeScale() > 0.0f) {
        curAutoScaledTime += Time::deltaTime();
        curScaledTime += Time::deltaTime();
    } else {
        curAutoScaledTime += Time::unscaledDeltaTime();
    }
    curUnscaledTime += Time::unscaledDeltaTime();
}

void TrailRendererSimulator::CheckTrail(bool force) {
    if (timeMode != _lastTimeMode) {
        _lastTimeMode = timeMode;
        // The stored times belong to the old clock and mean nothing on the new one.
        // `m_seenVersion` is left as it was, so a move in this frame still counts at the next
        // call.
        Clear();
        return;
    }
    const double now = GetCurTime();
    // Newest first: the oldest points are at the back.
    bool removed = false;
    // With a `time` of 5, a point born at 2 goes once the clock is past 7.
    while (!_times.empty() && now > _times.back() + time) {
        _times.pop_back();
        _positions.pop_back();
        removed = true;
    }
    Transform& own = transform();
    const uint64_t version = own.worldVersion();
    const bool moved = version != m_seenVersion;
    m_seenVersion = version;
    // `force` stands in only for the move test; the distance test below still applies.
    if (force || moved) {
        const Vector3 world = own.position();
        const Vector3 at = relativeParent ? relativeParent->InverseTransformPoint(world) : world;
        if (_positions.empty()) {
            _positions.insert(_positions.begin(), at);
            _times.insert(_times.begin(), now);
        } else if ((at - _positions.front()).sqrMagnitude() > minVertDistance * minVertDistance) {
            // Measured from the last stored point, not from the last frame, so slow motion adds
            // up: at 0.1, steps of 0.04 give a point on the third, 0.12 away.
            _positions.insert(_positions.begin(), at);
            _times.insert(_times.begin(), now);
        } else if (!removed) {
            return;
        }
    } else if (!removed) {
        return;
    }
    Hand();
}

void TrailRendererSimulator::Hand() {
    if (!_lineRenderer)
        return;
    if (!relativeParent && useWorldSpace) {
        _lineRenderer->SetPositions(std::span<const Vector3>(_positions));
        return;
    }
    const Transform& own = transform();
    m_handed.resize(_positions.size());
    for (size_t i = 0; i < _positions.size(); ++i) {
        const Vector3 world = relativeParent ? relativeParent->TransformPoint(_positions[i]) : _positions[i];
        m_handed[i] = own.InverseTransformPoint(world);
    }
    _lineRenderer->SetPositions(std::span<const Vector3>(m_handed));
}

void TrailRendererSimulator::CheckRelativeTarget() {
    if (!isRelativeTarget || relativeParent)
        return;
    const std::string& name = gameObject().name();
    const size_t at = name.find('@');
    if (at == std::string::npos || at + 1 >= name.size())
        return;
    // For "Blade@Hand" the key is "Hand", which an ancestor called "RightHand" matches.
    const std::string key = name.substr(at + 1);
    if (_lineRenderer)
        _lineRenderer->useWorldSpace = useWorldSpace;
    for (Ref<Transform> parent = transform().parent(); parent; parent = parent->parent()) {
        const std::string& parentName = parent->gameObject().name();
        if (parentName.size() >= key.size() &&
            parentName.compare(parentName.size() - key.size(), key.size(), key) == 0) {
            relativeParent = parent;
            if (_lineRenderer)
                _lineRenderer->useWorldSpace = false;
            return;
        }
    }
}

void TrailRendererSimulator::ResetRelativeTarget() {
    relativeParent = nullptr;
}

void TrailRendererSimulator::Awake() {
    _cachedTransform = &transform();
    _lineRenderer = gameObject().GetOrAddComponent<LineRenderer>();
    if (_lineRenderer) {
        _lineRenderer->loop = false;
        _lineRenderer->useWorldSpace = useWorldSpace;
    }
    _lastTimeMode = timeMode;
    Clear();
}

void TrailRendererSimulator::OnEnable() {
    Clear();
}

void TrailRendererSimulator::OnDisable() {
    ResetRelativeTarget();
}

void TrailRendererSimulator::LateUpdate() {
    if (totalPaused)
        return;
    // Comes before `CheckTrail`, so that a point stored in this frame is already in the frame of a
    // parent found now.
    CheckRelativeTarget();
    CheckTime();
    CheckTrail(false);
}

} // namespace Effects
