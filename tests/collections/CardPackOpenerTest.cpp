// The card-pack roll: guarantees at or below the guaranteed rarity, the pity rule on and off,
// several packs on one row, and a pick with nothing left to pick; each over many seeds.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "CollectionWorld.h"
#include "collections/CardPackOpener.h"
#include "collections/PityTracker.h"
#include "core/IServerSettings.h"
#include "data/TileConfigData.h"
#include "platform/base/RandomSource.h"
#include "support/LogCapture.h"

namespace CollectionsTest {
namespace {

using Pebblefen::Collections::CardPackOpener;
using Pebblefen::Collections::PityTracker;
using Pebblefen::Data::CardPackData;

// Set "S": stars 1,1,1,2,2,2,3,3 (S_0..S_7); pity after 3 duplicates of two stars.
const std::vector<CollectionSpec> kSet = {{"Pack", {{"S", {1, 1, 1, 2, 2, 2, 3, 3}}}, "    PityThresholds: {2: 3}\n"}};

// Builds a pack's definition by hand, so each test sets exactly the rules it needs. The first
// number of each possible card is the rarity it draws.
CardPackData Pack(int size, int guaranteed, bool guaranteedNew, std::vector<CardPackData::PossibleCard> cards) {
    CardPackData pack;
    pack.Size = size;
    pack.GuaranteedRarity = guaranteed;
    pack.GuaranteedNew = guaranteedNew;
    pack.PossibleCards = std::move(cards);
    return pack;
}

// The remote "IsPitySystemEnabled" alone.
class PitySetting final : public Pebblefen::Core::IServerSettings {
public:
    // Answers every key with the same member by reference, so a test can switch the rule after the
    // tracker is built and the next read sees it.
    const Pebblefen::Core::SettingValue& ReadCachedValue(std::string_view, Pebblefen::Core::SettingType) override {
        return value;
    }
    bool IsReady() const override { return true; }
    // The listener is dropped and never called, so a change of the value is not announced; it
    // shows only when the setting is read.
    ListenerId AddOnSettingsUpdated(std::function<void(IServerSettings&)>) override { return 1; }
    void RemoveOnSettingsUpdated(ListenerId) override {}
    std::string GetSettingForVersion(std::string_view, std::string_view, std::string_view d) override {
        return std::string(d);
    }
    std::map<std::string, std::string> ParseSetting(std::string_view) override { return {}; }
    Pebblefen::Core::SettingValue value = true;
};

// The opener with a seeded roll, so a failing seed can be run again. The random source, the
// setting and the tracker are declared before the opener because its initializer uses them.
struct OpenerWorld : CollectionWorld {
    explicit OpenerWorld(std::uint32_t seed, std::vector<CollectionSpec> specs = kSet)
        : CollectionWorld(std::move(specs)), random(std::make_shared<Engine::SeededRandom>(seed)) {}
    std::shared_ptr<Engine::SeededRandom> random;
    std::shared_ptr<PitySetting> setting = std::make_shared<PitySetting>();
    std::shared_ptr<PityTracker> pity =
        std::make_shared<PityTracker>(resolver, record, std::shared_ptr<Pebblefen::Core::IServerSettings>(setting));
    CardPackOpener opener{shards, pity, record, loader, random};
    // Counters are keyed by the rarity as text. Reading one that is absent adds it to the record
    // as 0.
    int Counter(int rarity) { return record->Data().ConsecutiveDuplicatesByRarity[std::to_string(rarity)]; }
};

TEST(CardPackOpener, GuaranteesANewShardAtTheHighestRarityAtOrBelowThatStillHasOne) {
    struct Case {
        const char* name;
        std::vector<std::string> held;
        int size, guaranteed;
        std::vector<int> firstRarities;  // the guarantee's picks
        bool firstNew;
    };
    // In the first case only one-star shards are missing, so the new shard drops to rarity 1 and a
    // second pick still supplies the promised three-star. With S_7 missing, one pick meets both
    // promises. A pack of one has no room for the second pick. In the last case the missing threes
    // lie above the guaranteed 2 and do not count, so the first pick is a two-star duplicate.
    const Case cases[] = {
        {"only ones are missing", {"S_3", "S_4", "S_5", "S_6", "S_7"}, 4, 3, {1, 3}, true},
        {"a three is missing", {"S_6"}, 3, 3, {3}, true},
        {"a size-one pack holds only the new shard", {"S_3", "S_4", "S_5", "S_6", "S_7"}, 1, 3, {1}, true},
        {"nothing at or below is missing", {"S_0", "S_1", "S_2", "S_3", "S_4", "S_5"}, 3, 2, {2}, false},
    };
    for (const auto& c : cases)
        for (std::uint32_t seed = 1; seed <= 25; ++seed) {
            OpenerWorld w(seed);
            for (const auto& id : c.held) w.Hold(id, 1);
            const auto picked = w.opener.SelectShards(Pack(c.size, c.guaranteed, true, {{1, 1}, {2, 1}}), {});
            ASSERT_EQ(picked.size(), static_cast<std::size_t>(c.size)) << c.name << " seed " << seed;
            for (std::size_t k = 0; k < c.firstRarities.size() && k < picked.size(); ++k)
                EXPECT_EQ(picked[k].Rarity, c.firstRarities[k]) << c.name << " seed " << seed;
            // SelectShards only picks and does not add to the collection, so IsCollected still
            // answers for the state before the pack.
            EXPECT_EQ(!w.shards->IsCollected(picked[0].Id), c.firstNew) << c.name << " seed " << seed;
            std::set<std::string> distinct;
            for (const auto& p : picked) distinct.insert(p.Id);
            EXPECT_EQ(distinct.size(), picked.size()) << c.name << ": a pack holds a shard once";
        }
}

TEST(CardPackOpener, ComputesTheGuaranteedRarityAroundThePendingShards) {
    OpenerWorld w(1);
    w.Hold("S_6", 1);
    // With S_6 held, S_7 is still missing, so the answer is 3. Once S_7 is pending no three-star
    // is left and it falls to 2. With all three one-star shards pending and nothing lower to try,
    // it is -1.
    EXPECT_EQ(w.opener.ComputeGuaranteedNewRarity(3, {}), 3);
    EXPECT_EQ(w.opener.ComputeGuaranteedNewRarity(3, {"S_7"}), 2);
    EXPECT_EQ(w.opener.ComputeGuaranteedNewRarity(1, {"S_0", "S_1", "S_2"}), -1);
    w.Hold("S_0", 0);  // a count of 0 is not held
    EXPECT_EQ(w.opener.ComputeGuaranteedNewRarity(1, {}), 1);
}

TEST(CardPackOpener, PityForcesANewShardAfterTheThresholdAndCountsOnWhenOff) {
    struct Case {
        const char* name;
        bool enabled;
        int counterBefore;
        bool forced;
    };
    // Every two-star shard but S_5 is held; the pack draws one two-star shard.
    const Case cases[] = {
        {"below the threshold", true, 2, false},
        {"at the threshold", true, 3, true},
        {"the rule switched off", false, 3, false},
    };
    for (const auto& c : cases) {
        int newPicks = 0;
        for (std::uint32_t seed = 1; seed <= 30; ++seed) {
            OpenerWorld w(seed);
            // S_5 is left as the only new two-star shard. The pack does not promise a new one, so
            // only the pity rule can force it.
            w.Hold("S_3", 2);
            w.Hold("S_4", 2);
            w.record->Data().ConsecutiveDuplicatesByRarity["2"] = c.counterBefore;
            w.setting->value = c.enabled;
            const auto picked = w.opener.SelectShards(Pack(1, 2, false, {{2, 1}}), {});
            ASSERT_EQ(picked.size(), 1u);
            const bool isNew = picked[0].Id == "S_5";
            newPicks += isNew;
            // The counter moves whether or not the rule is on: a duplicate takes it from 2 to 3,
            // or from 3 to 4 with the rule off, and a new shard puts it back to 0.
            EXPECT_EQ(w.Counter(2), isNew ? 0 : c.counterBefore + 1) << c.name << " seed " << seed;
        }
        // A forced pick must be new for every seed. Otherwise at least one of the 30 seeds has to
        // draw a duplicate, which shows that nothing was forced.
        if (c.forced)
            EXPECT_EQ(newPicks, 30) << c.name;
        else
            EXPECT_LT(newPicks, 30) << c.name << ": an ordinary pick is a duplicate now and then";
    }
}

TEST(CardPackOpener, PacksOnOneRowShareWhatIsPendingSoAShardIsNewOnce) {
    for (std::uint32_t seed = 1; seed <= 25; ++seed) {
        OpenerWorld w(seed);
        w.Hold("S_0", 1);
        std::set<std::string> pending{"S_1"};  // the row shows S_1 already
        std::vector<Pebblefen::Data::RewardData> rewards;
        std::vector<int> newIndexes;
        Pebblefen::Data::RewardQueueItem pack;
        pack.Type = Pebblefen::Data::TileType::PackCrystalBall;
        pack.Level = 0;
        // The same pending set and lists go through all three rolls, so each pack sees what the
        // earlier ones added, and the new indexes count along the whole row.
        for (int k = 0; k < 3; ++k) ASSERT_TRUE(w.opener.RollPack(pack, pending, rewards, newIndexes));
        std::set<std::string> seenNew;
        for (int index : newIndexes) {
            const std::string& id = rewards.at(static_cast<std::size_t>(index)).Value;
            EXPECT_NE(id, "S_0") << "held";
            EXPECT_NE(id, "S_1") << "pending";
            EXPECT_TRUE(seenNew.insert(id).second) << id << " is new twice, seed " << seed;
        }
        // The loop above shows that each listed shard is new; this one also catches a new shard
        // that was left out. For a row of S_2, S_0, S_5, S_2 the list must be 0 and 2: S_0 is held
        // and the second S_2 is a repeat.
        for (std::size_t k = 0; k < rewards.size(); ++k) {
            const bool listed =
                std::find(newIndexes.begin(), newIndexes.end(), static_cast<int>(k)) != newIndexes.end();
            const bool firstNew = rewards[k].Value != "S_0" && rewards[k].Value != "S_1" &&
                                  std::none_of(rewards.begin(), rewards.begin() + static_cast<long>(k),
                                               [&](const auto& r) { return r.Value == rewards[k].Value; });
            EXPECT_EQ(listed, firstNew) << rewards[k].Value << " at " << k << ", seed " << seed;
            EXPECT_EQ(rewards[k].Type, Pebblefen::Data::RewardType::CollectionShard);
        }
    }
}

TEST(CardPackOpener, APickWithNothingLeftEndsThePack) {
    // S_0 is the only one-star shard and the pack draws only one-stars. After the first pick
    // nothing is left, so the pack stops at one of its four shards and logs an error; it does not
    // fall back to the two-star S_1.
    OpenerWorld w(3, {{"Pack", {{"S", {1, 2}}}}});
    TestSupport::LogCapture log;
    const auto picked = w.opener.SelectShards(Pack(4, 1, false, {{1, 1}}), {});
    ASSERT_EQ(picked.size(), 1u);
    EXPECT_EQ(picked[0].Id, "S_0");
    EXPECT_FALSE(log.Messages(Engine::LogLevel::Error).empty());
}

TEST(PityTracker, CountsDuplicatesInARowAndResetsOnANewOneOrASeason) {
    OpenerWorld w(1);
    // Taken as a baseline, so that saves made while the world was set up do not matter.
    const int saves = w.record->forced;
    // The counter runs 1, 2, 0, 1: the new shard clears the two duplicates before it, and the last
    // duplicate starts a new run.
    for (bool isNew : {false, false, true, false}) w.pity->RecordShardGranted(2, isNew);
    EXPECT_EQ(w.Counter(2), 1);
    EXPECT_EQ(w.record->forced, saves + 4) << "every pick is saved";
    // The test collection sets a threshold for two stars only, so rarity 1 has none and even a
    // count of 1000 does not trigger pity.
    EXPECT_EQ(w.pity->GetThreshold(2), 3);
    EXPECT_EQ(w.pity->GetThreshold(1), PityTracker::NoThreshold);
    w.record->Data().ConsecutiveDuplicatesByRarity["1"] = 1000;
    EXPECT_FALSE(w.pity->IsPityTriggered(1)) << "no threshold never forces";
    w.pity->ResetAllCounters();
    // Checks the saved copy, so the reset must have reached the save and not just the record in
    // memory.
    EXPECT_TRUE(w.record->saved.ConsecutiveDuplicatesByRarity.empty());
}

}  // namespace
}  // namespace CollectionsTest
