// Every key and every typed property of the settings service before anything is activated:
// each serves its in-code default, converted to the type it is read as, and the properties
// with a rule of their own (fixed power-merge values, numbers widened, the prompt list) keep it.
#include <gtest/gtest.h>

#include <charconv>
#include <string>
#include <vector>

#include "RemoteSettingsTestSupport.h"

using Settings = TeskCore::Util::FirebaseServerSettings;
using TeskCore::Util::RemoteSettingsDefaults;
using TeskCore::Util::SettingType;
using TeskCore::Util::SettingValue;

namespace {

// Values as text, so one table holds every property's type.
std::string Render(bool v) { return v ? "true" : "false"; }
std::string Render(int v) { return std::to_string(v); }
template <class T>
std::string Shortest(T v) {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, end);
}
std::string Render(float v) { return Shortest(v); }
std::string Render(double v) { return Shortest(v); }
std::string Render(const std::string& v) { return v; }
std::string Render(const std::vector<std::string>& v) {
    std::string out = "[";
    for (std::size_t i = 0; i < v.size(); ++i) out += (i ? "|" : "") + v[i];
    return out + "]";
}

// A world whose server never answers, so nothing is activated while the test reads.
class BeforeAnyActivation {
public:
    BeforeAnyActivation() {
        world.Server(R"({"fetchDelaySeconds": 100000, "values": {"StartingGemBalance": 1}})");
        world.Start();
    }
    Settings& Service() { return *world.settings; }

    RemoteSettingsTest::RemoteSettingsWorld world;
};

// ---- Keys ----

class KeyDefault : public ::testing::TestWithParam<RemoteSettingsDefaults::Entry> {};

TEST_P(KeyDefault, IsWhatTheKeyReadsBeforeActivation) {
    const auto& entry = GetParam();
    ASSERT_TRUE(entry.value.has_value());
    BeforeAnyActivation setup;
    auto& s = setup.Service();
    ASSERT_FALSE(s.IsReady());
    const SettingValue& stored = *entry.value;
    switch (entry.type) {
        case SettingType::Bool: EXPECT_EQ(s.GetCachedValue<bool>(entry.key), std::get<bool>(stored)); break;
        case SettingType::Int:
            // Whole-number keys may keep their default as text ("3").
            if (auto* text = std::get_if<std::string>(&stored)) EXPECT_EQ(std::to_string(s.GetCachedValue<int>(entry.key)), *text);
            else EXPECT_EQ(s.GetCachedValue<int>(entry.key), std::get<std::int32_t>(stored));
            break;
        case SettingType::Float:
            if (auto* d = std::get_if<double>(&stored)) EXPECT_FLOAT_EQ(s.GetCachedValue<float>(entry.key), static_cast<float>(*d));
            else EXPECT_FLOAT_EQ(s.GetCachedValue<float>(entry.key), std::get<float>(stored));
            break;
        case SettingType::String: EXPECT_EQ(s.GetCachedValue<std::string>(entry.key), std::get<std::string>(stored)); break;
        case SettingType::Double: FAIL() << "no key is read as a double";
    }
}

std::vector<RemoteSettingsDefaults::Entry> KeysWithDefaults() {
    std::vector<RemoteSettingsDefaults::Entry> out;
    for (const auto& e : RemoteSettingsTest::ShippedDefaults().Entries())
        if (e.value) out.push_back(e);
    return out;
}

INSTANTIATE_TEST_SUITE_P(EveryKey, KeyDefault, ::testing::ValuesIn(KeysWithDefaults()),
                         [](const auto& testInfo) { return testInfo.param.key; });

// ---- Properties ----

struct PropertyRow {
    const char* name;
    std::string (*read)(Settings&);
    const char* expected;
};

void PrintTo(const PropertyRow& row, std::ostream* os) { *os << row.name; }

