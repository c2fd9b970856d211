// The saved records: their defaults, their helpers, and that each comes back equal from both
// save encodings.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "data/records/AdventureState.h"
#include "data/records/BonusButtonEventState.h"
#include "data/records/BossState.h"
#include "data/records/CardPackEventState.h"
#include "data/records/CollectionState.h"
#include "data/records/CommunityEventState.h"
#include "data/records/CraftingState.h"
#include "data/records/DailyChallengeEventState.h"
#include "data/records/DialogState.h"
#include "data/records/DuelEventState.h"
#include "data/records/EndgameEventState.h"
#include "data/records/EventScheduleState.h"
#include "data/records/ItemCacheState.h"
#include "data/records/ItemEffectBuff.h"
#include "data/records/MergeGridState.h"
#include "data/records/NotificationState.h"
#include "data/records/PlayerState.h"
#include "data/records/PlayerStats.h"
#include "data/records/PvpCommunityEventState.h"
#include "data/records/RemoteCommandState.h"
#include "data/records/SettingsState.h"
#include "data/records/StickerBookState.h"
#include "data/records/StoreState.h"
#include "data/records/TaskState.h"
#include "data/records/ThriftShopEventState.h"
#include "data/records/TilemapState.h"
#include "data/records/TipJarState.h"
#include "data/records/WorldState.h"
#include "framework/data/SaveEncoding.h"
#include "framework/data/SaveErrors.h"

