// Pack lines on both grant roads: applied at once by the pack-item granter, and turned into
// rewards for the ledger; random shards made concrete from saved or computed candidates.
#include <gtest/gtest.h>

#include "ShopTestWorld.h"
#include "rewards/RewardGranters.h"
#include "rewards/RewardItemCommand.h"
#include "rewards/RewardSignalHandler.h"
#include "shop/PackItemGranter.h"
#include "shop/RandomShardResolver.h"
#include "shop/ShopOffers.h"
#include "shop/ShopPackCommand.h"

namespace ShopTest {
namespace {

using Data::CurrencyPackItem;
using Data::RewardType;

// Follows pack lines from their text fields to what the player ends up with. The Granting fixture
// joins the shared fakes with a bus whose reward signals it records, so a test hands over a line
// and then reads a balance, a saved record or the recorded signals. The random-shard tests share
// collected cards and saved candidates through those fakes, which makes the order of steps within
// a test matter. The tests outside the fixture call static functions and need no world.
CurrencyPackItem Line(std::string kind, int value, std::string detail = "", std::string secondary = "") {
    CurrencyPackItem item;
    item.CurrencyType = std::move(kind);
    item.Value = value;
    item.CurrencyDetail = std::move(detail);
    item.CurrencyDetailSecondary = std::move(secondary);
    return item;
}

// Records the signals a grant fires instead of handling them: what a test finds in items, granted
// and collected is what the granter asked for, not what a real handler would have done with it.
class Granting : public testing::Test, public OfferWorld {
protected:
    Granting() {
        // The signals are declared before the subscriptions below ask for them.
        bus->DeclareSignal<Rewards::RewardItemCommand::RewardItemSignal>().OptionalSubscriber();
        bus->DeclareSignal<Rewards::RewardSignalHandler::GrantRewardSignal>().OptionalSubscriber();
        bus->DeclareSignal<Rewards::ShardRewardGranter::ShardCollectedSignal>().OptionalSubscriber();
        subs.push_back(bus->Subscribe<Rewards::RewardItemCommand::RewardItemSignal>(
            [this](const Rewards::RewardItemCommand::RewardItemSignal& s) { items.push_back(s); }));
        subs.push_back(bus->Subscribe<Rewards::RewardSignalHandler::GrantRewardSignal>(
            [this](const Rewards::RewardSignalHandler::GrantRewardSignal& s) { granted.push_back(s); }));
        subs.push_back(bus->Subscribe<Rewards::ShardRewardGranter::ShardCollectedSignal>(
            [this](const Rewards::ShardRewardGranter::ShardCollectedSignal& s) { collected.push_back(s.ShardId); }));
        // Makes the wallet now, because the tests read the wallet member directly and Granter()
        // passes it on.
        Wallet();
    }
    // Made once per test and kept, so later grants run on the same instance with whatever the
    // fakes hold by then.
    Shop::PackItemGranter& Granter() {
        if (!granter)
            granter = std::make_shared<Shop::PackItemGranter>(wallet, bus, record, shards, collection, offers);
        return *granter;
    }
    // Reads the same saved offers and shards as the granter, so candidates and Collect calls
    // arranged by a test count for both.
    Shop::RandomShardResolver& Resolver() {
        if (!resolver) resolver = std::make_shared<Shop::RandomShardResolver>(offers, shards, catalog);
        return *resolver;
    }
    // Calls add up within a test, since nothing is cleared. Each id named ends at a count of 1,
    // whatever it was before.
    void Collect(std::initializer_list<const char*> ids) {
        for (const char* id : ids) collection->record.CollectedShards[id] = 1;
    }

