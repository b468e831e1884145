/*
 * Ties two hooks to the start-up phase and to the phase after the first scene. As built, neither
 * has any effect: the first only calls the empty `InitLog`, and the second is empty itself.
 */
#include "host/scripthost/AutoRuntimeInitialize.h"

#include "core/Log.h"
#include "host/services/links/Links.h"

const frame::System AutoRuntimeInitialize::s_beforeFirstScene(frame::Phase::Startup, "runtime hooks",
                                                              &OnBeforeInitialize);
const frame::System AutoRuntimeInitialize::s_afterFirstScene(frame::Phase::AfterFirstScene, "runtime hooks",
                                                             &OnAfterInitialize);

// The error appears only while this body is still in place; a patch that replaced it keeps the log
// quiet.
void AutoRuntimeInitialize::TestHotfix() {
    logging::Error("TestHotfix ran its built-in body: the script patch may not have been injected, and later patches "
                   "of native operations may fail");
}

void AutoRuntimeInitialize::OnBeforeInitialize() {
    InitLog();
}

void AutoRuntimeInitialize::OnAfterInitialize() {}

void AutoRuntimeInitialize::InitLog() {}

// Without a crash reporter the pair is dropped silently.
void AutoRuntimeInitialize::OnCrashReportSetCustomLog(const std::string& key, const std::string& value) {
    if (links::CrashReport* reporter = links::CrashReport::Find())
        reporter->SetCustomLog(key, value);
}
