/*
 * Plays an object along a path by advancing a share of the path's length and asking the path for
 * the place and rotation there. Each Update looks up the speed at the current share, turns it into
 * seconds for the whole path, adds the frame's part of those seconds, and ends in Place. Seek ends
 * there too, so it moves the object even while playback is stopped.
 */
#include "engine/camerapath/SplineAnimator.h"

#include "core/Format.h"
#include "engine/graphics/Camera.h"
#include "engine/scene/Time.h"

SplinePath& SplineAnimator::path() const {
    const Ref<SplinePath> found = GetComponent<SplinePath>();
    if (!found)
        throw StateError(text::Format("\"{0}\" has no path", name()));
    return *found;
}

void SplineAnimator::Play() {
    if (m_percentage >= 1.0f)
        Stop();
    m_playing = true;
}

void SplineAnimator::Pause() {
    m_playing = false;
    onPause();
}

void SplineAnimator::Stop() {
    m_playing = false;
    m_percentage = m_lastPercentage = 0.0f;
}

void SplineAnimator::Seek(float percentage) {
    // NaN fails the comparison and becomes 0. Both shares are set, so a jump does not look like a
    // step.
    m_percentage = m_lastPercentage = percentage > 0.0f ? std::min(percentage, 1.0f) : 0.0f;
    Place();
}

Quaternion SplineAnimator::GetOrientation(float percentage) const {
    return Quaternion::LookRotation(orientationTarget ? orientationTarget->position() - path().GetPosition(percentage)
                                                      : path().GetDirection(percentage));
}

void SplineAnimator::Start() {
    if (playOnStart)
        Play();
}

void SplineAnimator::Update() {
    if (!m_playing)
        return;
    SplinePath& way = path();
    const float place = way.ToCurveShare(m_percentage);
    // With length 100, speed 10 and ease 0.5 the whole path takes 20 seconds, so a 0.02 s frame
    // adds 0.001.
    const float speed = (way.speedList.IsEmpty() ? m_pathSpeed : way.SpeedAt(place)) * way.EaseAt(place);
    m_pathTime = way.length() / Mathf::Max(speed, minimumSpeed);

    m_lastPercentage = m_percentage;
    const float reached = m_pathTime > 0.0f ? m_percentage + Time::deltaTime() / m_pathTime : 1.0f;
    m_percentage = way.loop ? Mathf::Repeat(reached, 1.0f) : Mathf::Min(reached, 1.0f);
    m_playing = way.loop || m_percentage < 1.0f;
    Place();
}

void SplineAnimator::Place() const {
    if (!animationObject)
        return;
    SplinePath& way = path();
    animationObject->SetPositionAndRotation(way.GetPosition(m_percentage), GetOrientation(m_percentage));
    if (const Ref<Camera> camera = animationObject->GetComponent<Camera>(); camera && !way.fovList.IsEmpty())
        camera->fieldOfView = way.FovAt(way.ToCurveShare(m_percentage));
}
