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

GameData Sprites() {
    GameData g;
    g.DefaultPortrait = "DefaultPortrait";
    g.DefaultMerchantPortrait = "Merchant";
    g.DefaultTaskIcon = "TaskIcon";
    NpcData npc;
    npc.NpcId = DialogCharacter::Customer1Npc;
    PortraitData face;
    face.Mood = DialogMood::Normal;
    face.Sprite = "Customer1Face";
    npc.PortraitData = std::vector<PortraitData>{face};
    g.NpcData.push_back(npc);
    return g;
}

std::shared_ptr<const OrderWrapper> Wrap(MerchantOrderData order) {
    std::string id = order.UniqueId;
    return std::make_shared<const OrderWrapper>(id, std::move(order));
}

MerchantOrderData Order(std::vector<TaskRequirement> requirements, DialogCharacter npc = DialogCharacter::None) {
    MerchantOrderData o;
    o.UniqueId = "Order-1";
    o.AssetName = "Order-1";
    o.RequirementList = std::move(requirements);
    o.NpcId = npc;
    return o;
}

TaskCardInfo::TaskSource Task(std::shared_ptr<std::vector<TaskRequirement>> requirements) {
    TaskCardInfo::TaskSource t;
    t.AreaNameId = "Area_AreaName";
    t.TaskNameId = "Task_TaskName";
    t.Requirements = requirements;
    t.HasAllRequirements = [] { return true; };
    t.ScenePath = "Island/Tasks/Task";
    return t;
}

TEST(TaskCardInfo, ATaskWithoutItsOwnPortraitShowsTheDefaultAndFollowsItsListInPlace) {
    const GameData g = Sprites();
    auto list = std::make_shared<std::vector<TaskRequirement>>(std::vector<TaskRequirement>{Tile(TileType::Coffee, 1)});
    auto card = TaskCardInfo::FromTask(Task(list), g, nullptr, nullptr);
    EXPECT_EQ(card->Type, TaskCardInfo::TaskType::Task);
    EXPECT_EQ(card->PortraitSprite, "DefaultPortrait");
    EXPECT_EQ(card->SetNameId, "Area_AreaName");
    EXPECT_EQ(card->NameId, "Task_TaskName");
    EXPECT_EQ(card->UniqueId(), "");
    EXPECT_TRUE(card->CountMet().empty());
    EXPECT_TRUE(card->Completed().empty());
    // A repeatable task's draw changes the list in place: the card shows it.
    (*list)[0].level = 3;
    EXPECT_EQ(card->RequirementList()[0].level, 3);

    auto own = Task(list);
    own.Portrait = "TaskFace";
    EXPECT_EQ(TaskCardInfo::FromGridTask(own, g, nullptr, nullptr)->PortraitSprite, "TaskFace");
    EXPECT_EQ(TaskCardInfo::FromGridTask(own, g, nullptr, nullptr)->Type, TaskCardInfo::TaskType::GridGoal);
}

TEST(TaskCardInfo, ATaskThatCannotBeBuiltIsReportedWithItsPathAndRethrown) {
    const GameData g = Sprites();
    RemoteSettingsTest::LogCapture log;
    EXPECT_THROW(TaskCardInfo::FromTask(Task(nullptr), g, nullptr, nullptr), std::invalid_argument);
    EXPECT_EQ(log.Count(Engine::LogLevel::Error, "Exception processing task Island/Tasks/Task"), 1);
}

