#pragma once

#include "host/scripthost/bridge/BridgeBhvrBase.h"

/// Finds the tables that are bound on, under or above a scene object. `type` is a bridge class; with a
/// `classTable`, only tables that pass `LuaManager.isInstanceOrSubOfFunc` count.
class BridgeBhvrExtensions {
public:
    static inline Type bhvrBaseType = typeInfoOf<BridgeBhvrBase>;

    static Ref<LuaTable> GetLuaBhvrByBhvr(const Ref<BridgeBhvrBase>& bhvr, const Ref<LuaTable>& classTable = nullptr);
    /// Logs an error for a type that is no bridge.
    static bool CheckValidBhvrBaseType(Type type);

    EXTENSION static Ref<LuaTable> GetLuaBhvr(SceneObject& go, Type type, const Ref<LuaTable>& classTable = nullptr);
    EXTENSION static Ref<LuaTable> GetLuaBhvrInChildren(SceneObject& go, Type type,
                                                        const Ref<LuaTable>& classTable = nullptr,
                                                        bool includeInactive = false);
    EXTENSION static Ref<LuaTable> GetLuaBhvrInParent(SceneObject& go, Type type,
                                                      const Ref<LuaTable>& classTable = nullptr,
                                                      bool includeInactive = false);

    EXTENSION static Array<Ref<LuaTable>> GetLuaBhvrs(SceneObject& go, Type type,
                                                      const Ref<LuaTable>& classTable = nullptr);
    EXTENSION static Array<Ref<LuaTable>> GetLuaBhvrsInChildren(SceneObject& go, Type type,
                                                                const Ref<LuaTable>& classTable = nullptr,
                                                                bool includeInactive = false);
    EXTENSION static Array<Ref<LuaTable>> GetLuaBhvrsInParent(SceneObject& go, Type type,
                                                              const Ref<LuaTable>& classTable = nullptr,
                                                              bool includeInactive = false);
};
