// The item-granting items on a small game: the item kinds the player can come by (the general
// shop's producer at its level, the producers on the board, the foraging spots, the crafting
// recipes), the refusal of a card asking for anything else, the three fills (what the board and
// its queue hold already, the full quantities, less what was handed in), currencies topped up,
// a full board filling the queue, and the energy each item costs while that switch is on.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "DebugTestSupport.h"
#include "data/GameData.h"
#include "data/records/CraftingState.h"
#include "data/records/MergeGridState.h"
#include "data/records/StoreState.h"
#include "debug/items/DebugGrantingItems.h"
#include "orders/OrderWrapper.h"
#include "orders/cards/TaskCardInfo.h"
#include "platform/base/Log.h"
#include "rewards/IRewardBoard.h"
#include "rewards/IRewardQueue.h"
#include "rewards/WalletTestSupport.h"
#include "social/AvatarFixture.h"
#include "tasks/ITaskRegistry.h"

namespace {

namespace D = Pebblefen::Debug;
namespace PD = Pebblefen::Data;
using PD::CurrencyType;
using PD::TileType;
template <class T>
using Record = RewardsTest::CountingSaveManager<T>;

// Enqueue keeps the kind and level as text such as "Tools 0", while Push keeps nothing. An item
// that sent its overflow through Push would leave `queued` empty and fail the full-board case.
class Queue final : public Pebblefen::Rewards::IRewardQueue {
public:
    void Push(TileType, int, int, int, std::string_view, int) override {}
    void Enqueue(TileType type, int level, int, int, std::string_view, int) override {
        queued.push_back(PD::ToString(type) + " " + std::to_string(level));
    }
    std::vector<std::string> queued;
};

// Hands out `cards` through AvailableTaskList alone. AvailableTasks answers with an empty map, so
// an item that looked for its cards there would find none and place nothing.
class Cards final : public Pebblefen::Tasks::ITaskRegistry {
public:
    const std::map<std::string, Pebblefen::Tasks::TaskMarker*>& AllTaskMarkers() const override { return markers; }
    std::map<std::string, Card> AvailableTasks() override { return {}; }
    std::vector<Card> AvailableTaskList() override { return cards; }
    std::uint64_t AddOnTaskAdded(CardHandler) override { return 0; }
    void RemoveOnTaskAdded(std::uint64_t) override {}
    bool RequirementsMetForAnyMarker() override { return false; }
    std::vector<std::string> GetOrderIdsWithMetRequirements() override { return {}; }
    std::map<std::string, Pebblefen::Tasks::TaskMarker*> markers;
    std::vector<Card> cards;
};

PD::TaskRequirement Item(TileType type, int level, int qty) {
    PD::TaskRequirement r;
    r.Init(type, level, qty);
    return r;
}
PD::TaskRequirement Money(CurrencyType currency, int qty) {
    PD::TaskRequirement r;
    r.requirementType = PD::RequirementType::Currency;
    r.currency = currency;
    r.qtyNeeded = qty;
    return r;
}

PD::ProducerData Making(std::vector<TileType> types) {
    PD::ProducerData producer;
    producer.ProducedItems.emplace();
    for (TileType t : types) producer.ProducedItems->push_back({.Type = t});
    return producer;
}

// A chain whose first level produces `makes` (none: a plain item chain).
std::vector<PD::TileData> Chain(std::optional<std::vector<TileType>> makes) {
    std::vector<PD::TileData> chain(3);
    if (makes) chain[0].Producer = Making(*makes);
    return chain;
}

// Each producer makes a single kind that no other source yields (ore, wood, flower, stone), so a
// kind in a result tells which source let it in. The items hold callbacks into this object, so it
// must outlive them.
struct GrantingFixture {
    GrantingFixture() {
        auto& tiles = definitions->tiles.Tiles;
        tiles.Insert(TileType::ProducerOre, Chain(std::vector{TileType::Ore}));
        tiles.Insert(TileType::ProducerWood, Chain(std::vector{TileType::Wood}));
        tiles.Insert(TileType::ProducerGarden, Chain(std::vector{TileType::Flower}));
        tiles.Insert(TileType::ProducerSmith, Chain(std::vector{TileType::Stone}));
        // The general shop sells the ore producer from level 1 and the smith's from level 5.
        PD::ShopDefinition shop;
        // A higher shop entry replaces the lower one rather than joining it: at level 3 the level
        // 1 entry counts and gives Ore, at level 5 the smith's entry gives Stone and Ore drops
        // out, and at level 0 no entry is reached.
        shop.ProducerCategory.Producer = {{1, Making({TileType::ProducerOre})}, {5, Making({TileType::ProducerSmith})}};
        definitions->shop.Shops.Insert(PD::BuildingId::GeneralShop, shop);
        store->record.ShopStates[PD::BuildingId::GeneralShop].Level = 3;
        // On the board: a wood producer, and a garden producer still trapped.
        auto& saved = grids->record.Grids["Inventory"];
        saved.Add({0, 0, 0}, PD::MergeTileData{.Type = TileType::ProducerWood});
        // The trap keeps this producer from counting, so Flower is missing at shop level 3 and
        // appears only when ProducerGarden is also given as a foraging spot.
        saved.Add({1, 0, 0}, PD::MergeTileData{.Type = TileType::ProducerGarden, .IsTrapped = true});
        saved.RewardQueue.push_back({.Type = TileType::Ore, .Level = 1});
        // A workshop whose one open recipe makes tools.
        PD::CraftBuildingData workshop;
        workshop.BuildingId = PD::BuildingId::GeneralShop;
        PD::RecipeData tools, locked;
        tools.CachedName = "Hammer";
        tools.Reward.Init(TileType::Tools, 0, 1);
        locked.CachedName = "Saw";
        locked.Reward.Init(TileType::Cleaning, 0, 1);
        // Both recipes belong to the workshop, but only "Hammer" is listed as available below, so
        // Cleaning must stay out of the available kinds.
        workshop.Recipes = {tools, locked};
        gameData->CraftBuildings = {workshop};
        crafting->record.CraftBuildingState[PD::BuildingId::GeneralShop].AvailableRecipes = {"Hammer"};
        // Later sums rest on these two balances: 30 coins lie between the needs of 20 and 100, and
        // 3 energy falls one short of a level-2 item's cost of 4.
        wallet.Balances({{CurrencyType::Coins, 30}, {CurrencyType::Energy, 3}});
    }
    // The wallet pointer gets a deleter that does nothing, because the wallet belongs to the
    // fixture and must not be freed with the item. The foraging kinds and the energy switch are
    // callbacks, so an item sees their values at the moment it asks.
    D::DebugGrantingServices Services() {
        return {.board = board,
                .queue = queue,
                .boardCount =
                    [this](TileType type, int level) {
                        // Indexing the map adds a zero for a pair it hasn't seen, so a kind that a
                        // test didn't set counts as none on the board.
                        return onBoard[{type, level}];
                    },
                .grids = grids,
                .player = wallet.record,
                .crafting = crafting,
                .store = store,
                .definitions = definitions,
                .gameData = gameData,
                .wallet = std::shared_ptr<Pebblefen::Rewards::CurrencyTracker>(&wallet.Wallet(), [](auto*) {}),
                .showBuyEnergy = [this] { ++buyEnergy; },
                .texts = nullptr,
                .tasks = cards,
                .forageTypes = [this] { return forage; },
                .debitEnergy = [this] { return debit; }};
    }
    template <class T>
    std::shared_ptr<T> Make() {
        auto item = std::make_shared<T>(Services());
        item->Inject(nullptr, view);
        return item;
    }
    void AddCard(Pebblefen::Orders::TaskCardInfo::TaskType type, std::string name,
                 std::vector<PD::TaskRequirement> requirements, std::vector<int> completed = {}) {
        auto card = std::make_shared<Pebblefen::Orders::TaskCardInfo>();
        card->Type = type;
        card->NameId = std::move(name);
        card->Requirements = std::make_shared<const std::vector<PD::TaskRequirement>>(std::move(requirements));
        // The function is set only when something was handed in, so other cards leave it unset. It
        // captures `completed` by value, since the parameter is gone by the time an item calls it.
        if (!completed.empty()) card->RequirementsCompleted = [completed] { return completed; };
        cards->cards.push_back(card);
    }

