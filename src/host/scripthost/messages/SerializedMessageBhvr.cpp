#include "host/scripthost/messages/SerializedMessageBhvr.h"

namespace {

BridgeBhvrObjType Classify(const Variant& argument) {
    // Bytes go by the same type name as text.
    const bool isBytes = argument.kind() == Variant::Kind::Bytes;
    const std::string typeName = isBytes ? "bytes" : argument.TypeName();
    const BridgeBhvrObjType* code = BridgeBhvrObj::systemTypeMapping.Find(typeName);
    if (!code)
        throw StateError("不支持的注册参数类型:" + typeName);
    return *code;
}

} // namespace

SerializedMessageBhvr::MessageData::MessageData() {}

SerializedMessageBhvr::MessageData::MessageData(LuaTable& instance, const std::string& functionName,
                                                const VarArgs& args) {
    funcName = functionName;
    luaIns = &instance;
    luaFunc = instance.GetFunction(functionName);
    for (const Variant& argument : args)
        _dataList.Add(New<BridgeBhvrObj>(Classify(argument), argument));
    _paramList = {luaIns};
}

List<Ref<BridgeBhvrObj>> SerializedMessageBhvr::MessageData::dataList() const {
    return _dataList;
}

void SerializedMessageBhvr::MessageData::UpdateParams() {
    size_t position = 1;
    for (const Ref<BridgeBhvrObj>& data : _dataList) {
        Variant value = data->obj();
        _paramList.resize(std::max(_paramList.size(), position + 1));
        _paramList[position++] = std::move(value);
    }
}

void SerializedMessageBhvr::MessageData::Callback() {
    if (const Ref<LuaFunction> function = luaFunc)
        function->Invoke(std::vector(_paramList), {});
}

void SerializedMessageBhvr::MessageData::OnReset() {
    luaIns = nullptr;
    luaFunc = nullptr;
    _dataList.Clear();
}

Ref<SerializedMessageBhvr> SerializedMessageBhvr::Register(SceneObject& go, LuaTable& luaIns,
                                                           const std::string& funcName, const VarArgs& args) {
    const auto component = go.GetOrAddComponent<SerializedMessageBhvr>();
    component->OnRegister(luaIns, funcName, args);
    return component;
}

void SerializedMessageBhvr::OnRegister(LuaTable& luaIns, const std::string& funcName, const VarArgs& args) {
    for (const Ref<MessageData>& data : _dataList) {
        if (data && data->funcName == funcName)
            throw StateError("注册重复的funcName:" + funcName);
    }
    _dataList.Add(New<MessageData>(luaIns, funcName, args));
}

List<Ref<SerializedMessageBhvr::MessageData>> SerializedMessageBhvr::dataList() const {
    return _dataList;
}

void SerializedMessageBhvr::SendCallbackMessage() {}

void SerializedMessageBhvr::Awake() {}

void SerializedMessageBhvr::OnEnable() {}

void SerializedMessageBhvr::OnDisable() {}

void SerializedMessageBhvr::OnDestroy() {
    for (const Ref<MessageData>& data : _dataList) {
        if (data)
            data->OnReset();
    }
    _dataList.Clear();
}
