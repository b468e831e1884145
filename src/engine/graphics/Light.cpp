/*
 * Keeps the list of enabled lights: OnEnable appends a light unless it is already there, and
 * OnDisable and the destructor remove it, so no pointer outlives its light.
 */
#include "engine/graphics/Light.h"

#include <algorithm>

namespace {

std::vector<Light*>& Enabled() {
    static std::vector<Light*> lights;
    return lights;
}

} // namespace

Light::~Light() {
    std::erase(Enabled(), this);
}

const std::vector<Light*>& Light::All() {
    return Enabled();
}

void Light::OnEnable() {
    if (std::find(Enabled().begin(), Enabled().end(), this) == Enabled().end())
        Enabled().push_back(this);
}

void Light::OnDisable() {
    std::erase(Enabled(), this);
}
