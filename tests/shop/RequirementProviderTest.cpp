// The named targeting requirements, each against the player state that decides it, and what the
// provider keeps between checks: the spend (refreshed once a minute), the shard counts and the
// decline of an energy refill.
#include <gtest/gtest.h>

#include "ShopTestWorld.h"
#include "data/offers/OfferTypes.h"

namespace ShopTest {
namespace {

using Shop::RequirementProvider;

// Puts each named requirement against one arranged player state, then looks at what the provider
// remembers from one call to the next. In the table, each case changes a fresh world first and
// only then asks its one question, so a case may replace even the collection's catalog. The tests
// after it put several questions to one provider while energy, purchases and the clock move in
// between.
struct Case {
    // Becomes part of the test's name, so it has to be unique and made of letters and digits only.
    const char* name;
    // Null where the world as it starts, with the level at 10, already decides the answer.
    std::function<void(OfferWorld&)> arrange;
    const char* key;
    const char* value;
    // The upper bound of a range; an empty one leaves the range open above.
    const char* value2;
    bool expected;
};

class NamedRequirement : public testing::TestWithParam<Case>, public OfferWorld {};

TEST_P(NamedRequirement, HoldsExactlyWhenItsStateSaysSo) {
    const Case& c = GetParam();
    // Set before arrange runs, so that a case can put its own level over it, as the one with level
    // 13 does.
    record->record.XpLevel = 10;
    if (c.arrange) c.arrange(*this);
    EXPECT_EQ(Provider().IsRequirementMet(c.key, c.value, c.value2), c.expected);
}

// Sets three balances together. The gold cases use it for the 300 coins, which pass a limit of 300
// and fail one of 299; the gem amount does not matter to them.
void Gems(OfferWorld& w, int gems) {
    w.Balances({{CurrencyType::Gems, gems}, {CurrencyType::Energy, 20}, {CurrencyType::Coins, 300}});
}

// The bounds include their own value. "LessThan" holds at equality, so 50 gems pass a limit of 50
// and 51 do not, and a range from 2 to 2 holds when exactly two shards remain.
INSTANTIATE_TEST_SUITE_P(
    Requirements, NamedRequirement,
    testing::Values(
        Case{"XpLevelFromMinUp", nullptr, "XpLevel", "10", "", true},
        Case{"XpLevelBelowMin", nullptr, "XpLevel", "11", "", false},
        Case{"XpLevelInsideRange", nullptr, "XpLevel", "9", "12", true},
        Case{"XpLevelAboveMax", [](OfferWorld& w) { w.record->record.XpLevel = 13; }, "XpLevel", "10", "12", false},
        Case{"TaskCompleted", [](OfferWorld& w) { w.tasks->record.CompletedTasksHash.insert("T-1"); }, "TaskComplete",
             "T-1", "", true},
        Case{"TaskNotCompleted", nullptr, "TaskComplete", "T-1", "", false},
        Case{"TutorialPhaseByString",
             [](OfferWorld& w) { w.tutorial->record.TutorialPhasesCompleted.push_back("NewPlayer:1"); },
             "TutorialPhaseComplete", "NewPlayer:1", "", true},
        Case{"TutorialPhaseByBareName",
             [](OfferWorld& w) { w.tutorial->record.TutorialPhasesCompleted.push_back("NewPlayer:2"); },
             "TutorialPhaseComplete", "NewPlayer", "", true},
        Case{"TutorialPhaseOfAnotherName",
             [](OfferWorld& w) { w.tutorial->record.TutorialPhasesCompleted.push_back("NewPlayerTwo:1"); },
             "TutorialPhaseComplete", "NewPlayer", "", false},
        Case{"IslandExplored", [](OfferWorld& w) { w.record->record.ExploredIslands = {"PlayerHome"}; },
             "IslandUnlocked", "PlayerHome", "", true},
        Case{"IslandNotExplored", nullptr, "IslandUnlocked", "Island01", "", false},
        Case{"GemsEqualCountAsLess", [](OfferWorld& w) { Gems(w, 50); }, "GemBalanceLessThan", "50", "", true},
        Case{"GemsAbove", [](OfferWorld& w) { Gems(w, 51); }, "GemBalanceLessThan", "50", "", false},
        Case{"EnergyBelow", nullptr, "EnergyBalanceLessThan", "20", "", true},
        Case{"EnergyAbove", nullptr, "EnergyBalanceLessThan", "19", "", false},
        Case{"GoldEqual", [](OfferWorld& w) { Gems(w, 1); }, "GoldBalanceLessThan", "300", "", true},
        Case{"GoldAbove", [](OfferWorld& w) { Gems(w, 1); }, "GoldBalanceLessThan", "299", "", false},
        Case{"LtvInRange",
             [](OfferWorld& w) {
                 // Each purchase pairs a transaction id with a product id. Product 300 bought
                 // twice gives 2 x 4.99 = 9.98, inside 9.9 to 10; a single purchase would fall
                 // below it.
                 w.purchases->transactions = {{"t1", 300}, {"t2", 300}};
                 w.purchases->values = {{300, 4.99f}};
             },
             "LtvRange", "9.9", "10", true},
        Case{"LtvAboveRange",
             [](OfferWorld& w) {
                 // One purchase makes 4.99, just over the upper bound of 4.5.
                 w.purchases->transactions = {{"t1", 300}};
                 w.purchases->values = {{300, 4.99f}};
             },
             "LtvRange", "0", "4.5", false},
        Case{"LtvWithoutUpperBound", nullptr, "LtvRange", "0", "", true},
        Case{"RollingLtvInRange", [](OfferWorld& w) { w.purchases->rolling = 2.5f; }, "RollingLtvRange", "1", "3",
             true},
        Case{"RollingLtvBelow", [](OfferWorld& w) { w.purchases->rolling = 0.5f; }, "RollingLtvRange", "1", "3", false},
        Case{"OutOfEnergyWithoutDecline",
             [](OfferWorld& w) {
                 // Energy 2 is low enough for the requirement, so the answer false comes from the
                 // missing decline alone.
                 w.Wallet();
                 w.Energy(2);
             },
             "OutOfEnergy", "", "", false},
        Case{"CollectionActive", [](OfferWorld& w) { w.collection->record.ActiveEventInstance = "Memories__1"; },
             "IsCollectionActive", "", "", true},
        Case{"CollectionNotActive", nullptr, "IsCollectionActive", "", "", false},
        Case{"FiveStarsRemaining", nullptr, "ShardsRemaining_5Star", "2", "2", true},
        Case{"FourStarsRemainingAboveMax", nullptr, "ShardsRemaining_4Star", "0", "0", false},
        Case{"ThreeStarsAllCollected",
             [](OfferWorld& w) {
                 // These four are all the rarity-3 cards, so none remain and the range from 0 to 0
                 // holds.
                 for (const char* id : {"Sunrise_2", "Sunrise_3", "Harbour_1", "Harbour_2"})
                     w.collection->record.CollectedShards[id] = 1;
             },
             "ShardsRemaining_3Star", "0", "0", true},
        Case{"TwoStarsNoneCollected", nullptr, "ShardsRemaining_2Star", "1", "", true},
        Case{"OneStarRemaining", nullptr, "ShardsRemaining_1Star", "3", "", false},
        Case{"NoCollectionCountsNothing", [](OfferWorld& w) { w.catalog = Collection({5}, {5}, false); },
             "ShardsRemaining_5Star", "0", "0", true},
        Case{"InGrandOpening", [](OfferWorld& w) { w.grandOpening->active = true; }, "InGrandOpening", "", "", true},
        Case{"GrandOpeningOff", nullptr, "InGrandOpening", "", "", false},
        Case{"NotInGrandOpening", nullptr, "NotInGrandOpening", "", "", true},
        Case{"NotInGrandOpeningWhileItRuns", [](OfferWorld& w) { w.grandOpening->active = true; }, "NotInGrandOpening",
             "", "", false},
        Case{"UnknownName", nullptr, "XpLevelAtLeast", "1", "", false}),
    [](const testing::TestParamInfo<Case>& param) { return std::string(param.param.name); });

TEST(RequirementTypes, NameEighteenRequirementsInTheirOrder) {
    // Checks positions as well as the count, so moving a name within the list can fail here even
    // when none is added or lost.
    EXPECT_EQ(RequirementProvider::RequirementTypes.size(), 18u);
    EXPECT_EQ(RequirementProvider::RequirementTypes.front(), "XpLevel");
    EXPECT_EQ(RequirementProvider::RequirementTypes[8], "OutOfEnergy");
    EXPECT_EQ(RequirementProvider::RequirementTypes.back(), "NotInGrandOpening");
}

class ProviderState : public testing::Test, public OfferWorld {};

TEST_F(ProviderState, AValueThatDoesNotReadIsFalseAndReportedOnce) {
    // Text that is not a number makes the requirement false and leaves one report; nothing is
    // thrown at the caller.
    EXPECT_FALSE(Provider().IsRequirementMet("LtvRange", "abc", ""));
    EXPECT_EQ(exceptions->conditions, std::vector<std::string>{"Error parsing offer requirement"});
    // An empty lower bound does not read either and adds a second report, whereas an empty upper
    // bound is allowed.
    EXPECT_FALSE(Provider().IsRequirementMet("XpLevel", "", ""));
    EXPECT_EQ(exceptions->conditions.size(), 2u);
}

TEST_F(ProviderState, AListHoldsWhenEveryRequirementHoldsAndStopsAtTheFirstThatFails) {
    record->record.XpLevel = 5;
    // An empty list asks for nothing and therefore holds.
    EXPECT_TRUE(Provider().IsRequirementMet(std::vector<Data::OfferRequirement>{}));
    EXPECT_TRUE(Provider().IsRequirementMet(
        std::vector<Data::OfferRequirement>{{"XpLevel", "5", ""}, {"NotInGrandOpening", "", ""}}));
    // Level 5 fails the first line. The second line would leave a report if it were read, so the
    // empty report list shows that it was not.
    EXPECT_FALSE(Provider().IsRequirementMet(
        std::vector<Data::OfferRequirement>{{"XpLevel", "6", ""}, {"LtvRange", "abc", ""}}));
    EXPECT_TRUE(exceptions->conditions.empty()) << "the list stopped at the failing level";
    // The map form has room for a name and one value, so it cannot give an upper bound.
    EXPECT_FALSE(Provider().IsRequirementMet(std::map<std::string, std::string>{{"XpLevel", "6"}}));
    EXPECT_TRUE(Provider().IsRequirementMet(std::map<std::string, std::string>{{"XpLevel", "5"}}));
}

TEST_F(ProviderState, OutOfEnergyHoldsBelowFourOnlyAfterADeclineUntilEnergyIsBackAboveZero) {
    // Builds the provider first, so that it is there to hear the energy changes and declines that
    // follow.
    Provider();
    Energy(4);
    bus->Fire(RequirementProvider::DeclinedEnergySignal{true});
    EXPECT_FALSE(Provider().IsRequirementMet("OutOfEnergy", "", "")) << "4 is not out of energy";
    EXPECT_EQ(slotRefreshes, 0) << "at 4 the slots are not hurried";

    // 4 - 4 = 0. Only a change that leaves energy above 0 clears the decline.
    wallet->ModifyEnergy(-4, "Test", "None");  // 0: the change leaves energy at 0, the decline stays
    bus->Fire(RequirementProvider::DeclinedEnergySignal{true});
    EXPECT_EQ(slotRefreshes, 1) << "nearly out of energy after a decline, the slots look again at once";
    // 0 + 3 = 3 is still below four, so the answer false on the next line shows that the decline
    // itself is gone.
    wallet->ModifyEnergy(3, "Test", "None");  // 3: above 0 again, the decline is forgotten
    EXPECT_FALSE(Provider().IsRequirementMet("OutOfEnergy", "", ""));

    // A new decline at energy 3 meets both conditions at once.
    bus->Fire(RequirementProvider::DeclinedEnergySignal{true});
    EXPECT_TRUE(Provider().IsRequirementMet("OutOfEnergy", "", ""));
    // Offering energy uses the decline up; energy is still 3, yet the requirement stops holding.
    Provider().EnergyOffered();
    EXPECT_FALSE(Provider().IsRequirementMet("OutOfEnergy", "", ""));
}

TEST_F(ProviderState, TheSpendIsRecomputedAtMostOnceAMinute) {
    purchases->values = {{100, 1.99f}};
    Provider();
    // The spend is read as 0 and kept before the purchase is added, so a kept value can be told
    // from a fresh one.
    EXPECT_FLOAT_EQ(Provider().UsdLtv(), 0);
    purchases->transactions = {{"t1", 100}};
    clock.Advance(60);
    // At exactly 60 seconds the kept 0 still answers, and the range from 0 to 0 holds. At 61
    // seconds the spend is summed again to 1.99, which fits 1.98 to 2.
    EXPECT_TRUE(Provider().IsRequirementMet("LtvRange", "0", "0")) << "not a minute past the last refresh";
    clock.Advance(1);
    EXPECT_TRUE(Provider().IsRequirementMet("LtvRange", "1.98", "2"));
    // The same refresh asks for the rolling spend, over the default number of days.
    EXPECT_EQ(purchases->askedDays, RequirementProvider::kDefaultRollingLtvDays);
}

TEST_F(ProviderState, AProductWithoutADefinitionAddsNothingToTheSpend) {
    // Product 555 has no value set, so the sum is 1.99 from the first purchase alone.
    purchases->transactions = {{"t1", 100}, {"t2", 555}};
    purchases->values = {{100, 1.99f}};
    EXPECT_FLOAT_EQ(Provider().UsdLtv(), 1.99f);
}

}  // namespace
}  // namespace ShopTest
