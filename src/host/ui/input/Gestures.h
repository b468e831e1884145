#pragma once

#include "core/Collections.h"
#include "engine/toolkit/Widget.h"

/// A one-finger drag on a UI object, measured both in the object's local units and in stage pixels. Each listener
/// gets the touch's input event.
class TouchGesture : public Toolkit::EventDispatcher {
public:
    static inline int ACTION_DISTANCE = 200;
    static inline int SENSITIVITY = 5;

    READONLY Ref<Toolkit::Widget> host;
    READONLY Ref<Toolkit::EventListener> onBegin;
    READONLY Ref<Toolkit::EventListener> onEnd;
    READONLY Ref<Toolkit::EventListener> onMove;
    READONLY Ref<Toolkit::EventListener> onAction;
    Vector2 velocity;
    Vector2 position;
    Vector2 stagePosition;
    Vector2 delta;
    Vector2 stageDelta;
    int actionDistance = 200;
    bool snapping = false;

    explicit TouchGesture(Toolkit::Widget& hostObject);

    void Enable(bool enabled);
    void Dispose();

private:
    void OnTouchBegin(Toolkit::EventContext& context);
    void OnTouchMove(Toolkit::EventContext& context);
    void OnTouchEnd(Toolkit::EventContext& context);

    Vector2 _startPoint;
    Vector2 _lastPoint;
    Vector2 _startStagePoint;
    Vector2 _lastStagePoint;
    float _time = 0.0f;
    bool _started = false;
    bool _touchBegan = false;
};

/// A one-finger drag for an on-screen stick, which gives up as soon as a second finger lands.
class RockerGesture : public Toolkit::EventDispatcher {
public:
    static inline int ACTION_DISTANCE = 200;

    READONLY Ref<Toolkit::Widget> host;
    READONLY Ref<Toolkit::EventListener> onBegin;
    READONLY Ref<Toolkit::EventListener> onEnd;
    READONLY Ref<Toolkit::EventListener> onMove;
    READONLY Ref<Toolkit::EventListener> onAction;
    Vector2 velocity;
    Vector2 position;
    Vector2 delta;
    int actionDistance = 200;
    bool snapping = true;

    explicit RockerGesture(Toolkit::Widget& hostObject);

    /// Disabling forgets the fingers, so that the stick works again when it is enabled.
    void Enable(bool enabled);
    void Dispose();

private:
    void OnTouchBegin(Toolkit::EventContext& context);
    void OnTouchMove(Toolkit::EventContext& context);
    void OnTouchEnd(Toolkit::EventContext& context);

    Vector2 _startPoint;
    Vector2 _lastPoint;
    float _time = 0.0f;
    bool _started = false;
    bool _touchBegan = false;
    List<int> _touches;
};

/// A two-finger pinch; `scale` is the distance between the fingers over that at the start.
class PinchGesture2 : public Toolkit::EventDispatcher {
public:
    READONLY Ref<Toolkit::Widget> host;
    READONLY Ref<Toolkit::EventListener> onBegin;
    READONLY Ref<Toolkit::EventListener> onEnd;
    READONLY Ref<Toolkit::EventListener> onAction;
    float scale = 1.0f;
    float delta = 0.0f;

    explicit PinchGesture2(Toolkit::Widget& hostObject);

    void Enable(bool enabled);
    void Dispose();

private:
    void OnTouchBegin(Toolkit::EventContext& context);
    void OnTouchMove(Toolkit::EventContext& context);
    void OnTouchEnd(Toolkit::EventContext& context);
    float Distance() const;

    float _startDistance = 0.0f;
    float _lastScale = 1.0f;
    bool _started = false;
    bool _touchBegan = false;
    List<int> _touchList;
};