    std::shared_ptr<Shop::PackItemGranter> granter;
    std::shared_ptr<Shop::RandomShardResolver> resolver;
    std::vector<Rewards::RewardItemCommand::RewardItemSignal> items;
    std::vector<Rewards::RewardSignalHandler::GrantRewardSignal> granted;
    std::vector<std::string> collected;
};

// Each currency line on the apply road, with the balance it raises.
TEST_F(Granting, CurrencyLinesRaiseTheirBalance) {
    struct Case {
        const char* kind;
        CurrencyType currency;
    };
    for (const Case& c : {Case{"Gems", CurrencyType::Gems}, Case{"Coins", CurrencyType::Coins},
                          Case{"Energy", CurrencyType::Energy}, Case{"Maps", CurrencyType::Maps},
                          Case{"Magic", CurrencyType::Magic}, Case{"Seed1", CurrencyType::ProducerSeed1},
                          Case{"Seed2", CurrencyType::ProducerSeed2}, Case{"Seed3", CurrencyType::ProducerSeed3}}) {
        // Read anew for each currency, so the check is on the 7 added and does not depend on the
        // balance the world starts with.
        const float before = wallet->GetBalance(c.currency);
        Granter().GrantCurrencyItem(Line(c.kind, 7));
        EXPECT_FLOAT_EQ(wallet->GetBalance(c.currency), before + 7) << c.kind;
    }
}

TEST_F(Granting, ItemLinesGoToTheQueueAndTheGranters) {
    // For a tile, the value is the number of items and the second detail their level: value 2
    // fires two separate signals, each for one level-1 chest.
    Granter().GrantCurrencyItem(Line("Tile", 2, "Chest", "1"));
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].Type, Data::TileType::Chest);
    EXPECT_EQ(items[0].Level, 1);
    EXPECT_FALSE(items[0].ShowFancyUnlock);

    // Unlike a tile, a card pack stays one signal, with the value 3 carried as its quantity and
    // the second detail as its level.
    Granter().GrantCurrencyItem(Line("CardPack", 3, "PackCrystalBall", "2"));
    ASSERT_EQ(granted.size(), 1u) << "a card pack is granted as on the purchase road, not dropped";
    EXPECT_EQ(granted[0].Reward.Type, RewardType::CardPack);
    EXPECT_EQ(granted[0].Reward.Value, "PackCrystalBall");
    EXPECT_EQ(granted[0].Reward.Level, 2);
    EXPECT_EQ(granted[0].Reward.Quantity, 3);

    // An unknown tile name and a level that is not a number each grant nothing and throw nothing,
    // so the counts stay at 2 and 1.
    Granter().GrantCurrencyItem(Line("Tile", 1, "NoSuchItem", "0"));
    Granter().GrantCurrencyItem(Line("CardPack", 1, "PackCrystalBall", "x"));
    EXPECT_EQ(items.size(), 2u);
    EXPECT_EQ(granted.size(), 1u);

    // The value 0 does not hold a decoration back: it is unlocked by its name, and the player
    // record is written at once.
    Granter().GrantCurrencyItem(Line("Decoration", 0, "Deco-Lamp"));
    EXPECT_TRUE(record->record.DecorationsUnlocked.contains("Deco-Lamp"));
    EXPECT_GE(record->forced, 1);
}

TEST_F(Granting, AShardNeverOwnedIsUnseenAndAnOwnedOneOnlyCounts) {
    collection->record.CollectedShards["Sunrise_1"] = 1;
    Granter().GrantCurrencyItem(Line("Shard", 2, "Sunrise_0"));
    Granter().GrantCurrencyItem(Line("Shard", 1, "Sunrise_1"));
    // The line's value is added to the count held: 0 + 2 for the new card, 1 + 1 for the one owned
    // before.
    EXPECT_EQ(collection->record.CollectedShards["Sunrise_0"], 2);
    EXPECT_EQ(collection->record.CollectedShards["Sunrise_1"], 2);
    EXPECT_EQ(collection->record.UnseenShards, std::set<std::string>{"Sunrise_0"});
    // One signal for each line, not for each card: the line worth two Sunrise_0 reports it once.
    // The writes follow the same rule.
    EXPECT_EQ(collected, (std::vector<std::string>{"Sunrise_0", "Sunrise_1"}));
    EXPECT_EQ(collection->forced, 2);
}

