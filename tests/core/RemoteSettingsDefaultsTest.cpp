// The shipped table of remote-settings defaults: every key the game reads, with the type it is
// read as and its in-code default (of the kind it is stored as), and how the table's file is
// checked when it is read.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "RemoteSettingsTestSupport.h"
#include "core/RemoteSettingsDefaults.h"
#include "platform/base/Value.h"

using TeskCore::Util::RemoteSettingsDefaults;
using TeskCore::Util::SettingType;
using TeskCore::Util::SettingValue;
using TeskCore::Util::ToString;
using TeskCore::Util::TypeOf;

namespace {

struct KeyRow {
    const char* key;
    SettingType readAs;
    std::optional<SettingValue> value;  // none: read without a default
};

void PrintTo(const KeyRow& row, std::ostream* os) { *os << row.key; }

// Legend: B bool, I 32-bit int, F 32-bit float, D 64-bit float, S text (also for the
// whole-number keys whose default is kept as text); None() for the keys without a default.
std::optional<SettingValue> B(bool v) { return SettingValue(v); }
std::optional<SettingValue> I(std::int32_t v) { return SettingValue(v); }
std::optional<SettingValue> F(float v) { return SettingValue(v); }
std::optional<SettingValue> D(double v) { return SettingValue(v); }
std::optional<SettingValue> S(const char* v) { return SettingValue(std::string(v)); }
std::optional<SettingValue> None() { return std::nullopt; }

// In the order the defaults are handed to the remote-config client.
const std::vector<KeyRow> kKeys = {
    {"AssetVariant", SettingType::String, S("")},
    {"AssetVersion", SettingType::String, S("1.0.0:0,2.0.0:0")},
    {"CheckForAssetUpdates", SettingType::Bool, B(true)},
    {"ForceClearAssetCache", SettingType::Bool, B(false)},
    {"FirebaseDependencyCheck", SettingType::Bool, B(false)},
    {"BootLoadingPriorityChance", SettingType::Float, D(1.0)},
    {"BootGcCollectChance", SettingType::Float, D(0.0)},
    {"CloudRestoreEnabled", SettingType::Bool, B(false)},
    {"IdentityEnabled", SettingType::Bool, B(false)},
    {"RawEvents", SettingType::Bool, B(true)},
    {"PerfMonEnabled", SettingType::Bool, B(true)},
    {"PerfMonChance", SettingType::Float, D(0.05)},
    {"PerfMonDeviceOverrides", SettingType::String, S("")},
    {"EnableFirebaseScreenNameEvents", SettingType::Bool, B(false)},
    {"AccumulatedAdRevenueThreshold", SettingType::Float, D(0.5)},
    {"RollingLtvDays", SettingType::Int, I(7)},
    {"NetworkStatusInterval", SettingType::Int, I(120)},
    {"NetworkStatusUrl", SettingType::String, S("https://www.example.com/")},
    {"FeedUrl", SettingType::String, S("gs://pebblefen.appspot.com/Feed/en/feed.json")},
    {"NewsUnlockTask", SettingType::String, S("Cafe-Zone01-05MagicalGarden-001BuildPath")},
    {"IsSurveyEnabled", SettingType::Bool, B(false)},
    {"SurveyConfigUrl", SettingType::String, S("")},
    {"SurveyCooldownHours", SettingType::Int, I(48)},
    {"SurveyGemRewardAmount", SettingType::Int, I(30)},
    {"TwelveTraitsSurveyId", SettingType::String, S("")},
    {"TwelveTraitsApiKey", SettingType::String, S("")},
    {"PromotionRefreshInterval", SettingType::Int, I(60)},
    {"PromotionConfigUrl", SettingType::String, S("")},
    {"ForcedVersion", SettingType::String, S("1.0.0")},
    {"PromptVersion", SettingType::String, S("1.0.0")},
    {"AppUpdateUrlAndroid", SettingType::String, S("https://play.google.com/store/apps/details?id=com.pebblefen.game")},
    {"AppUpdateUrlApple", SettingType::String, S("https://apps.apple.com/app/apple-store/id1000000000")},
    {"EnabledPrompts", SettingType::String, S("")},
    {"DynamicLinkConfigUrl", SettingType::String, None()},
    {"IsEmailLinkEnabled", SettingType::Bool, B(false)},
    {"IsDiscordEnabled", SettingType::Bool, B(false)},
    {"DiscordUrl", SettingType::String, S("")},
    {"IsCollectionHistoryEnabled", SettingType::Bool, B(false)},
    {"CloudSaveEnabled", SettingType::Bool, B(false)},
    {"CloudSaveIntervalMinutes", SettingType::Int, S("3")},
    {"CloudSaveTimeoutSeconds", SettingType::Int, S("15")},
    {"CloudSavePromptTrigger", SettingType::String, S("Cafe-Zone01-03CafeKitchen-001CleanDebris")},
    {"ServerDateWarning", SettingType::Bool, B(false)},
    {"RemoteCommands", SettingType::Bool, B(false)},
    {"StartingGemBalance", SettingType::Int, I(30)},
    {"StartingEnergyBalance", SettingType::Int, I(100)},
    {"GemCostWelcomeBack", SettingType::Int, None()},
    {"EnergyCostInitial", SettingType::Int, I(10)},
    {"EnergyCostMax", SettingType::Int, I(80)},
    {"EnergyCostMultiplier", SettingType::Int, I(2)},
    {"FreeEnergyRefreshes", SettingType::Int, I(1)},
    {"EnergyRegenCap", SettingType::Int, I(100)},
    {"EnergyRegenIntervalSeconds", SettingType::Int, I(120)},
    {"MinimumLevelForXpDrop", SettingType::Int, S("3")},
    {"EnergyBoostUnlockLevel", SettingType::Int, I(15)},
    {"EnergyBoostUnlockLevel2", SettingType::Int, I(999)},
    {"AdWatchTaskTriggers", SettingType::String, S("MoreEnergy:Cafe-Zone01-02CafePatio-001ClearDebris,StoreItem:Cafe-Zone01-02CafePatio-001ClearDebris,ProducerRush:Cafe-Zone01-02CafePatio-001ClearDebris,BubblePop:Cafe-Zone01-02CafePatio-001ClearDebris,RefreshShop:Cafe-Zone01-02CafePatio-001ClearDebris")},
    {"AdWatchEnergyRefillAmount", SettingType::Int, I(25)},
    {"AdWatchEnergyRefillDailyMax", SettingType::Int, I(3)},
    {"AdWatchProducerRushDailyMax", SettingType::Int, I(30)},
    {"AdWatchProducerRushGemThreshold", SettingType::Int, I(20)},
    {"AdWatchBubblePopDailyMax", SettingType::Int, I(30)},
    {"AdWatchBubblePopGemThreshold", SettingType::Int, I(20)},
    {"AdWatchRefreshShopDailyMax", SettingType::Int, I(3)},
    {"RewardedButtonLayouts", SettingType::String, None()},
    {"ShinyRewardedButtons", SettingType::Bool, B(true)},
    {"ShowBannerAds", SettingType::Bool, B(false)},
    {"OfferConfigUrl", SettingType::String, S("")},
    {"OfferCooldownHours", SettingType::Int, I(0)},
    {"ShopHintTaskTrigger", SettingType::String, S("Cafe-Zone01-02CafePatio-001ClearDebris")},
    {"ShopConfig", SettingType::String, S("")},
    {"FreeCurrencyBonusConfig", SettingType::String, None()},
    {"FreeCurrencyBonusEnabled", SettingType::Bool, None()},
    {"BoardHealthSettings", SettingType::String, S("Enabled:true,SnapshotMinutes:15,MinBoardSeconds:20,ItemChainMed:7,ItemChainHigh:10,TransientProducerMed:4,TransientProducerHigh:8,ChestMed:2,ChestHigh:3,EventMed:2,EventHigh:3")},
    {"BubbleSpawnChance", SettingType::Float, D(0.0500000007)},
    {"IsPowerMergeEnabled", SettingType::Bool, B(true)},
    {"PowerMergeThreshold", SettingType::Int, I(4)},
    {"IsAutoPowerMerge", SettingType::Bool, B(true)},
    {"PowerMergeType", SettingType::String, S("Adjacent")},
    {"TileConfig", SettingType::String, S("")},
    {"FreeProducerRefreshes", SettingType::Int, I(2)},
    {"ShowEnergyOnInteractionPoints", SettingType::Bool, B(false)},
    {"AutoRepairProducers", SettingType::Bool, B(true)},
    {"AutoRepairRetirement", SettingType::Bool, B(false)},
    {"UseRetirementCleanup", SettingType::Bool, B(false)},
    {"AutomaticRetirement", SettingType::Bool, B(false)},
    {"OrderRefreshInMinutes", SettingType::Int, I(20)},
    {"DynamicOrdersTaskTrigger", SettingType::String, S("Cafe-Zone01-01Cafe-015PlaceTables")},
    {"DynamicOrderRequirementWeights", SettingType::String, S("60,25,15")},
    {"IsOrderErrorPanicEnabled", SettingType::Bool, B(false)},
    {"OrderPointMultiplier", SettingType::Float, F(0.17f)},
    {"EndgamePointMultiplier", SettingType::Float, D(0.55)},
    {"RewardTrackTileMultiplier", SettingType::Float, F(0.05f)},
    {"CosmeticProgressionPointMultiplier", SettingType::Float, F(0.82f)},
    {"ThriftShopPointMultiplier", SettingType::Float, F(0.68f)},
    {"DuelPointScale", SettingType::Float, F(0.5f)},
    {"DuelPointExponent", SettingType::Float, F(1.0f)},
    {"BonusButtonEventPercentage", SettingType::Float, D(0.5)},
    {"MovePromptText", SettingType::String, S("Tap and drag a bit to move to the highlighted location")},
    {"IdleMovePromptText", SettingType::String, S("Tap and drag a bit to move")},
    {"MovePromptAnimationType", SettingType::String, S("Arrow")},
    {"ShowOnScreenStick", SettingType::String, S("Hidden")},
    {"MovementType", SettingType::String, S("Stick")},
    {"IsDialogEnabled", SettingType::Bool, B(true)},
    {"LastNarrativeTask", SettingType::String, S("")},
    {"FirstNoNarrativeTask", SettingType::String, S("")},
    {"OnboardingImprovements", SettingType::String, S("ReturnToMergeGridHint:false,ProducerMergeHint:false,LevelUpOnMenuOpen:false,ProducerDequeueHint:false,BlockProducerStorage:false,MergeInfoHints:false")},
    {"ItemCachesEnabled", SettingType::Bool, B(true)},
    {"ItemCachesMinCompletedIslands", SettingType::Int, I(3)},
    {"ItemCacheCooldownInMinutes", SettingType::Int, I(240)},
    {"AdventuresVariant", SettingType::String, S("Cafe")},
    {"ShowTaskCardInMainHud", SettingType::Bool, B(true)},
    {"IsTipJarEnabled", SettingType::Bool, B(true)},
    {"AchievementsMinimumPlayerLevel", SettingType::Int, I(1)},
    {"IsGrandOpeningEnabled", SettingType::Bool, B(false)},
    {"GrandOpeningTaskTrigger", SettingType::String, S("Cafe-Zone01-03CafeKitchen-001CleanDebris")},
    {"GrandOpeningExclusiveEvents", SettingType::Bool, B(false)},
    {"GrandOpeningWindDownHorizon", SettingType::Bool, B(false)},
    {"EventTaskTriggers", SettingType::String, S("RewardTrack:Cafe-Zone01-03CafeKitchen-001CleanDebris,Milestone:Cafe-Zone01-06Beach-001ClearPathway,ProducerTile:Cafe-Zone01-03CafeKitchen-001CleanDebris,RewardTrackTile:Cafe-Zone01-03CafeKitchen-001CleanDebris,DailyChallenge:Cafe-Zone01-05MagicalGarden-001BuildPath")},
    {"CommunityEventTrigger", SettingType::String, S("Cafe-Zone01-04CafeLivingArea-001RepairFloor")},
    {"CommunityEventMergeCurrencyStrategy", SettingType::String, S("LinearFormula")},
    {"CommunityEventDeterministicCurrencyByLevel", SettingType::String, S("0:0,1:1,2:1,3:1,4:2,5:2,6:3,7:3,8:4,9:5,10:6")},
    {"CommunityEventLinearMinLevel", SettingType::Int, I(2)},
    {"CommunityEventLinearScalingFactor", SettingType::Int, I(400)},
    {"DuelAutoStartNextRound", SettingType::Bool, B(false)},
    {"DuelRematchStaleLoss", SettingType::Bool, B(false)},
    {"BonusButtonEventTrigger", SettingType::String, S("Cafe-Zone01-03CafeKitchen-001CleanDebris")},
    {"CosmeticProgressionEventTrigger", SettingType::String, S("Cafe-Zone01-03CafeKitchen-001CleanDebris")},
    {"CosmeticProgressionPointConversion", SettingType::Float, F(100.0f)},
    {"ThriftShopEventTrigger", SettingType::String, S("Cafe-Zone01-03CafeKitchen-001CleanDebris")},
    {"ThriftShopRefreshIntervalHours", SettingType::Int, I(8)},
    {"ThriftShopCurrency", SettingType::String, S("ThriftShopPoints")},
    {"ProducerEventTileSpawnChance", SettingType::Float, D(0.15)},
    {"CollectionsTrigger", SettingType::String, S("Cafe-Zone01-01Cafe-014CleanBoxes")},
    {"CardPackEventTrigger", SettingType::String, S("Cafe-Zone01-01Cafe-016PlacePlants")},
    {"IsPrestigeCollectionAvailable", SettingType::Bool, B(false)},
    {"IsPitySystemEnabled", SettingType::Bool, B(true)},
    {"StickerBookTaskTrigger", SettingType::String, S("Cafe-Zone01-02CafePatio-006PlaceTable")},
    {"StickerBookGemRewardAmount", SettingType::Int, I(1)},
    {"IsSocialEnabled", SettingType::Bool, B(true)},
    {"SocialFeedOrderTrigger", SettingType::String, S("SocialOrder-003")},
    {"IsSuggestedFriendsEnabled", SettingType::Bool, B(true)},
    {"ProfileLikeCooldownHours", SettingType::Int, I(24)},
    {"MaxSavedFriends", SettingType::Int, I(25)},
    {"IsProfileLikeFeedEnabled", SettingType::Bool, B(true)},
    {"FriendInactivityThresholdHours", SettingType::Int, I(0)},
    {"TileConfigVariant", SettingType::Int, I(-1)},
    {"DynamicOrderDataVariant", SettingType::Int, I(0)},
    {"TaskOverrideVariant", SettingType::Int, I(-1)},
    {"ShopConfigVariant", SettingType::Int, I(-1)},
    {"OfferCatalogVariant", SettingType::Int, I(-1)},
    {"TipJarVariant", SettingType::Int, I(-1)},
    {"CommunityEventVariant", SettingType::Int, I(-1)},
    {"PvpCommunityEventVariant", SettingType::Int, I(-1)},
    {"EndgameEventVariant", SettingType::Int, I(-1)},
    {"CosmeticProgressionEventVariant", SettingType::Int, I(-1)},
    {"ThriftShopEventVariant", SettingType::Int, I(-1)},
    {"SaturnRewardTrackEventVariant", SettingType::Int, I(-1)},
    {"MovieNightRewardTrackEventVariant", SettingType::Int, I(-1)},
    {"SattysPattysRewardTrackEventVariant", SettingType::Int, I(-1)},
    {"TacoTuesdayRewardTrackEventVariant", SettingType::Int, I(-1)},
    {"BatsRewardTrackEventVariant", SettingType::Int, I(-1)},
    {"BlackoutProducerTileEventVariant", SettingType::Int, I(-1)},
    {"CampCursedProducerTileEventVariant", SettingType::Int, I(-1)},
    {"GarageBandProducerTileEventVariant", SettingType::Int, I(-1)},
    {"BrunchnProducerTileEventVariant", SettingType::Int, I(-1)},
    {"PoolPartyRewardTrackTileEventVariant", SettingType::Int, I(-1)},
    {"LimitedEditionRewardTrackTileEventVariant", SettingType::Int, I(-1)},
    {"PepperRewardTrackTileEventVariant", SettingType::Int, I(-1)},
    {"SneakerHeadRewardTrackTileEventVariant", SettingType::Int, I(-1)},
    {"CursedVersionRewardTrackTileEventVariant", SettingType::Int, I(-1)},
    {"DailyChallengeEventVariant", SettingType::Int, I(-1)},
    {"RollingOfferCatalogVariant", SettingType::Int, I(-1)},
    {"ChoiceOfferCatalogVariant", SettingType::Int, I(-1)},
    {"GuaranteedShardOfferCatalogVariant", SettingType::Int, I(-1)},
    {"CardPackEventDataVariant", SettingType::Int, I(-1)},
    {"BonusButtonEventDataVariant", SettingType::Int, I(-1)},
    {"GrandOpeningScheduleData", SettingType::Int, I(-1)},
    {"VariantConfig", SettingType::String, None()},
};

class ShippedDefault : public ::testing::TestWithParam<KeyRow> {};

TEST_P(ShippedDefault, HasItsTypeAndValue) {
    const auto& row = GetParam();
    const auto* entry = RemoteSettingsTest::ShippedDefaults().Find(row.key);
    ASSERT_NE(entry, nullptr) << row.key << " is missing from " << RemoteSettingsDefaults::kPath;
    EXPECT_EQ(entry->type, row.readAs) << ToString(entry->type);
    ASSERT_EQ(entry->value.has_value(), row.value.has_value());
    if (row.value) {
        EXPECT_EQ(TypeOf(*entry->value), TypeOf(*row.value)) << "stored as " << ToString(TypeOf(*entry->value));
        EXPECT_EQ(*entry->value, *row.value);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryKey, ShippedDefault, ::testing::ValuesIn(kKeys),
                         [](const auto& testInfo) { return std::string(testInfo.param.key); });

TEST(ShippedDefaults, ListExactlyTheseKeysInThisOrder) {
    std::vector<std::string> expected, actual;
    for (const auto& row : kKeys) expected.emplace_back(row.key);
    for (const auto& entry : RemoteSettingsTest::ShippedDefaults().Entries()) actual.push_back(entry.key);
    EXPECT_EQ(actual, expected);
}

TEST(ShippedDefaults, HandOver173DefaultsAndKeepSixKeysWithout) {
    const auto keys = RemoteSettingsTest::ShippedDefaults().Keys();
    EXPECT_EQ(keys.size(), 173u);
    for (const char* without : {"GemCostWelcomeBack", "RewardedButtonLayouts", "FreeCurrencyBonusConfig",
                                "FreeCurrencyBonusEnabled", "VariantConfig", "DynamicLinkConfigUrl"})
        EXPECT_EQ(std::find(keys.begin(), keys.end(), without), keys.end()) << without;
}

// ---- Reading the file ----

struct BrokenTable {
    const char* name;
    const char* yaml;
    const char* error;  // part of the DataError's message
};

class BrokenDefaults : public ::testing::TestWithParam<BrokenTable> {};

TEST_P(BrokenDefaults, NameFileLineAndField) {
    const auto& c = GetParam();
    try {
        RemoteSettingsDefaults::Parse(Engine::ParseYaml(c.yaml, "Defaults.yaml"));
        FAIL() << "no error for " << c.name;
    } catch (const Engine::DataError& e) {
        EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenDefaults,
    ::testing::Values(
        BrokenTable{"UnknownType", "A: {type: int}\nB: {type: number, default: 1}\n",
                    "Defaults.yaml:2: field 'B.type': expected bool, int, float or string, found 'number'"},
        BrokenTable{"DoubleIsNotAReadType", "A: {type: double, default: 1}\n", "field 'A.type'"},
        BrokenTable{"TextInAnIntKey", "A: {type: int, default: many}\n",
                    "field 'A.default': expected a 32-bit whole number, found 'many'"},
        BrokenTable{"FractionInAnIntKey", "A: {type: int, default: 2.5}\n", "found '2.5'"},
        BrokenTable{"BeyondThirtyTwoBits", "A: {type: int, default: 3000000000}\n", "32-bit"},
        BrokenTable{"YesIsNotABoolean", "A: {type: bool, default: yes}\n", "expected true or false, found 'yes'"},
        BrokenTable{"TextInAFloatKey", "A: {type: float, default: half}\n", "expected a number, found 'half'"},
        BrokenTable{"UnknownStoredKind", "A: {type: int, default: 3, stored: text}\n", "field 'A.stored'"},
        BrokenTable{"StoredWithoutDefault", "A: {type: int, stored: string}\n", "no stored kind"},
        BrokenTable{"MisspelledField", "A: {type: int, defualt: 3}\n", "field 'A.defualt': unknown field"},
        BrokenTable{"MissingType", "A: {default: 3}\n", "field 'type': missing field"},
        BrokenTable{"NotAMap", "A: 3\n", "field 'A'"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(RemoteSettingsDefaultsFile, StoredKindDecidesTheDefaultsType) {
    const auto table = RemoteSettingsDefaults::Parse(Engine::ParseYaml(
        "Level: {type: int, default: \"3\", stored: string}\nChance: {type: float, default: 0.05, stored: double}\n",
        "Defaults.yaml"));
    EXPECT_EQ(*table.Find("Level")->value, SettingValue(std::string("3")));
    EXPECT_EQ(table.Find("Level")->type, SettingType::Int);
    EXPECT_EQ(*table.Find("Chance")->value, SettingValue(0.05));
    EXPECT_EQ(table.Find("Missing"), nullptr);
}

}  // namespace
