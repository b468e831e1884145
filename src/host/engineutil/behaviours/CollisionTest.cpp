/*
 * Writes one info line for each physics callback: this object's name, the callback's name, then
 * the other party's name.
 */
#include "host/engineutil/behaviours/CollisionTest.h"

#include "core/Format.h"
#include "core/Log.h"
#include "engine/physics/Collider.h"

void CollisionTest::OnCollisionEnter(SceneObject& other) {
    logging::Info(text::Format("{0} OnCollisionEnter {1}", name(), other.name()));
}

void CollisionTest::OnTriggerEnter(Collider& other) {
    logging::Info(text::Format("{0} OnTriggerEnter {1}", name(), other.name()));
}
