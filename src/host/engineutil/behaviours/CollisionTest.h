#pragma once

#include "engine/physics/CollisionListener.h"
#include "engine/physics/TriggerListener.h"
#include "engine/scene/Behaviour.h"

/// A developer's tool: logs the names of both objects when a collision begins or a trigger is entered.
class CollisionTest : public Behaviour, public TriggerListener, public CollisionListener {
protected:
    void OnCollisionEnter(SceneObject& other) override;
    void OnTriggerEnter(Collider& other) override;
};
