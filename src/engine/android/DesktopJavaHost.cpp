#include "engine/android/DesktopJavaHost.h"

#include <functional>
#include <map>
#include <optional>
#include <random>

#include "core/json/JToken.h"
#include "engine/android/JavaHost.h"
#include "engine/preferences/PlayerPrefs.h"

namespace {

constexpr const char* kBridgeClass = "com/tarnel/hostinteraction/AndroidHostBridge";
constexpr const char* kCommonClass = "com/plorvat/common/CommonMethod";
constexpr const char* kScreenClass = "com/plorvat/common/ScreenUtil";
constexpr const char* kDeviceIdKey = "DesktopJavaHost.DeviceId";

using Arguments = std::span<const Variant>;

struct Method {
    JavaType result = JavaType::Void;
    std::vector<JavaType> parameters;
    std::function<Variant(Arguments)> run;
};

struct Reply {
    Variant value;
    std::optional<std::string> exception;
};

struct State {
    std::map<std::string, std::map<std::string, Method>, std::less<>> classes;
    std::map<std::pair<std::string, std::string>, Reply> replies;
    std::vector<std::string> calls;
    std::string clipboard;
    std::string messageTarget;
};

State& TheState();

void SendToTarget(const std::string& functionName, const std::string& args) {
    const std::string& target = TheState().messageTarget;
    if (target.empty())
        return;
    auto message = New<JObject>();
    message->Set("function", functionName);
    message->Set("args", args);
    java::SendMessage(target, "Callback", message->ToJson());
}

std::string DeviceId() {
    std::string id = PlayerPrefs::GetString(kDeviceIdKey);
    if (!id.empty())
        return id;
    std::random_device source;
    std::uniform_int_distribution<int> digit(0, 15);
    for (int i = 0; i < 32; ++i)
        id += "0123456789abcdef"[digit(source)];
    PlayerPrefs::SetString(kDeviceIdKey, id);
    PlayerPrefs::Save();
    return id;
}

Variant Nothing(Arguments) {
    return {};
}

std::map<std::string, std::map<std::string, Method>, std::less<>> BuiltInClasses() {
    using enum JavaType;
    std::map<std::string, std::map<std::string, Method>, std::less<>> classes;
    classes[kBridgeClass] = {
        {"init",
         {Int,
          {String},
          [](Arguments args) {
              TheState().messageTarget = args[0].IsNil() ? "" : args[0].ToText();
              if (DesktopJavaHost::grantsPermission)
                  SendToTarget("Permission", "");
              return Variant(0);
          }}},
        {"receive",
         {Int,
          {String, String},
          [](Arguments args) {
              if (!args[0].IsNil() && args[0].ToText() == "Init") {
                  auto reply = New<JObject>();
                  reply->Set("status", DesktopJavaHost::initStatus);
                  SendToTarget("initCallBack", reply->ToJson());
              }
              return Variant(0);
          }}},
        {"getSdkInfo", {String, {String, String}, [](Arguments) { return Variant(""); }}},
    };
    classes[kCommonClass] = {
        {"init", {Void, {String}, Nothing}},
        {"checkNotificationPermission", {Bool, {}, [](Arguments) { return Variant(true); }}},
        {"toAppSetting", {Void, {}, Nothing}},
        {"copyTextMethod",
         {Void,
          {String},
          [](Arguments args) {
              TheState().clipboard = args[0].IsNil() ? "" : args[0].ToText();
              return Variant();
          }}},
        {"isWriteExternalStoragePermissionGranted", {Bool, {}, [](Arguments) { return Variant(true); }}},
        {"trySaveToPictures", {Void, {String}, Nothing}},
        {"checkEmulator", {Bool, {}, [](Arguments) { return Variant(false); }}},
        {"getUniqueId", {String, {}, [](Arguments) { return Variant(DeviceId()); }}},
    };
    classes[kScreenClass] = {
        {"SetFitScale", {Void, {Float}, Nothing}},
        {"ResetFitScale", {Void, {}, Nothing}},
    };
    return classes;
}

State& TheState() {
    static State state{.classes = BuiltInClasses()};
    return state;
}

bool Accepts(JavaType parameter, const Variant& value) {
    switch (parameter) {
    case JavaType::String:
        return value.IsNil() || value.IsText();
    case JavaType::Bool:
        return value.kind() == Variant::Kind::Bool;
    case JavaType::Int:
    case JavaType::Long:
        return value.kind() == Variant::Kind::Integer;
    case JavaType::Float:
    case JavaType::Double:
        return value.IsNumber();
    default:
        return value.IsNil() || value.kind() == Variant::Kind::Object;
    }
}

std::string Describe(const std::string& className, const std::string& method, Arguments args) {
    std::string text = className + "." + method + "(";
    for (size_t i = 0; i < args.size(); ++i)
        text += (i ? ", " : "") + (args[i].IsText() ? args[i].ToText() : args[i].ToString());
    return text + ")";
}

[[noreturn]] void NoSuchMethod(const std::string& className, const std::string& member) {
    throw JavaException("java.lang.NoSuchMethodError: " + className + "." + member);
}

class DesktopPeer final : public java::Peer {
public:
    explicit DesktopPeer(std::string className) : m_className(std::move(className)) {}

