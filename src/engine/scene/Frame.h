#pragma once

#include <functional>

/// The frame loop.
namespace frame {

/// Where a `System` runs. The behaviours' callbacks and the routines lie between the phases, as noted.
enum class Phase {
    /// Once, before the first scene loads: devices open here, and start-up hooks run. An error ends the run.
    Startup,
    /// Once, after the first scene has loaded.
    AfterFirstScene,

    /// Input and platform messages. Then `Start`.
    Input,
    /// In each physics step, after `FixedUpdate`: simulation, then contact reports.
    Physics,
    /// After the behaviours' `Update`. Then the routines.
    Update,
    Animation,
    /// After the behaviours' `LateUpdate`.
    LateUpdate,
    /// Then the end-of-frame routines and deferred destruction.
    Render,
    EndOfFrame,

    /// Once, after every scene object has been destroyed: threads stop and devices close here.
    Shutdown,
};

/// Joins the frame loop. Define one at namespace scope in the file that it serves:
/// `const frame::System kStep(frame::Phase::Physics, "physics", &Step);`
/// The systems of a phase run by `order`, then by name. An error in one is logged and the frame goes on.
class System {
public:
    System(Phase phase, const char* name, void (*run)(), int order = 0);
};

/// Runs the systems of one of the phases that are not part of a frame.
void RunSystems(Phase phase);

/// Runs one whole frame that lasts `seconds` of unscaled time.
void Run(double seconds);

/// The processor time of the main thread in the last whole frame that `Run` ran, in seconds; 0 before the first.
double LastFrameSeconds();

/// Runs `action` on the main thread at the start of the next frame. May be called from any thread.
void Post(std::function<void()> action);
/// For tests: drops the actions that wait for the next frame.
void DiscardPosted();

/// Sends the quit event, destroys every object and runs the `Shutdown` systems.
void Shutdown();

} // namespace frame
