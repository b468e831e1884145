#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/Variant.h"

namespace java {
class Host;
}

/// The Java host of the desktop player, in force until another is installed. It answers the phone host's bridge
/// class "com/tarnel/hostinteraction/AndroidHostBridge", common class "com/plorvat/common/CommonMethod" and
/// screen class "com/plorvat/common/ScreenUtil" as a phone whose SDK is ready does: "init" is answered with
/// "Permission" and "receive"("Init", ...) with "initCallBack", each on a later frame. Tests script its answers or
/// take its classes away. Main thread only.
class DesktopJavaHost {
public:
    /// The "status" of the "initCallBack" reply.
    static inline int initStatus = 200;
    /// Whether "init" is answered with "Permission".
    static inline bool grantsPermission = true;

    /// Later lookups of the class find nothing.
    static void RemoveClass(const std::string& className);
    /// From now on the static method gives `value` and does nothing else.
    static void SetReply(const std::string& className, const std::string& method, const Variant& value);
    /// From now on the static method throws a Java exception with this text.
    static void SetFailure(const std::string& className, const std::string& method, const std::string& exception);
    /// Every class and answer as at the start, the switches too; the calls are forgotten.
    static void Reset();

    /// The static calls so far, one text each: "com/plorvat/common/CommonMethod.copyTextMethod(hello)".
    static std::vector<std::string> Calls();
    static void ClearCalls();
    /// The text last given to "copyTextMethod".
    PROPERTY static std::string clipboard();
    /// The object that "init" named; empty before.
    PROPERTY static std::string messageTarget();
    /// Sends {"function": functionName, "args": args} to the object that "init" named, on the next frame, as the
    /// phone host does.
    static void SendToBridge(const std::string& functionName, const std::string& args);

    NATIVE_ONLY static std::shared_ptr<java::Host> MakeHost();
};
