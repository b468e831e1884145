#pragma once

#include "engine/physics/Colliders.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneObject.h"

/// What the battle's colliders make their contacts with: a shape of their own and a body that gravity leaves alone.
namespace contactbodies {

/// The object's sphere, capsule or box collider, the first found in that order; otherwise a new sphere. Kept in
/// `cached` once found.
Ref<Collider> Shape(SceneObject& object, Ref<Collider>& cached);

/// The object's rigid body, added when missing, without gravity or angular drag and with `constraints`. Kept in
/// `cached` once made.
Ref<Rigidbody> Body(SceneObject& object, RigidbodyConstraints constraints, Ref<Rigidbody>& cached);

} // namespace contactbodies
