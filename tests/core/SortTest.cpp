/*
 * Checks that sorting is stable and that it survives a comparison that contradicts itself.
 */
#include <random>

#include "core/Sort.h"
#include "support/TestSupport.h"

namespace {

TEST(Sorted, OrdersStablyByAThreeWayComparison) {
    // The letters record the original order of items whose numbers are equal.
    const std::vector<std::pair<int, char>> items = {{2, 'a'}, {1, 'b'}, {2, 'c'}, {0, 'd'}, {1, 'e'}};
    const auto sorted = sorting::Sorted(items, [](const auto& a, const auto& b) { return a.first - b.first; });
    EXPECT_EQ(sorted, (std::vector<std::pair<int, char>>{{0, 'd'}, {1, 'b'}, {1, 'e'}, {2, 'a'}, {2, 'c'}}));
}

TEST(Sorted, EndsWithAPermutationWhateverTheComparisonAnswers) {
    std::vector<int> items(2000);
    for (int index = 0; index < 2000; ++index)
        items[index] = index % 37;
    std::mt19937 random(7);
    // The answer is -1, 0 or 1 at random, which std::sort does not allow. The order is then
    // meaningless, but no item may be lost or doubled.
    const auto sorted = sorting::Sorted(items, [&](int, int) { return static_cast<int>(random() % 3) - 1; });
    std::vector<int> left = items, right = sorted;
    std::ranges::sort(left);
    std::ranges::sort(right);
    EXPECT_EQ(left, right);
}

} // namespace
