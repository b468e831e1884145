#pragma once

#include "host/battle/tracks/GroupTrack.h"

/// For tuning a scatter path by hand: one ball of `group` flies the path of its first slot at the progress that the
/// buttons "init" and "add" set.
class BezierGPTest : public Behaviour {
public:
    Ref<ColliderGroup> group;
    Ref<GroupTrack> track;
    /// The ball.
    Ref<SceneObject> moveObj;
    /// From 0 to 1 and on.
    float progress = 0.0f;

protected:
    void Start() override;
    void Update() override;

private:
    void Begin();

    Ref<ColliderUnit> m_unit;
};
