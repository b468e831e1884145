#pragma once

#include "engine/scene/Behaviour.h"

// Components without behaviour and plain records, which scenes and scripts refer to.

class ShakeTester : public Behaviour {};

class HolidayPostBhvr : public Behaviour {};

/// Names the object that scripts switch when this one is triggered.
class ActiveTrigger : public Behaviour {
public:
    Ref<SceneObject> theCtrlGO;
};

/// The range of a slider in an authoring tool.
class MinMaxSliderAttribute : public RefCounted {
public:
    float min = 0.0f;
    float max = 0.0f;

    MinMaxSliderAttribute(float min, float max);
};

/// A grid cell and barycentric weights within it.
class SERIALIZABLE BaryVert2D : public RefCounted {
public:
    int gx = 0;
    int gy = 0;
    Vector2 bary;
};