    std::shared_ptr<AvatarTest::Definitions> definitions = std::make_shared<AvatarTest::Definitions>();
    std::shared_ptr<PD::GameData> gameData = std::make_shared<PD::GameData>();
    std::shared_ptr<Record<PD::MergeGridState>> grids = std::make_shared<Record<PD::MergeGridState>>();
    std::shared_ptr<Record<PD::CraftingState>> crafting = std::make_shared<Record<PD::CraftingState>>();
    std::shared_ptr<Record<PD::StoreState>> store = std::make_shared<Record<PD::StoreState>>();
    WalletTest::WalletWorld wallet;
    std::shared_ptr<DebugTest::PlacingBoard> board = std::make_shared<DebugTest::PlacingBoard>();
    std::shared_ptr<Queue> queue = std::make_shared<Queue>();
    std::shared_ptr<Cards> cards = std::make_shared<Cards>();
    std::shared_ptr<DebugTest::FakeMenuView> view = std::make_shared<DebugTest::FakeMenuView>();
    // Holds the board's counts and is set by hand: neither the tiles saved in `grids` nor those
    // added to board->placed change it.
    std::map<std::pair<TileType, int>, int> onBoard;
    std::vector<TileType> forage;
    bool debit = false;
    int buyEnergy = 0;
};

// The expected lists are compared in order, so they also fix the order of the sources: shop,
// board, foraging spots, recipes. In the second case that reads Stone, Wood, Flower, Tools.
TEST(GrantingItems, TheAvailableKindsComeFromTheShopTheBoardTheForagingSpotsAndTheRecipes) {
    const struct {
        const char* what;
        int shopLevel;
        std::vector<TileType> forage;
        std::vector<TileType> expected;
    } cases[] = {
        {"shop level 3", 3, {}, {TileType::Ore, TileType::Wood, TileType::Tools}},
        {"shop level 5 and a garden spot",
         5,
         {TileType::ProducerGarden},
         {TileType::Stone, TileType::Wood, TileType::Flower, TileType::Tools}},
        {"shop below its first producer", 0, {}, {TileType::Wood, TileType::Tools}},
    };
    for (const auto& c : cases) {
        GrantingFixture f;
        f.store->record.ShopStates[PD::BuildingId::GeneralShop].Level = c.shopLevel;
        f.forage = c.forage;
        EXPECT_EQ(f.Make<D::DebugTaskItems>()->GetAvailableTiles(), c.expected) << c.what;
    }
}

TEST(GrantingItems, EachFillGivesWhatItsRequirementsStillNeed) {
    const struct {
        const char* what;
        std::vector<PD::TaskRequirement> requirements;
        bool avoidDuplicates;
        std::optional<std::vector<int>> completed;
        bool full;
        std::vector<std::string> placed, queued;
        double coins;
    } cases[] = {
        {"less what the board and queue hold",
         {Item(TileType::Ore, 1, 3)},
         true,
         std::nullopt,
         false,
         {"Ore 1"},
         {},
         30},
        {"the full quantity", {Item(TileType::Ore, 1, 2)}, false, std::nullopt, false, {"Ore 1", "Ore 1"}, {}, 30},
        {"less what was handed in",
         {Item(TileType::Wood, 0, 3)},
         false,
         std::vector<int>{2},
         false,
         {"Wood 0"},
         {},
         30},
        {"a full board fills the queue",
         {Item(TileType::Tools, 0, 2)},
         false,
         std::nullopt,
         true,
         {},
         {"Tools 0", "Tools 0"},
         30},
        {"coins topped up to the need",
         {Money(CurrencyType::Coins, 100), Item(TileType::Wood, 0, 1)},
         false,
         std::nullopt,
         false,
         {"Wood 0"},
         {},
         100},
        {"coins enough already", {Money(CurrencyType::Coins, 20)}, false, std::nullopt, false, {}, {}, 30},
    };
    for (const auto& c : cases) {
        GrantingFixture f;
        // In the first case this one and the ore in the saved queue leave 3 - 1 - 1 = 1 to place.
        // The second case has the same ore but doesn't avoid duplicates, so both of its 2 are
        // placed.
        f.onBoard[{TileType::Ore, 1}] = 1;
        f.board->full = c.full;
        EXPECT_TRUE(f.Make<D::DebugOrderItems>()->GrantItems("TASK_NAME", c.requirements,
                                                             {TileType::Ore, TileType::Wood, TileType::Tools},
                                                             c.avoidDuplicates, c.completed))
            << c.what;
        EXPECT_EQ(f.board->placed, c.placed) << c.what;
        EXPECT_EQ(f.queue->queued, c.queued) << c.what;
        // A top-up raises the balance to the need instead of adding the need: 30 coins become 100,
        // not 130. A need of 20 leaves the 30 as they are.
        EXPECT_DOUBLE_EQ(f.wallet.Stored(CurrencyType::Coins), c.coins) << c.what;
    }
}

// A repeated kind is named once even when its levels differ: Stone is asked for at levels 0 and 1.
// Currencies can be refused too, and the names follow the order of the requirements.
TEST(GrantingItems, ACardAskingForWhatNoProducerMakesIsRefusedNamingEachMissingThingOnce) {
    GrantingFixture f;
    std::vector<std::string> errors;
    auto hook = Engine::Log::Listen([&](const Engine::LogEntry& e) {
        if (e.level == Engine::LogLevel::Error) errors.push_back(e.message);
    });
    EXPECT_FALSE(f.Make<D::DebugTaskItems>()->GrantItems(
        "TASK_BRIDGE", {Item(TileType::Stone, 0, 1), Money(CurrencyType::Research, 5), Item(TileType::Stone, 1, 1)},
        {TileType::Ore}, false, std::nullopt));
    EXPECT_EQ(errors, std::vector<std::string>{"can't complete TASK_BRIDGE, no Stone, Research"});
    EXPECT_TRUE(f.board->placed.empty());
}

// The ore comes first and costs 2^2 = 4, more than the 3 energy held, so it is skipped and the
// buy-energy callback runs once. The two wood items cost 2^0 = 1 each and leave 3 - 2 = 1. The
// call still returns true with an item skipped.
TEST(GrantingItems, WithTheEnergySwitchEachItemCostsTwoToItsLevelAndTooLittleMovesOn) {
    GrantingFixture f;
    f.debit = true;
    EXPECT_TRUE(f.Make<D::DebugOrderItems>()->GrantItems("ORDER",
                                                         {Item(TileType::Ore, 2, 1), Item(TileType::Wood, 0, 2)},
                                                         {TileType::Ore, TileType::Wood}, false, std::nullopt));
    EXPECT_EQ(f.buyEnergy, 1) << "the level-2 ore costs 4, with 3 energy";
    EXPECT_EQ(f.board->placed, (std::vector<std::string>{"Wood 0", "Wood 0"}));
    EXPECT_DOUBLE_EQ(f.wallet.Stored(CurrencyType::Energy), 1);
}

TEST(GrantingItems, EachItemServesItsOwnCardsAndCloses) {
    using Type = Pebblefen::Orders::TaskCardInfo::TaskType;
    const struct {
        const char* label;
        std::vector<std::string> placed;
    } cases[] = {
        {"Give Task Items", {"Ore 1"}},
        {"Give Crafting Items", {"Tools 0"}},
        {"Give Order Items", {"Wood 0", "Wood 0"}},
    };
    for (const auto& c : cases) {
        GrantingFixture f;
        // The task item avoids duplicates: of the 2 needed, the ore waiting in the saved queue
        // leaves 1 to place.
        f.AddCard(Type::Task, "TASK", {Item(TileType::Ore, 1, 2)});
        // No source yields Magic, so this card is refused as a whole: its ore would be obtainable,
        // yet "Ore 0" must not appear among the placed items.
        f.AddCard(Type::Task, "TASK_MAGIC", {Item(TileType::Magic, 0, 1), Item(TileType::Ore, 0, 1)});
        // One wood was handed in, so the order still needs 3 - 1 = 2.
        f.AddCard(Type::Order, "ORDER", {Item(TileType::Wood, 0, 3)}, {1});
        f.AddCard(Type::CraftingRecipe, "RECIPE", {Item(TileType::Tools, 0, 1)});
        std::vector<std::shared_ptr<D::DebugGrantingItems>> items{
            f.Make<D::DebugTaskItems>(), f.Make<D::DebugCraftingItems>(), f.Make<D::DebugOrderItems>()};
        // Only the item whose label matches is tapped, so a renamed item would leave `placed`
        // empty and `closes` at 0. With two task cards the menu still closes once, not once per
        // card.
        for (auto& item : items)
            if (item->Name() == c.label) item->Invoke();
        EXPECT_EQ(f.board->placed, c.placed) << c.label;
        EXPECT_EQ(f.view->closes, 1) << c.label;
    }
}

}  // namespace