    Ref<AndroidJavaObject> New(Arguments args) override {
        if (!args.empty())
            NoSuchMethod(m_className, "<init>");
        return ::New<AndroidJavaObject>(std::make_shared<DesktopPeer>(m_className), m_className, false);
    }

    Variant Call(bool isStatic, const std::string& method, JavaType result, Arguments args) override {
        State& state = TheState();
        if (!isStatic)
            NoSuchMethod(m_className, method);
        state.calls.push_back(Describe(m_className, method, args));
        if (const auto reply = state.replies.find({m_className, method}); reply != state.replies.end()) {
            if (reply->second.exception)
                throw JavaException(*reply->second.exception);
            return reply->second.value;
        }
        const auto found = state.classes.find(m_className);
        if (found == state.classes.end())
            NoSuchMethod(m_className, method);
        const auto entry = found->second.find(method);
        if (entry == found->second.end() || entry->second.result != result ||
            entry->second.parameters.size() != args.size())
            NoSuchMethod(m_className, method);
        for (size_t i = 0; i < args.size(); ++i) {
            if (!Accepts(entry->second.parameters[i], args[i]))
                NoSuchMethod(m_className, method);
        }
        const std::function<Variant(Arguments)> run = entry->second.run;
        return run(args);
    }

    Variant Get(bool, const std::string& field, JavaType) override {
        throw JavaException("java.lang.NoSuchFieldError: " + m_className + "." + field);
    }

    void Set(bool, const std::string& field, JavaType, const Variant&) override {
        throw JavaException("java.lang.NoSuchFieldError: " + m_className + "." + field);
    }

private:
    std::string m_className;
};

class Desktop final : public java::Host {
public:
    Ref<AndroidJavaObject> FindClass(const std::string& className) override {
        if (!TheState().classes.contains(className))
            return nullptr;
        return New<AndroidJavaObject>(std::make_shared<DesktopPeer>(className), className, true);
    }
};

} // namespace

void DesktopJavaHost::RemoveClass(const std::string& className) {
    TheState().classes.erase(java::SlashedName(className));
}

void DesktopJavaHost::SetReply(const std::string& className, const std::string& method, const Variant& value) {
    TheState().replies[{java::SlashedName(className), method}] = {value, std::nullopt};
}

void DesktopJavaHost::SetFailure(const std::string& className, const std::string& method,
                                 const std::string& exception) {
    TheState().replies[{java::SlashedName(className), method}] = {{}, exception};
}

void DesktopJavaHost::Reset() {
    State& state = TheState();
    state.classes = BuiltInClasses();
    state.replies.clear();
    state.calls.clear();
    state.clipboard.clear();
    state.messageTarget.clear();
    initStatus = 200;
    grantsPermission = true;
}

std::vector<std::string> DesktopJavaHost::Calls() {
    return TheState().calls;
}

void DesktopJavaHost::ClearCalls() {
    TheState().calls.clear();
}

std::string DesktopJavaHost::clipboard() {
    return TheState().clipboard;
}

std::string DesktopJavaHost::messageTarget() {
    return TheState().messageTarget;
}

void DesktopJavaHost::SendToBridge(const std::string& functionName, const std::string& args) {
    SendToTarget(functionName, args);
}

std::shared_ptr<java::Host> DesktopJavaHost::MakeHost() {
    return std::make_shared<Desktop>();
}
