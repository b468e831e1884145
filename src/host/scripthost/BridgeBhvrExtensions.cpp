/*
 * Finds the Lua tables behind the bridge components of a scene object, its children or its
 * parents. Each public lookup goes the same way: `Bridges` checks the type and collects the
 * components, then `FirstTable` or `AllTables` turns them into tables through `GetLuaBhvrByBhvr`,
 * which also applies the class filter. Nothing is cached, so every call searches again.
 */
#include "host/scripthost/BridgeBhvrExtensions.h"

#include "core/Format.h"
#include "core/Log.h"
#include "host/scripthost/LuaManager.h"

namespace {

enum class Scope { Self, Children, Parents };

// A refused type gives an empty array, so the single lookups end in null and the plural ones in an
// empty array, with the logged error as the only other sign. `includeInactive` has no effect for
// `Scope::Self`.
Array<Ref<Component>> Bridges(SceneObject& go, Scope scope, Type type, bool includeInactive = false) {
    if (!BridgeBhvrExtensions::CheckValidBhvrBaseType(type))
        return {};
    if (scope == Scope::Self)
        return go.GetComponents(type);
    return scope == Scope::Children ? go.GetComponentsInChildren(type, includeInactive)
                                    : go.GetComponentsInParent(type, includeInactive);
}

// Bridges without a table, or with one of another class, are passed over, so the result need not
// come from the first component found.
Ref<LuaTable> FirstTable(const Array<Ref<Component>>& bridges, const Ref<LuaTable>& classTable) {
    for (const Ref<Component>& bridge : bridges) {
        if (Ref<LuaTable> table = BridgeBhvrExtensions::GetLuaBhvrByBhvr(Cast<BridgeBhvrBase>(bridge), classTable))
            return table;
    }
    return nullptr;
}

// Keeps the order of the components and leaves out those without a matching table, so the result
// can be shorter than `bridges` and its indexes do not correspond.
Array<Ref<LuaTable>> AllTables(const Array<Ref<Component>>& bridges, const Ref<LuaTable>& classTable) {
    Array<Ref<LuaTable>> tables;
    for (const Ref<Component>& bridge : bridges) {
        if (Ref<LuaTable> table = BridgeBhvrExtensions::GetLuaBhvrByBhvr(Cast<BridgeBhvrBase>(bridge), classTable))
            tables.Add(std::move(table));
    }
    return tables;
}

} // namespace

// Null comes back for a missing bridge, for a bridge without a table and for a table of another
// class; the caller cannot tell these apart.
Ref<LuaTable> BridgeBhvrExtensions::GetLuaBhvrByBhvr(const Ref<BridgeBhvrBase>& bhvr, const Ref<LuaTable>& classTable) {
    const Ref<LuaTable> table = bhvr ? bhvr->get_LuaTable() : nullptr;
    // Without a `classTable` there is no filter and whatever table the bridge has is accepted. The
    // table is tested first, so the class check never gets a null one.
    if (table && classTable && !LuaManager::isInstanceOrSubOfFunc(table, classTable))
        return nullptr;
    return table;
}

// An empty type is refused like one that does not derive from `bhvrBaseType`. Both are logged as
// an illegal type, so a lookup with a wrong type leaves a trace.
bool BridgeBhvrExtensions::CheckValidBhvrBaseType(Type type) {
    if (type && type->IsA(*bhvrBaseType))
        return true;
    logging::Error(text::Format("不合法的类型：{0}", type));
    return false;
}

// Looks on the object itself only, and takes the first match.
Ref<LuaTable> BridgeBhvrExtensions::GetLuaBhvr(SceneObject& go, Type type, const Ref<LuaTable>& classTable) {
    return FirstTable(Bridges(go, Scope::Self, type), classTable);
}

Ref<LuaTable> BridgeBhvrExtensions::GetLuaBhvrInChildren(SceneObject& go, Type type, const Ref<LuaTable>& classTable,
                                                         bool includeInactive) {
    return FirstTable(Bridges(go, Scope::Children, type, includeInactive), classTable);
}

Ref<LuaTable> BridgeBhvrExtensions::GetLuaBhvrInParent(SceneObject& go, Type type, const Ref<LuaTable>& classTable,
                                                       bool includeInactive) {
    return FirstTable(Bridges(go, Scope::Parents, type, includeInactive), classTable);
}

Array<Ref<LuaTable>> BridgeBhvrExtensions::GetLuaBhvrs(SceneObject& go, Type type, const Ref<LuaTable>& classTable) {
    return AllTables(Bridges(go, Scope::Self, type), classTable);
}

Array<Ref<LuaTable>> BridgeBhvrExtensions::GetLuaBhvrsInChildren(SceneObject& go, Type type,
                                                                 const Ref<LuaTable>& classTable,
                                                                 bool includeInactive) {
    return AllTables(Bridges(go, Scope::Children, type, includeInactive), classTable);
}

Array<Ref<LuaTable>> BridgeBhvrExtensions::GetLuaBhvrsInParent(SceneObject& go, Type type,
                                                               const Ref<LuaTable>& classTable, bool includeInactive) {
    return AllTables(Bridges(go, Scope::Parents, type, includeInactive), classTable);
}
