#pragma once

#include "engine/scene/Behaviour.h"

class LineRenderer;

/// Drives the width multiplier of the line renderer on its object, so that an animation of `lineWidth` scales it.
class LineControl : public Behaviour {
public:
    float lineWidth = 100.0f;
    READONLY Ref<LineRenderer> lineRender;

protected:
    void Awake() override;
    void Update() override;
};
