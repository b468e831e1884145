/*
 * Adds up the frame times and destroys the object once they reach the limit.
 */
#include "host/engineutil/behaviours/AutoDestroy.h"

#include "engine/scene/Time.h"

void AutoDestroy::Update() {
    _elapsedTime += Time::deltaTime();
    if (_elapsedTime >= time)
        Destroy(&gameObject());
}
