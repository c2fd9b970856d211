// Granting: each reward type reaches its place through its granter; items go to the board's queue
// head or tail by kind, a map piece onto the board while it has room, a random box through the
// ledger; names that name nothing are reported and grant nothing.
#include <gtest/gtest.h>

#include "RewardsWorld.h"
#include "data/records/CraftingState.h"

namespace {

using namespace RewardsTest;

// Grants go in as signals on the bus, so these tests cover the handler's choice of granter as well
// as the granter itself.
class RewardGrantingTest : public ::testing::Test, public RewardsWorld {
protected:
    // Handler() comes first so that something listens when the signal is fired. Calling Grant
    // several times in a test must not add a second listener, or the later rewards would be
    // granted twice.
    void Grant(const Pebblefen::Data::RewardData& reward, std::string reason = "Test", std::string txn = "T1") {
        Handler();
        bus->Fire(RewardSignalHandler::GrantRewardSignal{reward, std::move(reason), std::move(txn), "", ""});
    }
};

// One reward and where its items must end up: queued lists the expected queue entries in order,
// and onBoard counts the tiles placed straight on the board.
struct RouteCase {
    const char* name;
    Pebblefen::Data::RewardData reward;
    bool boardFull;
    // Each entry holds the tile type, its level, whether it went to the head, and the transaction
    // id.
    std::vector<RecordingQueue::Added> queued;
    int onBoard;
};

// A free function, because the table below is built outside any fixture and needs a short way to
// write an item.
Pebblefen::Data::RewardData Item(const char* value, int level, int quantity,
                                 Pebblefen::Data::RewardType type = Pebblefen::Data::RewardType::Tile) {
    return RewardsWorld::Tile(value, level, quantity, type);
}

// Adds the parameter to the existing fixture, so the table test and the plain tests share the same
// Grant.
class GranterRoutingTest : public RewardGrantingTest, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(GranterRoutingTest, ItemsGoToTheirPlace) {
    const auto& c = GetParam();
    // Has to be set before the grant, which decides between the board and the queue while the
    // signal is handled.
    board->full = c.boardFull;
    Grant(c.reward);
    // Compares whole entries, so a wrong end of the queue, a lost transaction id or a wrong number
    // of items fails as well as a wrong type.
    EXPECT_EQ(queue->added, c.queued);
    EXPECT_EQ(static_cast<int>(board->tiles.size()), c.onBoard);
}

// A quantity becomes that many separate entries: three Wood give three at the tail. Gifts, card
// packs and event tiles go to the head. Two map pieces land on a board with room and leave the
// queue empty, while on a full board a piece goes to the tail like a plain item.
INSTANTIATE_TEST_SUITE_P(
    PerKind, GranterRoutingTest,
    ::testing::Values(RouteCase{"PlainItemsToTheTail",
                                Item("Wood", 2, 3),
                                false,
                                {{Pebblefen::Data::TileType::Wood, 2, false, "T1"},
                                 {Pebblefen::Data::TileType::Wood, 2, false, "T1"},
                                 {Pebblefen::Data::TileType::Wood, 2, false, "T1"}},
                                0},
                      RouteCase{"SocialGiftToTheHead",
                                Item("SocialGift", 0, 1),
                                false,
                                {{Pebblefen::Data::TileType::SocialGift, 0, true, "T1"}},
                                0},
                      RouteCase{"CardPackToTheHead",
                                Item("PackCrystalBall", 1, 1, Pebblefen::Data::RewardType::CardPack),
                                false,
                                {{Pebblefen::Data::TileType::PackCrystalBall, 1, true, "T1"}},
                                0},
                      RouteCase{"ProducerEventTileToTheHead",
                                Item("BlackoutProducerTileEvent", 0, 1),
                                false,
                                {{Pebblefen::Data::TileType::BlackoutProducerTileEvent, 0, true, "T1"}},
                                0},
                      RouteCase{"TrackEventTileToTheHead",
                                Item("LimitedEditionRewardTrackTileEvent", 2, 1),
                                false,
                                {{Pebblefen::Data::TileType::LimitedEditionRewardTrackTileEvent, 2, true, "T1"}},
                                0},
                      RouteCase{"MapPieceOntoTheBoard", Item("MapPiece", 0, 2), false, {}, 2},
                      RouteCase{"MapPieceToTheTailOfAFullBoard",
                                Item("MapPiece", 0, 1),
                                true,
                                {{Pebblefen::Data::TileType::MapPiece, 0, false, "T1"}},
                                0},
                      RouteCase{"ANameOfNoKindGrantsNothing", Item("NoSuchThing", 0, 2), false, {}, 0}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// The event is sent once per reward and carries the quantity as its value, "3" for three Wood, not
// one event per item.
TEST_F(RewardGrantingTest, AnItemRewardSendsOneEventAndANameOfNoKindIsReported) {
    Grant(Item("Wood", 1, 3));
    ASSERT_EQ(command->Count("ItemReward"), 1);
    EXPECT_EQ(command->sent.back().Get("Value"), "3");
    EXPECT_EQ(command->sent.back().Get("TransactionId"), "T1");
    Grant(Item("Nonsense", 0, 1));
    ASSERT_EQ(command->errors.size(), 1u);
    EXPECT_NE(command->errors[0].name.find("names no item"), std::string::npos);
    EXPECT_EQ(command->Count("ItemReward"), 1) << "nothing granted, nothing sent";
}

// Each box gets its own ledger row, its own popup request and its own roll. Rolling once for the
// whole quantity would give both boxes the same content and leave the count at 1.
TEST_F(RewardGrantingTest, ARandomBoxOfTwoOpensTwoRowsEachRolledOnItsOwn) {
    Grant(Item("RandomRewardBox", 0, 2));
    ASSERT_EQ(Rows().size(), 2u);
    EXPECT_EQ(views->requests.size(), 2u);
    EXPECT_EQ(selectors->rolls, 2);
}

TEST_F(RewardGrantingTest, CurrenciesGoThroughTheWalletWithTheirReasonAndTransaction) {
    // The wallet is made before the first grant because the test reads the opening balance from
    // it.
    Wallet();
    const float gems = wallet->GetBalance(Pebblefen::Data::CurrencyType::Gems);
    Pebblefen::Data::RewardData r;
    r.Type = Pebblefen::Data::RewardType::Currency;
    r.Currency = Pebblefen::Data::CurrencyType::Gems;
    r.Value = "25";
    Grant(r, "Order", "T9");
    // Measured against the opening balance, so the check does not depend on how many gems the test
    // world starts with.
    EXPECT_EQ(wallet->GetBalance(Pebblefen::Data::CurrencyType::Gems), gems + 25);
    ASSERT_FALSE(currencyEvents.empty());
    EXPECT_EQ(currencyEvents.back().Reason, "Order");
    EXPECT_EQ(currencyEvents.back().TransactionId, "T9");

    Pebblefen::Data::RewardData gold;
    gold.Type = Pebblefen::Data::RewardType::Gold;
    gold.Value = "150";
    Grant(gold);
    EXPECT_EQ(wallet->GoldBalance(), 150.0f);
    Pebblefen::Data::RewardData energy;
    // Energy is a reward type of its own here and names no currency; its amount still ends in the
    // same wallet.
    energy.Type = Pebblefen::Data::RewardType::Energy;
    energy.Value = "5";
    const int before = wallet->EnergyBalance();
    Grant(energy);
    EXPECT_EQ(wallet->EnergyBalance(), before + 5);
}

// A sprite reward passes through the flying particles before it is granted. The test advances no
// time, so the flight and the grant are both done when Fire returns.
TEST_F(RewardGrantingTest, ASpriteRewardIsGrantedOnArrivalWithNoTransaction) {
    Wallet();
    Pebblefen::Data::RewardData energy;
    energy.Type = Pebblefen::Data::RewardType::Energy;
    energy.Value = "3";
    // Grant is not used here, so the handler has to be made before the signal is fired.
    Handler();
    const int before = wallet->EnergyBalance();
    bus->Fire(RewardSignalHandler::GrantSpriteRewardSignal{{1, 2}, energy, "Sticker"});
    EXPECT_EQ(particles->Flights(), 1);
    EXPECT_EQ(wallet->EnergyBalance(), before + 3);
    // The granter has null for both its arguments, so this holds only as long as the destination
    // is worked out from the screen size alone: a width of 1000 gives x 400.
    EXPECT_EQ(EnergyRewardGranter(nullptr, nullptr).ScreenDestination({1000, 2000}).x, 400);
}

// The building comes from Name and the recipe from Value. A name that matches no building gives
// one error, and the recipe is not handed on.
TEST_F(RewardGrantingTest, ABuildingUpgradeOfAnUnknownBuildingIsReportedAndGrantsNothing) {
    Pebblefen::Data::RewardData r;
    r.Type = Pebblefen::Data::RewardType::BuildingUpgrade;
    r.Name = "NoSuchBuilding";
    r.Value = "recipe-1";
    Grant(r);
    ASSERT_EQ(command->errors.size(), 1u);
    EXPECT_TRUE(recipes->added.empty());
}

TEST_F(RewardGrantingTest, AKnownBuildingGetsTheRecipeThroughTheCraftingRecipes) {
    // Whichever building has the enum value zero. Its name is taken from ToString, so the test
    // checks the way from id to name and back without relying on a particular building.
    const Pebblefen::Data::BuildingId first{};
    Pebblefen::Data::RewardData r;
    r.Type = Pebblefen::Data::RewardType::BuildingUpgrade;
    r.Name = Pebblefen::Data::ToString(first);
    r.Value = "recipe-1";
    Grant(r);
    ASSERT_EQ(recipes->added.size(), 1u);
    EXPECT_EQ(recipes->added[0].first, first);
    EXPECT_EQ(recipes->added[0].second, "recipe-1");
}

TEST_F(RewardGrantingTest, AnXpValueOfNoNumberGrantsNothingAndAValidOneAddsPoints) {
    Pebblefen::Data::RewardData xp;
    xp.Type = Pebblefen::Data::RewardType::Xp;
    // Text that is not a number must leave the points at 0, not stop the game; the same reward
    // with "7" then adds exactly 7.
    xp.Value = "ten";
    Grant(xp);
    EXPECT_EQ(record->record.XpPoints, 0);
    xp.Value = "7";
    Grant(xp);
    EXPECT_EQ(record->record.XpPoints, 7);
}

TEST_F(RewardGrantingTest, ResearchPointsAndTomesReachTheResearch) {
    Pebblefen::Data::RewardData points;
    points.Type = Pebblefen::Data::RewardType::Research;
    points.Value = "5";
    Grant(points);
    points.Value = "-2";  // a negative award is taken off, as the research adds it
    Grant(points);
    points.Value = "five";  // refused by the granter, nothing handed on
    Grant(points);
    // Two calls in order, each with its own amount. They are not summed to 3, and "five" leaves no
    // call behind, not even one with 0.
    EXPECT_EQ(research->points, (std::vector<int>{5, -2}));

    Pebblefen::Data::RewardData tome;
    tome.Type = Pebblefen::Data::RewardType::ResearchTome;
    // A tome is identified by Name, while research points are read from Value.
    tome.Name = "Tome1";
    Grant(tome);
    ASSERT_EQ(research->tomes.size(), 1u);
    EXPECT_EQ(research->tomes[0].first, "Tome1");
    EXPECT_FALSE(research->tomes[0].second) << "a tome from a reward shows no popup";
}

// Repeats differ by type: a second copy of a shard raises its count to 2, while a cosmetic already
// owned stays a single entry.
TEST_F(RewardGrantingTest, ShardsDecorationsAndCosmeticsAreRecordedOnce) {
    Pebblefen::Data::RewardData shard;
    shard.Type = Pebblefen::Data::RewardType::CollectionShard;
    shard.Value = "SetA_1";
    Grant(shard);
    Grant(shard);
    EXPECT_EQ(collection->record.CollectedShards.at("SetA_1"), 2);
    EXPECT_TRUE(collection->record.UnseenShards.contains("SetA_1"));
    Pebblefen::Data::RewardData deco;
    deco.Type = Pebblefen::Data::RewardType::Decoration;
    deco.Value = "Deco-Lamp";
    Grant(deco);
    EXPECT_TRUE(record->record.DecorationsUnlocked.contains("Deco-Lamp"));
    Pebblefen::Data::RewardData cosmetic;
    cosmetic.Type = Pebblefen::Data::RewardType::Cosmetic;
    cosmetic.Value = "hat_red";
    Grant(cosmetic);
    Grant(cosmetic);
    EXPECT_EQ(record->record.UnlockedCustomizations.size(), 1u);
    // Five grants in this test, but only one of them sends the item event.
    EXPECT_EQ(command->Count("ItemReward"), 1);
}

// The support command has its own signal, without reason or transaction. That changes the route:
// the same Wood that a normal grant puts at the tail goes to the head here, with "None" as its
// transaction id.
TEST_F(RewardGrantingTest, ARemoteCommandTileGoesToTheHeadAndIsRecordedAsASupportGift) {
    Handler();
    bus->Fire(RewardSignalHandler::GrantRemoteCommandRewardSignal{Item("Wood", 1, 2)});
    ASSERT_EQ(queue->added.size(), 2u);
    EXPECT_TRUE(queue->added[0].head);
    EXPECT_EQ(queue->added[0].transactionId, "None");
    // Two items were queued, but the history keeps one entry for the reward as a whole.
    ASSERT_EQ(historyRecord->record.Entries.size(), 1u);
    EXPECT_EQ(historyRecord->record.Entries[0].Kind, Pebblefen::Data::RewardHistoryKind::SupportGift);
}

// With an empty list of granters the lookup throws instead of returning null, so a caller cannot
// go on with a missing granter.
TEST_F(RewardGrantingTest, AGrantOfATypeWithoutAGranterThrows) {
    Di::All<RewardGranter> none;
    RewardSignalHandler lone(bus, none);
    EXPECT_THROW(lone.GranterFor(Pebblefen::Data::RewardType::Gold), std::runtime_error);
}

}  // namespace
