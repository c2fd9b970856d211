// The reward ledger: one row per set, a claim key refuses a second set, boxes are rolled once and
// kept, each landing is claimed at most once, a pending row is presented again after a restart
// (three presentations at most), and delivered rows are kept 14 days, at most 200 of them.
#include <gtest/gtest.h>

#include "RewardsWorld.h"
#include "rewards/RewardClaimKeys.h"

namespace {

using namespace RewardsTest;
using Pebblefen::Data::RewardLedgerRowState;

// Each test gets its own world. Ledger() makes the ledger on first use, and Rows() gives the
// stored rows themselves, so tests can change a row in place and drop the ledger to imitate a
// restart over the same record.
class RewardLedgerTest : public ::testing::Test, public RewardsWorld {};

TEST_F(RewardLedgerTest, ASetGrantedTwiceUnderOneKeyIsPresentedOnce) {
    auto set = Set({Coins(10)});
    EXPECT_TRUE(Ledger().Grant(set, {RewardClaimKeys::Rank("evt-7")}));
    // The refusal must have no side effect: the checks below still find one request and one row.
    EXPECT_FALSE(Ledger().Grant(set, {RewardClaimKeys::Rank("evt-7")}));
    EXPECT_EQ(views->requests.size(), 1u);
    ASSERT_EQ(Rows().size(), 1u);
    EXPECT_EQ(Rows()[0].ClaimKeys, std::vector<std::string>{"evt-7:rank"});
    EXPECT_GE(ledgerRecord->forced, 1) << "the row is saved before anything is shown";
}

TEST_F(RewardLedgerTest, KeysAreFilteredAndASetWithoutKeysIsKeyedByItsRow) {
    // The empty text, the repeated "k" and the absent key are all dropped, which leaves a single
    // "k".
    Ledger().Grant(Set({Coins(1)}), {std::string("k"), std::string(""), std::string("k"), std::nullopt});
    EXPECT_EQ(Rows()[0].ClaimKeys, std::vector<std::string>{"k"});
    // Two equal sets without keys are both accepted, because each is keyed by the id of its own
    // new row and so can never collide with the other.
    EXPECT_TRUE(Ledger().Grant(Set({Coins(1)})));
    EXPECT_TRUE(Ledger().Grant(Set({Coins(1)})));
    EXPECT_EQ(Rows()[1].ClaimKeys, std::vector<std::string>{Rows()[1].Id});
    EXPECT_EQ(Rows()[1].Id.size(), 36u);
}

TEST_F(RewardLedgerTest, NoTransactionIdBecomesTheRowsIdWhichTheGrantsCarry) {
    LandAtOnce();
    auto set = Set({Tile("Wood", 1)});
    // The text "None" counts as no transaction id. The row then uses its own id, and the queued
    // tile carries the same one, so a grant can be traced back to its row.
    set.TransactionId = "None";
    Ledger().Grant(set);
    EXPECT_EQ(Rows()[0].TransactionId, Rows()[0].Id);
    ASSERT_EQ(queue->added.size(), 1u);
    EXPECT_EQ(queue->added[0].transactionId, Rows()[0].Id);
}

TEST_F(RewardLedgerTest, ABoxIsRolledOnceWhenItsRowIsMadeAndGivenContentsAreKept) {
    auto set = Set({Tile("RandomRewardBox"), Tile("RandomRewardBox")});
    set.HasResolvedBoxContents = true;
    // Contents are given for the first of two boxes only. They are matched by position, so the
    // first box keeps its Wood and just the second is rolled: one roll in total.
    set.ResolvedBoxContents = {{Tile("Wood", 3)}};
    Ledger().Grant(set);
    ASSERT_EQ(Rows()[0].ResolvedBoxContents.size(), 2u);
    EXPECT_EQ((*Rows()[0].ResolvedBoxContents[0].Items)[0].Value, "Wood");
    EXPECT_EQ((*Rows()[0].ResolvedBoxContents[1].Items)[0].Currency, "Coins") << "the second box is rolled";
    EXPECT_EQ(selectors->rolls, 1);
    // Presenting it again shows the saved contents, with no new roll.
    Rows()[0].PresentAttempts = 1;
    Ledger().ReplayUndelivered();
    EXPECT_EQ(selectors->rolls, 1);
}

TEST_F(RewardLedgerTest, EachLandingIsClaimedOnceAndUnknownRowsGrantEverything) {
    Ledger().Grant(Set({Coins(1), Coins(2), Coins(3)}));
    const std::string id = Rows()[0].Id;
    EXPECT_TRUE(Ledger().TryClaimLanding(id, 0));
    EXPECT_TRUE(Ledger().TryClaimLanding(id, 1));
    EXPECT_FALSE(Ledger().TryClaimLanding(id, 1));
    // GrantedCount is also the position reached: after landings 0 and 1 it is 2, and an index
    // below it is refused as already granted.
    EXPECT_EQ(Rows()[0].GrantedCount, 2);
    // For a row the ledger does not know, the answer is yes, so the reward is granted rather than
    // lost.
    EXPECT_TRUE(Ledger().TryClaimLanding("no-such-row", 0));
    Ledger().MarkDelivered(id);
    // Landing 2 was never claimed, so it is the delivered state alone that refuses it.
    EXPECT_FALSE(Ledger().TryClaimLanding(id, 2)) << "a delivered row grants nothing";
}

TEST_F(RewardLedgerTest, AfterARestartOnlyTheItemsNotYetGrantedAreGranted) {
    // The amounts 1, 2 and 4 add up differently in every combination, so the gain in the wallet
    // shows exactly which coins were granted.
    Ledger().Grant(Set({Coins(1), Coins(2), Coins(4)}));
    Rows()[0].GrantedCount = 2;  // two landed before the stop
    ledger.reset();              // the restart: a new ledger over the same record
    // Set only after the first grant, which therefore left its row pending for the replay to
    // finish.
    LandAtOnce();
    Wallet();
    // Only the difference is checked, so the result does not depend on the balance the wallet
    // starts with.
    const float before = wallet->GetBalance(Pebblefen::Data::CurrencyType::Coins);
    Ledger().ReplayUndelivered();
    EXPECT_EQ(wallet->GetBalance(Pebblefen::Data::CurrencyType::Coins) - before, 4.0f);
    EXPECT_EQ(Rows()[0].State, RewardLedgerRowState::Delivered);
    EXPECT_TRUE(Rows()[0].Recovered);
    EXPECT_EQ(command->Count("RewardReplayed"), 1);
}

TEST_F(RewardLedgerTest, ARowPresentedThreeTimesIsGivenUpAndOneShownTwiceIsShownAgain) {
    Ledger().Grant(Set({Coins(1)}));
    Ledger().Grant(Set({Coins(2)}));
    // The counts are written straight into the rows instead of failing real presentations. The
    // limit is three: a row already at 3 is closed without being shown, and one at 2 gets its last
    // try.
    Rows()[0].PresentAttempts = 3;
    Rows()[1].PresentAttempts = 2;
    ledger.reset();
    // Removes the two requests made by the grants, so that only those from the replay are counted.
    views->requests.clear();
    Ledger().ReplayUndelivered();
    EXPECT_EQ(Rows()[0].State, RewardLedgerRowState::Delivered);
    // A row that is given up also ends as Delivered; the note is what tells it from one that was
    // really shown.
    EXPECT_EQ(Rows()[0].Note, "PresentFailed");
    ASSERT_EQ(views->requests.size(), 1u);
    EXPECT_EQ(views->requests[0].LedgerRowId, Rows()[1].Id);
    // The replay counts as a presentation and raises 2 to 3, so the row would be given up after
    // the next restart.
    EXPECT_EQ(Rows()[1].PresentAttempts, 3);
    // Rows shown in this run are not replayed again.
    Ledger().ReplayUndelivered();
    EXPECT_EQ(views->requests.size(), 1u);
}

TEST_F(RewardLedgerTest, AFailedShowingKeepsTheRowPending) {
    Ledger().Grant(Set({Coins(1)}));
    views->Fail(Rows()[0].Id);
    // The row has to stay pending, because a delivered one would not be replayed and its rewards
    // would be lost.
    EXPECT_TRUE(Rows()[0].IsPending());
}

struct PruneCase {
    const char* name;
    int delivered;  // delivered rows, one minute apart, the newest now
    int oldDays;    // how many of the oldest were delivered that many extra days ago (0: none)
    std::size_t kept;
};

// RewardLedgerTest already derives from the test base class, so only the parameter interface is
// added. TestWithParam would bring in that base a second time and make it ambiguous.
class LedgerPruneTest : public RewardLedgerTest, public ::testing::WithParamInterface<PruneCase> {};

TEST_P(LedgerPruneTest, DeliveredRowsLastFourteenDaysAtMostTwoHundredPendingStay) {
    const auto& c = GetParam();
    const auto now = std::chrono::floor<std::chrono::milliseconds>(clock.UtcNow());
    // The rows are filled through this reference before the ledger first exists, because pruning
    // happens when it starts.
    auto& rows = Rows();
    RewardLedger::Row pending;
    pending.Id = "pending";
    pending.ClaimKeys = {"p"};
    rows.push_back(pending);
    for (int i = 0; i < c.delivered; ++i) {
        RewardLedger::Row row;
        row.Id = "r" + std::to_string(i);
        row.ClaimKeys = {row.Id};
        row.State = RewardLedgerRowState::Delivered;
        // Rows run from oldest to newest: of ten rows the first was delivered ten minutes ago and
        // the last one minute ago.
        row.DeliveredUtc = now - std::chrono::minutes(c.delivered - i);
        // Moves the two oldest rows back by whole days. With 14 days they are 14 days and 10 or 9
        // minutes old, just past the limit, so 8 of 10 remain.
        if (i < 2 && c.oldDays > 0) row.DeliveredUtc -= std::chrono::hours(24 * c.oldDays);
        rows.push_back(row);
    }
    Ledger();  // prunes when it starts
    // The extra one is the pending row, which is subject to neither the age limit nor the count
    // limit.
    EXPECT_EQ(rows.size(), c.kept + 1);
    EXPECT_TRUE(Ledger().HasClaim("p"));
}

// The last case needs both rules: of 203 rows two go by age, which leaves 201, and one more goes
// by count to reach 200.
INSTANTIATE_TEST_SUITE_P(Cases, LedgerPruneTest,
                         ::testing::Values(PruneCase{"Few", 10, 0, 10}, PruneCase{"TwoOlderThan14Days", 10, 14, 8},
                                           PruneCase{"ExactlyTheLimit", 200, 0, 200},
                                           PruneCase{"OverTheLimit", 205, 0, 200},
                                           PruneCase{"OldAndOverTheLimit", 203, 15, 200}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(RewardLedgerTest, APrunedKeyCanBeGrantedAgain) {
    Ledger().Grant(Set({Coins(1)}), {std::string("once")});
    Ledger().MarkDelivered(Rows()[0].Id);
    // A delivered row still holds its key for as long as it is kept.
    EXPECT_FALSE(Ledger().Grant(Set({Coins(1)}), {std::string("once")}));
    // The time is given in seconds; fifteen days take the first row past the fourteen it is kept.
    // Time passing removes nothing by itself, so a second set is delivered next to start the
    // pruning.
    clock.Advance(15 * 24 * 3600.0);
    Ledger().Grant(Set({Coins(1)}));
    Ledger().MarkDelivered(Rows().back().Id);  // delivering prunes
    EXPECT_TRUE(Ledger().Grant(Set({Coins(1)}), {std::string("once")}));
}

TEST_F(RewardLedgerTest, ExtendAppendsContainersCountsAndShiftedIndexes) {
    auto set = Set({Coins(1), Coins(2), Coins(3)});
    set.ContainerTileType = Pebblefen::Data::TileType::Chest;
    auto id = Ledger().OpenClaim(set);
    ASSERT_TRUE(id);
    // The new indexes count within the added rewards and are moved past the three already there: 0
    // and 5 become 3 and 8. The last number of each container is its share of the rewards, and 2
    // and 4 cover all six.
    EXPECT_TRUE(Ledger().Extend(*id, {Coins(4), Coins(5), Coins(6), Coins(7), Coins(8), Coins(9)}, {0, 5},
                                {std::string("pack:a")},
                                {{Pebblefen::Data::TileType::Chest, 0, 2}, {Pebblefen::Data::TileType::Chest, 0, 4}}));
    const auto& row = Rows()[0];
    // The leading 3 is the original set, which becomes the first container of the breakdown.
    EXPECT_EQ(*row.PackRewardCounts, (std::vector<int>{3, 2, 4}));
    EXPECT_EQ(*row.NewIndexes, (std::vector<int>{3, 8}));
    // The row now holds nine rewards, so index 0 of this addition is stored as 9.
    EXPECT_TRUE(Ledger().Extend(*id, {Coins(10)}, {0}, {}, {{Pebblefen::Data::TileType::Chest, 1, 1}}));
    EXPECT_EQ(*Rows()[0].PackRewardCounts, (std::vector<int>{3, 2, 4, 1}));
    EXPECT_EQ(Rows()[0].NewIndexes->back(), 9);
    const auto packs = Ledger().Packs(*id);
    ASSERT_TRUE(packs);
    EXPECT_EQ(packs->size(), 4u);
    EXPECT_FALSE(Ledger().Extend(*id, {Tile("RandomRewardBox")}, {}, {}, {})) << "boxes are only rolled at creation";
    // The key was added by the first Extend of this same row. Holding it there is enough to refuse
    // it, so a pack added twice is not granted twice.
    EXPECT_FALSE(Ledger().Extend(*id, {Coins(1)}, {}, {std::string("pack:a")}, {})) << "a held key";
    EXPECT_FALSE(Ledger().Extend("missing", {Coins(1)}, {}, {}, {}));
}

TEST_F(RewardLedgerTest, ARowGivesItsSetBackAsItsPopupShowsItAndClosingDeliversItBeforeTheCallersAction) {
    auto set = Set({Coins(5), Tile("RandomRewardBox")});
    set.Title = "Well done";
    set.NewIndexes = {1};
    set.HasNewIndexes = true;
    set.ContainerTileType = Pebblefen::Data::TileType::Chest;
    set.ContainerTileLevel = 2;
    set.EventId = "evt";
    std::vector<bool> pendingWhenClosed;
    // The action records the row's state at the moment it is called. Expecting a list with a
    // single false checks both that it ran once and that the row was already delivered.
    ASSERT_TRUE(Ledger().Grant(set, {std::string("k")}, [&] { pendingWhenClosed.push_back(Rows()[0].IsPending()); }));
    ASSERT_EQ(views->requests.size(), 1u);
    const auto& request = views->requests[0];
    EXPECT_EQ(request.LedgerRowId, Rows()[0].Id);
    EXPECT_EQ(request.ViewType, RewardLedger::MultiRewardViewName);
    EXPECT_TRUE(request.Packs.empty()) << "one container: no breakdown";
    // RowSet rebuilds the set from the saved row. The loop below holds it and the set sent to the
    // popup to the same values, so a field not saved in the row would show up here.
    const auto shown = Ledger().RowSet(Rows()[0].Id);
    ASSERT_TRUE(shown);
    for (const RewardSet* s : {&request.Set, &*shown}) {
        EXPECT_EQ(s->Rewards.size(), 2u);
        EXPECT_TRUE(s->HasResolvedBoxContents);
        EXPECT_EQ(s->ResolvedBoxContents.size(), 1u) << "the box as rolled when its row was made";
        EXPECT_EQ(s->NewIndexes, std::vector<int>{1});
        EXPECT_EQ(s->Title, "Well done");
        EXPECT_EQ(s->ContainerTileType, Pebblefen::Data::TileType::Chest);
        EXPECT_EQ(s->ContainerTileLevel, 2);
        EXPECT_EQ(s->EventId, "evt");
        // The caller gave no transaction id, so both sets carry the id of the row.
        EXPECT_EQ(s->TransactionId, Rows()[0].Id);
    }
    EXPECT_FALSE(Ledger().RowSet("missing"));
    // Called by hand in place of the popup closing.
    request.OnClose();
    EXPECT_EQ(pendingWhenClosed, std::vector<bool>{false}) << "the row is delivered first";
}

TEST_F(RewardLedgerTest, ContainerTextsParseAsKindAndLevel) {
    Pebblefen::Data::TileType type{};
    int level = 0;
    EXPECT_TRUE(RewardLedger::TryParseContainerTile("Chest:2", type, level));
    EXPECT_EQ(type, Pebblefen::Data::TileType::Chest);
    EXPECT_EQ(level, 2);
    // The kind may also be written as its number; 2004 gives the same type as the name
    // RandomRewardBox.
    EXPECT_TRUE(RewardLedger::TryParseContainerTile("2004:1", type, level));
    EXPECT_EQ(type, Pebblefen::Data::TileType::RandomRewardBox);
    // Refused are an empty text, a missing level, a level that is no number, a third part and an
    // unknown kind.
    for (const char* bad : {"", "Chest", "Chest:x", "Chest:1:2", "NoSuchKind:1"})
        EXPECT_FALSE(RewardLedger::TryParseContainerTile(bad, type, level)) << bad;
    RewardLedger::Row row;
    // A row without container counts has no breakdown, and the result is empty instead of one
    // made-up pack.
    EXPECT_FALSE(RewardLedger::PackBreakdown(row));
}

TEST_F(RewardLedgerTest, TheLandingOrderPutsBoxesAfterTheOtherRewardsAndTheirContentsLast) {
    // The box is second in the set but lands third, after Wood. Its two contents follow, which
    // makes five landings from three rewards.
    auto set = Set({Coins(100), Tile("RandomRewardBox"), Tile("Wood", 1)});
    set.ResolvedBoxContents = {{Tile("Chest"), Coins(5)}};
    const auto order = RewardLanding::Order(set);
    ASSERT_EQ(order.size(), 5u);
    EXPECT_EQ(order[0].Reward.Value, "100");
    EXPECT_EQ(order[1].Reward.Value, "Wood");
    EXPECT_TRUE(order[2].DisplayOnly) << "the box is shown, never granted";
    EXPECT_EQ(order[3].Reward.Value, "Chest");
    // A reward from a box names the box as its reason, so its origin is still known once it is
    // granted.
    EXPECT_EQ(order[3].Reason, "RandomRewardBox");
}

// One key builder's result with the text expected for it; an empty optional means that no key may
// be built.
struct ClaimKeyCase {
    const char* name;
    RewardClaimKeys::Key_t key;
    std::optional<std::string> expected;
};

class ClaimKeyTest : public ::testing::TestWithParam<ClaimKeyCase> {};

TEST_P(ClaimKeyTest, BuildsItsKey) { EXPECT_EQ(GetParam().key, GetParam().expected); }

// A builder with a missing id gives no key at all. A text such as "queue:" would be shared by all
// items without an id, and every one after the first would be refused. Index 0 is a valid tier and
// does give a key. Rows save these texts and match claims by them, so a changed format would no
// longer recognise a reward claimed earlier.
INSTANTIATE_TEST_SUITE_P(
    Builders, ClaimKeyTest,
    ::testing::Values(ClaimKeyCase{"Rank", RewardClaimKeys::Rank("e1"), "e1:rank"},
                      ClaimKeyCase{"RankNoInstance", RewardClaimKeys::Rank(""), std::nullopt},
                      ClaimKeyCase{"Community", RewardClaimKeys::CommunityTier("e1", 2), "e1:community:2"},
                      ClaimKeyCase{"Personal", RewardClaimKeys::PersonalTier("e1", 0), "e1:personal:0"},
                      ClaimKeyCase{"Duel", RewardClaimKeys::Duel("e1", 3), "e1:duel:3"},
                      ClaimKeyCase{"Achievement", RewardClaimKeys::Achievement("e1", "a9"), "e1:achievement:a9"},
                      ClaimKeyCase{"AchievementNoId", RewardClaimKeys::Achievement("e1", ""), std::nullopt},
                      ClaimKeyCase{"Deluxe", RewardClaimKeys::DeluxeCycle("Pass", 1), "Pass:deluxe:1"},
                      ClaimKeyCase{"EventEnd", RewardClaimKeys::EventEnd("e1", "Why"), "e1:end:Why"},
                      ClaimKeyCase{"LevelComplete", RewardClaimKeys::LevelComplete("island", "t1"), "level:island:t1"},
                      ClaimKeyCase{"LevelCompleteNoId", RewardClaimKeys::LevelComplete("grid", ""), std::nullopt},
                      ClaimKeyCase{"QueueItem", RewardClaimKeys::QueueItem("abc"), "queue:abc"},
                      ClaimKeyCase{"QueueItemNoId", RewardClaimKeys::QueueItem(""), std::nullopt},
                      ClaimKeyCase{"PlayerLevel", RewardClaimKeys::PlayerLevel(4), "xplevel:4"},
                      ClaimKeyCase{"KeyNoScope", RewardClaimKeys::Key("", "x"), std::nullopt}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
