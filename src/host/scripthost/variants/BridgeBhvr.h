#pragma once

#include "host/scripthost/bridge/BridgeBhvrTemplate.h"

/// Forwards only "Awake", "OnEnable", "Start", "OnDisable" and "OnDestroy".
class BridgeBhvr : public BridgeBhvrTemplate<BridgeBhvr> {};
