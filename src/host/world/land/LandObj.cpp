/*
 * Advances the object along z, then closes part of its height gap: with a threshold of 1, a gap of
 * 0.25 shrinks by a quarter.
 */
#include "host/world/land/LandObj.h"

#include "engine/scene/Time.h"
#include "host/world/land/LandMap.h"

void LandObj::Update() {
    Vector3 position = transform().position();
    position.z += Time::deltaTime() * speed;
    const float height = LandMap::GetHeight(position);
    // With a threshold of 0, no gap would give 0 / 0.
    if (height != position.y)
        position.y = Mathf::Lerp(position.y, height, Mathf::Abs(position.y - height) / threshold);
    transform().set_position(position);
}