TEST(TaskCardInfo, AnOrderIsTitledByItsFirstItemAndFacedByItsCustomer) {
    const GameData g = Sprites();
    int served = 0;
    auto card = TaskCardInfo::FromOrderReward(
        Wrap(Order({Tile(TileType::Coffee, 2), Tile(TileType::BakedGoods, 1)}, DialogCharacter::Customer1Npc)), g,
        [&] { ++served; }, [] { return true; }, [] { return false; },
        [] {
            return std::vector<int>{1, 0};
        },
        [] { return std::vector<int>{0}; }, [] { return std::vector<RewardData>(2); });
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

    auto merchant = TaskCardInfo::FromOrderReward(Wrap(Order({Tile(TileType::Coffee, 0)})), g, nullptr, nullptr,
                                                  nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(merchant->PortraitSprite, "Merchant");
}

TEST(TaskCardInfo, AnOrderThatCannotBeTitledOrFacedThrows) {
    const GameData g = Sprites();
    TaskRequirement coins;
    coins.requirementType = RequirementType::Currency;
    coins.currency = CurrencyType::Coins;
    coins.qtyNeeded = 5;
    EXPECT_THAT(
        [&] {
            TaskCardInfo::FromOrderReward(Wrap(Order({coins})), g, nullptr, nullptr, nullptr, nullptr, nullptr,
                                          nullptr);
        },
        testing::ThrowsMessage<std::invalid_argument>(testing::HasSubstr("requirement is not a tile")));
    EXPECT_THROW(TaskCardInfo::FromOrderReward(Wrap(Order({Tile(TileType::Coffee, 0)}, DialogCharacter::Oki)), g,
                                               nullptr, nullptr, nullptr, nullptr, nullptr, nullptr),
                 std::invalid_argument);
}

TEST(TaskCardInfo, ARecipeOrderIsTitledByTheRecipeAndLogsAMismatchButIsBuilt) {
    GameData g = Sprites();
    RecipeData recipe;
    recipe.CachedName = "BlacksmithRecipe_01-FishingRod";
    recipe.Name = "Fishing Rod";
    recipe.Sprite = "FishingRodSprite";
    recipe.Reward = Tile(TileType::BlacksmithCrafting_00_FishingRod, 0);
    recipe.Requirements = {Tile(TileType::Wood, 1), Tile(TileType::Coffee, 2)};
    auto order = Order({Tile(TileType::BlacksmithCrafting_00_FishingRod, 1)});
    order.Recipe = &recipe;
    auto wrapper = Wrap(order);
    RemoteSettingsTest::LogCapture log;
    auto card = TaskCardInfo::FromOrderReward(wrapper, g, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(card->NameId, "Trade Fishing Rod");
    EXPECT_EQ(log.Count(Engine::LogLevel::Error,
                        "MerchantOrderData for Order-1 has mismatched requirement/recipe type:True level:False"),
              1);

    auto craft = TaskCardInfo::FromOrderRecipe(wrapper, g, nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(craft->Type, TaskCardInfo::TaskType::CraftingRecipe);
    EXPECT_EQ(craft->NameId, "Craft Fishing Rod");
    EXPECT_EQ(craft->SetNameId, "Recipes");
    EXPECT_EQ(craft->PortraitSprite, "FishingRodSprite");
    EXPECT_EQ(craft->RequirementList().size(), 2u);
    EXPECT_EQ(craft->UniqueId(), "Order-1");
    auto rewards = craft->Rewards();
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(rewards[0].Type, RewardType::Tile);
    EXPECT_EQ(rewards[0].Value, "BlacksmithCrafting_00_FishingRod");
    EXPECT_EQ(rewards[0].Name, "Fishing Rod");
    rewards[0].Quantity = 9;  // a fresh list each time
    EXPECT_EQ(craft->Rewards()[0].Quantity, 1);
}

TEST(TaskCardInfo, OnlyMagicItemsAreSpecialRequirements) {
    const GameData g = Sprites();
    TaskRequirement magicCurrency;
    magicCurrency.requirementType = RequirementType::Currency;
    magicCurrency.currency = CurrencyType::Magic;
    magicCurrency.qtyNeeded = 1;
    auto card = [&](std::vector<TaskRequirement> list) {
        return TaskCardInfo::FromTask(Task(std::make_shared<std::vector<TaskRequirement>>(std::move(list))), g, nullptr,
                                      nullptr);
    };
    EXPECT_TRUE(card({Tile(TileType::Coffee, 0), Tile(TileType::Magic, 1)})->HasSpecialRequirements());
    EXPECT_TRUE(card({Tile(TileType::MagicShard, 0)})->HasSpecialRequirements());
    EXPECT_FALSE(card({magicCurrency, Tile(TileType::Coffee, 0)})->HasSpecialRequirements());
}

}  // namespace
