#pragma once

#include "engine/camerapath/SplineAnimator.h"

struct TriggerTest {
    Ref<SplineAnimator> from;
    Ref<SplineAnimator> to;
    float percentage = 0.0f;
};

/// Plays `to` in every frame in which `from` is beyond `percentage`.
class PathTriggerManager : public Behaviour {
public:
    List<TriggerTest> list;

protected:
    void Start() override;
    void Update() override;
};