// Legend: the property, how the test reads it, what it gives before anything is activated
// (numbers in their shortest form, lists as [a|b]).
const std::vector<PropertyRow> kProperties = {
    {"RollingLtvDays", [](Settings& s) { return Render(s.RollingLtvDays()); }, "7"},
    {"GemCostWelcomeBack", [](Settings& s) { return Render(s.GemCostWelcomeBack()); }, "0"},
    {"StartingGemBalance", [](Settings& s) { return Render(s.StartingGemBalance()); }, "30"},
    {"StartingEnergyBalance", [](Settings& s) { return Render(s.StartingEnergyBalance()); }, "100"},
    {"RewardedButtonLayouts", [](Settings& s) { return Render(s.RewardedButtonLayouts()); }, ""},
    {"MovePromptText", [](Settings& s) { return Render(s.MovePromptText()); }, "Tap and drag a bit to move to the highlighted location"},
    {"ShowOnScreenStick", [](Settings& s) { return Render(s.ShowOnScreenStick()); }, "Hidden"},
    {"RemoteCommands", [](Settings& s) { return Render(s.RemoteCommands()); }, "false"},
    {"ItemCachesEnabled", [](Settings& s) { return Render(s.ItemCachesEnabled()); }, "true"},
    {"ItemCachesMinCompletedIslands", [](Settings& s) { return Render(s.ItemCachesMinCompletedIslands()); }, "3"},
    {"ItemCacheCooldownInMinutes", [](Settings& s) { return Render(s.ItemCacheCooldownInMinutes()); }, "240"},
    {"OrderRefreshInMinutes", [](Settings& s) { return Render(s.OrderRefreshInMinutes()); }, "20"},
    {"EnergyCostInitial", [](Settings& s) { return Render(s.EnergyCostInitial()); }, "10"},
    {"EnergyCostMax", [](Settings& s) { return Render(s.EnergyCostMax()); }, "80"},
    {"EnergyCostMultiplier", [](Settings& s) { return Render(s.EnergyCostMultiplier()); }, "2"},
    {"EnergyRegenCap", [](Settings& s) { return Render(s.EnergyRegenCap()); }, "100"},
    {"EnergyRegenIntervalSeconds", [](Settings& s) { return Render(s.EnergyRegenIntervalSeconds()); }, "120"},
    {"FreeEnergyRefreshes", [](Settings& s) { return Render(s.FreeEnergyRefreshes()); }, "1"},
    {"FreeProducerRefreshes", [](Settings& s) { return Render(s.FreeProducerRefreshes()); }, "2"},
    {"AssetVariant", [](Settings& s) { return Render(s.AssetVariant()); }, ""},
    {"AssetVersion", [](Settings& s) { return Render(s.AssetVersion()); }, "1.0.0:0,2.0.0:0"},
    {"MinimumLevelForXpDrop", [](Settings& s) { return Render(s.MinimumLevelForXpDrop()); }, "3"},
    {"CloudSaveIntervalMinutes", [](Settings& s) { return Render(s.CloudSaveIntervalMinutes()); }, "3"},
    {"CloudSaveEnabled", [](Settings& s) { return Render(s.CloudSaveEnabled()); }, "false"},
    {"CloudRestoreEnabled", [](Settings& s) { return Render(s.CloudRestoreEnabled()); }, "false"},
    {"CheckForAssetUpdates", [](Settings& s) { return Render(s.CheckForAssetUpdates()); }, "true"},
    {"AchievementsMinimumPlayerLevel", [](Settings& s) { return Render(s.AchievementsMinimumPlayerLevel()); }, "1"},
    {"MovementType", [](Settings& s) { return Render(s.MovementType()); }, "Stick"},
    {"ShowEnergyOnInteractionPoints", [](Settings& s) { return Render(s.ShowEnergyOnInteractionPoints()); }, "false"},
    {"AdWatchEnergyRefillAmount", [](Settings& s) { return Render(s.AdWatchEnergyRefillAmount()); }, "25"},
    {"AdWatchEnergyRefillDailyMax", [](Settings& s) { return Render(s.AdWatchEnergyRefillDailyMax()); }, "3"},
    {"AdWatchTaskTriggers", [](Settings& s) { return Render(s.AdWatchTaskTriggers()); }, "MoreEnergy:Cafe-Zone01-02CafePatio-001ClearDebris,StoreItem:Cafe-Zone01-02CafePatio-001ClearDebris,ProducerRush:Cafe-Zone01-02CafePatio-001ClearDebris,BubblePop:Cafe-Zone01-02CafePatio-001ClearDebris,RefreshShop:Cafe-Zone01-02CafePatio-001ClearDebris"},
    {"AdWatchProducerRushDailyMax", [](Settings& s) { return Render(s.AdWatchProducerRushDailyMax()); }, "30"},
    {"AdWatchProducerRushGemThreshold", [](Settings& s) { return Render(s.AdWatchProducerRushGemThreshold()); }, "20"},
    {"AdWatchBubblePopDailyMax", [](Settings& s) { return Render(s.AdWatchBubblePopDailyMax()); }, "30"},
    {"AdWatchBubblePopGemThreshold", [](Settings& s) { return Render(s.AdWatchBubblePopGemThreshold()); }, "20"},
    {"AdWatchRefreshShopDailyMax", [](Settings& s) { return Render(s.AdWatchRefreshShopDailyMax()); }, "3"},
    {"AdventuresVariant", [](Settings& s) { return Render(s.AdventuresVariant()); }, "Cafe"},
    {"DynamicOrdersTaskTrigger", [](Settings& s) { return Render(s.DynamicOrdersTaskTrigger()); }, "Cafe-Zone01-01Cafe-015PlaceTables"},
    {"SocialFeedOrderTrigger", [](Settings& s) { return Render(s.SocialFeedOrderTrigger()); }, "SocialOrder-003"},
    {"IdentityEnabled", [](Settings& s) { return Render(s.IdentityEnabled()); }, "false"},
    {"IsPowerMergeEnabled", [](Settings& s) { return Render(s.IsPowerMergeEnabled()); }, "true"},
    {"PowerMergeThreshold", [](Settings& s) { return Render(s.PowerMergeThreshold()); }, "4"},
    {"IsAutoPowerMerge", [](Settings& s) { return Render(s.IsAutoPowerMerge()); }, "false"},
    {"PowerMergeType", [](Settings& s) { return Render(s.PowerMergeType()); }, "Both"},
    {"IsTipJarEnabled", [](Settings& s) { return Render(s.IsTipJarEnabled()); }, "true"},
    {"IsDialogEnabled", [](Settings& s) { return Render(s.IsDialogEnabled()); }, "true"},
    {"IsSocialEnabled", [](Settings& s) { return Render(s.IsSocialEnabled()); }, "true"},
    {"IsGrandOpeningEnabled", [](Settings& s) { return Render(s.IsGrandOpeningEnabled()); }, "false"},
    {"GrandOpeningTaskTrigger", [](Settings& s) { return Render(s.GrandOpeningTaskTrigger()); }, "Cafe-Zone01-03CafeKitchen-001CleanDebris"},
    {"GrandOpeningExclusiveEvents", [](Settings& s) { return Render(s.GrandOpeningExclusiveEvents()); }, "false"},
    {"GrandOpeningWindDownHorizon", [](Settings& s) { return Render(s.GrandOpeningWindDownHorizon()); }, "false"},
    {"IsOrderErrorPanicEnabled", [](Settings& s) { return Render(s.IsOrderErrorPanicEnabled()); }, "false"},
    {"CommunityEventTrigger", [](Settings& s) { return Render(s.CommunityEventTrigger()); }, "Cafe-Zone01-04CafeLivingArea-001RepairFloor"},
    {"CommunityEventMergeCurrencyStrategy", [](Settings& s) { return Render(s.CommunityEventMergeCurrencyStrategy()); }, "LinearFormula"},
    {"CommunityEventDeterministicCurrencyByLevel", [](Settings& s) { return Render(s.CommunityEventDeterministicCurrencyByLevel()); }, "0:0,1:1,2:1,3:1,4:2,5:2,6:3,7:3,8:4,9:5,10:6"},
    {"CommunityEventLinearMinLevel", [](Settings& s) { return Render(s.CommunityEventLinearMinLevel()); }, "2"},
    {"CommunityEventLinearScalingFactor", [](Settings& s) { return Render(s.CommunityEventLinearScalingFactor()); }, "400"},
    {"CollectionsTrigger", [](Settings& s) { return Render(s.CollectionsTrigger()); }, "Cafe-Zone01-01Cafe-014CleanBoxes"},
    {"CardPackEventTrigger", [](Settings& s) { return Render(s.CardPackEventTrigger()); }, "Cafe-Zone01-01Cafe-016PlacePlants"},
    {"BonusButtonEventTrigger", [](Settings& s) { return Render(s.BonusButtonEventTrigger()); }, "Cafe-Zone01-03CafeKitchen-001CleanDebris"},
    {"CosmeticProgressionEventTrigger", [](Settings& s) { return Render(s.CosmeticProgressionEventTrigger()); }, "Cafe-Zone01-03CafeKitchen-001CleanDebris"},
    {"OrderPointMultiplier", [](Settings& s) { return Render(s.OrderPointMultiplier()); }, "0.17"},
    {"EndgamePointMultiplier", [](Settings& s) { return Render(s.EndgamePointMultiplier()); }, "0.55"},
    {"CosmeticProgressionPointMultiplier", [](Settings& s) { return Render(s.CosmeticProgressionPointMultiplier()); }, "0.82"},
    {"CosmeticProgressionPointConversion", [](Settings& s) { return Render(s.CosmeticProgressionPointConversion()); }, "100"},
    {"RewardTrackTileMultiplier", [](Settings& s) { return Render(s.RewardTrackTileMultiplier()); }, "0.05"},
    {"BoardHealthSettings", [](Settings& s) { return Render(s.BoardHealthSettings()); }, "Enabled:true,SnapshotMinutes:15,MinBoardSeconds:20,ItemChainMed:7,ItemChainHigh:10,TransientProducerMed:4,TransientProducerHigh:8,ChestMed:2,ChestHigh:3,EventMed:2,EventHigh:3"},
    {"EventTaskTriggers", [](Settings& s) { return Render(s.EventTaskTriggers()); }, "RewardTrack:Cafe-Zone01-03CafeKitchen-001CleanDebris,Milestone:Cafe-Zone01-06Beach-001ClearPathway,ProducerTile:Cafe-Zone01-03CafeKitchen-001CleanDebris,RewardTrackTile:Cafe-Zone01-03CafeKitchen-001CleanDebris,DailyChallenge:Cafe-Zone01-05MagicalGarden-001BuildPath"},
    {"OnboardingImprovements", [](Settings& s) { return Render(s.OnboardingImprovements()); }, "ReturnToMergeGridHint:false,ProducerMergeHint:false,LevelUpOnMenuOpen:false,ProducerDequeueHint:false,BlockProducerStorage:false,MergeInfoHints:false"},
    {"BubbleSpawnChance", [](Settings& s) { return Render(s.BubbleSpawnChance()); }, "0.05"},
    {"ProducerEventTileSpawnChance", [](Settings& s) { return Render(s.ProducerEventTileSpawnChance()); }, "0.15"},
    {"EnergyBoostUnlockLevel", [](Settings& s) { return Render(s.EnergyBoostUnlockLevel()); }, "15"},
    {"EnergyBoostUnlockLevel2", [](Settings& s) { return Render(s.EnergyBoostUnlockLevel2()); }, "999"},
    {"LastNarrativeTask", [](Settings& s) { return Render(s.LastNarrativeTask()); }, ""},
    {"FirstNoNarrativeTask", [](Settings& s) { return Render(s.FirstNoNarrativeTask()); }, ""},
    {"CloudSavePromptTrigger", [](Settings& s) { return Render(s.CloudSavePromptTrigger()); }, "Cafe-Zone01-03CafeKitchen-001CleanDebris"},
    {"IsDiscordEnabled", [](Settings& s) { return Render(s.IsDiscordEnabled()); }, "false"},
    {"IsCollectionHistoryEnabled", [](Settings& s) { return Render(s.IsCollectionHistoryEnabled()); }, "false"},
    {"IsEmailLinkEnabled", [](Settings& s) { return Render(s.IsEmailLinkEnabled()); }, "false"},
    {"DiscordUrl", [](Settings& s) { return Render(s.DiscordUrl()); }, ""},
    {"NewsUnlockTask", [](Settings& s) { return Render(s.NewsUnlockTask()); }, "Cafe-Zone01-05MagicalGarden-001BuildPath"},
    {"CloudSaveTimeoutSeconds", [](Settings& s) { return Render(s.CloudSaveTimeoutSeconds()); }, "15"},
    {"ServerDateWarning", [](Settings& s) { return Render(s.ServerDateWarning()); }, "false"},
    {"ShopHintTaskTrigger", [](Settings& s) { return Render(s.ShopHintTaskTrigger()); }, "Cafe-Zone01-02CafePatio-001ClearDebris"},
    {"FirebaseDependencyCheck", [](Settings& s) { return Render(s.FirebaseDependencyCheck()); }, "false"},
    {"BootLoadingPriorityChance", [](Settings& s) { return Render(s.BootLoadingPriorityChance()); }, "1"},
    {"BootGcCollectChance", [](Settings& s) { return Render(s.BootGcCollectChance()); }, "0"},
    {"AutoRepairProducers", [](Settings& s) { return Render(s.AutoRepairProducers()); }, "true"},
    {"AutoRepairRetirement", [](Settings& s) { return Render(s.AutoRepairRetirement()); }, "false"},
    {"UseRetirementCleanup", [](Settings& s) { return Render(s.UseRetirementCleanup()); }, "false"},
    {"AutomaticRetirement", [](Settings& s) { return Render(s.AutomaticRetirement()); }, "false"},
    {"DynamicOrderRequirementWeights", [](Settings& s) { return Render(s.DynamicOrderRequirementWeights()); }, "60,25,15"},
    {"StickerBookGemRewardAmount", [](Settings& s) { return Render(s.StickerBookGemRewardAmount()); }, "1"},
    {"StickerBookTaskTrigger", [](Settings& s) { return Render(s.StickerBookTaskTrigger()); }, "Cafe-Zone01-02CafePatio-006PlaceTable"},
    {"IsSuggestedFriendsEnabled", [](Settings& s) { return Render(s.IsSuggestedFriendsEnabled()); }, "true"},
    {"IsPrestigeCollectionAvailable", [](Settings& s) { return Render(s.IsPrestigeCollectionAvailable()); }, "false"},
    {"BonusButtonEventPercentage", [](Settings& s) { return Render(s.BonusButtonEventPercentage()); }, "0.5"},
    {"IsPitySystemEnabled", [](Settings& s) { return Render(s.IsPitySystemEnabled()); }, "true"},
    {"ProfileLikeCooldownHours", [](Settings& s) { return Render(s.ProfileLikeCooldownHours()); }, "24"},
    {"MaxSavedFriends", [](Settings& s) { return Render(s.MaxSavedFriends()); }, "25"},
    {"IsProfileLikeFeedEnabled", [](Settings& s) { return Render(s.IsProfileLikeFeedEnabled()); }, "true"},
    {"ThriftShopEventTrigger", [](Settings& s) { return Render(s.ThriftShopEventTrigger()); }, "Cafe-Zone01-03CafeKitchen-001CleanDebris"},
    {"ThriftShopPointMultiplier", [](Settings& s) { return Render(s.ThriftShopPointMultiplier()); }, "0.68"},
    {"DuelPointScale", [](Settings& s) { return Render(s.DuelPointScale()); }, "0.5"},
    {"DuelPointExponent", [](Settings& s) { return Render(s.DuelPointExponent()); }, "1"},
    {"DuelAutoStartNextRound", [](Settings& s) { return Render(s.DuelAutoStartNextRound()); }, "false"},
    {"DuelRematchStaleLoss", [](Settings& s) { return Render(s.DuelRematchStaleLoss()); }, "false"},
    {"ThriftShopRefreshIntervalHours", [](Settings& s) { return Render(s.ThriftShopRefreshIntervalHours()); }, "8"},
    {"ThriftShopCurrency", [](Settings& s) { return Render(s.ThriftShopCurrency()); }, "ThriftShopPoints"},
    {"PerfMonEnabled", [](Settings& s) { return Render(s.PerfMonEnabled()); }, "true"},
    {"PerfMonChance", [](Settings& s) { return Render(s.PerfMonChance()); }, "0.05"},
    {"PerfMonDeviceOverrides", [](Settings& s) { return Render(s.PerfMonDeviceOverrides()); }, ""},
    {"ShowBannerAds", [](Settings& s) { return Render(s.ShowBannerAds()); }, "false"},
    {"PromotionRefreshInterval", [](Settings& s) { return Render(s.PromotionRefreshInterval()); }, "60"},
    {"PromotionConfigUrl", [](Settings& s) { return Render(s.PromotionConfigUrl()); }, ""},
    {"NetworkStatusInterval", [](Settings& s) { return Render(s.NetworkStatusInterval()); }, "120"},
    {"NetworkStatusUrl", [](Settings& s) { return Render(s.NetworkStatusUrl()); }, "https://www.example.com/"},
    {"InterstitialAdIntervalSecs", [](Settings& s) { return Render(s.InterstitialAdIntervalSecs()); }, "0"},
    {"ShinyRewardedButtons", [](Settings& s) { return Render(s.ShinyRewardedButtons()); }, "true"},
    {"EnableFirebaseScreenNameEvents", [](Settings& s) { return Render(s.EnableFirebaseScreenNameEvents()); }, "false"},
    {"FeedUrl", [](Settings& s) { return Render(s.FeedUrl()); }, "gs://pebblefen.appspot.com/Feed/en/feed.json"},
    {"IsSurveyEnabled", [](Settings& s) { return Render(s.IsSurveyEnabled()); }, "false"},
    {"SurveyConfigUrl", [](Settings& s) { return Render(s.SurveyConfigUrl()); }, ""},
    {"SurveyGemRewardAmount", [](Settings& s) { return Render(s.SurveyGemRewardAmount()); }, "30"},
    {"SurveyCooldownHours", [](Settings& s) { return Render(s.SurveyCooldownHours()); }, "48"},
    {"ForcedVersion", [](Settings& s) { return Render(s.ForcedVersion()); }, "1.0.0"},
    {"PromptVersion", [](Settings& s) { return Render(s.PromptVersion()); }, "1.0.0"},
    {"AppUpdateUrlAndroid", [](Settings& s) { return Render(s.AppUpdateUrlAndroid()); }, "https://play.google.com/store/apps/details?id=com.pebblefen.game"},
    {"AppUpdateUrlApple", [](Settings& s) { return Render(s.AppUpdateUrlApple()); }, "https://apps.apple.com/app/apple-store/id1000000000"},
    {"EnabledPrompts", [](Settings& s) { return Render(s.EnabledPrompts()); }, "[]"},
    {"DynamicLinkConfigUrl", [](Settings& s) { return Render(s.DynamicLinkConfigUrl()); }, ""},
    {"TwelveTraitsSurveyId", [](Settings& s) { return Render(s.TwelveTraitsSurveyId()); }, ""},
    {"TwelveTraitsApiKey", [](Settings& s) { return Render(s.TwelveTraitsApiKey()); }, ""},
    {"OfferCooldownHours", [](Settings& s) { return Render(s.OfferCooldownHours()); }, "0"},
    {"OfferConfigUrl", [](Settings& s) { return Render(s.OfferConfigUrl()); }, ""},
    {"AccumulatedAdRevenueThreshold", [](Settings& s) { return Render(s.AccumulatedAdRevenueThreshold()); }, "0.5"},
    {"FreeCurrencyBonusConfig", [](Settings& s) { return Render(s.FreeCurrencyBonusConfig()); }, ""},
    {"FreeCurrencyBonusEnabled", [](Settings& s) { return Render(s.FreeCurrencyBonusEnabled()); }, "false"},
    {"IdleMovePromptText", [](Settings& s) { return Render(s.IdleMovePromptText()); }, "Tap and drag a bit to move"},
    {"MovePromptAnimationType", [](Settings& s) { return Render(s.MovePromptAnimationType()); }, "Arrow"},
    {"TileConfig", [](Settings& s) { return Render(s.TileConfig()); }, ""},
    {"ShopConfig", [](Settings& s) { return Render(s.ShopConfig()); }, ""},
    {"ShowTaskCardInMainHud", [](Settings& s) { return Render(s.ShowTaskCardInMainHud()); }, "true"},
    {"ForceClearAssetCache", [](Settings& s) { return Render(s.ForceClearAssetCache()); }, "false"},
    {"FriendInactivityThresholdHours", [](Settings& s) { return Render(s.FriendInactivityThresholdHours()); }, "0"},
    {"VariantConfig", [](Settings& s) { return Render(s.VariantConfig()); }, ""},
    {"RawEvents", [](Settings& s) { return Render(s.RawEvents()); }, "true"},
};

