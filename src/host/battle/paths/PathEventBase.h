#pragma once

#include "core/Ref.h"

/// An empty base that scripts give their own path events; nothing native reads it.
class PathEventBase : public RefCounted {};
