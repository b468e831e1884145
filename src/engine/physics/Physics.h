#pragma once

#include "engine/physics/Collider.h"

/// Where a ray or a cast sphere met a collider. All zero when it met none.
struct RaycastHit {
    Ref<Collider> collider;
    Vector3 point;
    Vector3 normal;
    float distance = 0.0f;

    /// That of the collider's rigid body, or else the collider's own; absent without a collider.
    PROPERTY Ref<Transform> transform() const;
};

enum class QueryTriggerInteraction { UseGlobal = 0, Ignore = 1, Collide = 2 };

/// The physics world's settings and queries. Queries see transforms as they are at the call. A cast does not hit a
/// collider that it starts in, and a direction need not be normalised; a zero one hits nothing.
class Physics {
public:
    Physics() = delete;

    static constexpr int AllLayers = -1;
    static constexpr int IgnoreRaycastLayer = 1 << 2;
    static constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;

    static inline Vector3 gravity{0.0f, -9.81f, 0.0f};
    static inline bool queriesHitTriggers = true;

    /// Keeps the colliders of two layers from blocking and from triggering each other.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);

    /// The nearest hit.
    static bool Raycast(Vector3 origin, Vector3 direction, Out<RaycastHit> hit, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(Ray ray, Out<RaycastHit> hit, float maxDistance = Mathf::Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// A hit for each collider, nearest first.
    static Array<RaycastHit> RaycastAll(Ray ray, float maxDistance = Mathf::Infinity,
                                        int layerMask = DefaultRaycastLayers,
                                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    /// Writes the nearest hits that fit into `results` and gives their number.
    static int RaycastNonAlloc(Vector3 origin, Vector3 direction, const Array<RaycastHit>& results,
                               float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    /// A hit's distance is how far the sphere's centre got.
    static bool SphereCast(Vector3 origin, float radius, Vector3 direction, Out<RaycastHit> hit,
                           float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                           QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static int SphereCastNonAlloc(Vector3 origin, float radius, Vector3 direction, const Array<RaycastHit>& results,
                                  float maxDistance = Mathf::Infinity, int layerMask = DefaultRaycastLayers,
                                  QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    /// A buffer of `length` empty hits for the two operations that fill one.
    static Array<RaycastHit> CreateHitBuffer(int length);
};
