#include "engine/android/AndroidJavaObject.h"

#include <mutex>

#include "core/Log.h"
#include "engine/android/DesktopJavaHost.h"
#include "engine/android/JavaHost.h"
#include "engine/scene/Frame.h"
#include "engine/scene/SceneObject.h"

namespace {

std::shared_ptr<java::Host>& InstalledHost() {
    static std::shared_ptr<java::Host> host;
    return host;
}

} // namespace

void java::Install(std::shared_ptr<Host> host) {
    InstalledHost() = std::move(host);
}

java::Host& java::Current() {
    std::shared_ptr<Host>& host = InstalledHost();
    if (!host)
        host = DesktopJavaHost::MakeHost();
    return *host;
}

std::string java::SlashedName(std::string_view className) {
    std::string name(className);
    for (char& c : name) {
        if (c == '.')
            c = '/';
    }
    return name;
}

void java::SendMessage(std::string objectName, std::string method, std::string message) {
    frame::Post([objectName = std::move(objectName), method = std::move(method), message = std::move(message)] {
        const Ref<SceneObject> target = SceneObject::Find(objectName);
        if (!target) {
            logging::Warning("Java host: no scene object named '" + objectName + "' takes '" + method + "'");
            return;
        }
        target->SendMessage(method, Variant(message));
    });
}

AndroidJavaObject::AndroidJavaObject(std::shared_ptr<java::Peer> peer, std::string className, bool isClass)
    : m_peer(std::move(peer)), m_className(std::move(className)), m_isClass(isClass) {}

AndroidJavaObject::~AndroidJavaObject() = default;

Ref<AndroidJavaObject> AndroidJavaObject::FindClass(const std::string& className) {
    return java::Current().FindClass(java::SlashedName(className));
}

Ref<AndroidJavaObject> AndroidJavaObject::Create(const std::string& className, const std::vector<Variant>& args) {
    const Ref<AndroidJavaObject> javaClass = FindClass(className);
    if (!javaClass)
        throw NullError("there is no Java class '" + className + "'");
    return javaClass->m_peer->New(args);
}

void AndroidJavaObject::RequireInstance(const char* operation) const {
    if (m_isClass)
        throw ArgumentError(std::string(operation) + ": '" + m_className + "' is a class; use its static members");
}

Variant AndroidJavaObject::Call(const std::string& method, JavaType result, const std::vector<Variant>& args) {
    RequireInstance("Call");
    return m_peer->Call(false, method, result, args);
}

Variant AndroidJavaObject::CallStatic(const std::string& method, JavaType result, const std::vector<Variant>& args) {
    return m_peer->Call(true, method, result, args);
}

Variant AndroidJavaObject::Get(const std::string& field, JavaType type) {
    RequireInstance("Get");
    return m_peer->Get(false, field, type);
}

Variant AndroidJavaObject::GetStatic(const std::string& field, JavaType type) {
    return m_peer->Get(true, field, type);
}

void AndroidJavaObject::Set(const std::string& field, JavaType type, const Variant& value) {
    RequireInstance("Set");
    m_peer->Set(false, field, type, value);
}

void AndroidJavaObject::SetStatic(const std::string& field, JavaType type, const Variant& value) {
    m_peer->Set(true, field, type, value);
}
