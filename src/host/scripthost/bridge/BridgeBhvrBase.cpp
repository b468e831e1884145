/*
 * Ties a Lua table to a component's life. A table arrives through `Bind`, `BindScript` or, for a
 * serialized script name, `Awake`; it is first filled with the serialized values and engine
 * references. `EnsureBinding` then completes the binding once, caching the enable and disable
 * functions before it calls the script's "Awake". From there engine callbacks are forwarded until
 * `OnDestroy` undoes the binding. The typed getters read the serialized list directly and need no
 * table.
 */
#include "host/scripthost/bridge/BridgeBhvrBase.h"

#include "core/Format.h"
#include "core/Log.h"
#include "host/scripthost/bridge/ScriptHostLink.h"

namespace {

// Reads one view of an entry through a member pointer, or gives `T()` for a missing entry. The
// entry's type code is not checked: a String entry holding "12" reads as the number 12.
template <class T>
T ValueOrZero(const Ref<BridgeBhvrObj>& value, T (BridgeBhvrObj::*view)() const) {
    return value ? (*value.*view)() : T();
}

} // namespace

std::string BridgeBhvrBase::LuaScriptName() const {
    return m_luaScriptName;
}

List<Ref<BridgeBhvrObj>> BridgeBhvrBase::ObjMapList() const {
    return m_objMapList;
}

Ref<LuaTable> BridgeBhvrBase::get_LuaTable() const {
    return m_luaTable ? m_luaTable : nullptr;
}

void BridgeBhvrBase::BindScript(const std::string& scriptName) {
    if (!CanBind()) {
        logging::Warning(text::Format("go:{0} is already binding.", name()));
        return;
    }
    if (scriptName.empty())
        return;
    // Stored before `Bind`, whose warning about a null table names the script.
    m_luaScriptName = scriptName;
    Bind(links::ScriptHost::Get().GenLuaScriptIns(scriptName));
}

void BridgeBhvrBase::Bind(const Ref<LuaTable>& table) {
    if (!SetLuaTable(table)) {
        logging::Warning(
            table ? text::Format("bhvr:{0} is already binding.", name())
                  : text::Format("attempt bind null table to bhvr:{0},scriptName:{1}.", name(), m_luaScriptName));
        return;
    }
    // On a running component the engine's own `OnEnable` may already have passed, so the script's
    // is called here. On an inactive one the table just waits, and `OnEnable` completes the
    // binding later.
    if (isActiveAndEnabled() && EnsureBinding())
        Forward(m_onEnableFunc);
}

void BridgeBhvrBase::CallLuaFunction(std::string_view funcName) {
    // A table that is set but not yet fully bound gets no calls, so the script's "Awake" comes
    // before its other functions.
    if (!bInited || !m_luaTable)
        return;
    if (funcName.empty())
        logging::Error("argument error funcName");
    else
        Forward(FindFunction(funcName));
}

Ref<LuaFunction> BridgeBhvrBase::FindFunction(std::string_view name) const {
    const Ref<LuaTable> table = m_luaTable;
    return table ? table->GetFunction(name) : nullptr;
}

// Either condition blocks a second table: `m_luaTable` while the first waits for activation,
// `bInited` even after destruction has cleared the table.
bool BridgeBhvrBase::CanBind() const {
    return IsAlive() && !bInited && !m_luaTable;
}

bool BridgeBhvrBase::SetLuaTable(const Ref<LuaTable>& table) {
    if (!CanBind() || !table)
        return false;
    // Must precede `OnSetLuaTable`, which writes into the member.
    m_luaTable = table;
    OnSetLuaTable();
    return true;
}

bool BridgeBhvrBase::EnsureBinding() {
    if (bInited || !m_luaTable)
        return false;
    // Set before the script runs: `CallLuaFunction` ignores an uninitialised bridge, and a nested
    // call from "Awake" must not bind again.
    bInited = true;
    // Caching comes before "Awake", so an "OnEnable" that the script assigns to its table only
    // during "Awake" is not the one forwarded. "Start" is looked up when it is called.
    OnBind();
    CallLuaFunction("Awake");
    return true;
}

void BridgeBhvrBase::BindSerialization() {
    if (!m_objMapList)
        return;
    for (const Ref<BridgeBhvrObj>& value : m_objMapList) {
        // With two entries of the same key the later one wins in the table, while
        // `GetBObjInMapList` returns the earlier one.
        if (value)
            get_LuaTable()->Set(value->key(), value->obj());
    }
}

void BridgeBhvrBase::OnSetLuaTable() {
    // The serialized values go first, so an entry keyed "transform", "gameObject" or "bhvr" is
    // overwritten by the engine reference.
    BindSerialization();
    const Ref<LuaTable> table = m_luaTable;
    table->Set("transform", transform());
    table->Set("gameObject", gameObject());
    table->Set("bhvr", this);
}