namespace {

using namespace Pebblefen;
using Framework::Data::ISaveData;
using Framework::Data::RecordTypeOf;
using Framework::Data::SaveEncoding;
using Framework::Data::SaveFormatError;
using Framework::Data::SaveTime;

// Turns a count of milliseconds into a save time. The fill functions mostly pass small, different
// numbers, so a time that lands in the wrong field is easy to tell from the right one.
SaveTime At(std::int64_t ms) { return SaveTime(std::chrono::milliseconds(ms)); }

// Encodes the record, decodes the bytes as the same type and hands the caller a new object of that
// type. Decode returns the general save interface, hence the cast. It casts to a reference, so a
// record of some other type raises std::bad_cast instead of giving a null pointer.
template <class T>
std::unique_ptr<T> RoundTrip(const T& record, int encoding) {
    const std::string bytes = SaveEncoding::Encode(record, encoding);
    auto read = SaveEncoding::Decode(bytes, encoding, RecordTypeOf<T>());
    return std::unique_ptr<T>(&dynamic_cast<T&>(*read.release()));
}

// Decodes a record from hand-written fields, so a test can state just the ones it cares about.
// Decoding errors pass through to the caller, which the bad-file tests rely on. A braced list of
// pairs that start with text becomes a JSON object; any other braced list becomes an array.
template <class T>
std::unique_ptr<T> FromJson(const nlohmann::json& fields) {
    nlohmann::json tree = fields;
    // These three header entries are filled in with usable values, so that a failure comes from
    // the fields under test and not from the header.
    tree["$type"] = RecordTypeOf<T>().fullName;
    tree["LastSaveTime"] = 0;
    tree["Version"] = 0;
    auto read = SaveEncoding::Decode(tree.dump(), SaveEncoding::Json, RecordTypeOf<T>());
    return std::unique_ptr<T>(&dynamic_cast<T&>(*read.release()));
}

// A producer with its fields set, shared by the tile, world, store and tip jar records so that
// nested state is covered in each of them.
Data::ProducerState SomeProducer() {
    Data::ProducerState p;
    p.Supply = 4;
    p.LastRechargeStartTime = At(1'700'000'000'000);
    p.UnlockStatus = Data::ProducerState::UnlockStatusType::Unlocking;
    p.UnlockStartTime = At(1'700'000'100'000);
    // Larger than a 32-bit integer can hold (2,147,483,647), so a count narrowed on its way
    // through an encoding would come back changed.
    p.ForageCount = 5'000'000'000LL;
    p.RequiredRechargeItems = {{Data::TileType::Wood, 2}};
    Data::ProducerData::ProducedItem item;
    item.Type = Data::TileType::Ore;
    item.Level = 3;
    item.Weight = 2;
    item.Currency = Data::CurrencyType::Gems;
    p.SelectorState = std::vector{item};
    // A quarter is exact in binary floating point, as are the other fractions used in these
    // records, so comparing for equality after a round trip is sound.
    p.PowerLevel = 0.25f;
    p.Seed = 77;
    return p;
}

// Both maps use the key Hair but hold different values, so mixing up the two would show. The
// AvatarState test further down also expects the value Hair_03 from here.
Data::AvatarState SomeAvatar() {
    Data::AvatarState a;
    a.AvatarPartSelections = {{"Hair", "Hair_03"}};
    a.AvatarColorSelections = {{"Hair", "Red"}};
    a.AvatarBackground = "Beach";
    return a;
}

// A tile with its optional parts filled, including a whole nested producer. Hitpoints and
// MaxHitpoints differ (3 and 5), so a swap of the two cannot go unnoticed.
Data::MergeTileData SomeTile(Data::TileType type, int level) {
    Data::MergeTileData t;
    t.Type = type;
    t.Level = level;
    t.Tag = "quest";
    t.IsTrapped = true;
    t.IsBoxed = true;
    t.IsPermanent = true;
    t.ActivatedBuffId = "buff";
    t.BubbleSpawnTime = At(5);
    t.Hitpoints = 3;
    t.MaxHitpoints = 5;
    t.SocialAvatarBackgroundId = 2;
    t.SocialAvatarId = 9;
    t.Seed = 11;
    t.ProducerState = SomeProducer();
    return t;
}

// One overload of Fill exists for each saved record, and Case picks it by the record's type. Each
// gives the fields values that a new record does not have. A field left at its default here would
// pass the round trip even if it were never written, so a new field needs a line in its overload.
void Fill(Data::PlayerState& r) {
    r.Currencies = {{Data::CurrencyType::Coins, 120.5}, {Data::CurrencyType::Key, 2}};
    r.TotalPlayTimeSeconds = 3600;
    r.CurrentLand = 21;
    r.MaxTileTypeLevel = {{Data::TileType::Wood, 7}};
    r.DiscoveredProducers = {Data::TileType::ProducerCoffee};
    r.LastEnergyRegen = At(1);
    r.XpPoints = 40;
    r.XpLevel = 6;
    r.CurrentEnergyCost = 2;
    r.LastEnergyCostReset = At(2);
    r.FreeEnergyRefreshesUsed = 1;
    r.FreeProducerRefreshesUsed = 3;
    r.DistanceTravelled = 12.5;
    r.MerchantLoyaltyCount = 4;
    r.CompletedOrderSets = 2;
    r.ExploredIslands = {"Island01", "Island02"};
    r.CompletedIslands = {"Island01"};
    // A new player has selling enabled, so only false proves that this flag is stored.
    r.SellingEnabled = false;
    r.LastZoneUnlock = "Zone03";
    r.ActiveCostume = "Pirate";
    r.IsIntroCompleted = true;
    r.ProducerUpgrades = {{Data::TileType::ProducerBaking, 2}};
    r.EnergyBoostEnabled = true;
    r.EnergyBoostLevel = 2;
    r.LastCloudSnapshot = At(3);
    r.CloudSnapshotNumber = 5;
    r.DecorationsUnlocked = {"Bench", "Lamp"};
    r.HasPlacedDecoration = true;
    r.DestinationPositionTag = "Dock";
    r.AdWatchEnergyRefillDailyCount = 1;
    r.AdWatchProducerRushDailyCount = 2;
    r.AdWatchBubblePopDailyCount = 3;
    r.AdWatchRefreshShopDailyCount = 4;
    r.LastAdWatchProducerRushReset = At(4);
    r.LastAdWatchBubblePopReset = At(5);
    r.LastAdWatchRefreshShopReset = At(6);
    r.SocialFeedCount = 8;
    r.LastSocialFeedViewed = At(7);
    // The same user goes into the friend pool, the saved friends and Self, which covers a user
    // both as a map value and as an optional field.
    Data::SocialUser friendUser;
    friendUser.Username = "Mira";
    friendUser.AvatarId = 3;
    friendUser.AvatarBackgroundId = 4;
    friendUser.Created = At(8);
    friendUser.Updated = At(9);
    friendUser.PseudoId = "pseudo";
    friendUser.InstallId = "install";
    friendUser.Avatar = SomeAvatar();
    friendUser.UpdatedLocal = At(10);
    friendUser.IsExpired = true;
    r.FriendPool = {{"u1", friendUser}};
    r.SavedFriends = {{"u2", friendUser}};
    r.RequestedFriendship = {"u3"};
    r.BlockedUsers = {"u4"};
    r.SocialAnimationPlays = 6;
    r.Self = friendUser;
    // Held in an optional that a new record leaves absent, so filling it also covers the step from
    // absent to present, with nested badges, stats and avatar.
    Data::SocialProfile profile;
    profile.Username = "Me";
    profile.XpLevel = 6;
    profile.Badges = {{"FirstMerge", Data::BadgeRecord{1, At(11)}}};
    profile.Stats = {{"PlayerMergeCount", 10.5f}};
    profile.Likes = 2;
    profile.FriendCode = "ABCD";
    profile.Avatar = SomeAvatar();
    r.SocialProfile = profile;
    r.SelfId = "me";
    r.CloudSavePrompted = true;
    r.CloudSavePromptRetries = 2;
    r.LastCloudSavePrompt = At(12);
    r.UnlockedCustomizations = {{"Hat", At(13)}};
    r.ViewedCustomizations = {{"Hat", At(14)}};
    r.LastSessionStart = At(15);
    r.GrandOpeningStartDate = At(16);
    r.GrandOpeningEndedEarly = true;
    r.GrandOpeningEndedEarlyDate = At(17);
    r.GrandOpeningWindDownUntil = At(18);
    r.GrandOpeningEndReported = true;
    r.GrandOpeningEligibilityResolved = true;
    r.GrandOpeningEligible = true;
    r.GrandOpeningExclusiveEventsResolved = true;
    r.GrandOpeningExclusiveEvents = true;
    r.GrandOpeningWindDownHorizonResolved = true;
    r.GrandOpeningWindDownHorizon = true;
    r.LastWelcomeBackGiftShown = At(19);
    r.LikedProfiles = {{"u5", At(20)}};
    r.SeededBadgeStats = {"MergeTile"};
    r.FirstPurchaseEventSent = true;
}

void Fill(Data::PlayerStats& r) { r.Stats = std::map<std::string, double>{{"Merges", 12}}; }

void Fill(Data::TaskState& r) {
    r.CompletedTasksHash = {"T1"};
    r.CompletedTaskMarkersHash = {"M1"};
    // Three flags with a gap in the middle, so both the length and the order of the list have to
    // survive.
    r.TaskRewardsGranted = {{"T1", {true, false, true}}};
    r.CompletedTasks = {"T0"};
    r.CompletedTaskMarkers = {"M0"};
    r.ActivatedTasks = {"T2", "T1"};
    r.ActivatedTaskMarkers = {"M2"};
    r.CompletedAreas = {"Cafe-Zone01-03CafeKitchen_AreaName"};
    r.TaskCompletionCount = {{"T1", 2}, {"M1", 2}};
    r.TaskCooldown = {{"T3", At(21)}};
    r.RepeatTaskRequirements = {{"T3", {{Data::TileType::Wood, 2, 3}}}};
    Data::RewardData reward;
    reward.Type = Data::RewardType::Currency;
    reward.Currency = Data::CurrencyType::Coins;
    reward.Value = "25";
    reward.IconScale = {1.5f, 2};
    r.RepeatTaskRewards = {{"T3", {reward}}};
    r.UnreadPrompt = true;
    r.StoryComplete = true;
}

void Fill(Data::WorldState& r) {
    r.UnlockedZones = {"Zone01"};
    r.ZoneUnlockTimers = {{"Zone02", Data::PendingExploration{At(22), "n1"}}};
    r.TotalPlayTimeSeconds = 55;
    // The cells become text keys such as 1,-2,0, so the negative number tests the sign. The cell
    // set to false must come back as an entry of its own and not vanish as though it had never
    // been set.
    r.TilemapState = {{"Paths", {{Data::GridPos{1, -2, 0}, true}, {Data::GridPos{3, 4, 0}, false}}}};
    r.ForagePoints = {{"0f8fad5b-d9cb-469f-a165-70867728950e", SomeProducer()}};
    r.BuildingStages = {{"Mill", Data::BuildingStage::Swap2}};
    r.MaxButterflies = 3;
    r.Position = {1.5f, -2, 0.25f};
    r.UseReturnPosition = true;
    r.ReturnPosition = {4, 5, 6};
}

void Fill(Data::TilemapState& r) {
    // The same cell appears in both maps with different kinds of value, one a number and the other
    // a tile state.
    r.Decorations = {{Data::GridPos{2, 3, 0}, 7}};
    r.DecorationsData = {{Data::GridPos{2, 3, 0}, Data::TilemapState::TileState("Bench", true, true)},
                         {Data::GridPos{-1, 0, 0}, Data::TilemapState::TileState("Lamp", false, true)}};
}

// The story is text that happens to be JSON itself. Its quotes have to be escaped when the record
// is written as JSON, and it must come back as the same string, not as a nested object.
void Fill(Data::DialogState& r) { r.Story = R"({"flow":"main","turn":3})"; }

// Also used by the board order test below, which expects exactly two cells on the main board, in
// the order added here.
void Fill(Data::MergeGridState& r) {
    // A new record already holds the main board under this key, so this fetches that board and
    // changes it.
    auto& board = r.Grids[Data::MergeGridState::InventoryKey];
    // A board starts out with this flag set, so it has to be cleared to differ from a new one.
    board.ShouldSeedGrid = false;
    // Out of cell order on purpose: a board keeps the order of its cells.
    board.Add({5, 1, 0}, SomeTile(Data::TileType::Wood, 2));
    board.Add({0, 0, 0}, SomeTile(Data::TileType::Ore, 1));
    board.RewardQueue.push_back({Data::TileType::Coffee, 1, 3, 4, 5, "q1"});
    Data::MergeGridData shrine;
    shrine.IsShrinePuzzle = true;
    shrine.IsCompleted = true;
    r.Grids.emplace("Shrine01", shrine);
    r.MergeInventoryState.SlotsAvailable = 7;
    r.MergeInventoryState.Contents = {SomeTile(Data::TileType::Tools, 3)};
    r.MergeInventoryState.DeprecatedProducers = {SomeTile(Data::TileType::ProducerCacao, 4)};
    r.MergeInventoryState.PendingRetirements = {Data::TileType::ProducerCacao};
    r.MergeInventoryState.CleanupShown = {Data::TileType::ProducerGroceries};
    r.MergeInventoryState.DeprecationCleanupTime = At(23);
    r.MergeInventoryState.PendingDeprecationRetirements = {Data::TileType::ProducerCoffee};
    r.MergeInventoryState.PendingDeprecationLeftovers = {Data::TileType::Coffee};
    r.CompletedGrids = {"Shrine00"};
    r.MergeCount = 42;
}

void Fill(Data::CraftingState& r) {
    r.OrderSetRefreshStartTime = At(24);
    r.OrderSetRefreshing = false;
    r.TriggerRefresh = true;
    r.CompletedOrderSets = 4;
    r.CompletedOrderSetIds = {"OrderSet00", "Dynamic5"};
    // The keys are integers, which JSON can only hold as text, and one of them is negative. Its
    // empty list must survive as an entry. The map as a whole is absent in a new record.
    r.FilledOrders = std::map<int, std::vector<std::string>>{{4, {"o1", "o2"}}, {-1, {}}};
    Data::CraftingBuildingState smith;
    smith.Level = 2;
    smith.ProductionQueue = {{true, "Sword", 12.5f}};
    smith.UnlockedRecipes = {"Sword"};
    smith.AvailableRecipes = {"Sword", "Butterfly"};
    r.CraftBuildingState = {{Data::BuildingId::Blacksmith, smith}};
    r.AvailableResources = {Data::TileType::Wood};
    r.IsCurrentSetDynamic = true;
    r.ActiveDynamicOrders = {"d1"};
    r.LastOnline = At(25);
}

// Each option gets the opposite of its default: the seven that start on are turned off, and the
// battery saver and the settings badge are turned on. An option that is not saved would return to
// its default and fail the comparison.
void Fill(Data::SettingsState& r) {
    r.IsMusicEnabled = false;
    r.IsSoundEnabled = false;
    r.IsAmbientEnabled = false;
    r.IsHighQuality = false;
    r.IsVibrationEnabled = false;
    r.IsBatterySaver = true;
    r.IsMergeHintsEnabled = false;
    r.IsPastDialogTabEnabled = false;
    r.IsSettingsBadgeEnabled = true;
}

void Fill(Data::NotificationState& r) { r.LastScheduleTime = {{"Energy", At(26)}}; }

void Fill(Data::ItemCacheState& r) {
    r.Positions = {{"Island01", {3, -4, 0}}};
    r.LastReleaseTime = At(27);
}

void Fill(Data::StoreState& r) {
    // A shop inside the store record has a save time and version of its own, set as plain fields
    // here, whereas the record around it gets them through setters in Case.
    Data::GeneralStoreState shop;
    shop.LastSaveTime = At(28);
    shop.Version = 1;
    shop.Level = 2;
    shop.ShopProducerState = SomeProducer();
    // Items are keyed by type and level. The second type, 123456, has no member name, so its key
    // has to carry the number itself and turn back into the same type when read.
    shop.Inventory = {{"Flash Sale",
                       {{Data::ShopItemId{Data::TileType::Wood, 3}, Data::ShopItemState{2, 40, "Gems"}},
                        {Data::ShopItemId{static_cast<Data::TileType>(123456), 1}, Data::ShopItemState{1, 5, "Ad"}}}}};
    shop.LastRefresh = At(29);
    shop.FlashSaleLastRefresh = At(30);
    shop.LastOpen = At(31);
    r.ShopStates = {{Data::BuildingId::GeneralShop, shop}};
}

void Fill(Data::BossState& r) {
    r.IsActive = true;
    r.BattleStarted = At(32);
    r.NumResourcesRemovedWhenLastBattleStarted = 3;
    // Set away from the 1000 of a new boss, with a current value that is neither the maximum nor a
    // whole number.
    r.MaxHitpoints = 500;
    r.CurrentHitpoints = 250.5;
    r.IsFinalHit = true;
}

// The duration test further down works with these numbers: activation at 33 ms and a length of 60
// seconds. It also expects the sprite name, so change both together.
void Fill(Data::ItemEffectBuff& r) {
    r.ActivationTime = At(33);
    r.Effect.durationInSeconds = 60;
    r.Effect.statType = Data::ItemStatType::HarvestSpeed;
    r.Effect.multiplier = 1.5f;
    r.Effect.sprite = "Boots";
    r.Effect.description = "Faster";
    r.IsPassive = true;
}

// Fills any record that has these two fields by name; the types need no common base for it. The
// bonus button and card pack records use it, while events with more fields have their own code.
template <class T>
void FillEvent(T& r) {
    r.ActiveEventInstance = "BonusButton__3";
    r.EndDate = At(34);
}
void Fill(Data::BonusButtonEventState& r) { FillEvent(r); }
void Fill(Data::CardPackEventState& r) { FillEvent(r); }

void Fill(Data::DailyChallengeEventState& r) {
    r.LastDaysUnlocked = 3;
    r.LastTabViewUnlocked = 2;
    r.LastPlayDate = At(35);
}

void Fill(Data::EventScheduleState& r) { r.CompletedEffectiveInstanceIds = {"Thrift__1", "Duel__2"}; }

// The flags differ from the three false ones that a new record holds, and the seed is negative to
// cover the sign.
void Fill(Data::ThriftShopEventState& r) {
    r.ActiveEventInstance = "Thrift__1";
    r.CurrentInventory = {"a", "b", "c"};
    r.PurchasedItems = std::vector<bool>{true, false, true};
    // A new record has a list here, so clearing it checks the reverse of the usual case: an absent
    // list must come back absent and not be replaced by the default of three flags.
    r.SavedItems.reset();
    r.LastRefreshTime = At(36);
    r.EventStartDate = At(37);
    r.CurrentSeed = -5;
}

void Fill(Data::CollectionState& r) {
    r.CollectedShards = {{"Garden_3", 2}};
    r.UnseenShards = {"Garden_3"};
    r.ActiveEventInstance = "Collection__1";
    r.EndDate = At(38);
    r.CollectedSetRewards = std::set<std::string>{"Garden"};
    // Present but empty, while a new record has no set at all. The two states differ, and the
    // encodings must not merge them.
    r.CompletedCollections = std::set<std::string>{};
    r.PrestigeLevels = {{"Spring", 1}};
    r.CollectedCollectionRewards = std::set<std::string>{"Spring"};
    r.IntroducedCollections = std::set<std::string>{"Spring", "Summer"};
    r.LastFortuneShopThresholdCrossed = 300;
    r.IntroDialogPlayed = true;
    r.ConsecutiveDuplicatesByRarity = {{"Rare", 2}};
    r.FortuneShopPurchases = 4;
    // Only the type and value are named; the other members of the reward keep their defaults.
    r.PendingFortuneShopReward = Data::RewardData{.Type = Data::RewardType::Currency, .Value = "200"};
}

void Fill(Data::StickerBookState& r) {
    // Covers a list with gaps between its set flags, and an entry whose list is empty and must not
    // be dropped.
    r.ClaimedStickers = {{Data::TileType::Wood, {true, false, false, true}}, {Data::TileType::None, {}}};
}

void Fill(Data::AdventureState& r) {
    r.ActiveAdventureId = "";
    r.CompletedAdventures = {"Adventure01"};
}

void Fill(Data::TipJarState& r) {
    r.CurrentLevel = 3;
    r.ProducerState = SomeProducer();
    r.LastRefresh = At(39);
    r.PendingIncrement = 7;
}

void Fill(Data::RemoteCommandState& r) {
    r.AppliedScripts = {{"grant-hat.script", At(40)}};
    r.AppliedCommands = {"00000000000aXy12Ab9c", "support-7"};
}

// The group events: an ended instance's entry stays beside the running one's.
void Fill(Data::CommunityEventState& r) {
    r.ActiveEventInstance = "CommunityEvent__2";
    r.ActiveEvents["CommunityEvent__1"] = {"g7", 480, 3, {0, 2}};
    // An entry without a group: the missing id must come back as missing, next to the ended
    // instance that does have one.
    r.ActiveEvents["CommunityEvent__2"] = {std::nullopt, 0, 0, {}};
}
void Fill(Data::PvpCommunityEventState& r) {
    r.ActiveEventInstance = "PvpCommunityEvent__4";
    r.ActiveEvents["PvpCommunityEvent__4"] = {"g1", 75, 1};
}
void Fill(Data::EndgameEventState& r) {
    r.ActiveEventInstance = "EndgameEvent__1";
    r.ActiveEvents["EndgameEvent__1"] = {"g2", 12, 0, {}};
}

// The most deeply nested of the event records: a running duel with an opponent and an avatar, past
// results, and one result still pending.
void Fill(Data::DuelEventState& r) {
    r.ActiveEventInstance = "DuelEventDefault__2";
    r.Round = 3;
    r.Attempt = 7;
    r.RoundAttempts = 2;
    r.RoundAttemptsRound = 3;
    r.Wins = 2;
    r.Score = 40;
    r.GroupId = "d7";
    Data::DuelInfo duel;
    duel.round = 3;
    duel.goal = 140;
    duel.attempt = 7;
    // Clock times in milliseconds need more than 32 bits. This one does not end on a whole second,
    // so rounding to seconds would be caught.
    duel.duelStartMs = 1'790'000'000'123;
    duel.finishedAtMs = 1'790'000'600'000;
    duel.opponent.type = "ghost";
    duel.opponent.source = "ghost-pool";
    duel.opponent.username = "Wren";
    duel.opponent.avatar.AvatarPartSelections["hair"] = "h2";
    duel.opponent.avatarSeed = -17;
    duel.opponent.ghostDurationMs = 900'000;
    duel.opponent.ghostCheckpointsMs = {100, 200, 300};
    duel.opponent.ghostBreaksMs = {50, 10};
    r.Duel = duel;
    r.MyFinishMs = 1'790'000'600'000;
    r.OpponentFinishMs = 1'790'000'700'000;
    r.Completed = true;
    Data::DuelResult result{"DuelEventDefault__2",
                            2,
                            6,
                            true,
                            500'000,
                            900'000,
                            "Wren",
                            true,
                            SaveTime(std::chrono::milliseconds(1'790'000'000'000))};
    // The result above lists its values by position, so a change to the member order of DuelResult
    // must be repeated there. The same result is used for the history and as the pending one.
    r.History = {result, result};
    r.PendingResult = result;
    r.Goals = {65, 105, 140};
    r.Tokens = 4;
    r.PersonalRewardsClaimed = 1;
    r.ShowMatchmakingOnMergeOpen = true;
}

// Hides the record type behind two functions, so that all record types fit in one list and go
// through one test body.
struct RoundTripCase {
    std::string name;
    // Encodes the record (its defaults, or every field set by Fill), decodes it and tells
    // whether the result equals what was written; also whether the filled record differs from
    // a new one, so a Fill that changes nothing is caught.
    std::function<bool(bool filled, int encoding)> roundTrips;
    std::function<bool()> fillChangesIt;
};

// Builds the two checks for T. The lambdas capture nothing, as the type itself selects the
// constructor, the Fill overload and the comparison. Each new overload of Fill must stand above
// this template: the record types live in another namespace, so the compiler would not find one
// that is declared later in this file.
template <class T>
RoundTripCase Case(std::string name) {
    return {std::move(name),
            [](bool filled, int encoding) {
                T record;
                // Version and save time are set whether or not the record is filled, so even the
                // run with defaults sends a real header through the encoding.
                record.SetVersion(3);
                record.SetLastSaveTime(At(1'766'700'000'123));
                if (filled) Fill(record);
                return *RoundTrip(record, encoding) == record;
            },
            [] {
                // Compares a filled record with a new one directly, with no encoding involved, so
                // a failure here points at Fill and not at the reading or writing.
                T record;
                Fill(record);
                const T fresh;
                return !(record == fresh);
            }};
}

// One run of the test: a record type, whether to fill it, and the encoding to send it through.
struct RoundTripParam {
    RoundTripCase record;
    bool filled;
    int encoding;
};

class SavedRecordRoundTrip : public testing::TestWithParam<RoundTripParam> {};

// A filled run makes two checks. Equality alone would also hold for a record that Fill left
// untouched, and the run would then repeat the one with defaults without anyone noticing.
TEST_P(SavedRecordRoundTrip, ComesBackEqual) {
    const auto& p = GetParam();
    EXPECT_TRUE(p.record.roundTrips(p.filled, p.encoding));
    if (p.filled) {
        EXPECT_TRUE(p.record.fillChangesIt());
    }
}

// Crosses each record type with filled or not and with both encodings: 28 types give 28 x 2 x 2 =
// 112 runs. A new saved record needs a Fill overload above and a row here; without the row it is
// not tested at all.
std::vector<RoundTripParam> AllRoundTrips() {
    const std::vector<RoundTripCase> records = {
        Case<Data::PlayerState>("PlayerState"),
        Case<Data::PlayerStats>("PlayerStats"),
        Case<Data::TaskState>("TaskState"),
        Case<Data::WorldState>("WorldState"),
        Case<Data::TilemapState>("TilemapState"),
        Case<Data::DialogState>("DialogState"),
        Case<Data::MergeGridState>("MergeGridState"),
        Case<Data::CraftingState>("CraftingState"),
        Case<Data::SettingsState>("SettingsState"),
        Case<Data::NotificationState>("NotificationState"),
        Case<Data::ItemCacheState>("ItemCacheState"),
        Case<Data::StoreState>("StoreState"),
        Case<Data::BossState>("BossState"),
        Case<Data::ItemEffectBuff>("ActiveBuff_old"),
        Case<Data::BonusButtonEventState>("BonusButtonEventState"),
        Case<Data::CardPackEventState>("CardPackEventState"),
        Case<Data::DailyChallengeEventState>("DailyChallengeEventState"),
        Case<Data::EventScheduleState>("EventScheduleState"),
        Case<Data::ThriftShopEventState>("ThriftShopEventState"),
        Case<Data::CollectionState>("CollectionState"),
        Case<Data::StickerBookState>("StickerBookState"),
        Case<Data::AdventureState>("AdventureState"),
        Case<Data::TipJarState>("TipJarState"),
        Case<Data::RemoteCommandState>("RemoteCommandState"),
        Case<Data::CommunityEventState>("CommunityEventState"),
        Case<Data::PvpCommunityEventState>("PvpCommunityEventState"),
        Case<Data::EndgameEventState>("EndgameEventState"),
        Case<Data::DuelEventState>("DuelEventState"),
    };
    std::vector<RoundTripParam> params;
    // Each run gets its own copy of the case, since the local list is gone once this function
    // returns.
    for (const auto& record : records)
        for (bool filled : {false, true})
            for (int encoding : {SaveEncoding::Json, SaveEncoding::Binary})
                params.push_back({record, filled, encoding});
    return params;
}

// record x {defaults, every field set} x {JSON, binary}
INSTANTIATE_TEST_SUITE_P(Records, SavedRecordRoundTrip, testing::ValuesIn(AllRoundTrips()),
                         [](const testing::TestParamInfo<RoundTripParam>& testInfo) {
                             // Yields names such as PlayerState_Set_Json. All three parts are
                             // needed, because test names in a suite must be unique.
                             return testInfo.param.record.name + (testInfo.param.filled ? "_Set" : "_Defaults") +
                                    (testInfo.param.encoding == SaveEncoding::Json ? "_Json" : "_Binary");
                         });

// Pins the values that code sees before anything is saved. Times start at the earliest possible
// value, so any real time is later. The last zone and the costume start as actual words, whereas
// the optional fields start absent.
TEST(PlayerState, NewRecordDefaults) {
    Data::PlayerState p;
    EXPECT_TRUE(p.SellingEnabled);
    EXPECT_EQ(p.LastZoneUnlock, "None");
    EXPECT_EQ(p.ActiveCostume, "Default");
    EXPECT_EQ(p.XpLevel, 0);
    EXPECT_EQ(p.CurrentLand, 0);
    EXPECT_EQ(p.AdWatchRefreshShopDailyCount, 0);
    EXPECT_EQ(p.LastEnergyRegen, SaveTime::min());
    EXPECT_EQ(p.LastWelcomeBackGiftShown, SaveTime::min());
    EXPECT_EQ(p.LastSaveTime(), SaveTime::min());
    EXPECT_TRUE(p.Currencies.empty());
    EXPECT_FALSE(p.Self.has_value());
    EXPECT_FALSE(p.SocialProfile.has_value());
    EXPECT_FALSE(p.SelfId.has_value());
    EXPECT_FALSE(p.DestinationPositionTag.has_value());
}

TEST(PlayerState, UpgradeLevelOfANeverUpgradedProducerIsZero) {
    Data::PlayerState p;
    p.ProducerUpgrades[Data::TileType::ProducerBaking] = 3;
    EXPECT_EQ(p.GetUpgradeLevel(Data::TileType::ProducerBaking), 3);
    EXPECT_EQ(p.GetUpgradeLevel(Data::TileType::ProducerCoffee), 0);
}

// Looks at the written text itself. A round trip would pass with any key form that reader and
// writer agree on, even plain numbers, which would change meaning if the enum were reordered.
TEST(PlayerState, MapKeysAreWrittenByMemberName) {
    Data::PlayerState p;
    p.Currencies[Data::CurrencyType::Gems] = 5;
    p.MaxTileTypeLevel[Data::TileType::Wood] = 2;
    const auto tree = nlohmann::json::parse(SaveEncoding::Encode(p, SaveEncoding::Json));
    EXPECT_EQ(tree["Currencies"], nlohmann::json({{"Gems", 5.0}}));
    EXPECT_EQ(tree["MaxTileTypeLevel"], nlohmann::json({{"Wood", 2}}));
    EXPECT_EQ(tree["$type"], "Pebblefen.Data.PlayerState");
}

// The file here holds the header and one field. Reading must leave the fields it does not find as
// the constructor set them, which lets new fields be added without converting old files.
TEST(PlayerState, AFieldMissingFromAnOlderFileKeepsItsDefault) {
    auto p = FromJson<Data::PlayerState>({{"XpLevel", 4}});
    EXPECT_EQ(p->XpLevel, 4);
    EXPECT_TRUE(p->SellingEnabled);
    EXPECT_EQ(p->ActiveCostume, "Default");
}

// A name for the test and the fields that spoil an otherwise usable player file.
struct BadFileCase {
    const char* what;
    nlohmann::json fields;
};
class PlayerStateBadFile : public testing::TestWithParam<BadFileCase> {};

// Each row must fail as a whole instead of being read in part or bent to fit. For example,
// 5,000,000,000 does not fit an int, and cutting it to 32 bits would quietly give level
// 705,032,704. The null friend and the text friend show that map values are checked as well as the
// outer field.
TEST_P(PlayerStateBadFile, IsAFormatError) {
    EXPECT_THROW(FromJson<Data::PlayerState>(GetParam().fields), SaveFormatError);
}

// what | fields of the file
INSTANTIATE_TEST_SUITE_P(Fields, PlayerStateBadFile,
                         testing::Values(BadFileCase{"TextForANumber", {{"XpLevel", "six"}}},
                                         BadFileCase{"NumberOutOfRange", {{"XpLevel", 5'000'000'000LL}}},
                                         BadFileCase{"UnknownCurrencyName", {{"Currencies", {{"Diamonds", 1}}}}},
                                         BadFileCase{"ListForAMap", {{"ProducerUpgrades", {1, 2}}}},
                                         BadFileCase{"NumberForASet", {{"BlockedUsers", 3}}},
                                         BadFileCase{"NoneForAFriend", {{"SavedFriends", {{"u1", nullptr}}}}},
                                         BadFileCase{"TextForAFriend", {{"SavedFriends", {{"u1", "Mira"}}}}}),
                         [](const testing::TestParamInfo<BadFileCase>& testInfo) {
                             return std::string(testInfo.param.what);
                         });

// Item types are more lenient than currencies: an unknown currency name is a format error, but a
// key made of digits is taken as the type's number. Progress for an item type without a name is
// therefore kept.
TEST(PlayerState, AnItemTypeWithoutAMemberNameKeepsItsNumber) {
    auto p = FromJson<Data::PlayerState>({{"MaxTileTypeLevel", {{"123456", 2}}}});
    EXPECT_EQ(p->MaxTileTypeLevel.at(static_cast<Data::TileType>(123456)), 2);
}

// A fresh avatar still yields both keys, each with an empty map, so readers can look them up
// without testing for them. The filled avatar has a background too, and the map leaves it out.
TEST(AvatarState, DocumentMapHoldsTheTwoSelectionsButNoBackground) {
    Data::AvatarState fresh;
    const auto map = fresh.ToDocumentMap();
    ASSERT_EQ(map.size(), 2u);
    EXPECT_TRUE(map.at("AvatarPartSelections").empty());
    EXPECT_TRUE(map.at("AvatarColorSelections").empty());
    EXPECT_EQ(SomeAvatar().ToDocumentMap().at("AvatarPartSelections").at("Hair"), "Hair_03");
}

TEST(TaskState, NewRecordIsEmpty) {
    Data::TaskState t;
    EXPECT_TRUE(t.CompletedTasksHash.empty());
    EXPECT_TRUE(t.TaskRewardsGranted.empty());
    EXPECT_TRUE(t.RepeatTaskRewards.empty());
    EXPECT_FALSE(t.UnreadPrompt);
    EXPECT_FALSE(t.StoryComplete);
    EXPECT_EQ(Data::TaskState::RewardFlagCount, 3u);
}

// Marking reward 1 of an unknown task creates the usual three flags and sets the second. Marking
// reward 4 then needs index 4, so the list grows to five flags and keeps the earlier mark. Asking
// about an unknown task or an index past the end, such as 7, gives false and does not fail.
TEST(TaskState, ARewardIsMarkedOnceAndALaterRewardGrowsTheFlags) {
    Data::TaskState t;
    EXPECT_FALSE(t.IsRewardGranted("T1", 0));
    t.MarkRewardGranted("T1", 1);
    EXPECT_EQ(t.TaskRewardsGranted.at("T1"), (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(t.IsRewardGranted("T1", 1));
    EXPECT_FALSE(t.IsRewardGranted("T1", 2));
    EXPECT_FALSE(t.IsRewardGranted("T1", 7));
    t.MarkRewardGranted("T1", 4);
    EXPECT_EQ(t.TaskRewardsGranted.at("T1"), (std::vector<bool>{false, true, false, false, true}));
    // The longer list must survive saving and not be cut back to the usual three flags.
    EXPECT_TRUE(RoundTrip(t, SaveEncoding::Binary)->IsRewardGranted("T1", 4));
}

TEST(WorldState, NewIslandHasOneButterflyNoZonesAndTheAvatarAtTheOrigin) {
    Data::WorldState w;
    EXPECT_EQ(w.MaxButterflies, 1);
    EXPECT_TRUE(w.UnlockedZones.empty());
    EXPECT_EQ(w.Position, (Data::Vector3{0, 0, 0}));
    EXPECT_EQ(w.ReturnPosition, (Data::Vector3{0, 0, 0}));
    EXPECT_FALSE(w.UseReturnPosition);
}

// Fixes the key text for a cell: three numbers with commas between them and a minus sign where
// needed. A key in another form, such as 3;2, is a format error and is not skipped.
TEST(WorldState, CellsAreWrittenAsXYZKeys) {
    Data::WorldState w;
    w.TilemapState["Paths"][Data::GridPos{3, -2, 0}] = true;
    const auto tree = nlohmann::json::parse(SaveEncoding::Encode(w, SaveEncoding::Json));
    EXPECT_EQ(tree["TilemapState"], nlohmann::json({{"Paths", {{"3,-2,0", true}}}}));
    EXPECT_THROW(FromJson<Data::WorldState>({{"TilemapState", {{"Paths", {{"3;2", true}}}}}}), SaveFormatError);
}

TEST(MergeGridState, NewRecordHoldsOnlyTheEmptyMainBoard) {
    Data::MergeGridState s;
    ASSERT_EQ(s.Grids.size(), 1u);
    // The key is spelled out instead of using the constant, so a change to the constant fails
    // here. Saved files contain this text.
    const auto& board = s.Grids.at("Inventory");
    EXPECT_TRUE(board.MergeGrid.empty());
    EXPECT_TRUE(board.ShouldSeedGrid);
    EXPECT_EQ(s.MergeInventoryState.SlotsAvailable, 5);
    EXPECT_TRUE(s.MergeInventoryState.Contents.empty());
    EXPECT_FALSE(s.MergeInventoryState.DeprecationCleanupTime.has_value());
    EXPECT_TRUE(s.CompletedGrids.empty());
    EXPECT_EQ(s.MergeCount, 0);
}

// The return value tells whether the board was newly added, so a caller can act on the first
// completion only. The main board is refused outright and never enters the list.
TEST(MergeGridState, AShrineBoardCompletedTwiceIsRecordedOnce) {
    Data::MergeGridState s;
    EXPECT_TRUE(s.AddCompletedGrid("Shrine01"));
    EXPECT_FALSE(s.AddCompletedGrid("Shrine01"));
    EXPECT_FALSE(s.AddCompletedGrid(Data::MergeGridState::InventoryKey));
    EXPECT_EQ(s.CompletedGrids, std::vector<std::string>{"Shrine01"});
}

TEST(MergeGridState, TheBoardKeepsTheOrderOfItsCellsAndRefusesACellTwice) {
    Data::MergeGridState s;
    Fill(s);
    auto read = RoundTrip(s, SaveEncoding::Binary);
    // The cell added first comes back first. A container sorted by position would put 0,0,0 ahead
    // of 5,1,0, so this guards the choice of an ordered list of entries.
    const auto& cells = read->Grids.at("Inventory").MergeGrid.Entries();
    ASSERT_EQ(cells.size(), 2u);
    EXPECT_EQ(cells[0].first, (Data::GridPos{5, 1, 0}));
    EXPECT_EQ(cells[1].first, (Data::GridPos{0, 0, 0}));

    const nlohmann::json tile = {{"Type", 1}, {"Level", 2}};
    const nlohmann::json twice = {{"Grids", {{"Inventory", {{"MergeGrid", {{"1,1,0", tile}, {"1,1,0", tile}}}}}}}};
    EXPECT_THROW(FromJson<Data::MergeGridState>(twice), SaveFormatError);
}

TEST(SettingsState, EveryOptionIsOnButTheBatterySaverAndTheBadgeAndItIsRecreatedWhenUnreadable) {
    Data::SettingsState s;
    EXPECT_TRUE(s.IsMusicEnabled && s.IsSoundEnabled && s.IsAmbientEnabled && s.IsHighQuality && s.IsVibrationEnabled &&
                s.IsMergeHintsEnabled && s.IsPastDialogTabEnabled);
    EXPECT_FALSE(s.IsBatterySaver);
    EXPECT_FALSE(s.IsSettingsBadgeEnabled);
    using Framework::Data::CorruptStateAttribute;
    using Framework::Data::CorruptStatePolicy;
    // Settings and notifications can start again from defaults when their file cannot be read.
    // Player and crafting records are fatal in that case, so lost progress is never silently
    // replaced by a new record.
    EXPECT_EQ(CorruptStateAttribute::PolicyFor<Data::SettingsState>(), CorruptStatePolicy::Recreate);
    EXPECT_EQ(CorruptStateAttribute::PolicyFor<Data::NotificationState>(), CorruptStatePolicy::Recreate);
    EXPECT_EQ(CorruptStateAttribute::PolicyFor<Data::PlayerState>(), CorruptStatePolicy::Fatal);
    EXPECT_EQ(CorruptStateAttribute::PolicyFor<Data::CraftingState>(), CorruptStatePolicy::Fatal);
}

// A new record starts with a refresh under way, which is why Fill turns that flag off. The filled
// orders are absent, which is not the same as an empty map.
TEST(CraftingState, NewRecordIsRefreshingWithNoSetsAndNoBuildings) {
    Data::CraftingState c;
    EXPECT_TRUE(c.OrderSetRefreshing);
    EXPECT_EQ(c.CompletedOrderSets, 0);
    EXPECT_TRUE(c.CompletedOrderSetIds.empty());
    EXPECT_TRUE(c.CraftBuildingState.empty());
    EXPECT_FALSE(c.FilledOrders.has_value());
}

TEST(BossState, NewRecordHasFullHitpoints) {
    Data::BossState b;
    EXPECT_EQ(b.MaxHitpoints, 1000);
    EXPECT_EQ(b.CurrentHitpoints, 1000);
}

// The buff ends at 33 + 60,000 ms. After 20,000 ms it has 40,000 left, one millisecond before the
// end it still runs, and exactly at the end it counts as expired.
TEST(ItemEffectBuff, RunsForItsEffectsDuration) {
    Data::ItemEffectBuff buff;
    Fill(buff);  // activated at 33 ms for 60 s
    EXPECT_EQ(buff.TimeRemaining(At(33 + 20'000)), std::chrono::milliseconds(40'000));
    EXPECT_FALSE(buff.IsExpired(At(33 + 59'999)));
    EXPECT_TRUE(buff.IsExpired(At(33 + 60'000)));
    // Compares addresses: Self must return this very object and not a copy.
    EXPECT_EQ(&buff.Self(), &buff);
    EXPECT_EQ(buff.Sprite(), "Boots");
    // A buff that was never activated counts as expired even at time zero, so it cannot pass for a
    // running one.
    EXPECT_TRUE(Data::ItemEffectBuff{}.IsExpired(At(0)));
}

// Covers the edges of the rule. One unset flag is enough for false, an empty list gives true
// because no flag in it is unset, and an absent list gives false. Code that clears the list
// therefore gets a different answer from code that empties it.
TEST(ThriftShopEventState, AllPurchasedOnlyWhenEveryFlagIsSet) {
    Data::ThriftShopEventState s;
    ASSERT_TRUE(s.PurchasedItems.has_value());
    EXPECT_EQ(*s.PurchasedItems, std::vector<bool>(3, false));
    EXPECT_EQ(*s.SavedItems, std::vector<bool>(3, false));
    EXPECT_FALSE(s.ActiveEventInstance.has_value());
    EXPECT_FALSE(s.IsAllPurchased());
    s.PurchasedItems = std::vector<bool>{true, true, false};
    EXPECT_FALSE(s.IsAllPurchased());
    s.PurchasedItems = std::vector<bool>{true, true, true};
    EXPECT_TRUE(s.IsAllPurchased());
    s.PurchasedItems = std::vector<bool>{};
    EXPECT_TRUE(s.IsAllPurchased());
    s.PurchasedItems.reset();
    EXPECT_FALSE(s.IsAllPurchased());
}

// The counterpart of the filled record, which stores an empty set. Here the sets are absent, and
// reading them back must not turn them into empty ones.
TEST(CollectionState, NewRecordHasEmptyCountsAndAbsentSetsThatStayAbsent) {
    Data::CollectionState c;
    EXPECT_TRUE(c.CollectedShards.empty());
    EXPECT_FALSE(c.CollectedSetRewards.has_value());
    EXPECT_FALSE(c.CompletedCollections.has_value());
    EXPECT_FALSE(c.CollectedCollectionRewards.has_value());
    EXPECT_FALSE(c.IntroducedCollections.has_value());
    auto read = RoundTrip(c, SaveEncoding::Json);
    EXPECT_FALSE(read->CollectedSetRewards.has_value());
    EXPECT_FALSE(read->IntroducedCollections.has_value());
}

struct ShardCase {
    const char* shardId;
    const char* setId;
    int index;  // -1: GetSetIndexId fails
};
class CollectionShardId : public testing::TestWithParam<ShardCase> {};

// The set is the text before the first underscore and the index is the piece after it, up to the
// next underscore if there is one: Garden_12_Gold gives Garden and 12. That piece must be a number
// in full, so Garden_3x fails instead of giving 3. The set can still be read from an id whose
// index cannot.
TEST_P(CollectionShardId, SplitsIntoSetAndIndex) {
    const auto& c = GetParam();
    EXPECT_EQ(Data::CollectionState::GetSetId(c.shardId), c.setId);
    if (c.index < 0) {
        EXPECT_THROW(Data::CollectionState::GetSetIndexId(c.shardId), std::invalid_argument);
    } else {
        EXPECT_EQ(Data::CollectionState::GetSetIndexId(c.shardId), c.index);
    }
}

// shard id | set id | index
INSTANTIATE_TEST_SUITE_P(Ids, CollectionShardId,
                         testing::Values(ShardCase{"Garden_3", "Garden", 3}, ShardCase{"Garden_12_Gold", "Garden", 12},
                                         ShardCase{"Garden", "Garden", -1}, ShardCase{"Garden_", "Garden", -1},
                                         ShardCase{"Garden_x", "Garden", -1}, ShardCase{"Garden_3x", "Garden", -1},
                                         ShardCase{"_4", "", 4}));

// The digits are well formed but exceed the range of an int, so the error differs from the one for
// text that is no number. Code that catches only std::invalid_argument will miss it.
TEST(CollectionState, AnIndexTooLargeForAnIntFails) {
    EXPECT_THROW(Data::CollectionState::GetSetIndexId("Garden_99999999999"), std::out_of_range);
}

// The two halves follow different rules. An unknown type name becomes type 0 without an error, and
// digits are taken as the type's number, so 44 gives ProducerCoffee. The level is strict: text
// that is no number, or a missing colon, throws.
TEST(ShopItemId, TextFormIsTypeNameColonLevel) {
    EXPECT_EQ(Data::ToString(Data::ShopItemId{Data::TileType::Wood, 3}), "Wood:3");
    EXPECT_EQ(Data::ParseShopItemId("Wood:3"), (Data::ShopItemId{Data::TileType::Wood, 3}));
    EXPECT_EQ(Data::ParseShopItemId("NoSuchType:2"), (Data::ShopItemId{static_cast<Data::TileType>(0), 2}));
    EXPECT_EQ(Data::ParseShopItemId("44:1"), (Data::ShopItemId{Data::TileType::ProducerCoffee, 1}));
    EXPECT_THROW(Data::ParseShopItemId("Wood:three"), std::invalid_argument);
    EXPECT_THROW(Data::ParseShopItemId("Wood"), std::invalid_argument);
}

TEST(StickerBookState, NewRecordHasNoClaims) { EXPECT_TRUE(Data::StickerBookState{}.ClaimedStickers.empty()); }

// No adventure is shown by an absent id, so code should test whether the id is present before
// reading it.
TEST(AdventureState, NewRecordHasNoActiveAdventure) {
    Data::AdventureState a;
    EXPECT_FALSE(a.ActiveAdventureId.has_value());
    EXPECT_TRUE(a.CompletedAdventures.empty());
}

}  // namespace
