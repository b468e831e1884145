/*
 * Searches the volume's profile once, in `Awake`, and keeps the settings it finds for `Update` to
 * write to. A profile assigned later is not searched.
 */
#include "host/cameras/CameraVolumeAnimation.h"

#include "core/Log.h"
#include "engine/pipeline/Volume.h"

void CameraVolumeAnimation::Awake() {
    m_target = GetComponent<Volume>();
    if (!m_target || !m_target->profile)
        return;
    for (const Ref<VolumeComponent>& setting : m_target->profile->components) {
        // The loop does not stop at a match, so with several such settings the last one in the
        // list is driven.
        if (const Ref<DepthOfField> found = Cast<DepthOfField>(setting)) {
            logging::Info(found->name());
            m_depthOfField = found;
        }
    }
}

void CameraVolumeAnimation::Update() {
    if (!m_depthOfField)
        return;
    m_depthOfField->set_focusDistance(focusDistance);
    m_depthOfField->set_focalLength(focalLength);
    m_depthOfField->set_aperture(aperture);
    m_depthOfField->set_bladeCount(bladeCount);
    m_depthOfField->set_bladeCurvature(bladeCurvature);
    m_depthOfField->set_bladeRotation(bladeRotation);
}

Ref<Volume> CameraVolumeAnimation::target() const {
    return m_target;
}

Ref<DepthOfField> CameraVolumeAnimation::depthOfField() const {
    return m_depthOfField;
}
