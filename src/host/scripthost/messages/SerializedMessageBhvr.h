#pragma once

#include "engine/scene/Behaviour.h"
#include "host/scripthost/bridge/BridgeBhvrObj.h"
#include "lua/LuaReference.h"

/// Holds named callbacks of Lua instances with their arguments, which can be edited and passed later.
class SerializedMessageBhvr : public Behaviour {
public:
    class SERIALIZABLE MessageData : public RefCounted {
    public:
        std::string funcName;
        NOT_SERIALIZED Ref<LuaTable> luaIns;
        NOT_SERIALIZED Ref<LuaFunction> luaFunc;

        MessageData();
        /// Throws `StateError` for an argument whose type `BridgeBhvrObj.systemTypeMapping` lacks.
        MessageData(LuaTable& instance, const std::string& functionName, const VarArgs& args);

        PROPERTY List<Ref<BridgeBhvrObj>> dataList() const;

        /// Copies the values of `dataList` into the arguments of the call.
        void UpdateParams();
        /// Calls the function with the instance and the values as of the last `UpdateParams`.
        void Callback();
        void OnReset();

    private:
        List<Ref<BridgeBhvrObj>> _dataList;
        /// The instance comes first.
        std::vector<Variant> _paramList;
    };

    /// Adds the component when the object has none. Throws `StateError` for a name that is registered already.
    static Ref<SerializedMessageBhvr> Register(SceneObject& go, LuaTable& luaIns, const std::string& funcName,
                                               const VarArgs& args);

    PROPERTY List<Ref<MessageData>> dataList() const;
    /// Does nothing.
    void SendCallbackMessage();

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnRegister(LuaTable& luaIns, const std::string& funcName, const VarArgs& args);

    SERIALIZED List<Ref<MessageData>> _dataList;
};
