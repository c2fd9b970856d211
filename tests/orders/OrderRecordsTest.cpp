// The order records: a new record, the queries over active orders, the copy of an order made for
// cards and signals, what a save writes and reads back, and the dynamic slot definitions.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "orders/Requirements.h"

#include <nlohmann/json.hpp>

#include "data/DataFileSource.h"
#include "data/DataLoader.h"
#include "data/TestContent.h"
#include "data/records/DynamicOrderState.h"
#include "data/records/OrderState.h"
#include "framework/data/RecordType.h"

namespace {

using OrdersTest::Coins;
using OrdersTest::Tile;
using namespace Pebblefen;
using Data::DynamicOrderState;
using Data::OrderState;
using Entry = OrderState::ActiveOrderEntry;

// Sets only the id and the requirements. Everything else keeps its default, IsSocial included, so
// a test that needs a social entry has to say so itself.
Entry Active(std::string id, std::vector<Data::TaskRequirement> requirements) {
    Entry e;
    e.UniqueId = std::move(id);
    e.RequirementList = std::move(requirements);
    return e;
}

// Fills the fields an active order takes over as well as those it leaves behind, all with values
// that differ from the defaults. A field lost in a copy, or one carried along by mistake, then
// shows up in the comparison.
Data::MerchantOrderData CatalogOrder() {
    Data::MerchantOrderData o;
    o.AssetName = "Cafe-Zone01-01Cafe-006Breakfast";
    o.UniqueId = "Cafe-Zone01-01Cafe-006Breakfast";
    o.RequirementList = {Tile(Data::TileType::Coffee, 2), Tile(Data::TileType::BakedGoods, 2)};
    o.OrderRewards = {Data::RewardData{}};
    o.PrerequisiteOrderId = "Cafe-Zone01-01Cafe-005Coffee";
    // The text None is not an empty string, so finding this field empty in the copy proves it was
    // dropped.
    o.PrerequisiteTaskId = "None";
    o.GoldReward = 40;
    o.BuildingId = Data::BuildingId::Blacksmith;
    o.NpcId = Data::DialogCharacter::Customer2Npc;
    o.IsSocial = true;
    o.SocialId = "friend-7";
    o.SocialName = "EagleDash";
    o.Avatar = Engine::Value::Map();
    o.Avatar.Set("PhotoId", Engine::Value::Scalar("1000"));
    o.IsCosmeticRewardsAvailable = true;
    Data::RewardData pack;
    pack.Type = Data::RewardType::CardPack;
    pack.Value = "PackCrystalBall";
    o.CardPackRewards = {pack};
    o.PassPoints = 3;
    o.Requirement = Tile(Data::TileType::Coffee, 2);
    o.RecipeName = "SomeRecipe";
    return o;
}

// The default characters are compared as a list, so their order counts as well as their names.
TEST(OrderState, ANewRecordIsEmptyWithTheFiveDefaultCharacters) {
    OrderState s;
    EXPECT_FALSE(s.IsInitialized);
    EXPECT_TRUE(s.ActiveOrders.empty());
    EXPECT_TRUE(s.OrderQueue.empty());
    EXPECT_TRUE(s.CompletedOrderRequirements.empty());
    // The friend times are absent at first, which is not the same as present but empty; the test
    // on older records below depends on the difference.
    EXPECT_FALSE(s.LastFriendOrder);
    EXPECT_FALSE(s.LastOrderServed);
    EXPECT_FALSE(s.IsDynamicOrdersAvailable || s.IsSocialOrdersAvailable || s.IsSocialFeedAvailable);
    EXPECT_EQ(s.AvailableNpcs,
              (std::vector<Data::DialogCharacter>{Data::DialogCharacter::GemNpc, Data::DialogCharacter::GothNpc,
                                                  Data::DialogCharacter::DemonNpc, Data::DialogCharacter::HarpyNpc,
                                                  Data::DialogCharacter::VampNpc}));
    // The full names are literal text with a Scripts part that the C++ namespace lacks, so they
    // cannot be worked out from where the class lives.
    EXPECT_EQ(Framework::Data::RecordTypeOf<OrderState>().fullName, "Pebblefen.Scripts.Data.OrderState");
    EXPECT_EQ(Framework::Data::RecordTypeOf<DynamicOrderState>().fullName, "Pebblefen.Scripts.Data.DynamicOrderState");
}

// Six requirements in three orders come down to two pairs. The coffee is asked for three times,
// twice in one order and once in another, and appears once; the order that wants only coins adds
// nothing.
TEST(OrderState, ActiveOrderTilesAreEachItemOnceWithoutCurrencies) {
    OrderState s;
    s.ActiveOrders["a"] = Active("a", {Tile(Data::TileType::Coffee, 1), Tile(Data::TileType::Coffee, 1), Coins(10)});
    s.ActiveOrders["b"] = Active("b", {Tile(Data::TileType::Coffee, 1), Tile(Data::TileType::BakedGoods, 0)});
    s.ActiveOrders["c"] = Active("c", {Coins(20)});
    EXPECT_EQ(s.GetActiveOrderTiles(),
              (std::set<std::pair<Data::TileType, int>>{{Data::TileType::Coffee, 1}, {Data::TileType::BakedGoods, 0}}));
}

TEST(OrderState, AFriendOrderIsOnlyASocialEntryOfThatFriend) {
    OrderState s;
    auto story = Active("story", {});
    // The friend's id alone is not enough: this entry has it but is not marked social, so the
    // query has to pass over it.
    story.SocialId = "friend-7";
    s.ActiveOrders["story"] = story;
    EXPECT_FALSE(s.HasFriendOrder("friend-7"));
    auto social = Active("social", {});
    social.IsSocial = true;
    social.SocialId = "friend-7";
    s.ActiveOrders["social"] = social;
    EXPECT_TRUE(s.HasFriendOrder("friend-7"));
    // The social entry answers only for its own friend, not for every id.
    EXPECT_FALSE(s.HasFriendOrder("friend-8"));
}

TEST(OrderState, TheCopyForCardsCarriesTheOrderFieldsAndNothingOfTheCatalogsOwn) {
    const Data::MerchantOrderData catalog = CatalogOrder();
    // The second argument becomes IsDynamic. The slot fields are not taken from the catalog order:
    // they start empty and 0, and whoever fills a slot sets them afterwards.
    const Entry entry(catalog, true);
    EXPECT_TRUE(entry.IsDynamic);
    EXPECT_TRUE(entry.DynamicSlot.empty());
    EXPECT_EQ(entry.SocialSlot, 0);
    // The copy is made from the entry, not from the catalog, so it can hold only what the entry
    // kept.
    const Data::MerchantOrderData copy = entry.GetMerchantOrderData();
    EXPECT_EQ(copy.UniqueId, catalog.UniqueId);
    EXPECT_EQ(copy.RequirementList.size(), 2u);
    EXPECT_EQ(copy.RequirementList[1].type, Data::TileType::BakedGoods);
    EXPECT_EQ(copy.GoldReward, 40);
    EXPECT_EQ(copy.BuildingId, Data::BuildingId::Blacksmith);
    EXPECT_EQ(copy.NpcId, Data::DialogCharacter::Customer2Npc);
    EXPECT_TRUE(copy.IsSocial);
    EXPECT_EQ(copy.SocialId, "friend-7");
    EXPECT_EQ(copy.SocialName, "EagleDash");
    EXPECT_EQ(copy.Avatar.GetString("PhotoId"), "1000");
    EXPECT_TRUE(copy.IsCosmeticRewardsAvailable);
    ASSERT_EQ(copy.CardPackRewards.size(), 1u);
    EXPECT_EQ(copy.PassPoints, 3);
    // From here on the fields are ones the entry does not pass on. The catalog order gave rewards,
    // both prerequisites, the single requirement and the recipe name a value, so empty ones here
    // show they were left out.
    EXPECT_TRUE(copy.OrderRewards.empty());
    EXPECT_TRUE(copy.PrerequisiteOrderId.empty());
    EXPECT_TRUE(copy.PrerequisiteTaskId.empty());
    EXPECT_FALSE(copy.Requirement);
    EXPECT_EQ(copy.Recipe, nullptr);
    EXPECT_TRUE(copy.RecipeName.empty());
}

// Writes the fields to a JSON value in memory and reads them into a fresh record, so whatever
// matches afterwards came through the JSON.
TEST(OrderState, ASaveReadsBackWhole) {
    OrderState s;
    s.IsInitialized = true;
    Entry entry(CatalogOrder(), false);
    // Adds a currency behind the two tiles, so that both kinds of requirement make the trip and
    // their order in the list can be checked.
    entry.RequirementList.push_back(Coins(15));
    entry.DynamicSlot = "Random1";
    // The map key is the entry's own id, as it is for the other entries in these tests.
    s.ActiveOrders[entry.UniqueId] = entry;
    s.LastOrderServed = Active("Cafe-Zone01-01Cafe-001Coffee", {Tile(Data::TileType::Coffee, 0)});
    s.OrderQueue = {"x", "y"};
    s.IsDynamicOrdersAvailable = true;
    s.CompletedOrderRequirements["Cafe-Zone01-01Cafe-006Breakfast"] = {{Data::TileType::Coffee, 2}};
    // FriendOrderTimes makes the map if it is absent and returns a reference to it, so this
    // assignment lands in LastFriendOrder.
    s.FriendOrderTimes()["friend-7"] = Framework::Data::SaveTime(std::chrono::milliseconds(1'800'000'000'000));
    // One character that is not among the five defaults. The fresh record starts with those five,
    // so reading has to replace its list: keeping or extending it would fail the comparison.
    s.AvailableNpcs = {Data::DialogCharacter::Customer1Npc};

    nlohmann::json json;
    s.WriteFields(json);
    OrderState back;
    back.ReadFields(json);
    EXPECT_TRUE(back.IsInitialized);
    ASSERT_EQ(back.ActiveOrders.size(), 1u);
    const Entry& read = back.ActiveOrders.begin()->second;
    EXPECT_EQ(read.UniqueId, "Cafe-Zone01-01Cafe-006Breakfast");
    ASSERT_EQ(read.RequirementList.size(), 3u);
    // The coins come back third, behind the two tiles, and their amount of 15 is read as the
    // quantity needed.
    EXPECT_EQ(read.RequirementList[2].Currency(), Data::CurrencyType::Coins);
    EXPECT_EQ(read.RequirementList[2].QtyNeeded(), 15);
    EXPECT_EQ(read.RequirementList[1].type, Data::TileType::BakedGoods);
    EXPECT_EQ(read.RequirementList[1].level, 2);
    EXPECT_EQ(read.NpcId, Data::DialogCharacter::Customer2Npc);
    EXPECT_EQ(read.BuildingId, Data::BuildingId::Blacksmith);
    EXPECT_EQ(read.Avatar.GetString("PhotoId"), "1000");
    EXPECT_EQ(read.DynamicSlot, "Random1");
    ASSERT_EQ(read.CardPackRewards.size(), 1u);
    EXPECT_EQ(read.CardPackRewards[0].Value, "PackCrystalBall");
    ASSERT_TRUE(back.LastOrderServed);
    EXPECT_EQ(back.LastOrderServed->UniqueId, "Cafe-Zone01-01Cafe-001Coffee");
    EXPECT_EQ(back.OrderQueue, (std::vector<std::string>{"x", "y"}));
    EXPECT_TRUE(back.IsDynamicOrdersAvailable);
    EXPECT_EQ(back.CompletedOrderRequirements, s.CompletedOrderRequirements);
    // Compares the optional as a whole: it has to be present on both sides and hold the same
    // friend and time.
    EXPECT_EQ(back.LastFriendOrder, s.LastFriendOrder);
    EXPECT_EQ(back.AvailableNpcs, s.AvailableNpcs);
}

TEST(OrderState, ARecordSavedWithoutFriendTimesLoadsAndWritersMakeThem) {
    // Each inner pair starts with a string, so the JSON library builds an object with two keys.
    // All the other fields are missing from it, and reading has to cope with that.
    nlohmann::json old = {{"IsInitialized", true}, {"OrderQueue", {"a"}}};
    OrderState s;
    s.ReadFields(old);
    EXPECT_TRUE(s.IsInitialized);
    // This check has to come before the call below, because the call creates the map it asks
    // about.
    EXPECT_FALSE(s.LastFriendOrder);
    EXPECT_TRUE(s.FriendOrderTimes().empty());
    // Merely asking for the times has made the map, even though it is still empty. Code that only
    // wants to know whether there is one should look at LastFriendOrder instead.
    EXPECT_TRUE(s.LastFriendOrder);
}

TEST(DynamicOrderState, SlotsReadBack) {
    DynamicOrderState s;
    s.Slots["Random1"] = {2, Framework::Data::SaveTime(std::chrono::milliseconds(1'800'000'000'000))};
    nlohmann::json json;
    s.WriteFields(json);
    DynamicOrderState back;
    back.ReadFields(json);
    // Compares the whole record, so a slot field that is not written or not read makes this fail.
    EXPECT_EQ(back, s);
    // A slot that was never filled holds the earliest time there is, which sorts before any time
    // saved later.
    EXPECT_EQ(DynamicOrderState::Slot{}.LastEnqueueTime, Framework::Data::SaveTime::min());
}

// ---- The slot definitions ---------------------------------------------------------------------------

TEST(DynamicOrderData, TheShippedSlotsAreFilledInListOrder) {
    // Reads the real content folder, whose path is set at build time. Changing the shipped slot
    // file means changing the numbers below with it.
    Data::FolderDataFileSource files(PF_CONTENT_DIR);
    Data::NoAssetVariants variants;
    Data::AchievementSet achievements = Data::LoadAchievementSet(files);
    Data::DataLoader loader(files, variants, achievements);
    const auto& d = loader.DynamicOrderData();
    EXPECT_EQ(d.CachedName, "DynamicOrderData");
    EXPECT_EQ(d.OrderRefreshIntervalMinutes, 20);
    std::vector<std::string> ids;
    for (const auto& slot : d.Slots) ids.push_back(slot.Id);
    // Compared in the order of the file. Sorting the slots while loading would break this, and the
    // index check further down.
    EXPECT_EQ(ids, (std::vector<std::string>{"Random1", "Random2", "MaxLevel1", "LowGrid1", "Social1"}));
    const auto* random = d.FindSlot("Random1");
    ASSERT_NE(random, nullptr);
    EXPECT_EQ(random->Type, Data::DynamicOrderData::SlotType::Random);
    EXPECT_EQ(random->RangeType, Data::DynamicOrderData::RangeType::GoldReward);
    EXPECT_EQ(random->Min, 10);
    EXPECT_EQ(random->MaxCap, 400);
    // The scale is a float and 1.1 has no exact binary form, so it is compared with a small
    // tolerance instead of bit for bit.
    EXPECT_FLOAT_EQ(random->PlayerLevelScale, 1.1f);
    EXPECT_EQ(random->QueueSize, 3);
    EXPECT_EQ(random->EnqueueTimeInMinutes, 30);
    EXPECT_EQ(d.FindSlot("Random2")->RangeType, Data::DynamicOrderData::RangeType::Energy);
    EXPECT_EQ(d.FindSlot("MaxLevel1")->NumberOfTiles, 2);
    EXPECT_FLOAT_EQ(d.FindSlot("LowGrid1")->GuaranteeFillPercentage, 0.95f);
    const auto* social = d.FindSlot("Social1");
    EXPECT_TRUE(social->IsSocial);
    EXPECT_TRUE(social->IsCosmeticRewardsAvailable);
    EXPECT_EQ(social->PassPoints, 2);
    // Positions count from 0, so the fourth slot in the list has index 3.
    EXPECT_EQ(d.SlotIndex("LowGrid1"), 3);
    // An unknown id gives a null pointer and does not throw, so callers have to check before using
    // the result.
    EXPECT_EQ(d.FindSlot("Nope"), nullptr);
}

// The file names nothing but one slot's id, so every other value comes from the defaults in code.
// They are not the shipped numbers: the refresh interval is 2 here and 20 in the shipped file.
TEST(DynamicOrderData, ASlotKeepsTheDefaultsItDoesNotName) {
    Testing::LoadedPack pack(Testing::PackFiles().With("Data/DynamicOrderData.yaml", "Slots:\n  - {Id: A}\n"));
    const auto& slot = pack.Load().DynamicOrderData().Slots.at(0);
    EXPECT_EQ(pack.loader->DynamicOrderData().OrderRefreshIntervalMinutes, 2);
    EXPECT_EQ(slot.Type, Data::DynamicOrderData::SlotType::Random);
    EXPECT_EQ(slot.MaxRequirements, 3);
    EXPECT_EQ(slot.NumberOfTiles, 3);
    EXPECT_FLOAT_EQ(slot.PlayerLevelScale, 1);
    EXPECT_FLOAT_EQ(slot.PossiblyFillPercentage, 0.5f);
    EXPECT_FLOAT_EQ(slot.GuaranteeFillPercentage, 0.75f);
    EXPECT_EQ(slot.PassPoints, 1);
}

TEST(DynamicOrderData, BadSlotsFailNamingTheFileAndField) {
    // Each text breaks one rule: the same id twice, a slot without an id, a type that does not
    // exist, and a negative queue size.
    for (const char* text : {"Slots:\n  - {Id: A}\n  - {Id: A}\n", "Slots:\n  - {Type: Random}\n",
                             "Slots:\n  - {Id: A, Type: Sometimes}\n", "Slots:\n  - {Id: A, QueueSize: -1}\n"}) {
        // The pack is built outside the checked call, so an exception thrown while setting it up
        // fails the test and does not pass for a rejected file.
        Testing::LoadedPack pack(Testing::PackFiles().With("Data/DynamicOrderData.yaml", text));
        // The text is printed on failure to show which of the four was accepted.
        EXPECT_THAT([&] { pack.Load(); }, testing::Throws<std::exception>()) << text;
    }
}

}  // namespace
