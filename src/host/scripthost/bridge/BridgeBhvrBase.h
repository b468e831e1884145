#pragma once

#include "engine/scene/Behaviour.h"
#include "host/scripthost/bridge/BridgeBhvrObj.h"
#include "lua/LuaReference.h"

/// Binds one Lua instance table to a scene object and forwards the engine's callbacks to the table's functions of
/// the same names, with the table as first argument. A bridge binds once in its life.
class BridgeBhvrBase : public Behaviour {
public:
    PROPERTY std::string LuaScriptName() const;
    PROPERTY List<Ref<BridgeBhvrObj>> ObjMapList() const;
    /// Absent before binding.
    PROPERTY Ref<LuaTable> get_LuaTable() const;

    /// Binds a new instance of the module.
    void BindScript(const std::string& scriptName);
    /// On a running component the table's "Awake" and "OnEnable" are called at once, otherwise when it is enabled.
    void Bind(const Ref<LuaTable>& table);
    /// Looks the function up at each call; a missing one is skipped.
    void CallLuaFunction(std::string_view funcName);

    /// The first serialized value with the key. The typed forms give zero, or nothing, for a missing key.
    Ref<BridgeBhvrObj> GetBObjInMapList(std::string_view key) const;
    Ref<Object> GetUObjInMapList(std::string_view key) const;
    double GetNumberInMapList(std::string_view key) const;
    int64_t GetIntegerInMapList(std::string_view key) const;
    std::optional<std::string> GetStringInMapList(std::string_view key) const;
    bool GetBoolInMapList(std::string_view key) const;
    Vector2 GetVector2InMapList(std::string_view key) const;
    Vector3 GetVector3InMapList(std::string_view key) const;
    Vector4 GetVector4InMapList(std::string_view key) const;
    Color GetColorInMapList(std::string_view key) const;
    Rect GetRectInMapList(std::string_view key) const;
    Bounds GetBoundsInMapList(std::string_view key) const;
    Ref<AnimationCurve> GetAnimationCurveInMapList(std::string_view key) const;

protected:
    /// Writes the serialized values into the table.
    virtual void BindSerialization();
    /// Where a bridge caches the functions that it forwards to, with `FindFunction`, and where it forgets them.
    virtual void OnBind();
    virtual void OnUnbind();
    virtual void OnSetLuaTable();
    virtual void OnResetLuaTable();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// Empty when no table is bound or it has no such function.
    Ref<LuaFunction> FindFunction(std::string_view name) const;
    /// The same with the table, for a function that is called every frame.
    NATIVE_ONLY LuaMethod FindMethod(std::string_view name) const { return {FindFunction(name), m_luaTable}; }

    /// Calls a cached function, when present, with the table and the arguments.
    template <class... Args>
    NATIVE_ONLY void Forward(const Ref<LuaFunction>& function, const Args&... arguments) const {
        if (!function || !m_luaTable)
            return;
        if constexpr (sizeof...(Args) == 0)
            function->CallMethod(*m_luaTable);
        else
            function->Call(m_luaTable, arguments...);
    }

    /// The same for a function found with `FindMethod`.
    NATIVE_ONLY void Forward(const LuaMethod& method) const { method.Call(); }

    SERIALIZED std::string m_luaScriptName;
    SERIALIZED List<Ref<BridgeBhvrObj>> m_objMapList;
    /// Never cleared, so a destroyed bridge cannot bind again.
    bool bInited = false;
    Ref<LuaTable> m_luaTable;

private:
    bool CanBind() const;
    bool SetLuaTable(const Ref<LuaTable>& table);
    bool EnsureBinding();

    Ref<LuaFunction> m_onEnableFunc;
    Ref<LuaFunction> m_onDisableFunc;
};
