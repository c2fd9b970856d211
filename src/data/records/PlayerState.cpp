#include "data/records/PlayerState.h"

#include "data/records/RecordJson.h"

namespace Pebblefen::Data {

using RecordJson::Get;
using RecordJson::Put;

void PlayerState::WriteFields(nlohmann::json& out) const {
    Put(out, "Currencies", Currencies);
    Put(out, "TotalPlayTimeSeconds", TotalPlayTimeSeconds);
    Put(out, "CurrentLand", CurrentLand);
    Put(out, "MaxTileTypeLevel", MaxTileTypeLevel);
    Put(out, "DiscoveredProducers", DiscoveredProducers);
    Put(out, "LastEnergyRegen", LastEnergyRegen);
    Put(out, "XpPoints", XpPoints);
    Put(out, "XpLevel", XpLevel);
    Put(out, "CurrentEnergyCost", CurrentEnergyCost);
    Put(out, "LastEnergyCostReset", LastEnergyCostReset);
    Put(out, "FreeEnergyRefreshesUsed", FreeEnergyRefreshesUsed);
    Put(out, "FreeProducerRefreshesUsed", FreeProducerRefreshesUsed);
    Put(out, "DistanceTravelled", DistanceTravelled);
    Put(out, "MerchantLoyaltyCount", MerchantLoyaltyCount);
    Put(out, "CompletedOrderSets", CompletedOrderSets);
    Put(out, "ExploredIslands", ExploredIslands);
    Put(out, "CompletedIslands", CompletedIslands);
    Put(out, "SellingEnabled", SellingEnabled);
    Put(out, "LastZoneUnlock", LastZoneUnlock);
    Put(out, "ActiveCostume", ActiveCostume);
    Put(out, "IsIntroCompleted", IsIntroCompleted);
    Put(out, "ProducerUpgrades", ProducerUpgrades);
    Put(out, "EnergyBoostEnabled", EnergyBoostEnabled);
    Put(out, "EnergyBoostLevel", EnergyBoostLevel);
    Put(out, "LastCloudSnapshot", LastCloudSnapshot);
    Put(out, "CloudSnapshotNumber", CloudSnapshotNumber);
    Put(out, "DecorationsUnlocked", DecorationsUnlocked);
    Put(out, "HasPlacedDecoration", HasPlacedDecoration);
    Put(out, "DestinationPositionTag", DestinationPositionTag);
    Put(out, "AdWatchEnergyRefillDailyCount", AdWatchEnergyRefillDailyCount);
    Put(out, "AdWatchProducerRushDailyCount", AdWatchProducerRushDailyCount);
    Put(out, "AdWatchBubblePopDailyCount", AdWatchBubblePopDailyCount);
    Put(out, "AdWatchRefreshShopDailyCount", AdWatchRefreshShopDailyCount);
    Put(out, "LastAdWatchProducerRushReset", LastAdWatchProducerRushReset);
    Put(out, "LastAdWatchBubblePopReset", LastAdWatchBubblePopReset);
    Put(out, "LastAdWatchRefreshShopReset", LastAdWatchRefreshShopReset);
    Put(out, "SocialFeedCount", SocialFeedCount);
    Put(out, "LastSocialFeedViewed", LastSocialFeedViewed);
    Put(out, "FriendPool", FriendPool);
    Put(out, "SavedFriends", SavedFriends);
    Put(out, "RequestedFriendship", RequestedFriendship);
    Put(out, "BlockedUsers", BlockedUsers);
    Put(out, "SocialAnimationPlays", SocialAnimationPlays);
    Put(out, "Self", Self);
    Put(out, "SocialProfile", SocialProfile);
    Put(out, "SelfId", SelfId);
    Put(out, "CloudSavePrompted", CloudSavePrompted);
    Put(out, "CloudSavePromptRetries", CloudSavePromptRetries);
    Put(out, "LastCloudSavePrompt", LastCloudSavePrompt);
    Put(out, "UnlockedCustomizations", UnlockedCustomizations);
    Put(out, "ViewedCustomizations", ViewedCustomizations);
    Put(out, "LastSessionStart", LastSessionStart);
    Put(out, "GrandOpeningStartDate", GrandOpeningStartDate);
    Put(out, "GrandOpeningEndedEarly", GrandOpeningEndedEarly);
    Put(out, "GrandOpeningEndedEarlyDate", GrandOpeningEndedEarlyDate);
    Put(out, "GrandOpeningWindDownUntil", GrandOpeningWindDownUntil);
    Put(out, "GrandOpeningEndReported", GrandOpeningEndReported);
    Put(out, "GrandOpeningEligibilityResolved", GrandOpeningEligibilityResolved);
    Put(out, "GrandOpeningEligible", GrandOpeningEligible);
    Put(out, "GrandOpeningExclusiveEventsResolved", GrandOpeningExclusiveEventsResolved);
    Put(out, "GrandOpeningExclusiveEvents", GrandOpeningExclusiveEvents);
    Put(out, "GrandOpeningWindDownHorizonResolved", GrandOpeningWindDownHorizonResolved);
    Put(out, "GrandOpeningWindDownHorizon", GrandOpeningWindDownHorizon);
    Put(out, "LastWelcomeBackGiftShown", LastWelcomeBackGiftShown);
    Put(out, "LikedProfiles", LikedProfiles);
    Put(out, "FirstPurchaseEventSent", FirstPurchaseEventSent);
}

void PlayerState::ReadFields(const nlohmann::json& in) {
    Get(in, "Currencies", Currencies);
    Get(in, "TotalPlayTimeSeconds", TotalPlayTimeSeconds);
    Get(in, "CurrentLand", CurrentLand);
    Get(in, "MaxTileTypeLevel", MaxTileTypeLevel);
    Get(in, "DiscoveredProducers", DiscoveredProducers);
    Get(in, "LastEnergyRegen", LastEnergyRegen);
    Get(in, "XpPoints", XpPoints);
    Get(in, "XpLevel", XpLevel);
    Get(in, "CurrentEnergyCost", CurrentEnergyCost);
    Get(in, "LastEnergyCostReset", LastEnergyCostReset);
    Get(in, "FreeEnergyRefreshesUsed", FreeEnergyRefreshesUsed);
    Get(in, "FreeProducerRefreshesUsed", FreeProducerRefreshesUsed);
    Get(in, "DistanceTravelled", DistanceTravelled);
    Get(in, "MerchantLoyaltyCount", MerchantLoyaltyCount);
    Get(in, "CompletedOrderSets", CompletedOrderSets);
    Get(in, "ExploredIslands", ExploredIslands);
    Get(in, "CompletedIslands", CompletedIslands);
    Get(in, "SellingEnabled", SellingEnabled);
    Get(in, "LastZoneUnlock", LastZoneUnlock);
    Get(in, "ActiveCostume", ActiveCostume);
    Get(in, "IsIntroCompleted", IsIntroCompleted);
    Get(in, "ProducerUpgrades", ProducerUpgrades);
    Get(in, "EnergyBoostEnabled", EnergyBoostEnabled);
    Get(in, "EnergyBoostLevel", EnergyBoostLevel);
    Get(in, "LastCloudSnapshot", LastCloudSnapshot);
    Get(in, "CloudSnapshotNumber", CloudSnapshotNumber);
    Get(in, "DecorationsUnlocked", DecorationsUnlocked);
    Get(in, "HasPlacedDecoration", HasPlacedDecoration);
    Get(in, "DestinationPositionTag", DestinationPositionTag);
    Get(in, "AdWatchEnergyRefillDailyCount", AdWatchEnergyRefillDailyCount);
    Get(in, "AdWatchProducerRushDailyCount", AdWatchProducerRushDailyCount);
    Get(in, "AdWatchBubblePopDailyCount", AdWatchBubblePopDailyCount);
    Get(in, "AdWatchRefreshShopDailyCount", AdWatchRefreshShopDailyCount);
    Get(in, "LastAdWatchProducerRushReset", LastAdWatchProducerRushReset);
    Get(in, "LastAdWatchBubblePopReset", LastAdWatchBubblePopReset);
    Get(in, "LastAdWatchRefreshShopReset", LastAdWatchRefreshShopReset);
    Get(in, "SocialFeedCount", SocialFeedCount);
    Get(in, "LastSocialFeedViewed", LastSocialFeedViewed);
    Get(in, "FriendPool", FriendPool);
    Get(in, "SavedFriends", SavedFriends);
    Get(in, "RequestedFriendship", RequestedFriendship);
    Get(in, "BlockedUsers", BlockedUsers);
    Get(in, "SocialAnimationPlays", SocialAnimationPlays);
    Get(in, "Self", Self);
    Get(in, "SocialProfile", SocialProfile);
    Get(in, "SelfId", SelfId);
    Get(in, "CloudSavePrompted", CloudSavePrompted);
    Get(in, "CloudSavePromptRetries", CloudSavePromptRetries);
    Get(in, "LastCloudSavePrompt", LastCloudSavePrompt);
    Get(in, "UnlockedCustomizations", UnlockedCustomizations);
    Get(in, "ViewedCustomizations", ViewedCustomizations);
    Get(in, "LastSessionStart", LastSessionStart);
    Get(in, "GrandOpeningStartDate", GrandOpeningStartDate);
    Get(in, "GrandOpeningEndedEarly", GrandOpeningEndedEarly);
    Get(in, "GrandOpeningEndedEarlyDate", GrandOpeningEndedEarlyDate);
    Get(in, "GrandOpeningWindDownUntil", GrandOpeningWindDownUntil);
    Get(in, "GrandOpeningEndReported", GrandOpeningEndReported);
    Get(in, "GrandOpeningEligibilityResolved", GrandOpeningEligibilityResolved);
    Get(in, "GrandOpeningEligible", GrandOpeningEligible);
    Get(in, "GrandOpeningExclusiveEventsResolved", GrandOpeningExclusiveEventsResolved);
    Get(in, "GrandOpeningExclusiveEvents", GrandOpeningExclusiveEvents);
    Get(in, "GrandOpeningWindDownHorizonResolved", GrandOpeningWindDownHorizonResolved);
    Get(in, "GrandOpeningWindDownHorizon", GrandOpeningWindDownHorizon);
    Get(in, "LastWelcomeBackGiftShown", LastWelcomeBackGiftShown);
    Get(in, "LikedProfiles", LikedProfiles);
    Get(in, "FirstPurchaseEventSent", FirstPurchaseEventSent);
}

}  // namespace Pebblefen::Data

namespace Pebblefen::Data {

int PlayerState::GetUpgradeLevel(TileType type) const {
    const auto it = ProducerUpgrades.find(type);
    return it == ProducerUpgrades.end() ? 0 : it->second;
}

}  // namespace Pebblefen::Data
