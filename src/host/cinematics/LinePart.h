#pragma once

#include "engine/camerapath/SplineAnimator.h"
#include "engine/timeline/TimelineDirector.h"

/// One part of a story line: a timeline, a path animator, or both, played and ended together.
class LinePart : public Behaviour {
public:
    Ref<TimelineDirector> thePlayableDirector;
    Ref<SplineAnimator> thePathAnimator;
    /// Pause the part when the next one starts.
    bool isSetPause = true;
    /// Deactivate the part's scene object when the next one starts.
    bool isSetActiveFalse = true;
    /// Destroy the part's scene object when it is deactivated.
    bool isDestroyOnActiveFalse = true;
    /// Seconds between the next part's start and the deactivation.
    float theSetActiveFalseDelayTime = 0.0f;
    /// Free for the scripts.
    List<Ref<SceneObject>> theTempGameObjectList;
    List<std::string> theTempStringList;

    /// Plays the director and the path animator, where there are any; a path player starts from the beginning.
    void Play();
    /// Pauses both, where there are any.
    void Pause();
};
