// The merchant's dynamic sets and window texts: which catalog orders a set may hold (the level
// cap, the items the player can make, the loyalty stamps' shortening), the items the player can
// make, the stamps and the countdown's texts.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "data/CraftBuildingData.h"
#include "data/GameData.h"
#include "data/records/CraftingState.h"
#include "data/records/PlayerState.h"
#include "platform/base/RandomSource.h"
#include "support/RecordStub.h"
#include "world/merchant/OrderGenerator.h"
#include "world/merchant/OrderSystemCommands.h"
#include "world/merchant/OrderSystemView.h"
#include "world/merchant/ProgressCache.h"

namespace {

using namespace Pebblefen;
using World::OrderGenerator;
using World::OrderSystemView;
using World::ProgressCache;

// Draws the given indexes in turn (modulo the range), then the first option.
class ScriptedRandom final : public Engine::IRandomSource {
public:
    // The script is consumed from the front through next_, which is never rewound. Once it runs
    // out, each draw counts as 0.
    std::vector<int> draws;
    std::vector<int> ranges;  // the option counts asked
    // This neither consumes a scripted draw nor records a range, so float requests do not shift
    // the integer script.
    float RangeInclusive(float min, float) override { return min; }
    int Range(int min, int maxExclusive) override {
        // The count is recorded before drawing, so a test can check how many candidates were left
        // after filtering as well as which one was picked. maxExclusive must exceed min, since the
        // difference is used as a divisor. With Range(0, 2), a scripted 3 gives 0 + 3 % 2 = 1.
        ranges.push_back(maxExclusive - min);
        const int d = next_ < draws.size() ? draws[next_++] : 0;
        return min + d % (maxExclusive - min);
    }

private:
    std::size_t next_ = 0;
};

// The one requirement is stored both in the list and in the single field, so code reading either
// sees the same type and level. The name doubles as the unique id, which makes results easy to
// compare.
Data::MerchantOrderData Order(const std::string& name, Data::TileType type, int level, int gold = 10) {
    Data::MerchantOrderData o;
    o.AssetName = o.UniqueId = name;
    Data::TaskRequirement r;
    r.Init(type, level, 1);
    o.RequirementList = {r};
    o.Requirement = r;
    o.GoldReward = gold;
    return o;
}

// The generator and the progress cache share these records through shared pointers, so a test
// fills the catalog, resources and draws after construction and the generator sees the changes.
// progress and generator are initialised from the members above them, so the declaration order
// matters.
struct Merchant {
    std::shared_ptr<Data::GameData> gameData = std::make_shared<Data::GameData>();
    std::shared_ptr<TestSupport::RecordStub<Data::CraftingState>> crafting =
        std::make_shared<TestSupport::RecordStub<Data::CraftingState>>();
    std::shared_ptr<TestSupport::RecordStub<Data::PlayerState>> player =
        std::make_shared<TestSupport::RecordStub<Data::PlayerState>>();
    std::shared_ptr<ScriptedRandom> random = std::make_shared<ScriptedRandom>();
    std::shared_ptr<ProgressCache> progress = std::make_shared<ProgressCache>(gameData, crafting);
    OrderGenerator generator{gameData, progress, player, crafting, random};
};

// ---- The level cap ------------------------------------------------------------------------------

struct CapCase {
    int difficulty, lowest, highest, cap;
};

TEST(MerchantLevelCap, GrowsFromThreeToTheHighestLevelAndKeepsASingleLevel) {
    // The expected values fit min(highest, lowest + max(3, difficulty)). Difficulty 4 over levels
    // 0-5 gives 4, difficulty 10 gives min(5, 10) = 5, and difficulty 0 over levels 1-5 gives 1 +
    // 3 = 4.
    const CapCase cases[] = {
        {0, 0, 5, 3},                               // difficulty 0 to 3 give the same cap
        {3, 0, 5, 3}, {4, 0, 5, 4}, {10, 0, 5, 5},  // never past the highest level
        {0, 1, 5, 4},                               // the lowest level is added
        {0, 0, 2, 2}, {7, 2, 2, 2},                 // one level for all: that level
        {0, 4, 4, 4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OrderGenerator::LevelCap(c.difficulty, c.lowest, c.highest), c.cap)
            << "difficulty " << c.difficulty << ", levels " << c.lowest << "-" << c.highest;
}

// ---- Picking ------------------------------------------------------------------------------------

TEST(MerchantPicking, OnlyOrdersOfItemsThePlayerCanMakeAndAtMostTheCapAreOffered) {
    Merchant m;
    m.gameData->OrderCatalog = {
        Order("CoffeeLow", Data::TileType::Coffee, 0), Order("BreadLow", Data::TileType::BakedGoods, 0),
        Order("CoffeeHigh", Data::TileType::Coffee, 6), Order("CoffeeMid", Data::TileType::Coffee, 3)};
    // With Coffee alone available, BreadLow is dropped for its type although its level 0 is under
    // the cap.
    m.crafting->record.AvailableResources = {Data::TileType::Coffee};
    m.random->draws = {0, 1, 0, 1};
    const auto picked = m.generator.GenerateOrderSet(0, 4, true);
    // Levels 0-6, cap 3: the two coffees up to level 3, drawn from two options each time; the
    // same order may come again.
    EXPECT_EQ(picked, (std::vector<std::string>{"CoffeeLow", "CoffeeMid", "CoffeeLow", "CoffeeMid"}));
    // Four requests with two options each show that CoffeeHigh (level 6) was filtered out before
    // the drawing and that a picked order is not taken out of the pool.
    EXPECT_EQ(m.random->ranges, (std::vector<int>{2, 2, 2, 2}));
}

TEST(MerchantPicking, EachLoyaltyStampMakesTheSetOneOrderShorterAndSixLeaveItEmpty) {
    struct Case {
        int loyalty;
        std::size_t orders;
    };
    // Of six orders asked, 2 stamps leave 6 - 2 = 4. With 9 stamps the difference would be -3,
    // which must end as an empty set and not wrap to a huge count.
    for (const Case c : {Case{0, 6}, Case{2, 4}, Case{6, 0}, Case{9, 0}}) {
        // A new Merchant for each case keeps the loyalty count and the random state from carrying
        // over.
        Merchant m;
        // A single catalog order has to fill up to six places, so this also relies on repeats
        // being allowed.
        m.gameData->OrderCatalog = {Order("Coffee", Data::TileType::Coffee, 0)};
        m.crafting->record.AvailableResources = {Data::TileType::Coffee};
        m.player->record.MerchantLoyaltyCount = c.loyalty;
        EXPECT_EQ(m.generator.GenerateOrderSet(0, 6, true).size(), c.orders) << "loyalty " << c.loyalty;
    }
}

TEST(MerchantPicking, WithoutAnythingToMakeALimitedSetIsEmptyAndAnUnlimitedOneTakesEachOrderOnce) {
    Merchant m;
    m.gameData->OrderCatalog = {Order("Coffee", Data::TileType::Coffee, 0),
                                Order("Bread", Data::TileType::BakedGoods, 1)};
    // No resources or recipes are recorded, so the limited set has no candidates and must return
    // empty instead of drawing from a range of zero options.
    EXPECT_TRUE(m.generator.GenerateOrderSet(0, 6, true).empty());
    // Passing false lifts the limit to makeable items. Six orders are asked but two come back, so
    // the unlimited set is not padded with repeats the way a limited one is.
    const auto unlimited = m.generator.GenerateOrderSet(0, 6, false);
    EXPECT_EQ(unlimited, (std::vector<std::string>{"Coffee", "Bread"}));
}

TEST(MerchantPicking, ACatalogOfOneLevelStillOffersItsOrders) {
    Merchant m;
    // Lowest and highest level are both 2, so the cap is 2 and both orders pass. Three orders from
    // a catalog of two again need a repeat.
    m.gameData->OrderCatalog = {Order("A", Data::TileType::Coffee, 2), Order("B", Data::TileType::Coffee, 2)};
    m.crafting->record.AvailableResources = {Data::TileType::Coffee};
    EXPECT_EQ(m.generator.GenerateOrderSet(0, 3, true).size(), 3u);
}

TEST(MerchantPicking, ASetIsBuiltInOrderAndKeepsThePlaceOfANameGoneFromTheCatalog) {
    Merchant m;
    m.gameData->OrderCatalog = {Order("A", Data::TileType::Coffee, 0, 10), Order("B", Data::TileType::Coffee, 1, 25)};
    // The set's name uses the number of completed sets plus one, hence 4 gives "Dynamic5" below.
    m.crafting->record.CompletedOrderSets = 4;
    Data::RewardData gems;
    gems.Type = Data::RewardType::Currency;
    gems.Currency = Data::CurrencyType::Gems;
    gems.Value = "5";
    // "B" appears twice and "Removed" is not in the catalog, which covers a repeated name and an
    // unknown one in the same list.
    const auto set = m.generator.BuildOrderSet({"B", "Removed", "A", "B"}, {gems});
    EXPECT_EQ(set.AssetName, "Dynamic5");
    // The size must be checked with ASSERT, because the lines below index into the list.
    ASSERT_EQ(set.orders.size(), 4u);
    EXPECT_EQ(set.orders[0].AssetName, "B");
    // The gone order's place stays empty: the others keep their ids, filled ones stay filled.
    EXPECT_TRUE(set.orders[1].AssetName.empty());
    EXPECT_EQ(set.orders[2].AssetName, "A");
    // The id joins the set index, the position and the order's name. The position is what tells
    // this "B" at 3 from the one at 0, so dropping the empty place would change the ids after it.
    EXPECT_EQ(set.GetUniqueOrderId(3), "0-3-B");
    ASSERT_EQ(set.setReward.size(), 1u);
    EXPECT_EQ(set.setReward[0].Value, "5");
}

TEST(MerchantPicking, TwoPicksOfOneOrderAreTwoCardsOfOki) {
    Data::MerchantOrderSet set;
    set.ActiveSetIndex = 2;
    auto friendly = Order("Social", Data::TileType::Coffee, 1, 20);
    // The social fields and the prerequisite are filled in so that their clearing by Wrap can be
    // seen.
    friendly.IsSocial = true;
    friendly.SocialId = "Tutorial";
    friendly.PrerequisiteOrderId = "Earlier";
    set.orders = {friendly, friendly};
    const auto first = World::OrderSystemCommands::Wrap(set, 0), second = World::OrderSystemCommands::Wrap(set, 1);
    EXPECT_EQ(first.Id, "2-0-Social");
    EXPECT_EQ(second.Id, "2-1-Social");
    // The wrapped order's own UniqueId is replaced by the card's id. Both cards come from the same
    // catalog order and would otherwise share "Social".
    EXPECT_EQ(first.Order.UniqueId, first.Id);
    EXPECT_FALSE(first.Order.IsSocial);
    EXPECT_TRUE(first.Order.PrerequisiteOrderId.empty());
    EXPECT_EQ(first.Order.NpcId, Data::DialogCharacter::Oki);
    // The reward is carried over unchanged while the social parts are reset.
    EXPECT_EQ(first.Order.GoldReward, 20);
}

// ---- What the player can make -------------------------------------------------------------------

TEST(MerchantProgress, ResourcesFirstThenTheAvailableRecipesOfBuiltBuildingsAndNoUndefinedBuilding) {
    Merchant m;
    Data::CraftBuildingData smith;
    smith.BuildingId = Data::BuildingId::Blacksmith;
    Data::RecipeData rod, hook;
    rod.CachedName = "Rod";
    rod.Reward.Init(Data::TileType::BlacksmithCrafting_00_FishingRod, 0, 1);
    hook.CachedName = "Hook";
    hook.Reward.Init(Data::TileType::Groceries, 2, 1);
    // The building defines two recipes but the player's state lists just "Rod", so "Hook" must not
    // appear among the items.
    smith.Recipes = {rod, hook};
    m.gameData->CraftBuildings = {smith};
    m.crafting->record.AvailableResources = {Data::TileType::Coffee};
    m.crafting->record.CraftBuildingState[Data::BuildingId::Blacksmith].AvailableRecipes = {"Rod"};
    // A building of an older content, no longer defined: left out.
    m.crafting->record.CraftBuildingState[Data::BuildingId::GeneralShop] = {};
    const auto items = m.progress->AllAvailableItems();
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].type, Data::TileType::Coffee);
    EXPECT_EQ(items[0].level, 0);
    EXPECT_EQ(items[1].type, Data::TileType::BlacksmithCrafting_00_FishingRod);
    // The building without a definition still counts here, as both state entries do, although it
    // contributes nothing to the items above.
    EXPECT_EQ(m.progress->AvailableBuildings().size(), 2u);
}

