/*
 * Runs whole engine frames on small components and checks the order in which their callbacks and
 * coroutine steps come. A probe appends its name and the event to one shared trace; a test
 * advances frames, then compares the trace with the expected text. The trace outlives the test
 * that filled it, so the fixture empties it first.
 */
#include "engine/scene/Frame.h"

#include "engine/scene/Application.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Time.h"
#include "support/TestSupport.h"

namespace {

std::string trace;

std::string TakeTrace() {
    return std::exchange(trace, {});
}

/// Notes each callback, then runs `react` with its name.
class Probe : public Behaviour {
public:
    // Runs after the event is in the trace, so a callback that throws from here is still noted.
    std::function<void(std::string_view)> react;

    Routine Steps() {
        Note("first");
        co_yield nullptr;
        Note("second");
        co_yield New<WaitForEndOfFrame>();
        Note("end");
        co_yield Nested();
        Note("last");
    }

private:
    Routine Nested() {
        // At the default frame of 0.02 s this wait spans three frames.
        co_yield New<WaitForSeconds>(0.06f);
        Note("nested");
    }

    void Note(std::string_view event) {
        trace += name() + std::string(event) + " ";
        if (react)
            react(event);
    }

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("Enable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("Fixed"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("Late"); }
    void OnDisable() override { Note("Disable"); }
    void OnDestroy() override { Note("Destroy"); }
    void OnApplicationPause(bool) override { Note("Pause"); }
};

Ref<Probe> AddProbe(const std::string& name = "") {
    return New<SceneObject>(name)->AddComponent<Probe>();
}

/// Each test reads only the callbacks of its own probes, and leaves the application unpaused.
class Frame : public testing::Test {
protected:
    void SetUp() override { trace.clear(); }
    void TearDown() override { Application::NotifyPause(false); }
};

TEST_F(Frame, RunsCallbacksAndRoutinesInOrder) {
    const Ref<Probe> probe = AddProbe();
    probe->StartCoroutine(probe->Steps());
    EXPECT_EQ(TakeTrace(), "Awake Enable first ");
    test::RunFrames(1);
    EXPECT_EQ(TakeTrace(), "Start Fixed Update second Late end ");

    // Disabling the component stops its frame callbacks but not its routine, whose wait goes on.
    probe->set_enabled(false);
    test::RunFrames(2);
    EXPECT_EQ(TakeTrace(), "Disable ");
    test::RunFrames(1);
    EXPECT_EQ(TakeTrace(), "nested last ");

    probe->set_enabled(true);
    Application::NotifyPause(true);
    Object::Destroy(&probe->gameObject());
    // A frame of 0.04 s holds two fixed steps. Destroy lets the object finish this frame, so
    // Disable and Destroy come last.
    test::RunFrames(1, 0.04);
    EXPECT_EQ(TakeTrace(), "Enable Pause Fixed Fixed Update Late Disable Destroy ");
}

TEST_F(Frame, AnInactiveObjectWakesLateAndLosesItsRoutines) {
    const Ref<SceneObject> parent = New<SceneObject>("");
    const Ref<SceneObject> object = New<SceneObject>("");
    object->transform().SetParent(&parent->transform());
    parent->SetActive(false);
    const Ref<Probe> probe = object->AddComponent<Probe>();
    test::RunFrames(1);
    EXPECT_EQ(TakeTrace(), "");

    parent->SetActive(true);
    probe->StartCoroutine(probe->Steps());
    // Deactivating the object, unlike disabling the component, drops its routines, so "second"
    // never comes.
    parent->SetActive(false);
    test::RunFrames(2);
    EXPECT_EQ(TakeTrace(), "Awake Enable first Disable ");
}

TEST_F(Frame, CreationOrderSurvivesDisabling) {
    Time::set_timeScale(0.0f);
    const Ref<Probe> a = AddProbe("a");
    AddProbe("b");
    // Disabled before its first frame, a still has its Start to come, and it keeps its place ahead
    // of b.
    a->set_enabled(false);
    test::RunFrames(1);
    a->set_enabled(true);
    TakeTrace();
    test::RunFrames(1);
    EXPECT_EQ(TakeTrace(), "aStart aUpdate bUpdate aLate bLate ");
}

TEST_F(Frame, AnyCallbackMayDestroyItsObjectOrThrow) {
    const int64_t before = (AddProbe(), test::RunFrames(1), lifetime::LiveCount());
    for (const char* when : {"Awake", "Enable", "Start", "Fixed", "Update", "second", "Late", "Disable", "Destroy"}) {
        SCOPED_TRACE(when);
        const test::LogCapture log;
        const Ref<SceneObject> object = New<SceneObject>("x");
        // Made apart from the object, so that react is set before Attach can run Awake.
        const Ref<Probe> probe = New<Probe>();
        probe->react = [&](std::string_view event) {
            if (event != when)
                return;
            Object::DestroyImmediate(object);
            throw Error("on purpose");
        };
        TakeTrace();
        object->Attach(*probe);
        // If the probe was destroyed in Awake or Enable, this Ref already tests false.
        if (probe)
            probe->StartCoroutine(probe->Steps());
        test::RunFrames(1);
        // The frame itself raises neither Disable nor Destroy, so those two rounds react here.
        Object::DestroyImmediate(probe);

        EXPECT_FALSE(object);
        EXPECT_EQ(log.text, "on purpose\n");
        // The leading space leaves out "xLate ", so the match must come from the unnamed probe
        // made before the loop.
        EXPECT_THAT(trace, testing::HasSubstr(" Late ")) << "the other object still gets its callbacks";
        EXPECT_EQ(trace.find("xDestroy"), trace.rfind("xDestroy"));
    }
    test::RunFrames(2);
    EXPECT_EQ(lifetime::LiveCount(), before);
}

} // namespace
