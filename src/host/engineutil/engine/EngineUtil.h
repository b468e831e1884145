#pragma once

#include "engine/scene/Transform.h"

/// Small engine operations for scripts. Vectors and colours cross as separate numbers, so a call creates no objects.
class EngineUtil {
public:
    // Objects, components and enumerations

    /// True for an absent or destroyed object.
    static bool ObjIsNull(const Ref<Object>& obj);
    static int GetIntByEnum(int value);
    /// Nothing when the type is no enumeration.
    static std::optional<int> GetEnumByInt(int value, Type enumType);
    static Ref<Component> GetOrAddComponent(SceneObject& go, Type type);
    static Ref<Component> GetOrAddComponent(Component& component, Type type);

    template <class T>
    NATIVE_ONLY static Ref<T> GetOrAddComponent(SceneObject& go) {
        return go.GetOrAddComponent<T>();
    }

    template <class T>
    NATIVE_ONLY static Ref<T> GetOrAddComponent(Component& component) {
        return component.gameObject().GetOrAddComponent<T>();
    }

    template <class T>
    NATIVE_ONLY static Ref<T> ComComponent(SceneObject& go) {
        return go.GetOrAddComponent<T>();
    }

    /// Destroys the object's `T` at once and adds a new one.
    template <class T>
    NATIVE_ONLY static Ref<T> NewComponent(SceneObject& go) {
        Object::DestroyImmediate(go.GetComponent<T>());
        return go.AddComponent<T>();
    }

    // Parenting, activation and layers

    /// Changes the parent, then zeroes the local position (P), the local angles (A) or both.
    static void SetParentP0(Transform& tans, const Ref<Transform>& p);
    static void SetParentA0(Transform& tans, const Ref<Transform>& p);
    static void SetParentAP0(Transform& tans, const Ref<Transform>& p);

    /// Activates the object afresh. True when it was active before.
    static bool ReActive(SceneObject& gameObject);
    static bool ReActive(Component& component);
    static void SetActive(Component& component, bool active);
    static bool IsActiveSelf(const Ref<Component>& component);

    /// The object and all its descendants, active or not.
    static void SetAllLayer(SceneObject& gameObject, int layer);
    static void SetLayer(const Ref<Component>& component, int layer);
    /// Those objects of the subtree that hold a component of the type.
    static void SetAllLayerWithComponent(SceneObject& gameObject, int layer, Type componentType,
                                         bool includeInactive = false);
    /// The value itself, not a bit at that position.
    static int LayerToMask(int layer);

    // Screen and geometry

    /// The longer side over the shorter one.
    static float GetAspectRatio();
    /// Whether the screen is about 4:3.
    static bool IsPadResolution();
    /// Degrees between the two world rotations.
    static float GetDeltaAngle(Transform& sourceTrans, Transform& targetTrans);
    /// In the x-z plane; the polygon closes from its last point to its first.
    static bool IsPointInsidePolygon(Vector3 point, const List<Vector3>& v);

    // Animators and effects

    /// These reach the whole subtree, inactive objects included. `forceRefresh` sets the opposite mode first.
    static void SetAnimatorsUpdateModeInChildren(const Ref<SceneObject>& goRoot, bool unscaled,
                                                 bool forceRefresh = false);
    static void SetParticlesUpdateModeInChildren(const Ref<SceneObject>& goRoot, bool unscaled,
                                                 bool forceRefresh = false);
    static void SetEffectsUpdateModeInChildren(const Ref<SceneObject>& goRoot, bool unscaled,
                                               bool forceRefresh = false);
};
