#pragma once

#include "engine/scene/Behaviour.h"

/// A look at a model that scripts read: field of view and Euler angles in degrees, distance and height in metres.
class CameraLookViewData : public Behaviour {
public:
    float viewFOV = 60.0f;
    Vector3 viewEuler{30.0f, 0.0f, 0.0f};
    float viewDistance = 5.0f;
    float viewHeight = 0.0f;
};

/// Where the team screen's boards keep their configuration; scripts read it.
class EdTeamBoardsTrans : public Behaviour {
public:
    std::string configPath;
};