// ---- The window's texts -------------------------------------------------------------------------

TEST(MerchantWindow, TheCountdownNamesItsTwoLargestUnits) {
    using std::chrono::seconds;
    struct Case {
        long long left;
        std::optional<std::string> text;
    };
    // Smaller units are cut off, not rounded: 5 h 59 min 59 s stays "5 hours 59 minutes". The
    // plural starts at 2, so zero is written "0 minute" and "0 second". Under a minute a single
    // unit is shown. The first row is 27 h = 1 day + 3 h.
    const Case cases[] = {
        {27 * 3600, "New orders in 1 day 3 hours"},
        {2 * 86400 + 3600, "New orders in 2 days 1 hour"},
        {3600, "New orders in 1 hour 0 minute"},
        {5 * 3600 + 59 * 60 + 59, "New orders in 5 hours 59 minutes"},
        {121, "New orders in 2 minutes 1 second"},
        {60, "New orders in 1 minute 0 second"},
        {59, "New orders in 59 seconds"},
        {1, "New orders in 1 second"},
        {0, std::nullopt},  // nothing left: the countdown stops
        {-5, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(OrderSystemView::CountdownText(seconds(c.left)), c.text) << c.left << " s";
}

TEST(MerchantWindow, StampsAreEarnedFirstThenToEarnThenThePrize) {
    struct Case {
        int orders, loyalty;
        std::vector<std::string> stamps;
    };
    // The row has as many icons as orders, with the prize in the last place, so at most orders - 1
    // stamps can be on. With 3 orders and 5 stamps, two are on and the surplus is ignored; a
    // single order leaves room for the prize alone.
    const Case cases[] = {
        {4, 2, {"on", "on", "off", "prize"}},
        {6, 0, {"off", "off", "off", "off", "off", "prize"}},
        {3, 5, {"on", "on", "prize"}},
        {1, 0, {"prize"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OrderSystemView::StampIcons(c.orders, c.loyalty, "on", "off", "prize"), c.stamps)
            << c.orders << " orders, " << c.loyalty << " stamps";
}

}  // namespace
