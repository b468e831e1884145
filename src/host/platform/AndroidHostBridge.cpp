/*
 * Passes JSON messages between the game and a Java class on Android, and wraps Java calls and
 * fields in typed helpers. Outgoing requests go through one Java instance made in the constructor,
 * and give a fallback result when it is absent. Incoming ones enter at OnMessage, are parsed by
 * Callback, and end at the SDK adapter, the stored permission action or a function of the bound
 * Lua table. Lua is reached only between Bind and OnDestroy; outside that span its messages are
 * dropped. The typed helpers at the end are static and use none of this state, just the object
 * they are given.
 */
#include "host/platform/AndroidHostBridge.h"

#include "core/Log.h"
#include "core/json/JToken.h"
#include "engine/scene/SceneObject.h"
#include "host/platform/SdkManager.h"
#include "host/platform/internal/SecretText.h"

namespace {

// The UTF-8 byte order mark is no part of the JSON grammar, so Callback cuts it off before
// parsing.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

/// A member as text: absent for a missing or null one, the text form of a number or boolean, an error for a
/// container.
std::optional<std::string> TextMember(const JObject& message, std::string_view name) {
    const Ref<JToken> member = message.Get(name);
    return member ? member->ToText() : std::nullopt;
}

// Gives null both when there is no manager and when the manager has no adapter yet. The message is
// not queued for later, so callers must test the result and do nothing on null; the name is used
// only for the warning.
Ref<CS_SdkBase> CurrentAdapter(const std::string& function) {
    const Ref<SdkManager> manager = SdkManager::Ins();
    const Ref<CS_SdkBase> adapter = manager ? manager->PlatformSDK() : nullptr;
    if (!adapter)
        logging::Warning("Callback: '" + function + "' arrived before there is an SDK adapter; it is dropped");
    return adapter;
}

// Nil gives null, and so does an object of another class, because dynamic_cast then yields a null
// pointer. The two cases look the same to the caller.
Ref<AndroidJavaObject> AsHandle(const Variant& value) {
    return value.IsNil() ? nullptr : Ref<AndroidJavaObject>(dynamic_cast<AndroidJavaObject*>(value.object()));
}

// Keeps nil apart from empty text: nil becomes an absent optional, while "" stays a present, empty
// string.
std::optional<std::string> AsText(const Variant& value) {
    return value.IsNil() ? std::nullopt : std::optional<std::string>(value.ToText());
}

// A null handle is turned into a nil variant, so the receiver sees nil and not a variant wrapped
// around an empty handle.
Variant OfHandle(const Ref<AndroidJavaObject>& value) {
    return value ? Variant(value) : Variant();
}

// The reverse of AsText, used for Java strings as well as Lua arguments. Absent text becomes nil,
// and "" is still sent as text.
Variant OfText(const std::optional<std::string>& value) {
    return value ? Variant(*value) : Variant();
}

} // namespace

AndroidHostBridge::AndroidHostBridge() {
    logging::Guarded([this] {
        // Create is tried only once the class has been found. This happens once per bridge: if the
        // handle is null afterwards it is not tried again, and changing androidClassName later has
        // no effect on this object.
        if (const Ref<AndroidJavaObject> hostClass = AndroidJavaObject::FindClass(androidClassName))
            androidJavaObject = AndroidJavaObject::Create(androidClassName);
    });
}

int AndroidHostBridge::CallAndroid(const std::string& functionName, const std::string& jsonParam) {
    // Only the logged copy goes through HideSecrets; the host receives jsonParam unchanged.
    logging::Info("CallAndroid: [" + functionName + "]" + platform::HideSecrets(jsonParam));
    if (!androidJavaObject)
        return -1;
    // The bounds hold the wide integer within the range of int, so the cast cannot cut off bits. A
    // host that itself answers -1 looks the same as an absent one.
    return static_cast<int>(
        androidJavaObject->CallStatic("receive", JavaType::Int, {Variant(functionName), Variant(jsonParam)})
            .ToInteger(INT32_MIN, INT32_MAX));
}

std::string AndroidHostBridge::GetSdkInfoFromAndroid(const std::string& functionName, const std::string& jsonParam) {
    logging::Info("GetSdkInfoFromAndroid: [" + functionName + "]" + platform::HideSecrets(jsonParam));
    if (!androidJavaObject)
        return "";
    const Variant answer =
        androidJavaObject->CallStatic("getSdkInfo", JavaType::String, {Variant(functionName), Variant(jsonParam)});
    // A null answer is flattened to "", so the caller cannot tell no host, a null answer and an
    // empty answer apart.
    return answer.IsNil() ? "" : answer.ToText();
}

