// The cards of tasks, orders and recipes: what each shows, what it asks and pays, and how it
// reports definitions it cannot title.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "orders/Requirements.h"

#include "core/RemoteSettingsTestSupport.h"
#include "data/CraftBuildingData.h"
#include "data/GameData.h"
#include "orders/cards/TaskCardInfo.h"

namespace {

using OrdersTest::Coins;
using OrdersTest::Tile;
using namespace Pebblefen;
using Pebblefen::Orders::OrderWrapper;
using Pebblefen::Orders::TaskCardInfo;

// The three defaults differ, so an expected sprite name also shows which fallback was taken. Only
// Customer1Npc has an entry, with one face for the Normal mood; an order from another named
// character finds no portrait here, which the throwing test relies on.
Data::GameData Sprites() {
    Data::GameData g;
    g.DefaultPortrait = "DefaultPortrait";
    g.DefaultMerchantPortrait = "Merchant";
    g.DefaultTaskIcon = "TaskIcon";
    Data::NpcData npc;
    npc.NpcId = Data::DialogCharacter::Customer1Npc;
    Data::PortraitData face;
    face.Mood = Data::DialogMood::Normal;
    face.Sprite = "Customer1Face";
    npc.PortraitData = std::vector<Data::PortraitData>{face};
    g.NpcData.push_back(npc);
    return g;
}

std::shared_ptr<const OrderWrapper> Wrap(Data::MerchantOrderData order) {
    // Copied out first, because the next line moves the order away with its own UniqueId.
    std::string id = order.UniqueId;
    return std::make_shared<const OrderWrapper>(id, std::move(order));
}

// With the default of None no customer is named, and the card falls back to the merchant's
// portrait. The id is fixed, so tests can expect "Order-1" in cards and log lines.
Data::MerchantOrderData Order(std::vector<Data::TaskRequirement> requirements,
                              Data::DialogCharacter npc = Data::DialogCharacter::None) {
    Data::MerchantOrderData o;
    o.UniqueId = "Order-1";
    o.AssetName = "Order-1";
    o.RequirementList = std::move(requirements);
    o.NpcId = npc;
    return o;
}

// The list is shared, not copied, so a test can change a requirement after the card is built. A
// null list is passed on as it is, and makes the building of the card fail.
TaskCardInfo::TaskSource Task(std::shared_ptr<std::vector<Data::TaskRequirement>> requirements) {
    TaskCardInfo::TaskSource t;
    t.AreaNameId = "Area_AreaName";
    t.TaskNameId = "Task_TaskName";
    t.Requirements = requirements;
    t.HasAllRequirements = [] { return true; };
    t.ScenePath = "Island/Tasks/Task";
    return t;
}

TEST(TaskCardInfo, ATaskWithoutItsOwnPortraitShowsTheDefaultAndFollowsItsListInPlace) {
    const Data::GameData g = Sprites();
    auto list = std::make_shared<std::vector<Data::TaskRequirement>>(
        std::vector<Data::TaskRequirement>{Tile(Data::TileType::Coffee, 1)});
    auto card = TaskCardInfo::FromTask(Task(list), g, nullptr, nullptr);
    EXPECT_EQ(card->Type, TaskCardInfo::TaskType::Task);
    EXPECT_EQ(card->PortraitSprite, "DefaultPortrait");
    EXPECT_EQ(card->SetNameId, "Area_AreaName");
    EXPECT_EQ(card->NameId, "Task_TaskName");
    // No order stands behind a task's card, so its id is empty. Task() sets no counting function
    // and the last two arguments are null, and the counts still read as empty lists.
    EXPECT_EQ(card->UniqueId(), "");
    EXPECT_TRUE(card->CountMet().empty());
    EXPECT_TRUE(card->Completed().empty());
    // A repeatable task's draw changes the list in place: the card shows it.
    (*list)[0].level = 3;
    EXPECT_EQ(card->RequirementList()[0].level, 3);

    // Task() leaves Portrait unset, so the card above took the default; once set, it wins. The
    // same source through FromGridTask shows that the entry point, not the source, decides the
    // type.
    auto own = Task(list);
    own.Portrait = "TaskFace";
    EXPECT_EQ(TaskCardInfo::FromGridTask(own, g, nullptr, nullptr)->PortraitSprite, "TaskFace");
    EXPECT_EQ(TaskCardInfo::FromGridTask(own, g, nullptr, nullptr)->Type, TaskCardInfo::TaskType::GridGoal);
}

TEST(TaskCardInfo, ATaskThatCannotBeBuiltIsReportedWithItsPathAndRethrown) {
    const Data::GameData g = Sprites();
    RemoteSettingsTest::LogCapture log;
    // The null list is the cause. The exception still has to reach the caller after the log line
    // is written, and that line carries ScenePath, which tells one task from another.
    EXPECT_THROW(TaskCardInfo::FromTask(Task(nullptr), g, nullptr, nullptr), std::invalid_argument);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "Exception processing task Island/Tasks/Task"), 1);
}

