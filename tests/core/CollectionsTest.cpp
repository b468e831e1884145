#include <random>

#include "core/Collections.h"
#include "core/Text.h"
#include "support/TestSupport.h"

namespace {

/// What a map must hold: its entries in the order they were first added.
template <class K>
struct Model {
    std::vector<std::pair<K, int>> entries;

    auto Find(const K& key, auto equal) {
        return std::ranges::find_if(entries, [&](const auto& entry) { return equal(entry.first, key); });
    }
};

/// Runs random adds, sets and removals on `map` and on a model, and compares them after every step.
template <class K, class Hash, class Equal>
void CompareWithModel(const Map<K, int, Hash, Equal>& map, const std::vector<K>& keys, int steps) {
    Model<K> model;
    std::mt19937 random(11);
    for (int step = 0; step < steps; ++step) {
        const K& key = keys[random() % keys.size()];
        const int value = static_cast<int>(random() % 1000);
        const auto held = model.Find(key, Equal{});
        switch (random() % 4) {
        case 0:
            ASSERT_EQ(map.TryAdd(key, value), held == model.entries.end());
            if (held == model.entries.end())
                model.entries.emplace_back(key, value);
            break;
        case 1:
            map.Set(key, value);
            if (held == model.entries.end())
                model.entries.emplace_back(key, value);
            else
                held->second = value;
            break;
        default:
            ASSERT_EQ(map.Remove(key), held != model.entries.end());
            if (held != model.entries.end())
                model.entries.erase(held);
        }
        ASSERT_EQ(map.Count(), static_cast<int>(model.entries.size()));
        const int* found = map.Find(key);
        const auto now = model.Find(key, Equal{});
        ASSERT_EQ(found != nullptr, now != model.entries.end());
        if (found)
            ASSERT_EQ(*found, now->second);
    }
    std::vector<std::pair<K, int>> walked;
    for (const auto& entry : map)
        walked.push_back(entry);
    EXPECT_EQ(walked, model.entries);
    for (const K& key : keys)
        EXPECT_EQ(map.ContainsKey(key), model.Find(key, Equal{}) != model.entries.end());
}

TEST(Map, KeepsItsEntriesInOrderThroughAddsSetsAndRemovals) {
    // Keys that share their low bits, which an index by the low bits of a plain hash would pile into one run.
    std::vector<int> strided;
    for (int index = 0; index < 300; ++index)
        strided.push_back(index << 12);
    CompareWithModel(Map<int, int>(), strided, 20000);

    // Keys that differ only in case are one key, and the first spelling added is the one kept.
    std::vector<std::string> names;
    for (int index = 0; index < 200; ++index)
        names.push_back((index % 2 ? "File" : "file") + std::to_string(index / 2) + ".bin");
    CompareWithModel(Map<std::string, int, text::IgnoreCaseHash, text::IgnoreCaseEqual>(), names, 20000);
}

TEST(Map, GrowsFromReserveAndEmptyAndStaysUsableAfterClear) {
    const Map<std::string, int> map;
    map.Reserve(5000);
    for (int index = 0; index < 5000; ++index)
        map.Add(std::to_string(index), index);
    // Removing nearly all and adding again reuses the index rather than filling it with removed buckets.
    for (int round = 0; round < 50; ++round) {
        for (int index = 0; index < 5000; ++index)
            ASSERT_TRUE(map.Remove(std::to_string(index)) || round > 0);
        for (int index = 0; index < 5000; index += 100)
            map.Add(std::to_string(index), round);
        for (int index = 0; index < 5000; index += 100)
            ASSERT_EQ(map.At(std::to_string(index)), round);
    }
    EXPECT_EQ(map.Count(), 50);
    map.Clear();
    EXPECT_EQ(map.Count(), 0);
    EXPECT_FALSE(map.ContainsKey("0"));
    map.Add("0", 1);
    EXPECT_EQ(map.At("0"), 1);
    EXPECT_THROW(map.Add("0", 2), ArgumentError);
}

TEST(HashSet, AddsOnceAndForgetsWhatItRemoves) {
    const HashSet<int> set;
    for (int index = 0; index < 1000; ++index)
        EXPECT_TRUE(set.Add(index * 1024));
    EXPECT_FALSE(set.Add(0));
    EXPECT_TRUE(set.Remove(1024));
    EXPECT_FALSE(set.Contains(1024));
    EXPECT_TRUE(set.Contains(2048));
    EXPECT_EQ(set.Count(), 999);
}

} // namespace
