/*
 * Measures the distance in three dimensions each frame, so the anchor's height counts towards
 * `range` too.
 */
#include "host/engineutil/behaviours/AnchorObject.h"

void AnchorObject::Update() {
    if (!anchor)
        return;
    const Vector3 target = anchor->position();
    if (Vector3::Distance(target, transform().position()) > range)
        transform().set_position({target.x, 0.0f, target.z});
}
