/*
 * Keeps the depth of field values in range as they are set, finds and creates groups of settings
 * in a profile, and tracks the enabled volumes. The float setters share one clamping helper. The
 * list of volumes changes only in `OnEnable` and `OnDisable`, and `All` gives out that same list
 * by reference.
 */
#include "engine/pipeline/Volume.h"

#include <cmath>

namespace {

/// NaN leaves the value as it was.
void Limit(float& field, float value, float low, float high) {
    if (!std::isnan(value))
        field = Mathf::Clamp(value, low, high);
}

} // namespace

void DepthOfField::set_focusDistance(float value) {
    // There is no upper end: 0.05 becomes 0.1, while infinity is kept.
    Limit(m_focusDistance, value, 0.1f, Mathf::Infinity);
}

void DepthOfField::set_focalLength(float value) {
    Limit(m_focalLength, value, 1.0f, 300.0f);
}

void DepthOfField::set_aperture(float value) {
    Limit(m_aperture, value, 1.0f, 32.0f);
}

void DepthOfField::set_bladeCount(int value) {
    m_bladeCount = std::clamp(value, 3, 9);
}

void DepthOfField::set_bladeCurvature(float value) {
    Limit(m_bladeCurvature, value, 0.0f, 1.0f);
}

void DepthOfField::set_bladeRotation(float value) {
    Limit(m_bladeRotation, value, -180.0f, 180.0f);
}

Ref<VolumeComponent> VolumeProfile::Get(Type type) const {
    // A component of a derived type matches too, and empty entries are passed over.
    for (const Ref<VolumeComponent>& component : components.items())
        if (component && component->GetType().IsA(*type))
            return component;
    return nullptr;
}

Ref<VolumeComponent> VolumeProfile::Add(Type type) {
    // Tested before anything is created, so a refused type leaves the list unchanged.
    if (!type->IsA(typeInfoOf<VolumeComponent>) || !type->create)
        throw ArgumentError(std::string(type->name) + " is not a volume component that can be created");
    const Ref<VolumeComponent> component = Cast<VolumeComponent>(type->create());
    // A second group of one type is accepted, but `Get` goes on returning the first.
    components.Add(component);
    return component;
}

namespace {

std::vector<Volume*>& Enabled() {
    static std::vector<Volume*> volumes;
    return volumes;
}

} // namespace

const std::vector<Volume*>& Volume::All() {
    return Enabled();
}

void Volume::OnEnable() {
    Enabled().push_back(this);
}

void Volume::OnDisable() {
    std::erase(Enabled(), this);
}
