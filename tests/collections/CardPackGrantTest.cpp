// A queued pack opened through the ledger: energy without a season, shards as the crystal ball
// with one, once per queue key; open-all only onto a pending row.
#include <gtest/gtest.h>

#include "CollectionWorld.h"
#include "collections/CardPackOpener.h"
#include "collections/PityTracker.h"
#include "platform/base/RandomSource.h"
#include "rewards/ICollectionStats.h"
#include "rewards/RewardsWorld.h"
#include "support/LogCapture.h"

namespace CollectionsTest {
namespace {

using Pebblefen::Collections::CardPackOpener;
using Pebblefen::Collections::PityTracker;

// What the opener counts toward the achievements, as lines: "opened 1", "shards 2".
struct Stats final : Pebblefen::Rewards::ICollectionStats {
    void CardPackOpened(int rarity) override { counted.push_back("opened " + std::to_string(rarity)); }
    void ShardsCollected(int amount) override { counted.push_back("shards " + std::to_string(amount)); }
    // Kept in call order, so a test can compare the whole sequence and not just totals.
    std::vector<std::string> counted;
};

// One collection with a single set of four one-star shards, S_0 to S_3. No season is active until
// a test sets the record's active instance.
struct GrantWorld : CollectionWorld {
    GrantWorld() : CollectionWorld({{"Pack", {{"S", {1, 1, 1, 1}}}}}) {}
    // The order of these members matters: the opener's initializer reads the rewards world, the
    // statistics and the pity tracker, so they must be declared before it. Being destroyed in
    // reverse order, the opener also goes before the ledger it uses.
    RewardsTest::RewardsWorld rewards;
    std::shared_ptr<Stats> stats = std::make_shared<Stats>();
    std::shared_ptr<PityTracker> pity = std::make_shared<PityTracker>(resolver, record);
    // The ledger belongs to the rewards world, so it is passed with a deleter that does nothing.
    // The empty arguments leave the optional services out, up to the statistics at the end.
    CardPackOpener opener{shards,
                          pity,
                          record,
                          loader,
                          std::make_shared<Engine::SeededRandom>(5),
                          std::shared_ptr<Pebblefen::Rewards::RewardLedger>(&rewards.Ledger(), [](auto*) {}),
                          {},
                          {},
                          {},
                          {},
                          {},
                          {},
                          {},
                          {},
                          {},
                          Di::Optional<Pebblefen::Rewards::ICollectionStats>(stats)};
    // The id is what makes a pack unique: the ledger holds it as the claim "queue:" plus the id,
    // so two items with the same id are the same pack.
    Pebblefen::Data::RewardQueueItem Item(std::string id) {
        Pebblefen::Data::RewardQueueItem item;
        item.Type = Pebblefen::Data::TileType::PackCrystalBall;
        item.Level = 0;
        item.Id = std::move(id);
        return item;
    }
};

TEST(CardPackGrant, WithoutASeasonAPackGivesEnergyOnce) {
    GrantWorld w;
    EXPECT_TRUE(w.opener.GrantShards(w.Item("a")));
    ASSERT_EQ(w.rewards.views->requests.size(), 1u);
    const auto& set = w.rewards.views->requests[0].Set;
    EXPECT_EQ(set.Reason, CardPackOpener::NoCollectionReason);
    EXPECT_EQ(set.TitleKey, CardPackOpener::NoCollectionTitleKey);
    ASSERT_EQ(set.Rewards.size(), 1u);
    EXPECT_EQ(set.Rewards[0].Currency, Pebblefen::Data::CurrencyType::Energy);
    EXPECT_EQ(set.Rewards[0].Value, "20");
    EXPECT_TRUE(w.record->Data().ConsecutiveDuplicatesByRarity.empty()) << "no pity counter moves";
    EXPECT_TRUE(w.stats->counted.empty()) << "no statistic counts";
    TestSupport::LogCapture log;
    // The second call returns true without a new request: true tells the queue that the pack is
    // dealt with, not that it was opened just now.
    EXPECT_TRUE(w.opener.GrantShards(w.Item("a"))) << "the pack may leave the queue";
    EXPECT_EQ(w.rewards.views->requests.size(), 1u) << "opened once";
}

TEST(CardPackGrant, DuringASeasonAPackOpensAsTheCrystalBallWithItsNewShardsMarked) {
    GrantWorld w;
    w.record->Data().ActiveEventInstance = "Pack__1";
    // With S_0 held, at most one of the two rolled shards is a duplicate. If the roll is S_0 then
    // S_2, NewIndexes must hold just 1.
    w.Hold("S_0", 1);
    ASSERT_TRUE(w.opener.GrantShards(w.Item("b")));
    ASSERT_EQ(w.rewards.views->requests.size(), 1u);
    const auto& request = w.rewards.views->requests[0];
    EXPECT_EQ(request.ViewType, Pebblefen::Rewards::RewardLedger::CrystalBallView);
    EXPECT_EQ(request.Set.Reason, CardPackOpener::OpenPackReason);
    ASSERT_EQ(request.Set.Rewards.size(), 2u);
    for (std::size_t k = 0; k < 2; ++k) {
        const bool isNew = request.Set.Rewards[k].Value != "S_0";
        const auto& marks = request.Set.NewIndexes;
        EXPECT_EQ(std::find(marks.begin(), marks.end(), static_cast<int>(k)) != marks.end(), isNew);
    }
    // The claim is what stops the second opening below from adding a request or counting anything.
    EXPECT_TRUE(w.rewards.Ledger().HasClaim("queue:b"));
    EXPECT_EQ(w.stats->counted, (std::vector<std::string>{"opened 1", "shards 2"}))
        << "the pack, by its guaranteed rarity, and its shards";
    EXPECT_TRUE(w.opener.GrantShards(w.Item("b")));
    EXPECT_EQ(w.rewards.views->requests.size(), 1u);
    EXPECT_EQ(w.stats->counted.size(), 2u) << "a pack opened once counts once";
}

TEST(CardPackGrant, OpenAllNeedsASeasonAndAPendingRow) {
    GrantWorld w;
    std::vector<Pebblefen::Data::RewardData> added;
    std::vector<int> addedNew;
    // Two refusals in turn: first there is no season, then there is a season but no such row.
    // Neither may leave anything in the output lists.
    EXPECT_FALSE(w.opener.OpenOnto("no-row", {w.Item("c")}, nullptr, added, addedNew));
    w.record->Data().ActiveEventInstance = "Pack__1";
    EXPECT_FALSE(w.opener.OpenOnto("no-row", {w.Item("c")}, nullptr, added, addedNew));
    EXPECT_TRUE(added.empty());
    ASSERT_TRUE(w.opener.GrantShards(w.Item("d")));
    const auto& first = w.rewards.views->requests.back();
    // The shards already on the row are passed along, so that one of them rolled again is not
    // marked as new.
    ASSERT_TRUE(w.opener.OpenOnto(first.LedgerRowId, {w.Item("e")}, &first.Set.Rewards, added, addedNew));
    EXPECT_EQ(added.size(), 2u);
    // These indexes count within the added shards, not within the whole row. If the row shows S_1
    // and S_3 and the pack adds S_1 and S_2, only index 1 is new.
    for (int index : addedNew)
        for (const auto& shown : first.Set.Rewards)
            EXPECT_NE(added[static_cast<std::size_t>(index)].Value, shown.Value);
    // The added pack's key is claimed on the row it joined, so a later replay of that row covers
    // both packs.
    EXPECT_EQ(w.rewards.Ledger().FindClaimRow("queue:e"), std::optional<std::string>(first.LedgerRowId));
    EXPECT_EQ(w.stats->counted, (std::vector<std::string>{"opened 1", "shards 2", "opened 1", "shards 2"}));
    // The ledger refuses a key it holds: the roll still counts its pack, no shard is counted.
    EXPECT_FALSE(w.opener.OpenOnto(first.LedgerRowId, {w.Item("e")}, &first.Set.Rewards, added, addedNew));
    // The list ended in "shards 2" before this call, so a last entry of "opened 1" shows that the
    // pack was counted and its shards were not.
    EXPECT_EQ(w.stats->counted.back(), "opened 1");
}

}  // namespace
}  // namespace CollectionsTest
