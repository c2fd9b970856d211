#pragma once
// The player's main saved record: wallet balances, experience, energy timers, the current
// island, item and producer progress, daily ad counters, social lists, cosmetics, cloud-save
// bookkeeping and the grand-opening flags of the event schedule. Slot 0; its CurrentLand is the
// slot of the island records.
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "data/CurrencyType.h"
#include "data/TileType.h"
#include "data/records/SocialProfile.h"
#include "data/records/SocialUser.h"
#include "framework/data/SaveData.h"

namespace Pebblefen::Data {

class PlayerState final : public Framework::Data::SaveData {
public:
    using SaveTime = Framework::Data::SaveTime;

    std::map<CurrencyType, double> Currencies;
    double TotalPlayTimeSeconds = 0;
    int CurrentLand = 0;
    std::map<TileType, int> MaxTileTypeLevel;
    std::vector<TileType> DiscoveredProducers;
    SaveTime LastEnergyRegen = SaveTime::min();
    int XpPoints = 0;
    int XpLevel = 0;
    int CurrentEnergyCost = 0;
    SaveTime LastEnergyCostReset = SaveTime::min();
    int FreeEnergyRefreshesUsed = 0;
    int FreeProducerRefreshesUsed = 0;
    double DistanceTravelled = 0;
    int MerchantLoyaltyCount = 0;
    int CompletedOrderSets = 0;
    std::vector<std::string> ExploredIslands;
    std::vector<std::string> CompletedIslands;
    bool SellingEnabled = true;
    std::string LastZoneUnlock = "None";
    std::string ActiveCostume = "Default";
    bool IsIntroCompleted = false;
    std::map<TileType, int> ProducerUpgrades;
    bool EnergyBoostEnabled = false;  // the earlier on/off boost, read only by its data fix
    int EnergyBoostLevel = 0;
    SaveTime LastCloudSnapshot = SaveTime::min();
    int CloudSnapshotNumber = 0;
    std::set<std::string> DecorationsUnlocked;
    bool HasPlacedDecoration = false;
    std::optional<std::string> DestinationPositionTag;
    int AdWatchEnergyRefillDailyCount = 0;
    int AdWatchProducerRushDailyCount = 0;
    int AdWatchBubblePopDailyCount = 0;
    int AdWatchRefreshShopDailyCount = 0;
    SaveTime LastAdWatchProducerRushReset = SaveTime::min();
    SaveTime LastAdWatchBubblePopReset = SaveTime::min();
    SaveTime LastAdWatchRefreshShopReset = SaveTime::min();
    int SocialFeedCount = 0;
    SaveTime LastSocialFeedViewed = SaveTime::min();
    std::map<std::string, Data::SocialUser> FriendPool;    // user id -> suggestion
    std::map<std::string, Data::SocialUser> SavedFriends;  // user id -> friend
    std::set<std::string> RequestedFriendship;
    std::set<std::string> BlockedUsers;
    int SocialAnimationPlays = 0;
    std::optional<Data::SocialUser> Self;
    std::optional<Data::SocialProfile> SocialProfile;
    std::optional<std::string> SelfId;
    bool CloudSavePrompted = false;
    int CloudSavePromptRetries = 0;
    SaveTime LastCloudSavePrompt = SaveTime::min();
    std::map<std::string, SaveTime> UnlockedCustomizations;  // cosmetic id -> when unlocked
    std::map<std::string, SaveTime> ViewedCustomizations;    // cosmetic id -> when seen
    SaveTime LastSessionStart = SaveTime::min();
    SaveTime GrandOpeningStartDate = SaveTime::min();
    bool GrandOpeningEndedEarly = false;
    SaveTime GrandOpeningEndedEarlyDate = SaveTime::min();
    SaveTime GrandOpeningWindDownUntil = SaveTime::min();
    bool GrandOpeningEndReported = false;
    bool GrandOpeningEligibilityResolved = false;
    bool GrandOpeningEligible = false;
    bool GrandOpeningExclusiveEventsResolved = false;
    bool GrandOpeningExclusiveEvents = false;
    bool GrandOpeningWindDownHorizonResolved = false;
    bool GrandOpeningWindDownHorizon = false;
    SaveTime LastWelcomeBackGiftShown = SaveTime::min();
    std::map<std::string, SaveTime> LikedProfiles;  // user id -> when last liked
    std::set<std::string> SeededBadgeStats;         // stats once seeded from PlayerStats for the badges
    bool FirstPurchaseEventSent = false;

    // The producer type's upgrade level; 0 when it was never upgraded.
    int GetUpgradeLevel(TileType type) const;

    void WriteFields(nlohmann::json& out) const override;
    void ReadFields(const nlohmann::json& in) override;
    bool operator==(const PlayerState&) const = default;
};

}  // namespace Pebblefen::Data
