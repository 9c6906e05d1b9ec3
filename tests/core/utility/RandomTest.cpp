#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/utility/Random.h"

namespace {

using Utility::Random;

std::vector<int> Draw(unsigned seed, int count) {
    Random::Seed(seed);
    std::vector<int> values;
    for (int i = 0; i < count; ++i) values.push_back(Random::Next());
    return values;
}

TEST(RandomTest, SequencesMatchTheWindowsRuntime) {
    // The first values the Windows C runtime's rand() gives after srand(1), which is also where it
    // starts when never seeded.
    EXPECT_EQ(Draw(1, 10),
              (std::vector<int>{41, 18467, 6334, 26500, 19169, 15724, 11478, 29358, 26962, 24464}));
}

TEST(RandomTest, SameSeedSameSequenceAndValuesStayInRange) {
    const auto first = Draw(20261226u, 1000);
    EXPECT_EQ(Draw(20261226u, 1000), first);
    EXPECT_NE(Draw(20261227u, 1000), first);
    for (int value : first) {
        EXPECT_GE(value, 0);
        EXPECT_LE(value, Random::Max);
    }
    // The whole range is reached, both ends included, over a long run.
    Random::Seed(0);
    int lowest = Random::Max;
    int highest = 0;
    for (int i = 0; i < 1 << 20; ++i) {
        const int value = Random::Next();
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    EXPECT_EQ(lowest, 0);
    EXPECT_EQ(highest, Random::Max);
}

}  // namespace
