// The orders on offer as cards of the task registry, in containers like the game's: one card per
// order, built once when the list first names it and dropped when the order is served or removed;
// its answers (deliverable, handed in, still needed, what it pays) read the live board and the
// hand-in record; a recipe order gets its crafting card only once its building has the recipe;
// the task sets' tracker counts the served orders.
#include <gtest/gtest.h>

#include "OrdersWorld.h"
#include "data/GameData.h"
#include "orders/OrderRequirementCompletionTracker.h"
#include "orders/OrderSignals.h"
#include "tasks/TaskMarker.h"
#include "tasks/TaskProgressionTracker.h"
#include "tasks/TaskRegistry.h"

namespace {

using namespace OrdersTest;
using Pebblefen::Orders::TaskCardInfo;

const char* kFirstCoffee = "Cafe-Zone01-01Cafe-001Coffee";
const char* kBakery = "Cafe-Zone01-01Cafe-002Bakery";
const char* kBreakfast = "Cafe-Zone01-01Cafe-006Breakfast";
const char* kFishingRod = "Cafe-Zone01-04CafeLivingArea-001FishingRod";
const char* kRodRecipe = "BlacksmithRecipe_01-FishingRod";

std::vector<std::string> RequirementKeys(const std::vector<Pebblefen::Data::TaskRequirement>& list) {
    std::vector<std::string> keys;
    for (const auto& r : list) keys.push_back(Pebblefen::Tasks::TaskRegistry::RequirementKey(r));
    return keys;
}

class OrderCards : public testing::Test {
protected:
    // The world with these story orders active, the last one first in the queue.
    void StartWith(std::vector<std::string> queue, std::vector<Item> board = {}) {
        w.beforeIsland = [this, queue] {
            auto& s = w.Orders();
            s.IsInitialized = true;
            s.OrderQueue = queue;
        };
        board.push_back({-5, 5, "ProducerCoffee", 0});
        w.Start(board);
    }
    Pebblefen::Tasks::TaskRegistry& Registry() { return *w.w.userInterface->Resolve<Pebblefen::Tasks::TaskRegistry>(); }
    // The available card under that key, or null.
    Pebblefen::Tasks::TaskRegistry::Card CardOf(const std::string& key) {
        auto available = Registry().AvailableTasks();
        auto it = available.find(key);
        return it == available.end() ? nullptr : it->second;
    }
    // The keys of every order and recipe card, available or not.
    std::vector<std::string> OrderCardKeys() {
        std::vector<std::string> keys;
        for (const auto& id : w.Shown())
            for (const char* suffix : {"_Reward", "_Recipe"})
                if (Registry().FindCard(id + suffix)) keys.push_back(id + suffix);
        return keys;
    }
    void Publish() {
        w.w.global.Bus().Fire(Pebblefen::Orders::RemainingOrdersSignal{
            w.Service().GetRemainingOrders(), static_cast<int>(w.Orders().ActiveOrders.size())});
    }
    Pebblefen::Data::CraftingState& Crafting() { return w.Record<Pebblefen::Data::CraftingState>(); }

    OrdersWorld w;
};

TEST_F(OrderCards, EachOrderOnOfferHasOneCardThatServesItAndLeavesWithIt) {
    StartWith({kFirstCoffee}, {{0, 0, "Coffee", 0}});
    EXPECT_EQ(OrderCardKeys(), std::vector<std::string>{std::string(kFirstCoffee) + "_Reward"});
    auto card = CardOf(std::string(kFirstCoffee) + "_Reward");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->Type, TaskCardInfo::TaskType::Order);
    EXPECT_EQ(card->SetNameId, "Otter's Orders");
    EXPECT_TRUE(card->IsRequirementMet());
    ASSERT_FALSE(card->Rewards().empty());
    EXPECT_TRUE(Registry().HasTask(0, Pebblefen::Data::TileType::Coffee));
    EXPECT_EQ(Registry().GetOrderIdsWithMetRequirements(), std::vector<std::string>{kFirstCoffee});
    // A second publication of the same list builds nothing new.
    Publish();
    EXPECT_EQ(CardOf(std::string(kFirstCoffee) + "_Reward"), card);

