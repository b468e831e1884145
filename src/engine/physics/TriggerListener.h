#pragma once

#include "core/Markers.h"

class Collider;

/// A second base for a behaviour that wants to hear of overlaps between a collider of its object, or of its rigid
/// body, and another collider, where at least one of the two is a trigger. Reports come after each physics step, to
/// both sides, and reach disabled behaviours too. A pair of which one side was disabled or destroyed ends unreported.
class NATIVE_ONLY TriggerListener {
public:
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    /// In each later step of the overlap.
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}

protected:
    ~TriggerListener() = default;
};
