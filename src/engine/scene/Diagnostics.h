#pragma once

#include "core/Delegate.h"

/// The engine log for scripts.
class Debug {
public:
    static void Log(const Variant& message);
    static void LogWarning(const Variant& message);
    static void LogError(const Variant& message);
};

/// What tests and leak hunts look at.
class Diagnostics {
public:
    /// How many counted native objects exist.
    PROPERTY static int64_t liveObjects();
    /// Starts noting the counted native objects made from now on, for `ObjectCensus`; a second call starts over.
    /// Making and freeing objects is slower while it runs.
    static void StartObjectCensus();
    /// Those of the noted objects that are still alive, a line a C++ class, "count class", the most numerous first.
    static std::vector<std::string> ObjectCensus();
    /// How many errors have been logged.
    PROPERTY static int64_t loggedErrors();
    /// The main thread's processor time in the last whole frame, in seconds: the frame's time in the host, without
    /// the wait for the next frame.
    PROPERTY static double lastFrameSeconds();
    /// How many lookups by name the calling thread has made: property ids, shaders, pass tags, layers, resources and
    /// scene objects by name. A steady frame makes none.
    PROPERTY static int64_t nameLookups();

    /// Collects the log's entries, each as "[severity] text", until `TakeLog` hands them over.
    static void CaptureLog();
    static std::vector<std::string> TakeLog();
};