int AndroidHostBridge::AndroidInit(const Action& permissionAction) {
    // Stored before "init" goes out, so that a "Permission" message finds it however soon the host
    // sends one.
    initBackAction = permissionAction;
    if (androidJavaObject) {
        return static_cast<int>(androidJavaObject->CallStatic("init", JavaType::Int, {Variant(gameObject().name())})
                                    .ToInteger(INT32_MIN, INT32_MAX));
    }
    // With no host there will be no "Permission" message, so the action runs here; otherwise
    // startup would wait for it forever. An empty action is skipped.
    if (permissionAction)
        permissionAction();
    return -1;
}

// Unpacks one level of JSON only. For {"function":"initCallBack","args":"{\"status\":200}"} the
// adapter gets the inner text {"status":200} and parses it itself. A number in args, such as 5,
// arrives as the text "5".
void AndroidHostBridge::Callback(const std::string& message) {
    std::string_view text = message;
    if (text.starts_with(kByteOrderMark))
        text.remove_prefix(kByteOrderMark.size());
    const Ref<JObject> parsed = JObject::Parse(text);
    const std::optional<std::string> function = TextMember(*parsed, "function");
    const std::optional<std::string> args = TextMember(*parsed, "args");
    logging::Info("Callback: " + function.value_or("") + " Param: " + platform::HideSecrets(args.value_or("")));
    // An absent function equals none of these names, so such a message falls through to the last
    // branch. The three terms results share one adapter method, which is given just args: the
    // adapter does not learn which of them arrived.
    if (function == "onGameTermsSuccess" || function == "onGameTermsRefuse" || function == "onGameTermsIgnore") {
        if (const Ref<CS_SdkBase> adapter = CurrentAdapter(*function))
            adapter->showGameTermsCallBack(args.value_or(""));
    } else if (function == "initCallBack") {
        if (const Ref<CS_SdkBase> adapter = CurrentAdapter(*function))
            adapter->initCallBack(args.value_or(""));
    } else if (function == "Permission") {
        logging::Info("Android 权限初始化成功能，执行回调");
        if (initBackAction) {
            // Runs a copy because the action may call AndroidInit, which would replace the field
            // while its callable is still executing.
            const Action action = initBackAction;
            action();
        }
    } else {
        // Any other name belongs to the script. The optionals are passed on as they are, so
        // missing args reach Lua as nil, where the adapter branches above pass "".
        CallLuaFunction(function, args);
    }
}

Ref<LuaTable> AndroidHostBridge::Bind(const Ref<LuaTable>& table) {
    // Must be set before the call below, which looks "Awake" up in this field. A table that was
    // bound before is let go without its "OnDestroy" being called.
    luaTable = table;
    CallLuaFunction(std::string("Awake"));
    return table;
}

// Used for host messages. Without a bound table the message is dropped silently; the warning is
// for a table that lacks the function.
void AndroidHostBridge::CallLuaFunction(const std::optional<std::string>& functionName,
                                        const std::optional<std::string>& jsonParam) {
    // The local reference keeps the whole call on one table, even if the script binds another one
    // while it runs.
    const Ref<LuaTable> table = luaTable;
    if (!table)
        return;
    if (const Ref<LuaFunction> function = table->GetFunction(OfText(functionName))) {
        // The table goes first, as self, so a script function written with a colon, such as
        // function T:onPaid(json), receives the text as its first named parameter.
        function->Call(table, OfText(jsonParam));
        return;
    }
    logging::Warning("No Function: " + functionName.value_or(""));
}

// Used for the lifecycle calls "Awake" and "OnDestroy", which carry no argument beyond the table
// itself. Unlike the form with two parameters, it also warns when no table is bound.
void AndroidHostBridge::CallLuaFunction(const std::string& funcName) {
    const Ref<LuaTable> table = luaTable;
    if (table) {
        if (const Ref<LuaFunction> function = table->GetFunction(funcName)) {
            function->CallMethod(*table);
            return;
        }
    }
    logging::Warning("No Function: " + funcName);
}

