#pragma once

#include "host/battle/pause/BridgeBhvrUnScaleTime.h"

/// Operations that scripts call on a scene object: the unscaled playback of its effects, and its layer.
class GameObjectExtend {
public:
    /// Always a new component, which has gathered what it drives.
    EXTENSION static Ref<BridgeBhvrUnScaleTime> AddUnscaleTimeScript(SceneObject& go);
    EXTENSION static Ref<BridgeBhvrUnScaleTime> GetUnscaleTimeScript(SceneObject& go);
    /// Each is false, and does nothing, when the object has no `BridgeBhvrUnScaleTime`.
    EXTENSION static bool IgnorePauseStart(SceneObject& go);
    EXTENSION static bool IgnorePauseEnd(SceneObject& go);
    EXTENSION static bool OnPlayerPause(SceneObject& go);
    EXTENSION static bool OnPlayerReStart(SceneObject& go);
    /// Nothing when the object is already on the layer, whatever its descendants are on.
    EXTENSION static void ChangeLayer(SceneObject& go, int layer, bool includeInactive);
};