    const float coins = w.Coins();
    card->GoAction();  // the card's Go serves the order
    w.w.Seconds(OrdersWorld::ServeSeconds);
    EXPECT_FLOAT_EQ(w.Coins(), coins + 10);
    EXPECT_EQ(Registry().FindCard(std::string(kFirstCoffee) + "_Reward"), nullptr);
    // The order that took its place has its own card; the served one's callbacks stay harmless.
    EXPECT_EQ(OrderCardKeys(), std::vector<std::string>{std::string(kBakery) + "_Reward"});
    EXPECT_FALSE(Registry().HasTask(0, Pebblefen::Data::TileType::Coffee));
    // One of the active orders was served since the list was made.
    auto progress = w.w.userInterface->Resolve<Pebblefen::Tasks::TaskProgressionTracker>()->GetProgress(
        Pebblefen::Tasks::TaskProgressionTracker::OrdersKey);
    EXPECT_EQ(progress.second, static_cast<int>(w.Orders().ActiveOrders.size()));
    EXPECT_EQ(progress.first, progress.second - static_cast<int>(w.Shown().size()));
}

TEST_F(OrderCards, TheRegistryTellsTheBoardAndTheOrdersOfCompletionsAndRebuilds) {
    StartWith({kFirstCoffee}, {{0, 0, "Coffee", 0}});
    auto& registry = Registry();
    int cardsChanged = 0;
    std::vector<std::string> recorded, completed;
    const auto cards = registry.AddOnCardsChanged([&] { ++cardsChanged; });
    const auto onRecorded = registry.AddOnCompletionRecorded([&](const std::string& id) { recorded.push_back(id); });
    const auto onCompleted = registry.AddOnCompleted([&](const std::string& id) { completed.push_back(id); });
    auto& bus = w.w.global.Bus();

    bus.Fire(Pebblefen::Tasks::TaskMarker::TaskStateCompletedSignal{"Task-A"});
    EXPECT_EQ(recorded, std::vector<std::string>{"Task-A"});
    EXPECT_EQ(cardsChanged, 0) << "the record of a completion changes no card yet";
    bus.Fire(Pebblefen::Tasks::TaskMarker::TaskCompletedSignal{});
    EXPECT_EQ(completed, std::vector<std::string>{""}) << "a dialog's activation comes without a task";
    EXPECT_EQ(cardsChanged, 1);
    w.Service().UpdateOrderList();
    EXPECT_EQ(cardsChanged, 2) << "the orders' rebuild";

    registry.RemoveOnCardsChanged(cards);
    registry.RemoveOnCompletionRecorded(onRecorded);
    registry.RemoveOnCompleted(onCompleted);
    bus.Fire(Pebblefen::Tasks::TaskMarker::TaskStateCompletedSignal{"Task-B"});
    bus.Fire(Pebblefen::Tasks::TaskMarker::TaskCompletedSignal{"Task-B"});
    EXPECT_EQ(cardsChanged, 2);
    EXPECT_EQ(recorded.size(), 1u);
    EXPECT_EQ(completed.size(), 1u);
}

TEST_F(OrderCards, AnOrdersAnswersFollowTheBoardAndWhatWasHandedIn) {
    StartWith({kBreakfast}, {{0, 0, "Coffee", 2}});
    auto card = CardOf(std::string(kBreakfast) + "_Reward");
    ASSERT_NE(card, nullptr);
    ASSERT_EQ(card->RequirementList().size(), 2u);
    // Coffee 2 on the board, no baked goods.
    EXPECT_EQ(card->CountMet(), std::vector<int>{0});
    EXPECT_FALSE(card->IsRequirementMet());
    EXPECT_EQ(card->Completed(), (std::vector<int>{0, 0}));
    EXPECT_TRUE(Registry().HasTask(2, Pebblefen::Data::TileType::Coffee));
    EXPECT_TRUE(Registry().HasTask(2, Pebblefen::Data::TileType::BakedGoods));
    EXPECT_TRUE(Registry().GetOrderIdsWithMetRequirements().empty());

    // The coffee handed in: counted toward its requirement, no longer needed, still met.
    auto tracker = w.w.global.Resolve<Pebblefen::Orders::OrderRequirementCompletionTracker>();
    tracker->AddTile(kBreakfast, Pebblefen::Data::TileType::Coffee, 2);
    EXPECT_EQ(w.w.Board().RemoveQty(Pebblefen::Data::TileType::Coffee, 2, 1), 1);
    EXPECT_EQ(card->Completed(), (std::vector<int>{1, 0}));
    EXPECT_EQ(card->CountMet(), std::vector<int>{0});
    EXPECT_FALSE(Registry().HasTask(2, Pebblefen::Data::TileType::Coffee));
    EXPECT_TRUE(Registry().HasTask(2, Pebblefen::Data::TileType::BakedGoods));

    ASSERT_NE(w.w.Board().PlaceNewTile({.Type = Pebblefen::Data::TileType::BakedGoods, .Level = 2}), nullptr);
    EXPECT_EQ(card->CountMet(), (std::vector<int>{0, 1}));
    EXPECT_TRUE(card->IsRequirementMet());
    EXPECT_EQ(Registry().GetOrderIdsWithMetRequirements(), std::vector<std::string>{kBreakfast});
}

