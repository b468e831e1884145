/*
 * Finds or makes the collider and the rigid body of an object, and remembers each in a reference
 * that the caller owns, so that the lookup runs only while that reference is empty.
 */
#include "host/battle/colliders/internal/ContactBodies.h"

namespace contactbodies {

Ref<Collider> Shape(SceneObject& object, Ref<Collider>& cached) {
    if (cached)
        return cached;
    if (Ref<Collider> sphere = object.GetComponent<SphereCollider>())
        cached = sphere;
    else if (Ref<Collider> capsule = object.GetComponent<CapsuleCollider>())
        cached = capsule;
    else if (Ref<Collider> box = object.GetComponent<BoxCollider>())
        cached = box;
    else
        cached = object.AddComponent<SphereCollider>();
    return cached;
}

Ref<Rigidbody> Body(SceneObject& object, RigidbodyConstraints constraints, Ref<Rigidbody>& cached) {
    if (cached)
        return cached;
    // A body that the object already had is reconfigured too. Once cached, it is returned
    // untouched, so different `constraints` in a later call have no effect.
    const Ref<Rigidbody> body = object.GetOrAddComponent<Rigidbody>();
    body->useGravity = false;
    body->angularDrag = 0.0f;
    body->constraints = constraints;
    cached = body;
    return body;
}

} // namespace contactbodies
