#pragma once

#include "engine/camerapath/SplineAnimator.h"

/// Where a scene names a path and its animator for the scripts.
class CurrentPathHolder : public Behaviour {
public:
    Ref<SplinePath> thePath;
    Ref<SplineAnimator> thePathAnimator;

protected:
    void Start() override;
    void Update() override;
};