void AndroidHostBridge::OnDestroy() {
    if (!luaTable)
        return;
    // The script is told while the table is still bound, because the lookup reads luaTable.
    // Clearing it first would lose the call and log a warning instead.
    CallLuaFunction(std::string("OnDestroy"));
    luaTable = nullptr;
}

// Claims only the message named "Callback"; false tells the caller that any other was not handled.
// A nil argument becomes empty text and still goes to the parser.
bool AndroidHostBridge::OnMessage(std::string_view message, const Variant& argument) {
    if (message != "Callback")
        return false;
    Callback(argument.IsNil() ? "" : argument.ToText());
    return true;
}

// This and the helpers below share one pattern: JavaType names the result or field type for the
// Java side, and the variant is then converted to the C++ type. The object comes by reference, so
// callers must have checked their handle for null.
Ref<AndroidJavaObject> AndroidHostBridge::CallJavaObject(AndroidJavaObject& javaObject, const std::string& methodName,
                                                         const std::vector<Variant>& args) {
    return AsHandle(javaObject.Call(methodName, JavaType::Object, args));
}

// The static forms still need an instance to go through, though they call or access a static
// member.
Ref<AndroidJavaObject> AndroidHostBridge::CallJavaObjectStatic(AndroidJavaObject& javaObject,
                                                               const std::string& methodName,
                                                               const std::vector<Variant>& args) {
    return AsHandle(javaObject.CallStatic(methodName, JavaType::Object, args));
}

Ref<AndroidJavaObject> AndroidHostBridge::GetJavaObject(AndroidJavaObject& javaObject, const std::string& fieldName) {
    return AsHandle(javaObject.Get(fieldName, JavaType::Object));
}

Ref<AndroidJavaObject> AndroidHostBridge::GetJavaObjectStatic(AndroidJavaObject& javaObject,
                                                              const std::string& fieldName) {
    return AsHandle(javaObject.GetStatic(fieldName, JavaType::Object));
}

// A null value is passed as nil, which is how a reference field is cleared.
void AndroidHostBridge::SetJavaObject(AndroidJavaObject& javaObject, const std::string& fieldName,
                                      const Ref<AndroidJavaObject>& value) {
    javaObject.Set(fieldName, JavaType::Object, OfHandle(value));
}

void AndroidHostBridge::SetJavaObjectStatic(AndroidJavaObject& javaObject, const std::string& fieldName,
                                            const Ref<AndroidJavaObject>& value) {
    javaObject.SetStatic(fieldName, JavaType::Object, OfHandle(value));
}

// An absent result means Java returned null; a Java empty string comes back as present, empty
// text.
std::optional<std::string> AndroidHostBridge::CallString(AndroidJavaObject& javaObject, const std::string& methodName,
                                                         const std::vector<Variant>& args) {
    return AsText(javaObject.Call(methodName, JavaType::String, args));
}

std::optional<std::string> AndroidHostBridge::CallStringStatic(AndroidJavaObject& javaObject,
                                                               const std::string& methodName,
                                                               const std::vector<Variant>& args) {
    return AsText(javaObject.CallStatic(methodName, JavaType::String, args));
}

std::optional<std::string> AndroidHostBridge::GetString(AndroidJavaObject& javaObject, const std::string& fieldName) {
    return AsText(javaObject.Get(fieldName, JavaType::String));
}

std::optional<std::string> AndroidHostBridge::GetStringStatic(AndroidJavaObject& javaObject,
                                                              const std::string& fieldName) {
    return AsText(javaObject.GetStatic(fieldName, JavaType::String));
}

// Absent text is passed as nil and "" as an empty string, so the two must not be swapped by
// callers.
void AndroidHostBridge::SetString(AndroidJavaObject& javaObject, const std::string& fieldName,
                                  const std::optional<std::string>& value) {
    javaObject.Set(fieldName, JavaType::String, OfText(value));
}

void AndroidHostBridge::SetStringStatic(AndroidJavaObject& javaObject, const std::string& fieldName,
                                        const std::optional<std::string>& value) {
    javaObject.SetStatic(fieldName, JavaType::String, OfText(value));
}

bool AndroidHostBridge::CallBool(AndroidJavaObject& javaObject, const std::string& methodName,
                                 const std::vector<Variant>& args) {
    return javaObject.Call(methodName, JavaType::Bool, args).ToBool();
}

