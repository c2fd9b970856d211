/*
 * Checks the plain data records: the values a new one starts with, the small rules their methods
 * apply, and the checks made when content is loaded. Simple records are built by hand, while tests
 * that need linked content load a test pack, in places with one file replaced. Story content takes
 * a longer path, since the loaded definitions feed StoryDataAsset, which in turn feeds AreaData.
 * Errors in content are compared by their full message, including file, line and field.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "TestContent.h"
#include "data/AreaData.h"
#include "data/AvatarCustomizationData.h"
#include "data/CommunityEventData.h"
#include "data/CosmeticsData.h"
#include "data/CurrencyData.h"
#include "data/LanguageData.h"
#include "data/LegacyItemData.h"
#include "data/LiveEventData.h"
#include "data/MerchantOrderData.h"
#include "data/NpcData.h"
#include "data/RandomUtil.h"
#include "data/StickerBookData.h"
#include "data/StoryDataAsset.h"
#include "data/TaskRequirementOverrideData.h"
#include "data/UsernameGenerator.h"

namespace Pebblefen {
namespace {

TEST(RewardData, NewRecordDefaults) {
    Data::RewardData reward;
    // Starts at 1, so a reward that names no quantity stands for one.
    EXPECT_EQ(reward.Quantity, 1);
    EXPECT_EQ(reward.SocialAvatarId, -1);
    EXPECT_EQ(reward.SocialAvatarBackgroundId, -1);
    EXPECT_EQ(reward.Level, 0);
    EXPECT_EQ(reward.Seed, 0);
    EXPECT_EQ(reward.Type, Data::RewardType::Xp);
    EXPECT_EQ(reward.Currency, Data::CurrencyType::None);
}

// IsTile is true for card packs as well, so it does not by itself mean a reward of type tile.
TEST(RewardData, CardPacksArriveAsItemsAndCurrenciesDoNot) {
    Data::RewardData pack;
    pack.Type = Data::RewardType::CardPack;
    Data::RewardData coins;
    coins.Type = Data::RewardType::Currency;
    EXPECT_TRUE(pack.IsTile());
    EXPECT_FALSE(coins.IsTile());
    EXPECT_TRUE(coins.IsCurrency());
}

// An item without a type is taken as currency, and its amount travels as text in Value. For a
// pack, Value holds the name of the tile type and the amount goes to Quantity instead.
TEST(ProducedItem, RewardIsCurrencyForNoTypeAndAPackForPacks) {
    Data::ProducerData::ProducedItem coins;
    coins.Currency = Data::CurrencyType::Coins;
    coins.CurrencyAmount = 7;
    Data::RewardData c = coins.GetRewardData();
    EXPECT_EQ(c.Type, Data::RewardType::Currency);
    EXPECT_EQ(c.Value, "7");
    Data::ProducerData::ProducedItem pack;
    pack.Type = Data::TileType::PackCrystalBall;
    pack.Level = 2;
    pack.Amount = 3;
    Data::RewardData p = pack.GetRewardData();
    EXPECT_EQ(p.Type, Data::RewardType::CardPack);
    EXPECT_EQ(p.Value, "PackCrystalBall");
    EXPECT_EQ(p.Quantity, 3);
}

TEST(CurrencyData, ANewCurrencyIsAMaterial) {
    Data::CurrencyData::Currency currency;
    EXPECT_TRUE(currency.IsMaterial);
}

TEST(TaskRequirement, TileAccessorsRefuseACurrencyRequirement) {
    Data::TaskRequirement cost = Data::TaskRequirement::Default();
    EXPECT_TRUE(cost.IsCurrency());
    EXPECT_EQ(cost.Currency(), Data::CurrencyType::ProducerSeed1);
    EXPECT_EQ(cost.QtyNeeded(), 10);
    try {
        (void)cost.Type();
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Accessing tile type but requirement is not a tile");
    }
    // The cast to void discards the result, as the call is made only for its exception.
    EXPECT_THROW((void)cost.Level(), std::invalid_argument);
    // Init turns the same object from a currency requirement into a tile requirement. Currency()
    // then returns None, whereas the tile accessors throw on a currency requirement.
    cost.Init(Data::TileType::Wood, 2, 3);
    EXPECT_EQ(cost.Type(), Data::TileType::Wood);
    EXPECT_EQ(cost.Currency(), Data::CurrencyType::None);
}

// Legend: shipped coin cost, overridden cost (0: none), expected multiplier.
struct MultiplierCase {
    int shipped;
    int overridden;
    float expected;
};
class CostMultiplier : public testing::TestWithParam<MultiplierCase> {};

TEST_P(CostMultiplier, ScalesTheShippedCostToAtLeastTheOverride) {
    Data::TaskRequirementOverrideData data;
    // A 0 in the table adds no override at all; it does not mean an override to zero.
    if (GetParam().overridden > 0) data.CostOverrides.push_back({"Task", GetParam().overridden});
    float m = data.GetMultiplier("Task", GetParam().shipped);
    EXPECT_EQ(m, GetParam().expected);
    if (GetParam().overridden > 0 && GetParam().shipped > 0) {
        // The scaled cost is cut down to a whole number, so a multiplier rounded even slightly too
        // low would lose a coin and miss the override.
        EXPECT_GE(static_cast<int>(static_cast<float>(GetParam().shipped) * m), GetParam().overridden);
    }
}

// For 11 to 13 the plain float quotient gives just under 13, which is cut to 12, so the next
// larger float is expected. For 3 to 10 the quotient already multiplies back to 10 and stays as it
// is. A shipped cost of 0 gives 1, which avoids a division by zero.
INSTANTIATE_TEST_SUITE_P(
    Cases, CostMultiplier,
    testing::Values(MultiplierCase{0, 13, 1.0f}, MultiplierCase{11, 0, 1.0f},
                    MultiplierCase{11, 13, std::nextafter(13.0f / 11.0f, std::numeric_limits<float>::infinity())},
                    MultiplierCase{3, 10, 10.0f / 3.0f}));

TEST(TaskRequirementOverrideData, TheLaterCostOverrideOfATaskCounts) {
    Data::TaskRequirementOverrideData data;
    data.CostOverrides = {{"Task", 10}, {"Other", 4}, {"Task", 20}};
    int cost = 0;
    ASSERT_TRUE(data.TryGetCost("Task", cost));
    EXPECT_EQ(cost, 20);
    EXPECT_FALSE(data.TryGetCost("Missing", cost));
    // With one argument GetMultiplier reads this separate table and not CostOverrides: Task gives
    // 1.5 although its cost override is 20. A task without an entry gets the neutral 1.
    data.multipliers.Insert("Task", {0, 1.5f});
    EXPECT_EQ(data.GetMultiplier("Task"), 1.5f);
    EXPECT_EQ(data.GetMultiplier("Missing"), 1.0f);
}

TEST(AreaData, TheFirstStoryAssetOfALabelWinsAndEmptyRewardsCountAsNone) {
    Testing::LoadedPack pack;
    const Data::DataLoader& defs = pack.Load();
    Data::StoryDataAsset story = Data::StoryDataAsset::Load(pack.files, defs);
    Data::AreaData areas(story);
    // Runs before the areas are read; the constructor only receives the story.
    areas.Initialize();
    ASSERT_EQ(areas.Areas.size(), 2u);
    EXPECT_EQ(areas.Areas.At("Area1").Rewards.size(), 2u);  // the default, not the later entry's single reward
    EXPECT_TRUE(areas.HasRewards("Area1"));
    // Area2 exists but its rewards are empty, and it gives the same answer as an unknown area.
    // HasRewards therefore cannot be used to test whether an area exists.
    EXPECT_FALSE(areas.HasRewards("Area2"));
    EXPECT_FALSE(areas.HasRewards("Unknown"));
    EXPECT_EQ(areas.InitialAvailableNpcs(), std::vector<Data::DialogCharacter>{Data::DialogCharacter::Oki});
    EXPECT_EQ(story.Tasks().size(), 2u);
}

TEST(StoryDataAsset, APrerequisiteMustBeATaskOfTheStory) {
    Testing::LoadedPack pack(Testing::PackFiles().With("Data/StoryDataLoader.yaml", R"(
StoryData:
  - AreaLabel: Area1
    StoryEvents:
      - Task: {CachedName: Task-1, AreaNameId: Area1, PrerequisiteTaskId: Task-0}
)"));
    const Data::DataLoader& defs = pack.Load();
    try {
        Data::StoryDataAsset::Load(pack.files, defs);
        FAIL();
    } catch (const Engine::DataError& e) {
        EXPECT_STREQ(e.what(),
                     "Data/StoryDataLoader.yaml:5: field 'PrerequisiteTaskId': 'Task-0' is not a task of the story");
    }
}

TEST(StoryDataAsset, WorldTasksStandInAStoryAreaOutsideTheStoryEvents) {
    Testing::LoadedPack pack(Testing::PackFiles().With("Data/StoryDataLoader.yaml", R"(
StoryData:
  - AreaLabel: Area1
    StoryEvents:
      - Task: {CachedName: Task-1, AreaNameId: Area1, PrerequisiteTaskId: None}
WorldTasks:
  - {CachedName: Cache-1, AreaNameId: Area1, PrerequisiteTaskId: None, IsRepeatable: true}
)"));
    const Data::DataLoader& defs = pack.Load();
    const Data::StoryDataAsset story = Data::StoryDataAsset::Load(pack.files, defs);
    ASSERT_EQ(story.WorldTasks().size(), 1u);
    EXPECT_EQ(story.WorldTasks()[0].CachedName, "Cache-1");
    EXPECT_EQ(story.StoryEvents().size(), 1u);  // no story event of its own
    // FindTask does not find world tasks, so code that needs one has to go through WorldTasks().
    EXPECT_EQ(story.FindTask("Cache-1"), nullptr);

    struct Case {
        const char* worldTasks;
        const char* error;
    };
    // The first row names an area the story lacks. The second reuses the name of a story task,
    // which shows that world tasks and story tasks share one set of names.
    const Case cases[] = {
        {"  - {CachedName: Cache-1, AreaNameId: Area9}",
         "Data/StoryDataLoader.yaml:7: field 'AreaNameId': world task 'Cache-1' names no area of the story"},
        {"  - {CachedName: Task-1, AreaNameId: Area1}",
         "Data/StoryDataLoader.yaml:7: field 'CachedName': task 'Task-1' is in the story twice"},
    };
    for (const auto& c : cases) {
        Testing::LoadedPack bad(Testing::PackFiles().With("Data/StoryDataLoader.yaml", std::string(R"(
StoryData:
  - AreaLabel: Area1
    StoryEvents:
      - Task: {CachedName: Task-1, AreaNameId: Area1, PrerequisiteTaskId: None}
WorldTasks:
)") + c.worldTasks + "\n"));
        const Data::DataLoader& badDefs = bad.Load();
        try {
            Data::StoryDataAsset::Load(bad.files, badDefs);
            // Unlike FAIL, this does not leave the test, so the remaining case still runs.
            ADD_FAILURE() << c.worldTasks;
        } catch (const Engine::DataError& e) {
            EXPECT_STREQ(e.what(), c.error);
        }
    }
}

TEST(MerchantOrderData, NewOrderDefaultsAndValidation) {
    Data::MerchantOrderData order;
    EXPECT_EQ(order.NpcId, Data::DialogCharacter::None);
    EXPECT_TRUE(order.RequirementList.empty());
    EXPECT_TRUE(order.OrderRewards.empty());
    EXPECT_TRUE(order.CardPackRewards.empty());
    order.AssetName = "Order-A";
    // Fills UniqueId from AssetName, which must be set before this call.
    order.OnValidate();
    EXPECT_EQ(order.UniqueId, "Order-A");
}

// The id joins the set index, the order's position and its asset name, as in "2-0-A". The same
// order gets a different id once the active set changes, so ids from two sets do not clash.
TEST(MerchantOrderSet, UniqueOrderIdFollowsTheSetIndex) {
    Data::MerchantOrderSet set;
    Data::MerchantOrderData order;
    order.AssetName = "A";
    set.orders = {order};
    set.ActiveSetIndex = 2;
    EXPECT_EQ(set.GetUniqueOrderId(0), "2-0-A");
    set.ActiveSetIndex = 3;
    EXPECT_EQ(set.GetUniqueOrderId(0), "3-0-A");
    // The set has one order, so position 1 is already past the end and throws instead of giving an
    // id.
    EXPECT_THROW(set.GetUniqueOrderId(1), std::out_of_range);
}

TEST(CostumeData, UnknownLabelHasNoLibrary) {
    Data::CostumeData costumes;
    costumes.Libraries = {"Default", "Gardener"};
    EXPECT_NE(costumes.GetLibrary("Gardener"), nullptr);
    EXPECT_EQ(costumes.GetLibrary("Pirate"), nullptr);
}

// Legend: part id, prefix, matches.
struct PrefixCase {
    const char* part;
    const char* prefix;
    bool matches;
};
class PartPrefix : public testing::TestWithParam<PrefixCase> {};

TEST_P(PartPrefix, MatchesThePrefixOrThePrefixAndAnUnderscore) {
    EXPECT_EQ(Data::AvatarCustomizationData::MatchesPrefix(GetParam().part, GetParam().prefix), GetParam().matches);
}

// "hairband_1" starts with "hair" but goes on with a letter, so it does not match; without the
// underscore rule it would be counted as hair. A part equal to the prefix matches, and a part
// shorter than the prefix does not.
INSTANTIATE_TEST_SUITE_P(Cases, PartPrefix,
                         testing::Values(PrefixCase{"hair_12", "hair", true}, PrefixCase{"hairband_1", "hair", false},
                                         PrefixCase{"hair", "hair", true}, PrefixCase{"ha", "hair", false},
                                         PrefixCase{"hat_red_2", "hat", true}));

TEST(AvatarCustomizationData, CategoryByValueCutsAtTheLastUnderscore) {
    Testing::LoadedPack pack;
    const auto& avatar = pack.Load().AvatarCustomizationData();
    // Cutting "hat_red_2" at its last underscore leaves "hat_red", which leads to RedHat. A cut at
    // the first underscore would leave "hat" and lose the difference from "hat_blue_2", which
    // falls under the general Hat.
    auto red = avatar.FindCategoryByValue("hat_red_2");
    ASSERT_TRUE(red);
    EXPECT_EQ(red->first, "RedHat");
    auto hat = avatar.FindCategoryByValue("hat_blue_2");
    ASSERT_TRUE(hat);
    EXPECT_EQ(hat->first, "Hat");
    EXPECT_FALSE(avatar.FindCategoryByValue("scarf"));
}

TEST(CosmeticsData, CostsAndThriftEntries) {
    Data::CosmeticsData cosmetics;
    EXPECT_EQ(cosmetics.GetEntry("hat"), nullptr);  // no entries at all
    EXPECT_TRUE(cosmetics.GetThriftShopEntries({Data::CosmeticRarity::Rare}).empty());
    Data::CosmeticEntry hat;
    hat.EntitlementName = "hat";
    hat.Rarity = Data::CosmeticRarity::Rare;
    hat.ThriftShopEnabled = true;
    // Costs is optional and starts out empty, so it has to be created before anything is inserted.
    hat.Costs.emplace();
    hat.Costs->Insert(Data::CurrencyType::Gems, 25);
    cosmetics.Entries = std::vector{hat};
    EXPECT_EQ(cosmetics.GetCost("hat", Data::CurrencyType::Gems), 25);
    EXPECT_EQ(cosmetics.GetCost("hat", Data::CurrencyType::ThriftShopPoints), 0);
    // A missing cosmetic and a missing price both give 0, so 0 does not prove that something is
    // free. GetEntry tells whether the cosmetic exists.
    EXPECT_EQ(cosmetics.GetCost("cape", Data::CurrencyType::Gems), 0);
    // An empty list of rarities selects nothing; it does not mean that all rarities are wanted.
    EXPECT_TRUE(cosmetics.GetThriftShopEntries({}).empty());
    EXPECT_EQ(cosmetics.GetThriftShopEntries({Data::CosmeticRarity::Rare, Data::CosmeticRarity::Epic}).size(), 1u);
}

TEST(CommunityEventData, NewEventGlowsMagentaWithEmptyTracks) {
    Data::CommunityEventData event;
    EXPECT_EQ(event.GlowColor, (Data::RgbaColor{1, 0, 1, 0.25f}));
    EXPECT_TRUE(event.PersonalRewardTrack.empty());
    EXPECT_TRUE(event.SharedRewardTrack.empty());
}

TEST(GrandOpeningScheduleData, ResizingKeepsTheMarksThatStillExist) {
    Data::GrandOpeningScheduleData plan;
    // The rows have to exist before ResizeSchedule runs, because each day gets its columns from
    // them and the marks below use column 2.
    plan.EventRows.resize(3);
    plan.ResizeSchedule();
    ASSERT_EQ(plan.Schedule.size(), 14u);
    // The schedule is indexed by day first and then by event row.
    plan.Schedule[9][2] = true;
    plan.Schedule[12][0] = true;
    // Days 0 to 9 remain, so the mark on day 9 survives and the one on day 12 goes. Asking for day
    // 12 afterwards gives false rather than an error.
    plan.DayCount = 10;
    plan.ResizeSchedule();
    EXPECT_EQ(plan.Schedule.size(), 10u);
    EXPECT_TRUE(plan.IsMarked(9, 2));
    EXPECT_FALSE(plan.IsMarked(12, 0));
}

// The flag says whether a collection event is running. Each list has a different size, so the size
// alone shows which one was returned.
TEST(WelcomeBackGiftCatalog, WithoutACollectionEventTheAlternativeRowsShow) {
    Data::WelcomeBackGiftCatalog gift;
    gift.Row1Rewards.resize(1);
    gift.Row1AltRewards.resize(2);
    gift.Row2AltRewards.resize(3);
    EXPECT_EQ(gift.FirstRow(false).size(), 2u);
    EXPECT_EQ(gift.SecondRow(false).size(), 3u);
    EXPECT_EQ(gift.FirstRow(true).size(), 1u);
}

TEST(UsernameGenerator, OnePrefixAndOneSuffixMakeOneName) {
    Testing::LoadedPack pack;
    const Data::DataLoader& d = pack.Load();
    Engine::SeededRandom random(3);
    Data::UsernameGenerator names(d, random);
    // With only one prefix and one suffix to choose from, every draw gives the same name and the
    // seed has no influence.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(names.GenerateUsername(), "BraveOtter");
}

TEST(LanguageData, NewSettingsSupportEnglishOnly) {
    Data::LanguageData settings;
    EXPECT_EQ(settings.SupportedLanguages(), std::vector<Core::Language>{Core::Language::en});
    EXPECT_EQ(settings.LanguageOverride(), Core::Language::auto_);
    EXPECT_FALSE(settings.IsTestModeEnabled());
}

// Load reads the settings straight from the pack's files and needs no DataLoader.
TEST(LanguageData, LoadsFromTheSettingsFile) {
    Data::LanguageData settings = Data::LanguageData::Load(Testing::PackFiles());
    EXPECT_EQ(settings.SupportedLanguages(), (std::vector<Core::Language>{Core::Language::en, Core::Language::de}));
    EXPECT_EQ(settings.LanguageOverride(), Core::Language::de);
}

TEST(BaseItemData, ConsumableWhenEveryEffectLasts) {
    Data::BaseItemData item;
    // An item without effects is not consumable, so a check that all effects last would not be
    // enough: it would be true for an empty list.
    EXPECT_FALSE(item.IsConsumable());
    item.effects = {Data::ItemEffect{60, Data::ItemStatType::MovementSpeed, 1.2f}};
    EXPECT_TRUE(item.IsConsumable());
    // One effect with a duration of 0 is enough to make the whole item not consumable, even though
    // the first effect lasts 60.
    item.effects.push_back(Data::ItemEffect{0, Data::ItemStatType::HarvestSpeed, 1.0f});
    EXPECT_FALSE(item.IsConsumable());
}

}  // namespace
}  // namespace Pebblefen
