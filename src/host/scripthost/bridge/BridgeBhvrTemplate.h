#pragma once

#include "core/Patch.h"
#include "host/scripthost/bridge/BridgeBhvrBase.h"

/// Gives the bridge `T` its static factories: `class Probe : public BridgeBhvrTemplate<Probe>`.
template <class T>
class BridgeBhvrTemplate : public BridgeBhvrBase {
public:
    /// A new scene object with the components and a bridge bound to a new instance of the module.
    static Ref<T> GenerateBhvr(const std::string& name, const std::string& scriptName,
                               const std::vector<Type>& components = {}) {
        PATCH_HOOK(BridgeBhvrTemplate, "GenerateBhvr", Ref<T>, name, scriptName, components);
        return AddBhvr(*New<SceneObject>(name, components), scriptName);
    }

    static Ref<T> GenerateBhvr(const std::string& name, const Ref<LuaTable>& table,
                               const std::vector<Type>& components = {}) {
        PATCH_HOOK(BridgeBhvrTemplate, "GenerateBhvr", Ref<T>, name, table, components);
        return AddBhvr(*New<SceneObject>(name, components), table);
    }

    /// Always adds a new bridge.
    static Ref<T> AddBhvr(SceneObject& go, const std::string& scriptName) {
        PATCH_HOOK(BridgeBhvrTemplate, "AddBhvr", Ref<T>, go, scriptName);
        const Ref<T> bridge = go.AddComponent<T>();
        bridge->BindScript(scriptName);
        return bridge;
    }

    static Ref<T> AddBhvr(SceneObject& go, const Ref<LuaTable>& table) {
        PATCH_HOOK(BridgeBhvrTemplate, "AddBhvr", Ref<T>, go, table);
        const Ref<T> bridge = go.AddComponent<T>();
        bridge->Bind(table);
        return bridge;
    }

    /// Destroys the object's first `T` at the end of the frame.
    static void RemoveBhvr(SceneObject& go) {
        PATCH_HOOK(BridgeBhvrTemplate, "RemoveBhvr", void, go);
        Object::Destroy(go.GetComponent<T>());
    }

    static Ref<T> GetBhvr(SceneObject& go) {
        PATCH_HOOK(BridgeBhvrTemplate, "GetBhvr", Ref<T>, go);
        return go.GetComponent<T>();
    }
};
