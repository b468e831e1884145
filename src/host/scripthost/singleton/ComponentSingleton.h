#pragma once

#include "core/Patch.h"
#include "engine/scene/Behaviour.h"

/// Base of a manager that needs the engine's callbacks. Only the component that `GenerateObject` made is the
/// instance; it lives on an object that survives scene loads.
template <class T>
class ComponentSingleton : public Behaviour {
public:
    /// Absent before `GenerateObject`, during the component's own `Awake`, and after its destruction.
    PROPERTY static Ref<T> Ins() {
        PATCH_HOOK(ComponentSingleton, "get_Ins", Ref<T>);
        return LiveInstance(mInstance);
    }

    /// The instance's object, whatever its name, or a new one named `sName`.
    static Ref<SceneObject> GenerateObject(const std::string& sName) {
        PATCH_HOOK(ComponentSingleton, "GenerateObject", Ref<SceneObject>, sName);
        if (const Ref<T> instance = LiveInstance(mInstance))
            return &instance->gameObject();
        const auto object = New<SceneObject>(sName);
        mInstance = object->AddComponent<T>();
        Object::DontDestroyOnLoad(*object);
        return object;
    }

private:
    NO_PATCH("the look-up behind Ins, which scripts patch in its place")
    static Ref<T> LiveInstance(const Weak<T>& instance) { return instance ? instance.Lock() : nullptr; }

    static inline Weak<T> mInstance;
};