bool AndroidHostBridge::CallBoolStatic(AndroidJavaObject& javaObject, const std::string& methodName,
                                       const std::vector<Variant>& args) {
    return javaObject.CallStatic(methodName, JavaType::Bool, args).ToBool();
}

bool AndroidHostBridge::GetBool(AndroidJavaObject& javaObject, const std::string& fieldName) {
    return javaObject.Get(fieldName, JavaType::Bool).ToBool();
}

bool AndroidHostBridge::GetBoolStatic(AndroidJavaObject& javaObject, const std::string& fieldName) {
    return javaObject.GetStatic(fieldName, JavaType::Bool).ToBool();
}

void AndroidHostBridge::SetBool(AndroidJavaObject& javaObject, const std::string& fieldName, bool value) {
    javaObject.Set(fieldName, JavaType::Bool, Variant::FromBool(value));
}

void AndroidHostBridge::SetBoolStatic(AndroidJavaObject& javaObject, const std::string& fieldName, bool value) {
    javaObject.SetStatic(fieldName, JavaType::Bool, Variant::FromBool(value));
}

// Reads through a wide integer limited to the range of int, as CallAndroid does, before narrowing.
int AndroidHostBridge::CallInt(AndroidJavaObject& javaObject, const std::string& methodName,
                               const std::vector<Variant>& args) {
    return static_cast<int>(javaObject.Call(methodName, JavaType::Int, args).ToInteger(INT32_MIN, INT32_MAX));
}

int AndroidHostBridge::CallIntStatic(AndroidJavaObject& javaObject, const std::string& methodName,
                                     const std::vector<Variant>& args) {
    return static_cast<int>(javaObject.CallStatic(methodName, JavaType::Int, args).ToInteger(INT32_MIN, INT32_MAX));
}

int AndroidHostBridge::GetInt(AndroidJavaObject& javaObject, const std::string& fieldName) {
    return static_cast<int>(javaObject.Get(fieldName, JavaType::Int).ToInteger(INT32_MIN, INT32_MAX));
}

int AndroidHostBridge::GetIntStatic(AndroidJavaObject& javaObject, const std::string& fieldName) {
    return static_cast<int>(javaObject.GetStatic(fieldName, JavaType::Int).ToInteger(INT32_MIN, INT32_MAX));
}

void AndroidHostBridge::SetInt(AndroidJavaObject& javaObject, const std::string& fieldName, int value) {
    javaObject.Set(fieldName, JavaType::Int, Variant::FromInteger(value));
}

void AndroidHostBridge::SetIntStatic(AndroidJavaObject& javaObject, const std::string& fieldName, int value) {
    javaObject.SetStatic(fieldName, JavaType::Int, Variant::FromInteger(value));
}

// No bounds or cast are needed, as int64_t holds every Java long. A value such as 3000000000 is
// above the int limit of 2147483647, so it has to be read here and not with CallInt.
int64_t AndroidHostBridge::CallLong(AndroidJavaObject& javaObject, const std::string& methodName,
                                    const std::vector<Variant>& args) {
    return javaObject.Call(methodName, JavaType::Long, args).ToInteger();
}

int64_t AndroidHostBridge::CallLongStatic(AndroidJavaObject& javaObject, const std::string& methodName,
                                          const std::vector<Variant>& args) {
    return javaObject.CallStatic(methodName, JavaType::Long, args).ToInteger();
}

int64_t AndroidHostBridge::GetLong(AndroidJavaObject& javaObject, const std::string& fieldName) {
    return javaObject.Get(fieldName, JavaType::Long).ToInteger();
}

int64_t AndroidHostBridge::GetLongStatic(AndroidJavaObject& javaObject, const std::string& fieldName) {
    return javaObject.GetStatic(fieldName, JavaType::Long).ToInteger();
}

// Int and Long values are both boxed by FromInteger; the JavaType argument alone tells them apart,
// so it must match the field's declared type.
void AndroidHostBridge::SetLong(AndroidJavaObject& javaObject, const std::string& fieldName, int64_t value) {
    javaObject.Set(fieldName, JavaType::Long, Variant::FromInteger(value));
}

void AndroidHostBridge::SetLongStatic(AndroidJavaObject& javaObject, const std::string& fieldName, int64_t value) {
    javaObject.SetStatic(fieldName, JavaType::Long, Variant::FromInteger(value));
}
