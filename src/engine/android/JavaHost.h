#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/android/AndroidJavaObject.h"

struct JavaVM_;

/// The back ends of `AndroidJavaObject`. The desktop host is in force until another is installed.
namespace java {

/// A back end's side of one handle.
class Peer {
public:
    virtual ~Peer() = default;

    /// A new instance, for a class peer.
    virtual Ref<AndroidJavaObject> New(std::span<const Variant> args) = 0;
    virtual Variant Call(bool isStatic, const std::string& method, JavaType result, std::span<const Variant> args) = 0;
    virtual Variant Get(bool isStatic, const std::string& field, JavaType type) = 0;
    virtual void Set(bool isStatic, const std::string& field, JavaType type, const Variant& value) = 0;
};

class Host {
public:
    virtual ~Host() = default;

    /// Absent when no class has the slashed name.
    virtual Ref<AndroidJavaObject> FindClass(const std::string& className) = 0;
};

/// Replaces the back end. Handles made by the previous one keep working while they live.
void Install(std::shared_ptr<Host> host);
Host& Current();

/// "com.a.B" and "com/a/B" both give "com/a/B".
std::string SlashedName(std::string_view className);

/// Delivers a message of the Java host: on the main thread, at the start of the next frame, it is offered as the
/// message `method` with the text as its argument to the active scene object named `objectName`. A message for
/// an object that does not exist is dropped with a warning. May be called from any thread.
void SendMessage(std::string objectName, std::string method, std::string message);

/// Makes a running Java virtual machine the host: the phone's, given to the library when it is loaded. Where the
/// class "org/morvane/engine/SceneMessages" exists, its native `send(objectName, method, message)` becomes
/// `SendMessage`. Texts cross as UTF-16, so characters outside the basic plane survive.
void UseJni(JavaVM_* vm);

/// Starts a virtual machine from the shared library at `libraryPath` with the options, such as
/// "-Djava.class.path=...", and makes it the host. A process can start one only. Throws `StateError`.
void StartJvm(const std::string& libraryPath, const std::vector<std::string>& options);

} // namespace java
