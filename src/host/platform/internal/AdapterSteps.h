#pragma once

#include "host/platform/CS_SdkBase.h"

/// What the adapters that need no host do alike.
namespace adaptersteps {

void RunWithTrue(const Delegate<void(bool)>& continuation);

/// Init of the adapters that need no host: log, keep and succeed.
void InitLocally(CS_SdkBase& adapter, const char* logLine, const Delegate<void(bool)>& icb);

/// The terms of JP, TW and TW_XY: the first continuation is kept, and each runs at once.
void AgreeAtOnce(CS_SdkBase& adapter, bool& agreedProtocol, const Delegate<void(bool)>& scb);

void LogEvent(const std::string& key, const std::string& parameters);

} // namespace adaptersteps