TEST_F(OrderCards, ARecipeOrderGetsItsCraftingCardOnceItsBuildingHasTheRecipe) {
    StartWith({kFishingRod});
    const std::string reward = std::string(kFishingRod) + "_Reward", recipe = std::string(kFishingRod) + "_Recipe";
    // No tool shed yet: the order's card exists but is not shown, and needs nothing.
    EXPECT_EQ(OrderCardKeys(), std::vector<std::string>{reward});
    EXPECT_EQ(CardOf(reward), nullptr);
    EXPECT_FALSE(Registry().HasTask(0, Pebblefen::Data::TileType::BlacksmithCrafting_00_FishingRod));

    // The order service's copies carry no recipe; a list naming the catalog's order does.
    Pebblefen::Orders::OrderWrapper withRecipe;
    for (const auto& order : w.w.global.Resolve<Pebblefen::Data::GameData>()->OrderCatalog)
        if (order.UniqueId == kFishingRod) withRecipe = Pebblefen::Orders::OrderWrapper(kFishingRod, order);
    ASSERT_NE(withRecipe.Order.Recipe, nullptr);
    const auto publish = [&] { w.w.global.Bus().Fire(Pebblefen::Orders::RemainingOrdersSignal{{withRecipe}, 1}); };

    // The shed stands, the recipe still locked: shown, no crafting card.
    Crafting().CraftBuildingState[Pebblefen::Data::BuildingId::Blacksmith] = {};
    publish();
    EXPECT_EQ(OrderCardKeys(), std::vector<std::string>{reward});
    EXPECT_NE(CardOf(reward), nullptr);
    EXPECT_TRUE(Registry().HasTask(0, Pebblefen::Data::TileType::BlacksmithCrafting_00_FishingRod));

    // Unlocked: the next publication adds the crafting card, asking for the recipe's inputs and
    // counting what was handed in against them.
    Crafting().CraftBuildingState[Pebblefen::Data::BuildingId::Blacksmith].UnlockedRecipes.push_back(kRodRecipe);
    publish();
    EXPECT_EQ(OrderCardKeys(), (std::vector<std::string>{reward, recipe}));
    auto craft = CardOf(recipe);
    ASSERT_NE(craft, nullptr);
    EXPECT_EQ(craft->Type, TaskCardInfo::TaskType::CraftingRecipe);
    EXPECT_EQ(craft->NameId, "Craft " + withRecipe.Order.Recipe->Name);
    EXPECT_EQ(RequirementKeys(craft->RequirementList()), RequirementKeys(withRecipe.Order.Recipe->Requirements));
    EXPECT_EQ(craft->Completed().size(), craft->RequirementList().size());
    EXPECT_FALSE(craft->IsRequirementMet());  // no fishing rod to hand in
    publish();
    EXPECT_EQ(CardOf(recipe), craft);  // never rebuilt
    craft->GoAction();                 // no crafting view yet: logged, nothing else

    // Removing the order takes both cards.
    w.w.global.Bus().Fire(Pebblefen::Orders::RemoveOrdersSignal{{w.Wrapper(kFishingRod)}});
    EXPECT_TRUE(OrderCardKeys().empty());
}

}  // namespace
