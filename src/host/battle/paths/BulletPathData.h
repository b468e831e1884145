#pragma once

#include "core/Collections.h"
#include "core/Ref.h"

/// One authored stretch of a bullet's path, which the scripts fill and read.
class BulletPathData : public RefCounted {
public:
    std::string mode;
    float time = 0.0f;
    float acc = 0.0f;
    float steering = 0.0f;
    int curveType = 0;
    List<float> theFloatDataLsit;
};
