#pragma once

#include "engine/scene/Behaviour.h"

/// The enabled behaviours, in call order, for each callback that their class declares.
class BehaviourLists {
public:
    enum Callback { Start, FixedUpdate, Update, LateUpdate, ApplicationEvents, CallbackCount };

    /// The behaviour has become active and enabled.
    static void Add(Behaviour& behaviour);
    /// It no longer is. The lists drop it before their next pass.
    static void Remove(const Behaviour& behaviour);
    /// Its `IdleHook` answers have changed.
    static void Refresh(const Behaviour& behaviour);

    static void RunStarts();
    /// Runs one of the per-frame callbacks on the behaviours that have started.
    static void Run(Callback callback);
    static void SendFocus(bool hasFocus);
    static void SendPause(bool paused);
    static void SendQuit();
    /// Lets go of the behaviours that are no longer enabled.
    static void Prune();

private:
    static const PatchSlot* IdleHookOf(const Behaviour& behaviour, int callback);
    template <class Call>
    static void Dispatch(Callback callback, Call&& call);
    static void Tidy(Callback callback);
};

/// The running routines, by what they wait for.
class CoroutineLists {
public:
    enum Moment { NextFrame, AfterPhysicsStep, EndOfFrame, MomentCount };

    static void Add(Coroutine& coroutine);
    static void Resume(Moment moment);
    static void StopAll();
};

/// Destroys the objects whose `Object::Destroy` is due, or all that wait.
void DestroyDueObjects(bool all = false);
