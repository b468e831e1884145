#pragma once

#include <optional>

#include "engine/android/AndroidJavaObject.h"
#include "host/scripthost/singleton/ComponentSingleton.h"
#include "lua/LuaReference.h"

/// The one channel to the bridge class of the Android host. Outgoing, it calls the class's static methods with a
/// function name and JSON text; incoming, the host sends {"function": ..., "args": ...} as `Callback` to this
/// object, which routes it to the current SDK adapter, to the permission continuation, or to the bound Lua table.
/// Lives on the persistent object "AndroidHostBridge". Main thread only.
class AndroidHostBridge : public ComponentSingleton<AndroidHostBridge> {
public:
    /// Finds the host class and makes an instance; without one the handle stays absent.
    AndroidHostBridge();

    Ref<LuaTable> luaTable;
    /// Absent where the host class does not exist, off the phone for instance.
    Ref<AndroidJavaObject> androidJavaObject;
    Action initBackAction;
    /// Slashed, as class lookup takes it.
    static inline std::string androidClassName = "com/tarnel/hostinteraction/AndroidHostBridge";

    /// "receive"; -1 without the host class.
    int CallAndroid(const std::string& functionName, const std::string& jsonParam);
    /// "getSdkInfo"; empty without the host class, and for a null answer.
    std::string GetSdkInfoFromAndroid(const std::string& functionName, const std::string& jsonParam);
    /// Sends "init" with this object's name; the action runs at each "Permission". Without the host class it runs
    /// at once, and the result is -1.
    int AndroidInit(const Action& permissionAction);
    /// A message of the host: a JSON object with the texts "function" and "args".
    void Callback(const std::string& message);
    /// Replaces the bound table and calls its "Awake".
    Ref<LuaTable> Bind(const Ref<LuaTable>& table);

    static Ref<AndroidJavaObject> CallJavaObject(AndroidJavaObject& javaObject, const std::string& methodName,
                                                 const std::vector<Variant>& args);
    static Ref<AndroidJavaObject> CallJavaObjectStatic(AndroidJavaObject& javaObject, const std::string& methodName,
                                                       const std::vector<Variant>& args);
    static Ref<AndroidJavaObject> GetJavaObject(AndroidJavaObject& javaObject, const std::string& fieldName);
    static Ref<AndroidJavaObject> GetJavaObjectStatic(AndroidJavaObject& javaObject, const std::string& fieldName);
    static void SetJavaObject(AndroidJavaObject& javaObject, const std::string& fieldName,
                              const Ref<AndroidJavaObject>& value);
    static void SetJavaObjectStatic(AndroidJavaObject& javaObject, const std::string& fieldName,
                                    const Ref<AndroidJavaObject>& value);

    static std::optional<std::string> CallString(AndroidJavaObject& javaObject, const std::string& methodName,
                                                 const std::vector<Variant>& args);
    static std::optional<std::string> CallStringStatic(AndroidJavaObject& javaObject, const std::string& methodName,
                                                       const std::vector<Variant>& args);
    static std::optional<std::string> GetString(AndroidJavaObject& javaObject, const std::string& fieldName);
    static std::optional<std::string> GetStringStatic(AndroidJavaObject& javaObject, const std::string& fieldName);
    static void SetString(AndroidJavaObject& javaObject, const std::string& fieldName,
                          const std::optional<std::string>& value);
    static void SetStringStatic(AndroidJavaObject& javaObject, const std::string& fieldName,
                                const std::optional<std::string>& value);

    static bool CallBool(AndroidJavaObject& javaObject, const std::string& methodName,
                         const std::vector<Variant>& args);
    static bool CallBoolStatic(AndroidJavaObject& javaObject, const std::string& methodName,
                               const std::vector<Variant>& args);
    static bool GetBool(AndroidJavaObject& javaObject, const std::string& fieldName);
    static bool GetBoolStatic(AndroidJavaObject& javaObject, const std::string& fieldName);
    static void SetBool(AndroidJavaObject& javaObject, const std::string& fieldName, bool value);
    static void SetBoolStatic(AndroidJavaObject& javaObject, const std::string& fieldName, bool value);

    static int CallInt(AndroidJavaObject& javaObject, const std::string& methodName, const std::vector<Variant>& args);
    static int CallIntStatic(AndroidJavaObject& javaObject, const std::string& methodName,
                             const std::vector<Variant>& args);
    static int GetInt(AndroidJavaObject& javaObject, const std::string& fieldName);
    static int GetIntStatic(AndroidJavaObject& javaObject, const std::string& fieldName);
    static void SetInt(AndroidJavaObject& javaObject, const std::string& fieldName, int value);
    static void SetIntStatic(AndroidJavaObject& javaObject, const std::string& fieldName, int value);

    static int64_t CallLong(AndroidJavaObject& javaObject, const std::string& methodName,
                            const std::vector<Variant>& args);
    static int64_t CallLongStatic(AndroidJavaObject& javaObject, const std::string& methodName,
                                  const std::vector<Variant>& args);
    static int64_t GetLong(AndroidJavaObject& javaObject, const std::string& fieldName);
    static int64_t GetLongStatic(AndroidJavaObject& javaObject, const std::string& fieldName);
    static void SetLong(AndroidJavaObject& javaObject, const std::string& fieldName, int64_t value);
    static void SetLongStatic(AndroidJavaObject& javaObject, const std::string& fieldName, int64_t value);

protected:
    void OnDestroy() override;
    bool OnMessage(std::string_view message, const Variant& argument) override;

private:
    void CallLuaFunction(const std::optional<std::string>& functionName, const std::optional<std::string>& jsonParam);
    void CallLuaFunction(const std::string& funcName);
};