TEST_F(Granting, ARandomShardDrawsOneUncollectedSavedCandidateOfItsRarity) {
    // The candidates of all packs are pooled and then cut to the rarity asked for. Only Sunrise_4
    // and Harbour_4 are of rarity 5, and with Sunrise_4 held just one card is left, so the random
    // draw has a certain result.
    offers->record.GuaranteedShardCandidates = {{"A", {"Sunrise_4", "Harbour_1"}}, {"B", {"Harbour_4", "Sunrise_2"}}};
    Collect({"Sunrise_4"});
    Granter().GrantCurrencyItem(Line("RandomShard", 5, "5"));
    ASSERT_EQ(granted.size(), 1u) << "exactly one shard, whatever the value";
    EXPECT_EQ(granted[0].Reward.Type, RewardType::CollectionShard);
    EXPECT_EQ(granted[0].Reward.Value, "Harbour_4");
    EXPECT_EQ(granted[0].Reason, "GuaranteedShardOffer");

    Collect({"Harbour_4"});  // every rarity-5 card held: the saved ones come back as duplicates
    Granter().GrantCurrencyItem(Line("RandomShard", 1, "5"));
    ASSERT_EQ(granted.size(), 2u);
    // Both cards are held now and the draw between them is random, so either one is right.
    EXPECT_TRUE(granted[1].Reward.Value == "Sunrise_4" || granted[1].Reward.Value == "Harbour_4");

    Granter().GrantCurrencyItem(Line("RandomShard", 1, "4"));  // no saved rarity-4 candidate: the collection's
    ASSERT_EQ(granted.size(), 3u);
    EXPECT_EQ(granted[2].Reward.Value, "Harbour_3");

    Granter().GrantCurrencyItem(Line("RandomShard", 1, "five"));
    // Harbour_3 is the only rarity-4 card. Once it is held and no candidates are saved, nothing
    // remains: duplicates come from the saved lists, not from the collection at large.
    offers->record.GuaranteedShardCandidates.clear();
    Collect({"Harbour_3"});
    Granter().GrantCurrencyItem(Line("RandomShard", 1, "4"));
    EXPECT_EQ(granted.size(), 3u) << "nothing to draw from grants nothing";
}

TEST_F(Granting, ComputedCandidatesStartWithTheShardThatFinishesASet) {
    // Sunrise: 4 of 5 held; Harbour: 1 of 5. Rarity 3 uncollected: Sunrise_3 is the last card.
    Collect({"Sunrise_0", "Sunrise_1", "Sunrise_2", "Sunrise_4", "Harbour_0"});
    // The detail is the rarity and the second detail the number of candidates wanted. Left empty,
    // as in the first line, it asks for more than the two sets can give at one card each.
    const CurrencyPackItem three = Line("RandomShard", 1, "3"), threeOfTwo = Line("RandomShard", 1, "3", "2"),
                           unread = Line("RandomShard", 1, "x");
    const auto list = Resolver().ComputeCandidates(&three);
    // One card from each set comes first, the finishing one leading: Sunrise_3, Harbour_1.
    // Harbour_2 then fills up from a set already used; Sunrise_2 is held and stays out.
    ASSERT_EQ(list.size(), 3u) << "fewer sets than wanted: filled from the same sets";
    EXPECT_EQ(list[0], "Sunrise_3");
    EXPECT_EQ(list[1], "Harbour_1");
    EXPECT_EQ(list[2], "Harbour_2");
    // Sunrise would go from 4 to 5 of 5, Harbour only from 1 to 2 of 5.
    EXPECT_TRUE(Resolver().CompletesSet("Sunrise_3"));
    EXPECT_FALSE(Resolver().CompletesSet("Harbour_1"));

    const auto two = Resolver().ComputeCandidates(&threeOfTwo);
    EXPECT_EQ(two, (std::vector<std::string>{"Sunrise_3", "Harbour_1"})) << "enough sets: one card of each";
    EXPECT_TRUE(Resolver().ComputeCandidates(nullptr).empty());
    EXPECT_TRUE(Resolver().ComputeCandidates(&unread).empty());
}

