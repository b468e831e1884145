#pragma once

#include "core/Delegate.h"
#include "engine/math/Vector3.h"

/// Says where the top-down mask that bends the grass lies. The land sets it; scripts may too.
class GrassBendingRTPreFeature {
public:
    static inline bool enabled = false;
    /// The world centre and the half extents (x and z) of the mask, for when no function gives them.
    static inline Vector3 staticCenter;
    static inline Vector3 staticExtends;
    static inline Delegate<Vector3()> centerGetter;
    static inline Delegate<Vector3()> extendsGetter;
    /// The id of "_GrassBendingRTLocation".
    static const int GrassBendingRTLocationID;
};
