#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/Error.h"
#include "core/Variant.h"

/// A Java exception that reached native code; the text is the exception's `toString()`. A script sees it as a Lua
/// error.
class NATIVE_ONLY JavaException : public Error {
public:
    using Error::Error;
};

/// What a Java member gives or holds.
enum class JavaType { Void, Object, String, Bool, Int, Long, Float, Double };

namespace java {
class Peer;
}

/// A handle on a Java object, or on a class for its static members, in the Java host of the platform: the phone's
/// virtual machine through JNI, or the desktop host that stands in for it. Main thread only.
///
/// Arguments may be nil, booleans, integers, numbers, texts and handles; the member is chosen by name, by the count
/// of the arguments and by their types, the way Java's own overloads are. A Java exception is thrown as
/// `JavaException`.
class AndroidJavaObject : public RefCounted {
public:
    NATIVE_ONLY AndroidJavaObject(std::shared_ptr<java::Peer> peer, std::string className, bool isClass);
    ~AndroidJavaObject() override;

    /// Absent when no class has the name, in dotted or slashed form.
    static Ref<AndroidJavaObject> FindClass(const std::string& className);
    /// A new instance. Throws `NullError` when no class has the name.
    static Ref<AndroidJavaObject> Create(const std::string& className, const std::vector<Variant>& args = {});

    /// Slashed, "java/lang/String".
    PROPERTY const std::string& className() const { return m_className; }
    /// Whether the handle stands for a class rather than an object.
    PROPERTY bool isClass() const { return m_isClass; }

    /// An instance method; on a class handle this is an `ArgumentError`. Nil for void and for a null result.
    Variant Call(const std::string& method, JavaType result, const std::vector<Variant>& args = {});
    /// A static method of the handle's class.
    Variant CallStatic(const std::string& method, JavaType result, const std::vector<Variant>& args = {});
    Variant Get(const std::string& field, JavaType type);
    Variant GetStatic(const std::string& field, JavaType type);
    void Set(const std::string& field, JavaType type, const Variant& value);
    void SetStatic(const std::string& field, JavaType type, const Variant& value);

    NATIVE_ONLY java::Peer& peer() const { return *m_peer; }

private:
    void RequireInstance(const char* operation) const;

    std::shared_ptr<java::Peer> m_peer;
    std::string m_className;
    bool m_isClass = false;
};
