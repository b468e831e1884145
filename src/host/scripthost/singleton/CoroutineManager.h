#pragma once

#include "host/scripthost/singleton/ComponentSingleton.h"

/// Runs, across scene loads, the routines of owners that have no component of their own.
class CoroutineManager : public ComponentSingleton<CoroutineManager> {};