TEST_F(Granting, ResolvingUsesSavedCandidatesOfTheActiveCollectionOnly) {
    // The random line stands in the middle, so the checks on index 1 also show that a resolved
    // card takes its line's place.
    const std::vector<CurrencyPackItem> pack = {Line("Gems", 5), Line("RandomShard", 2, "3"), Line("Coins", 1)};
    offers->record.GuaranteedShardCandidates["P"] = {"Harbour_2", "Elsewhere_1"};
    // With false no candidates are computed, so a random line without a usable saved list is left
    // out of the result.
    auto out = Resolver().Resolve("P", pack, false);
    ASSERT_EQ(out.size(), 2u) << "a list with a foreign id is ignored as a whole";
    EXPECT_EQ(out[1].CurrencyType, "Coins");

    // With true the candidates are computed instead. The line becomes a plain shard line and keeps
    // its value of 2; which card it names is not pinned, only that it belongs to a set.
    out = Resolver().Resolve("P", pack, true);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[1].CurrencyType, "Shard");
    EXPECT_EQ(out[1].Value, 2);
    EXPECT_EQ(Data::CollectionState::GetSetId(out[1].CurrencyDetail).empty(), false);

    offers->record.GuaranteedShardCandidates["P"] = {"Harbour_2"};
    Collect({"Sunrise_2", "Sunrise_3", "Harbour_1", "Harbour_2"});  // every rarity-3 card held
    out = Resolver().Resolve("P", pack, false);
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[1].CurrencyDetail, "Harbour_2") << "nothing new to promise: the saved card as a duplicate";
}

// Each line kind on the ledger road.
TEST(ShopOffers, TurnsEveryLineKindIntoItsReward) {
    // Ten lines go in and three drop out: the random shard, the tile of unknown name and the
    // misspelt "Gem". The others keep their order, which puts the decoration at index 4.
    const auto rewards = Shop::ShopOffers::GetRewards({
        Line("Gems", 120),
        Line("Seed2", 3),
        Line("Maps", 2),
        Line("Shard", 1, "Harbour_8"),
        Line("RandomShard", 1, "4"),
        Line("Decoration", 0, "Deco-Lamp"),
        Line("Tile", 2, "Chest", "1"),
        Line("CardPack", 1, "PackCrystalBall", "2"),
        Line("Tile", 1, "Nothing", "1"),
        Line("Gem", 1),
    });
    ASSERT_EQ(rewards.size(), 7u) << "random shards are resolved elsewhere; unreadable lines are skipped";
    EXPECT_EQ(rewards[0].Type, RewardType::Currency);
    EXPECT_EQ(rewards[0].Currency, CurrencyType::Gems);
    // A currency reward carries its amount twice, as text in Value and as a number in Quantity.
    EXPECT_EQ(rewards[0].Value, "120");
    EXPECT_EQ(rewards[0].Quantity, 120);
    EXPECT_EQ(rewards[1].Currency, CurrencyType::ProducerSeed2) << "seeds are the producer seeds on both roads";
    EXPECT_EQ(rewards[2].Currency, CurrencyType::Maps);
    EXPECT_EQ(rewards[3].Type, RewardType::CollectionShard);
    EXPECT_EQ(rewards[3].Value, "Harbour_8");
    EXPECT_EQ(rewards[3].Name, "SHARD");
    EXPECT_EQ(rewards[4].Type, RewardType::Decoration) << "a decoration is an unlock on both roads";
    EXPECT_EQ(rewards[4].Value, "Deco-Lamp");
    EXPECT_EQ(rewards[5].Type, RewardType::Tile);
    EXPECT_EQ(rewards[5].Value, "Chest");
    EXPECT_EQ(rewards[5].Level, 1);
    // Here two chests are one reward of quantity 2, where the apply road fires two signals.
    EXPECT_EQ(rewards[5].Quantity, 2);
    EXPECT_EQ(rewards[6].Type, RewardType::CardPack);
    EXPECT_EQ(rewards[6].Level, 2);
}

TEST(ShopPackCommand, NamesTheCategoryOfGemAndCoinPacksOnly) {
    struct Case {
        int id;
        std::optional<std::string> category;
    };
    // Tests both edges of each range: ids 100 to 109 are gem packs, 200 to 209 coin packs, and the
    // neighbours 110, 199 and 210 have no category.
    for (const Case& c :
         {Case{100, "Gems"}, Case{109, "Gems"}, Case{110, std::nullopt}, Case{199, std::nullopt}, Case{200, "Coins"},
          Case{209, "Coins"}, Case{210, std::nullopt}, Case{300, std::nullopt}, Case{-1, std::nullopt}})
        EXPECT_EQ(Shop::ShopPackCommand::GetCategoryForId(c.id), c.category) << c.id;
}

}  // namespace
}  // namespace ShopTest
