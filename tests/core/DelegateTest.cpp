/*
 * Checks delegates, reference lifetimes, map order and text formatting through what a caller can
 * observe. The lifetime tests hold a Weak beside the Ref, so they can ask whether the object is
 * gone without keeping it alive. The delegate and map tests change a container while it is being
 * walked and then compare the whole resulting text.
 */
#include "core/Delegate.h"

#include "core/Collections.h"
#include "core/Format.h"
#include "support/TestSupport.h"

namespace {

struct Counter : RefCounted {
    int total = 0;
    void Add(int amount) { total += amount; }
};

TEST(Delegate, DispatchesASnapshotAndRemovesTheLastOccurrence) {
    std::string calls;
    Action event;
    const Action a = [&] { calls += 'a'; };
    const Action b = [&] {
        calls += 'b';
        // The call under way still runs the second `a`, giving "aba". The list is then a, b, so
        // the next call gives "ab" and leaves b alone, whose removal of an absent `a` does
        // nothing.
        event -= a;
    };
    event += a;
    event += b;
    event += a;
    event();
    event();
    event();
    EXPECT_EQ(calls, "aba"
                     "ab"
                     "b");
}

TEST(Delegate, AMethodHasIdentityAndDoesNotKeepItsObject) {
    Ref<Counter> counter = New<Counter>();
    const Weak<Counter> watch = counter;
    Delegate<void(int)> event = {counter.get(), &Counter::Add};
    event += {counter.get(), &Counter::Add};
    // Removal matches by object and method, whether given a Ref or a raw pointer. One of two equal
    // entries goes, so the total is 5 and not 10.
    event -= {counter, &Counter::Add};
    event(5);
    EXPECT_EQ(counter->total, 5);

    counter = nullptr;
    event(1);
    EXPECT_FALSE(watch);
    EXPECT_THROW(counter->Add(1), NullError);
}

TEST(Ref, AnObjectOutlivesTheScriptCallThatDropsIt) {
    Ref<Counter> older = New<Counter>();
    const Weak<Counter> watchOlder = older;
    {
        const lifetime::ScriptCall call;
        // Made inside the call and held by nothing else, this object is freed at once, while the
        // older one waits for FreeDeferred.
        const Weak<Counter> watchYounger = New<Counter>();
        older = nullptr;
        EXPECT_FALSE(watchYounger);
    }
    EXPECT_TRUE(watchOlder);
    lifetime::FreeDeferred();
    EXPECT_FALSE(watchOlder);
}

TEST(Collections, AMapKeepsInsertionOrderThroughRemovals) {
    const Map<int, int> map;
    for (int key = 100; key > 0; --key)
        map.Add(key, -key);
    for (const auto& [key, value] : map) {
        if (key % 25 != 0)
            map.Remove(key);
    }
    // Key 7 was removed in the loop, so it comes back at the end; 75 is still held and keeps its
    // place.
    map.Set(7, 0);
    map.Set(75, 1);

    std::string entries;
    for (const auto& [key, value] : map)
        entries += text::Format("{0}={1} ", key, map.At(key));
    EXPECT_EQ(entries, "100=-100 75=1 50=-50 25=-25 7=0 ");
    EXPECT_THROW(map.Add(7, 1), ArgumentError);
    EXPECT_THROW(map.At(8), RangeError);
}

TEST(Format, FillsItemsAndRefusesMalformedOnes) {
    EXPECT_EQ(text::Format("{{{1}}} {0,4}|{0,-3}|{2:F1} {3} {4}.", 7, "é", 2.25, true, nullptr),
              "{é}    7|7  |2.3 True .");
    // With a single argument, "{1}" is an index out of range.
    for (const char* format : {"{", "}", "{1}", "{-1}", "{x}", "{0,}", "{0,99999999}"})
        EXPECT_THROW(text::Format(format, 1), FormatError) << format;
}

} // namespace