class PropertyDefault : public ::testing::TestWithParam<PropertyRow> {};

TEST_P(PropertyDefault, ServesItsKeysDefault) {
    BeforeAnyActivation setup;
    EXPECT_EQ(GetParam().read(setup.Service()), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(EveryProperty, PropertyDefault, ::testing::ValuesIn(kProperties),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(RemoteSettingsProperties, ServerValuesReachThePropertiesThroughTheirRules) {
    RemoteSettingsTest::RemoteSettingsWorld world;
    world.Server(R"({"values": {
        "StartingGemBalance": 55, "IsSocialEnabled": false, "OrderPointMultiplier": "0.25",
        "MovementType": "Tap", "EnergyCostMultiplier": 3, "OfferCooldownHours": 12,
        "AccumulatedAdRevenueThreshold": 1.25, "EnabledPrompts": "Rating,,Survey",
        "IsAutoPowerMerge": true, "PowerMergeType": "Chain", "RawEvents": false}})");
    auto& s = world.Start();
    world.RunUntilChecked();
    ASSERT_TRUE(s.IsReady());
    EXPECT_EQ(s.StartingGemBalance(), 55);
    EXPECT_FALSE(s.IsSocialEnabled());
    EXPECT_FLOAT_EQ(s.OrderPointMultiplier(), 0.25f);
    EXPECT_EQ(s.MovementType(), "Tap");
    EXPECT_FLOAT_EQ(s.EnergyCostMultiplier(), 3.0f);
    EXPECT_DOUBLE_EQ(s.OfferCooldownHours(), 12.0);
    EXPECT_DOUBLE_EQ(s.AccumulatedAdRevenueThreshold(), 1.25);
    EXPECT_EQ(s.EnabledPrompts(), (std::vector<std::string>{"Rating", "", "Survey"}));
    EXPECT_FALSE(s.IsAutoPowerMerge());
    EXPECT_EQ(s.PowerMergeType(), "Both");
    EXPECT_FALSE(s.RawEvents());
}

TEST(RemoteSettingsProperties, FractionalMultiplierCannotBeReadAsAWholeNumber) {
    RemoteSettingsTest::RemoteSettingsWorld world;
    world.Server(R"({"values": {"EnergyCostMultiplier": 2.5}})");
    auto& s = world.Start();
    world.RunUntilChecked();
    EXPECT_THROW(s.EnergyCostMultiplier(), Backend::RemoteConfigError);
}

}  // namespace