void BridgeBhvrBase::OnResetLuaTable() {
    // Scripts may keep the table after the bridge is gone, so its references to engine objects are
    // cleared.
    const Ref<LuaTable> table = m_luaTable;
    for (const char* key : {"transform", "gameObject", "bhvr"})
        table->Set(key, nullptr);
}

void BridgeBhvrBase::OnBind() {
    m_onEnableFunc = FindFunction("OnEnable");
    m_onDisableFunc = FindFunction("OnDisable");
}

void BridgeBhvrBase::OnUnbind() {
    m_onEnableFunc = nullptr;
    m_onDisableFunc = nullptr;
}

void BridgeBhvrBase::Awake() {
    // A table bound before `Awake` takes precedence over the script name, so no second instance is
    // made.
    if (!m_luaScriptName.empty() && !m_luaTable)
        SetLuaTable(links::ScriptHost::Get().GenLuaScriptIns(m_luaScriptName));
    EnsureBinding();
}

void BridgeBhvrBase::Start() {
    CallLuaFunction("Start");
}

void BridgeBhvrBase::OnEnable() {
    // Does nothing after a normal `Awake`; it completes the binding for a table that was bound
    // while the component was disabled.
    EnsureBinding();
    Forward(m_onEnableFunc);
}

void BridgeBhvrBase::OnDisable() {
    Forward(m_onDisableFunc);
}

void BridgeBhvrBase::OnDestroy() {
    // There is no second chance to unbind, so the script's error must not prevent it.
    logging::Guarded([this] { CallLuaFunction("OnDestroy"); });
    if (!m_luaTable)
        return;
    // The member is cleared last because `OnResetLuaTable` still writes through it.
    OnUnbind();
    OnResetLuaTable();
    m_luaTable = nullptr;
}

Ref<BridgeBhvrObj> BridgeBhvrBase::GetBObjInMapList(std::string_view key) const {
    if (!m_objMapList)
        return nullptr;
    for (const Ref<BridgeBhvrObj>& value : m_objMapList) {
        if (value && value->key() == key)
            return value;
    }
    return nullptr;
}

Ref<Object> BridgeBhvrBase::GetUObjInMapList(std::string_view key) const {
    return ValueOrZero(GetBObjInMapList(key), &BridgeBhvrObj::uObj);
}

double BridgeBhvrBase::GetNumberInMapList(std::string_view key) const {
    return ValueOrZero(GetBObjInMapList(key), &BridgeBhvrObj::number);
}

int64_t BridgeBhvrBase::GetIntegerInMapList(std::string_view key) const {
    return ValueOrZero(GetBObjInMapList(key), &BridgeBhvrObj::integer);
}

std::optional<std::string> BridgeBhvrBase::GetStringInMapList(std::string_view key) const {
    return ValueOrZero(GetBObjInMapList(key), &BridgeBhvrObj::str);
}

bool BridgeBhvrBase::GetBoolInMapList(std::string_view key) const {
    return ValueOrZero(GetBObjInMapList(key), &BridgeBhvrObj::boolean);
}

Vector2 BridgeBhvrBase::GetVector2InMapList(std::string_view key) const {
    return ValueOrZero(GetBObjInMapList(key), &BridgeBhvrObj::vector2);
}

Vector3 BridgeBhvrBase::GetVector3InMapList(std::string_view key) const {
    return ValueOrZero(GetBObjInMapList(key), &BridgeBhvrObj::vector3);
}

Vector4 BridgeBhvrBase::GetVector4InMapList(std::string_view key) const {
    return ValueOrZero(GetBObjInMapList(key), &BridgeBhvrObj::vector4);
}

Color BridgeBhvrBase::GetColorInMapList(std::string_view key) const {
    // A missing key gives `Color()`, whereas an existing entry with empty text gives white.
    return ValueOrZero(GetBObjInMapList(key), &BridgeBhvrObj::color);
}

Rect BridgeBhvrBase::GetRectInMapList(std::string_view key) const {
    return ValueOrZero(GetBObjInMapList(key), &BridgeBhvrObj::rect);
}

Bounds BridgeBhvrBase::GetBoundsInMapList(std::string_view key) const {
    return ValueOrZero(GetBObjInMapList(key), &BridgeBhvrObj::bounds);
}

Ref<AnimationCurve> BridgeBhvrBase::GetAnimationCurveInMapList(std::string_view key) const {
    return ValueOrZero(GetBObjInMapList(key), &BridgeBhvrObj::curve);
}
