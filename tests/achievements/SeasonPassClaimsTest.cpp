// The season pass's claims over the real ledger: what a tap on a milestone half may claim (reached,
// not already on its way, the VIP half only with VIP), a claim whose key already has a row, the
// deluxe key of a later run of the same pass, and the end claim without an instance.
#include <gtest/gtest.h>

#include "PassSession.h"
#include "framework/data/PosixFileSystem.h"
#include "support/TempFolder.h"

namespace {

using namespace PassTest;
using S = AchievementStatus;
using Result = GlimmercupPassClaims::ClaimResult;

struct ClaimCase {
    const char* name;
    std::string id;
    S status;
    std::vector<std::string> owned;
    Result result;
    int coins, gems;
};

class ClaimTable : public testing::TestWithParam<ClaimCase> {};

TEST_P(ClaimTable, OnlyAReachedMilestoneOfAnOwnedTrackPays) {
    const auto& c = GetParam();
    TestSupport::TempFolder folder;
    Session s(folder.Path(), std::make_shared<Framework::Data::PosixFileSystem>());
    s.Prepare(120, {{c.id, c.status}}, c.owned);
    const int coins = s.Balance(CurrencyType::Coins), gems = s.Balance(CurrencyType::Gems);
    EXPECT_EQ(s.claims->ClaimReward(s.pass, c.id), c.result);
    s.Settle();
    EXPECT_EQ(s.Balance(CurrencyType::Coins) - coins, c.coins);
    EXPECT_EQ(s.Balance(CurrencyType::Gems) - gems, c.gems);
    EXPECT_EQ(s.Status(c.id), c.result == Result::Refused ? c.status : S::Claimed);
    // A second tap pays nothing more.
    EXPECT_EQ(s.claims->ClaimReward(s.pass, c.id), Result::Refused);
    EXPECT_EQ(s.Balance(CurrencyType::Coins) - coins, c.coins);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ClaimTable,
    testing::Values(ClaimCase{"FreeHalf", "f1", S::Completed, {}, Result::Paid, 10, 0},
                    ClaimCase{"VipHalfWithVip", "v1", S::Completed, {"Pass"}, Result::Paid, 0, 1},
                    // The layout's lock is not all: the claim itself refuses a VIP half without VIP.
                    ClaimCase{"VipHalfWithoutVip", "v1", S::Completed, {}, Result::Refused, 0, 0},
                    ClaimCase{"NotReached", "f2", S::Unlocked, {}, Result::Refused, 0, 0},
                    ClaimCase{"AlreadyClaimed", "f1", S::Claimed, {}, Result::Refused, 0, 0}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(PassClaims, AClaimInFlightCannotBeTappedAgainAndAHeldKeyOnlyMarks) {
    TestSupport::TempFolder folder;
    Session s(folder.Path(), std::make_shared<Framework::Data::PosixFileSystem>());
    s.Prepare(120, {{"f1", S::Completed}}, {});
    const int coins = s.Balance(CurrencyType::Coins);
    auto flight = s.claims->BeginClaim(s.pass, "f1");
    ASSERT_TRUE(flight);
    EXPECT_FALSE(s.claims->BeginClaim(s.pass, "f1")) << "a second tap while the reward flies";
    s.claims->Land(*flight, 0);
    s.claims->Land(*flight, 0);  // an arrival counted twice lands once
    EXPECT_EQ(s.Balance(CurrencyType::Coins) - coins, 10);
    // The game stops before the row is delivered: a later run finds the key held and only marks.
    GlimmercupPassClaims again(s.tracker, s.setCache, s.record, s.bus, s.deluxe, s.ledger, s.landing);
    Result result = Result::Paid;
    EXPECT_FALSE(again.BeginClaim(s.pass, "f1", &result));
    EXPECT_EQ(result, Result::MarkedOnly);
    EXPECT_EQ(s.Status("f1"), S::Claimed);
    EXPECT_EQ(s.Balance(CurrencyType::Coins) - coins, 10);
}

TEST(PassClaims, ALaterRunOfThePassPaysItsOwnDeluxeCycles) {
    TestSupport::TempFolder folder;
    Session s(folder.Path(), std::make_shared<Framework::Data::PosixFileSystem>());
    s.Prepare(1100, {{"f1", S::Claimed}, {"f2", S::Claimed}, {"f3", S::Claimed}}, {"Pass", "Pass_deluxe"});
    const int gems = s.Balance(CurrencyType::Gems);
    EXPECT_TRUE(s.claims->ClaimDeluxeReward(s.pass));
    EXPECT_FALSE(s.claims->ClaimDeluxeReward(s.pass)) << "the one cycle is claimed";
    EXPECT_EQ(s.Balance(CurrencyType::Gems) - gems, 5);
    // The pass ends (ownership and counter go) and runs again as Pass__s2, bought again.
    PurchasePremiumTrackCommand::ClearEventTracks(*s.record, "Pass");
    s.record->Data().PremiumEventTracks = {"Pass", "Pass_deluxe"};
    s.record->Data().SetActiveEventInstance(Data::AchievementEventType::Milestone, "Pass__s2");
    EXPECT_TRUE(s.claims->ClaimDeluxeReward(s.pass));
    EXPECT_EQ(s.Balance(CurrencyType::Gems) - gems, 10) << "a key scoped by the pass's name would refuse it";
    EXPECT_EQ(s.Rows("Pass__s2:deluxe:0"), 1);
}

TEST(PassClaims, TheEndClaimCollectsInMilestoneOrderAndPaysOnce) {
    TestSupport::TempFolder folder;
    Session s(folder.Path(), std::make_shared<Framework::Data::PosixFileSystem>());
    s.Prepare(1250,
              {{"f1", S::Completed},
               {"f2", S::Completed},
               {"f3", S::Claimed},
               {"v1", S::Claimed},
               {"v2", S::Completed},
               {"v3", S::Claimed}},
              {"Pass", "Pass_deluxe"});
    const auto claim = s.claims->CollectEndClaim(s.pass);
    EXPECT_EQ(claim.Achievements, (std::vector<std::string>{"f1", "f2", "v2"}));
    EXPECT_EQ(claim.Cycles, 2);
    std::vector<std::string> values;
    for (const auto& r : claim.Rewards) values.push_back(r.Value);
    EXPECT_EQ(values, (std::vector<std::string>{"10", "20", "2", "5", "7"}));
    const int coins = s.Balance(CurrencyType::Coins), gems = s.Balance(CurrencyType::Gems);
    int closed = 0;
    s.claims->PayEndClaim(s.pass, "Pass__s1", [&] { ++closed; });
    s.claims->PayEndClaim(s.pass, "Pass__s1", [&] { ++closed; });  // the end run again: nothing left
    EXPECT_EQ(closed, 2);
    EXPECT_EQ(s.Balance(CurrencyType::Coins) - coins, 30);
    EXPECT_EQ(s.Balance(CurrencyType::Gems) - gems, 14);
    EXPECT_EQ(s.deluxe->GetClaimedCycles("Pass"), 2);
}

}  // namespace
