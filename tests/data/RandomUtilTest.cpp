/*
 * Checks weighted picks and random payouts by controlling the numbers they draw. A scripted source
 * plays back listed values, so each test knows which entry must come out, and its counter shows
 * when no draw was made. One test uses a seeded generator instead, to look at the spread over many
 * picks.
 */
#include <gtest/gtest.h>

#include <deque>

#include "data/ConsumeData.h"
#include "data/RandomUtil.h"

namespace Pebblefen {
namespace {

// Answers draws from a script and counts them.
class ScriptedRandom final : public Engine::IRandomSource {
public:
    explicit ScriptedRandom(std::deque<float> floats = {}, std::deque<int> ints = {})
        : floats_(std::move(floats)), ints_(std::move(ints)) {}
    float RangeInclusive(float min, float max) override {
        ++draws;
        // A script that has run out answers with the lowest value allowed.
        float v = floats_.empty() ? min : floats_.front();
        if (!floats_.empty()) floats_.pop_front();
        // Fails the test when a scripted value lies outside the range the code asked for, so a
        // script cannot feed in a number that a real source would never give.
        EXPECT_GE(v, min);
        EXPECT_LE(v, max);
        return v;
    }
    int Range(int min, int maxExclusive) override {
        ++draws;
        int v = ints_.empty() ? min : ints_.front();
        if (!ints_.empty()) ints_.pop_front();
        EXPECT_GE(v, min);
        // For an empty range, where maxExclusive is not above min, min itself still passes the
        // check.
        EXPECT_LT(v, std::max(min + 1, maxExclusive));
        return v;
    }
    int draws = 0;

private:
    std::deque<float> floats_;
    std::deque<int> ints_;
};

TEST(RandomUtil, WeightedIndexOfOneOrNoWeightsDrawsNothing) {
    ScriptedRandom random;
    std::vector<float> one{5};
    EXPECT_EQ(Data::RandomUtil::GetRandomWeightedIndex(one, random), 0);
    // An empty list also gives 0, which is no valid index into it. Callers have to rule out the
    // empty case before using the result.
    EXPECT_EQ(Data::RandomUtil::GetRandomWeightedIndex({}, random), 0);
    EXPECT_EQ(random.draws, 0);
}

// Weights [1, 0, 3]: the first draw is over [0, 4] and picks 0 below 1; otherwise the second draw
// is over [0, 3] and entry 1 (weight 0) can never win, so the fallback 2 is chosen.
struct WeightedCase {
    std::deque<float> draws;
    int expected;
};
class WeightedIndex : public testing::TestWithParam<WeightedCase> {};

TEST_P(WeightedIndex, PicksByRunningWeights) {
    ScriptedRandom random(GetParam().draws);
    std::vector<float> weights{1, 0, 3};
    EXPECT_EQ(Data::RandomUtil::GetRandomWeightedIndex(weights, random), GetParam().expected);
}

// The comparison is strict: 0.99 lies below the weight 1 and picks entry 0, while 1.0 does not and
// leads to the second draw. The top values 4.0 and 3.0 can really occur, as both ends of the range
// are included, and they still end at entry 2.
INSTANTIATE_TEST_SUITE_P(OneZeroThree, WeightedIndex,
                         testing::Values(WeightedCase{{0.0f}, 0}, WeightedCase{{0.99f}, 0},
                                         WeightedCase{{1.0f, 0.0f}, 2}, WeightedCase{{4.0f, 3.0f}, 2}));

TEST(RandomUtil, WeightedIndexNeverPicksAZeroWeightWithARealSource) {
    // The fixed seed gives the same picks on each run. By weight, about 500 of the 2000 should go
    // to entry 0 and 1500 to entry 2.
    Engine::SeededRandom random(7);
    std::vector<float> weights{1, 0, 3};
    int counts[3] = {0, 0, 0};
    for (int i = 0; i < 2000; ++i) ++counts[Data::RandomUtil::GetRandomWeightedIndex(weights, random)];
    EXPECT_EQ(counts[1], 0);
    EXPECT_GT(counts[0], 0);
    EXPECT_GT(counts[2], counts[0]);
}

TEST(RandomUtil, RandomItemSkipsZeroWeights) {
    std::vector<int> weights{0, 2, 0};
    // The weights add up to 2, so 0 and 1 are all the draws there are, and both must land on the
    // middle entry.
    for (int draw : {0, 1}) {
        ScriptedRandom random({}, {draw});
        // Comparing addresses shows that the result refers to the element in the list and is not a
        // copy.
        EXPECT_EQ(&Data::RandomUtil::GetRandomItem(
                      weights, [](int w) { return w; }, random),
                  &weights[1]);
    }
}

TEST(RandomUtil, RandomItemWithNothingToChooseFails) {
    ScriptedRandom random;
    // All weights zero and no entries at all are the same failure with the same message.
    for (std::vector<int> weights : {std::vector<int>{0, 0}, std::vector<int>{}}) {
        try {
            Data::RandomUtil::GetRandomItem(
                weights, [](int w) { return w; }, random);
            FAIL();
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "Collection count and weights must be greater than 0");
        }
    }
}

TEST(ConsumeData, RandomPayloadPaysOneOfItsAmountsNeverTheFixedOne) {
    Data::ConsumeData pay;
    pay.Amount = 99;
    pay.IsRandom = true;
    pay.RandomAmounts = {5, 10};
    // The scripted integers are positions in RandomAmounts: 0 picks 5 and 1 picks 10.
    ScriptedRandom first({}, {0}), second({}, {1});
    EXPECT_EQ(pay.PaidAmount(first), 5);
    EXPECT_EQ(pay.PaidAmount(second), 10);
    pay.IsRandom = false;
    EXPECT_EQ(pay.PaidAmount(first), 99);
}

}  // namespace
}  // namespace Pebblefen
