#pragma once

#include "host/battle/pause/JumpObj.h"

/// A keyed group of objects whose effects the scripts step by hand, or make jump ahead, while the battle is paused.
class JumpDict : public RefCounted {
public:
    /// A second `Add` of the same object does nothing.
    void Add(const Ref<SceneObject>& go);
    /// Ends the object's players and forgets it.
    void Remove(const Ref<SceneObject>& go);
    void OnUpdate(float deltaTime);
    void OnJump(float dura);

private:
    /// In the order of their addition.
    std::vector<std::pair<Ref<SceneObject>, Ref<JumpObj>>> m_jump;
};