TEST(TaskCardInfo, AnOrderIsTitledByItsFirstItemAndFacedByItsCustomer) {
    const Data::GameData g = Sprites();
    int served = 0;
    auto card = TaskCardInfo::FromOrderReward(
        Wrap(Order({Tile(Data::TileType::Coffee, 2), Tile(Data::TileType::BakedGoods, 1)},
                   Data::DialogCharacter::Customer1Npc)),
        g, [&] { ++served; }, [] { return true; }, [] { return false; },
        [] {
            // This list and the next differ in content and length, so the check on Completed()
            // would fail if the two neighbouring functions were swapped.
            return std::vector<int>{1, 0};
        },
        [] { return std::vector<int>{0}; }, [] { return std::vector<Data::RewardData>(2); });
    EXPECT_EQ(card->Type, TaskCardInfo::TaskType::Order);
    EXPECT_EQ(card->NameId, "Trade Coffee");
    EXPECT_EQ(card->PortraitSprite, "Customer1Face");
    EXPECT_EQ(card->MarkerSprite, "TaskIcon");
    EXPECT_FALSE(card->InnerMarkerSprite);
    EXPECT_EQ(card->SetNameId, "Otter's Orders");
    EXPECT_EQ(card->UniqueId(), "Order-1");
    EXPECT_EQ(card->RequirementList().size(), 2u);
    EXPECT_EQ(card->Completed(), (std::vector<int>{1, 0}));
    EXPECT_EQ(card->Rewards().size(), 2u);
    card->GoAction();
    EXPECT_EQ(served, 1);

    auto merchant = TaskCardInfo::FromOrderReward(Wrap(Order({Tile(Data::TileType::Coffee, 0)})), g, nullptr, nullptr,
                                                  nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(merchant->PortraitSprite, "Merchant");
}

TEST(TaskCardInfo, AnOrderThatCannotBeTitledOrFacedThrows) {
    const Data::GameData g = Sprites();
    // A price in coins has no tile to take a title from, and as the first requirement it leaves
    // the order untitled.
    Data::TaskRequirement coins;
    coins.requirementType = Data::RequirementType::Currency;
    coins.currency = Data::CurrencyType::Coins;
    coins.qtyNeeded = 5;
    // Both failures in this test throw the same type, so the message is checked to show that this
    // one comes from the title and not from the portrait.
    EXPECT_THAT(
        [&] {
            TaskCardInfo::FromOrderReward(Wrap(Order({coins})), g, nullptr, nullptr, nullptr, nullptr, nullptr,
                                          nullptr);
        },
        testing::ThrowsMessage<std::invalid_argument>(testing::HasSubstr("requirement is not a tile")));
    // Here the title works, since a tile comes first. What fails is the portrait: Sprites() has no
    // entry for Oki, and a named character without one throws instead of falling back to the
    // merchant.
    EXPECT_THROW(
        TaskCardInfo::FromOrderReward(Wrap(Order({Tile(Data::TileType::Coffee, 0)}, Data::DialogCharacter::Oki)), g,
                                      nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
        std::invalid_argument);
}

TEST(TaskCardInfo, ARecipeOrderIsTitledByTheRecipeAndLogsAMismatchButIsBuilt) {
    Data::GameData g = Sprites();
    Data::RecipeData recipe;
    recipe.CachedName = "BlacksmithRecipe_01-FishingRod";
    recipe.Name = "Fishing Rod";
    recipe.Sprite = "FishingRodSprite";
    // The recipe yields level 0 while the order below asks for level 1 of the same tile, which
    // gives type:True level:False in the log.
    recipe.Reward = Tile(Data::TileType::BlacksmithCrafting_00_FishingRod, 0);
    recipe.Requirements = {Tile(Data::TileType::Wood, 1), Tile(Data::TileType::Coffee, 2)};
    auto order = Order({Tile(Data::TileType::BlacksmithCrafting_00_FishingRod, 1)});
    // A plain pointer to a local: copies of the order share it, so the recipe has to outlive the
    // wrapper and the cards.
    order.Recipe = &recipe;
    auto wrapper = Wrap(order);
    RemoteSettingsTest::LogCapture log;
    auto card = TaskCardInfo::FromOrderReward(wrapper, g, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(card->NameId, "Trade Fishing Rod");
    EXPECT_EQ(log.Count(Engine::LogLevel::Error,
                        "MerchantOrderData for Order-1 has mismatched requirement/recipe type:True level:False"),
              1);

    // The same wrapper gives a second view: this card asks for the recipe's two ingredients
    // instead of the order's one rod, and takes its portrait from the recipe's sprite.
    auto craft = TaskCardInfo::FromOrderRecipe(wrapper, g, nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(craft->Type, TaskCardInfo::TaskType::CraftingRecipe);
    EXPECT_EQ(craft->NameId, "Craft Fishing Rod");
    EXPECT_EQ(craft->SetNameId, "Recipes");
    EXPECT_EQ(craft->PortraitSprite, "FishingRodSprite");
    EXPECT_EQ(craft->RequirementList().size(), 2u);
    EXPECT_EQ(craft->UniqueId(), "Order-1");
    auto rewards = craft->Rewards();
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0].Type, Data::RewardType::Tile);
    EXPECT_EQ(rewards[0].Value, "BlacksmithCrafting_00_FishingRod");
    EXPECT_EQ(rewards[0].Name, "Fishing Rod");
    rewards[0].Quantity = 9;  // a fresh list each time
    EXPECT_EQ(craft->Rewards()[0].Quantity, 1);
}

TEST(TaskCardInfo, OnlyMagicItemsAreSpecialRequirements) {
    const Data::GameData g = Sprites();
    Data::TaskRequirement magicCurrency;
    magicCurrency.requirementType = Data::RequirementType::Currency;
    magicCurrency.currency = Data::CurrencyType::Magic;
    magicCurrency.qtyNeeded = 1;
    auto card = [&](std::vector<Data::TaskRequirement> list) {
        return TaskCardInfo::FromTask(Task(std::make_shared<std::vector<Data::TaskRequirement>>(std::move(list))), g,
                                      nullptr, nullptr);
    };
    EXPECT_TRUE(card({Tile(Data::TileType::Coffee, 0), Tile(Data::TileType::Magic, 1)})->HasSpecialRequirements());
    EXPECT_TRUE(card({Tile(Data::TileType::MagicShard, 0)})->HasSpecialRequirements());
    // Magic as a currency is a price, not an item, so it does not count.
    EXPECT_FALSE(card({magicCurrency, Tile(Data::TileType::Coffee, 0)})->HasSpecialRequirements());
}

}  // namespace
