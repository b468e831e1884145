#pragma once

#include "engine/camerapath/SplinePoints.h"
#include "host/cinematics/CamPathEvt.h"

/// A place on a path with the events that happen there.
class PathEventPoint : public SplineMarker {
public:
    enum class Types {
        自定义事件_主线 = 0,  ///< for the camera rig's player
        自定义事件_怪物 = 10, ///< for a monster's
        Broadcast = 100,
        Call = 200,
    };
    enum class ArgumentTypes { None = 0, Float = 1, Int = 2, String = 3 };

    Types type = Types::自定义事件_主线;

    /// What scripts find on a `Broadcast` or `Call` point. No player reads these.
    std::string eventName;
    Ref<SceneObject> target;
    std::string methodName;
    std::string methodArgument;
    ArgumentTypes argumentType = ArgumentTypes::None;
    Ref<CamPathEvt> customEvt;

    /// Entries may be absent.
    List<Ref<CamPathEvt>> evtList;

    /// The percentage of the control point that it is fixed to; 0 without one.
    PROPERTY float EvetPer() const;

    /// Gives each event its index: 100 times the point's, plus its own.
    void InitEventIdx();
};
