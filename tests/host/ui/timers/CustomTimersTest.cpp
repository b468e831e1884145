#include "host/ui/timers/CustomTimers.h"

#include "core/Error.h"
#include "engine/scene/Time.h"
#include "support/TestSupport.h"

namespace {

/// Counts its calls, and runs `then` inside each.
struct Counter {
    int calls = 0;
    std::function<void()> then;
    TimerCallback callback = [this](Variant) {
        ++calls;
        if (then)
            then();
    };
};

/// A callback that counts how often it is compared with another.
class Compared final : public delegates::Native<void, Variant> {
public:
    explicit Compared(int& comparisons) : m_comparisons(comparisons) {}
    void Run(Variant) override {}
    bool SameAs(const RefCounted& other) const override {
        ++m_comparisons;
        return this == &other;
    }

private:
    int& m_comparisons;
};

void Pass(timers::TimerEntries& entries, float seconds) {
    int repeat = 0;
    entries.Update(seconds, repeat, false, nullptr);
}

} // namespace

TEST(CustomTimers, AnEntryFiresByItsIntervalAndEndsAfterItsCount) {
    timers::TimerEntries entries;
    Counter counter;
    entries.Add(2.0f, 3, counter.callback, {});
    // It joins at the end of the pass that admits it, and counts from the next one.
    Pass(entries, 5.0f);
    EXPECT_EQ(counter.calls, 0);
    for (int step = 0; step < 14; ++step)
        Pass(entries, 0.5f);
    EXPECT_EQ(counter.calls, 3);
    EXPECT_FALSE(entries.Exists(counter.callback));
}

TEST(CustomTimers, ALateFrameFiresOnceAndDropsTheRemainder) {
    timers::TimerEntries entries;
    Counter counter;
    entries.Add(0.1f, 0, counter.callback, {});
    Pass(entries, 0.0f);
    Pass(entries, 0.5f);
    EXPECT_EQ(counter.calls, 1);
    Pass(entries, 0.05f);
    EXPECT_EQ(counter.calls, 1);
    Pass(entries, 0.05f);
    EXPECT_EQ(counter.calls, 2);
}

TEST(CustomTimers, CallbacksMayAddAndRemoveDuringAPass) {
    timers::TimerEntries entries;
    Counter once;
    Counter added;
    // Calling itself again later from its own last firing keeps it alive.
    once.then = [&] {
        if (once.calls == 1)
            entries.Add(0.001f, 1, once.callback, {});
        entries.Add(0.001f, 1, added.callback, {});
    };
    entries.Add(0.001f, 1, once.callback, {});
    Pass(entries, 0.0f);
    Pass(entries, 0.02f);
    EXPECT_EQ(once.calls, 1);
    EXPECT_EQ(added.calls, 0);
    Pass(entries, 0.02f);
    EXPECT_EQ(once.calls, 2);
    EXPECT_EQ(added.calls, 1);
    Pass(entries, 0.02f);
    EXPECT_EQ(once.calls, 2);

    Counter stopper;
    stopper.then = [&] { EXPECT_TRUE(entries.Remove(stopper.callback)); };
    entries.Add(0.0f, 0, stopper.callback, {});
    Pass(entries, 0.0f);
    Pass(entries, 0.02f);
    Pass(entries, 0.02f);
    EXPECT_EQ(stopper.calls, 1);
}

TEST(CustomTimers, AnErrorLeavesTheListSound) {
    timers::TimerEntries entries;
    Counter failing;
    failing.then = [] { throw ArgumentError("broken"); };
    Counter other;
    entries.Add(0.0f, 1, failing.callback, {});
    entries.Add(0.0f, 0, other.callback, {});
    Pass(entries, 0.0f);
    EXPECT_THROW(Pass(entries, 0.02f), ArgumentError);
    // The failed entry, which had run out, is gone once; the other goes on.
    Pass(entries, 0.02f);
    Pass(entries, 0.02f);
    EXPECT_EQ(failing.calls, 1);
    EXPECT_GE(other.calls, 2);

    std::string warned;
    int repeat = 0;
    Counter caught;
    caught.then = [] { throw ArgumentError("again"); };
    entries.Add(0.0f, 0, caught.callback, {});
    Pass(entries, 0.0f);
    entries.Update(0.02f, repeat, true,
                   [&](const timers::Anymous_T&, const std::exception& error) { warned = error.what(); });
    EXPECT_EQ(warned, "again");
    EXPECT_FALSE(entries.Exists(caught.callback));
}

TEST(CustomTimers, EntriesAreFoundByTheirCallbackWithoutAWalk) {
    timers::TimerEntries entries;
    int comparisons = 0;
    std::vector<TimerCallback> callbacks;
    for (int i = 0; i < 1000; ++i) {
        callbacks.emplace_back(New<Compared>(comparisons));
        entries.Add(1.0f, 0, callbacks.back(), {});
        if (i == 499)
            Pass(entries, 0.0f);
    }
    comparisons = 0;
    for (const int i : {0, 499, 500, 999}) {
        EXPECT_TRUE(entries.Exists(callbacks[i]));
        EXPECT_TRUE(entries.Add(2.0f, 1, callbacks[i], {}));
        EXPECT_TRUE(entries.Remove(callbacks[i]));
        EXPECT_FALSE(entries.Exists(callbacks[i]));
    }
    // Sixteen look-ups: a walk would make thousands of comparisons; hashing makes about one each, and a few more
    // where callbacks' addresses happen to share a bucket.
    EXPECT_LT(comparisons, 200);
    // The live half stays until the pass ends, the pending half is gone at once; the rest still fire.
    Pass(entries, 1.0f);
    for (const int i : {0, 499, 500, 999})
        EXPECT_FALSE(entries.Remove(callbacks[i]));
    EXPECT_TRUE(entries.Exists(callbacks[1]) && entries.Exists(callbacks[998]));
}

TEST(CustomTimers, UnknownOrdersShareTheNormalLateList) {
    const Ref<CustomTimers> normal = CustomTimers::GetTimers(CustomTimers::DefaultOrder);
    EXPECT_EQ(CustomTimers::GetTimers(7), normal);
    EXPECT_EQ(CustomTimers::GetTimers(7), normal);
    EXPECT_NE(CustomTimers::GetTimers(CustomTimers::OrderUpdateEOrder), normal);

    test::LogCapture log;
    normal->Add(1.0f, 2, nullptr);
    EXPECT_THAT(log.text, testing::HasSubstr("timer callback is null, 1,2"));

    int fired = 0;
    const TimerCallback count = [&](Variant) { ++fired; };
    normal->AddUpdate(count);
    test::RunFrames(3);
    EXPECT_GE(fired, 2);
    EXPECT_TRUE(normal->Remove(count));
    EXPECT_FALSE(normal->Remove(count));
}
