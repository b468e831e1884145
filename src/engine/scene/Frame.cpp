/*
 * Drives the program frame by frame. Systems register by phase from their constructors, and `Run`
 * interleaves the phases with behaviour callbacks, routines and deferred destruction in a fixed
 * order. Other threads hand in work through a locked mailbox, which is emptied at the start of a
 * frame.
 */
#include "engine/scene/Frame.h"

#include <ctime>
#include <mutex>
#include <tuple>

#include "core/Log.h"
#include "engine/scene/Application.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Time.h"
#include "engine/scene/internal/FrameLists.h"

namespace frame {
namespace {

struct Registered {
    int order;
    std::string_view name;
    void (*run)();
};

std::vector<Registered>& SystemsOf(Phase phase) {
    // A local static, because systems in other files may register before this file's own globals
    // are constructed. Its size comes from `Shutdown`, which must stay the last phase.
    static std::array<std::vector<Registered>, static_cast<size_t>(Phase::Shutdown) + 1> systems;
    return systems[static_cast<size_t>(phase)];
}

struct Mailbox {
    std::mutex mutex;
    std::vector<std::function<void()>> actions;

    static Mailbox& Get() {
        static auto* const mailbox = new Mailbox;
        return *mailbox;
    }

    // The actions leave under the lock but run after it is released, so an action may call `Post`
    // without a deadlock; what it posts waits for the next frame.
    std::vector<std::function<void()>> TakeAll() {
        const std::lock_guard lock(mutex);
        return std::exchange(actions, {});
    }
};

void RunPhysicsSteps() {
    while (Time::NextFixedStep()) {
        BehaviourLists::Run(BehaviourLists::FixedUpdate);
        RunSystems(Phase::Physics);
        CoroutineLists::Resume(CoroutineLists::AfterPhysicsStep);
    }
}

void FreeLeavers() {
    BehaviourLists::Prune();
    lifetime::FreeDeferred();
}

} // namespace

System::System(Phase phase, const char* name, void (*run)(), int order) {
    SystemsOf(phase).push_back({order, name, run});
    // Sorting at each registration makes the result independent of the order in which files are
    // initialized.
    std::ranges::sort(SystemsOf(phase), {},
                      [](const Registered& system) { return std::tie(system.order, system.name); });
}

void RunSystems(Phase phase) {
    for (const Registered& system : SystemsOf(phase)) {
        if (phase == Phase::Startup)
            system.run();
        else
            logging::Guarded(system.run);
    }
}

namespace {

double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double lastFrameSeconds = 0.0;

void RunFrame(double seconds);

} // namespace

double LastFrameSeconds() {
    return lastFrameSeconds;
}

void Run(double seconds) {
    const double start = ThreadSeconds();
    RunFrame(seconds);
    lastFrameSeconds = ThreadSeconds() - start;
}

namespace {

void RunFrame(double seconds) {
    Time::BeginFrame(seconds);
    for (const std::function<void()>& action : Mailbox::Get().TakeAll())
        logging::Guarded(action);
    RunSystems(Phase::Input);
    BehaviourLists::RunStarts();
    RunPhysicsSteps();
    BehaviourLists::Run(BehaviourLists::Update);
    RunSystems(Phase::Update);
    CoroutineLists::Resume(CoroutineLists::NextFrame);
    RunSystems(Phase::Animation);
    BehaviourLists::Run(BehaviourLists::LateUpdate);
    RunSystems(Phase::LateUpdate);
    RunSystems(Phase::Render);
    CoroutineLists::Resume(CoroutineLists::EndOfFrame);
    // Comes after the end-of-frame routines, so what they pass to `Destroy` without a delay still
    // goes in this frame.
    DestroyDueObjects();
    RunSystems(Phase::EndOfFrame);
    // Has to be last: `DestroyNow` keeps objects until the frame's end for callers still inside
    // one of their members.
    FreeLeavers();
}

} // namespace

void Post(std::function<void()> action) {
    const std::lock_guard lock(Mailbox::Get().mutex);
    Mailbox::Get().actions.push_back(std::move(action));
}

void DiscardPosted() {
    Mailbox::Get().TakeAll();
}

void Shutdown() {
    logging::Guarded([] { Application::quitting(); });
    BehaviourLists::SendQuit();
    SceneManager::DestroyAll();
    // `true` ignores the delays that are still running.
    DestroyDueObjects(true);
    CoroutineLists::StopAll();
    FreeLeavers();
    RunSystems(Phase::Shutdown);
    // Actions posted during the shutdown are dropped, not run. The second `FreeLeavers` follows
    // because the systems and these actions may have let go of more objects.
    Mailbox::Get().TakeAll();
    FreeLeavers();
}

} // namespace frame
