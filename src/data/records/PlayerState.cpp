/*
 * Saves and loads the player record and looks up producer upgrade levels. WriteFields passes a
 * const record with a writer and ReadFields a mutable one with a reader, and both run the same
 * field list, so each key is spelled once. A member added to the class but not to that list still
 * takes part in comparisons, yet it is not saved.
 */
#include "data/records/PlayerState.h"

#include "data/records/RecordJson.h"

namespace Pebblefen::Data {

namespace {

template <class Io, RecordJson::ConstOr<PlayerState> V>
void Fields(Io&& io, V& v) {
    io("Currencies", v.Currencies);
    io("TotalPlayTimeSeconds", v.TotalPlayTimeSeconds);
    io("CurrentLand", v.CurrentLand);
    io("MaxTileTypeLevel", v.MaxTileTypeLevel);
    io("DiscoveredProducers", v.DiscoveredProducers);
    // This and the other SaveTime members start at SaveTime::min(), so code that subtracts one
    // from the current time must test for that value first or the subtraction overflows.
    io("LastEnergyRegen", v.LastEnergyRegen);
    io("XpPoints", v.XpPoints);
    io("XpLevel", v.XpLevel);
    io("CurrentEnergyCost", v.CurrentEnergyCost);
    io("LastEnergyCostReset", v.LastEnergyCostReset);
    io("FreeEnergyRefreshesUsed", v.FreeEnergyRefreshesUsed);
    io("FreeProducerRefreshesUsed", v.FreeProducerRefreshesUsed);
    io("DistanceTravelled", v.DistanceTravelled);
    io("MerchantLoyaltyCount", v.MerchantLoyaltyCount);
    io("CompletedOrderSets", v.CompletedOrderSets);
    io("ExploredIslands", v.ExploredIslands);
    io("CompletedIslands", v.CompletedIslands);
    io("SellingEnabled", v.SellingEnabled);
    // A new record holds the text None here and Default in ActiveCostume, so a check for an empty
    // string does not detect the initial state.
    io("LastZoneUnlock", v.LastZoneUnlock);
    io("ActiveCostume", v.ActiveCostume);
    io("IsIntroCompleted", v.IsIntroCompleted);
    io("ProducerUpgrades", v.ProducerUpgrades);
    io("EnergyBoostEnabled", v.EnergyBoostEnabled);
    io("EnergyBoostLevel", v.EnergyBoostLevel);
    io("LastCloudSnapshot", v.LastCloudSnapshot);
    io("CloudSnapshotNumber", v.CloudSnapshotNumber);
    io("DecorationsUnlocked", v.DecorationsUnlocked);
    io("HasPlacedDecoration", v.HasPlacedDecoration);
    io("DestinationPositionTag", v.DestinationPositionTag);
    // The daily counts and the reset times are independent fields. Nothing in the record ties them
    // together, so code that clears a count must update its time itself.
    io("AdWatchEnergyRefillDailyCount", v.AdWatchEnergyRefillDailyCount);
    io("AdWatchProducerRushDailyCount", v.AdWatchProducerRushDailyCount);
    io("AdWatchBubblePopDailyCount", v.AdWatchBubblePopDailyCount);
    io("AdWatchRefreshShopDailyCount", v.AdWatchRefreshShopDailyCount);
    io("LastAdWatchProducerRushReset", v.LastAdWatchProducerRushReset);
    io("LastAdWatchBubblePopReset", v.LastAdWatchBubblePopReset);
    io("LastAdWatchRefreshShopReset", v.LastAdWatchRefreshShopReset);
    io("SocialFeedCount", v.SocialFeedCount);
    io("LastSocialFeedViewed", v.LastSocialFeedViewed);
    io("FriendPool", v.FriendPool);
    io("SavedFriends", v.SavedFriends);
    io("RequestedFriendship", v.RequestedFriendship);
    io("BlockedUsers", v.BlockedUsers);
    io("SocialAnimationPlays", v.SocialAnimationPlays);
    io("Self", v.Self);
    io("SocialProfile", v.SocialProfile);
    io("SelfId", v.SelfId);
    io("CloudSavePrompted", v.CloudSavePrompted);
    io("CloudSavePromptRetries", v.CloudSavePromptRetries);
    io("LastCloudSavePrompt", v.LastCloudSavePrompt);
    io("UnlockedCustomizations", v.UnlockedCustomizations);
    io("ViewedCustomizations", v.ViewedCustomizations);
    io("LastSessionStart", v.LastSessionStart);
    io("GrandOpeningStartDate", v.GrandOpeningStartDate);
    io("GrandOpeningEndedEarly", v.GrandOpeningEndedEarly);
    io("GrandOpeningEndedEarlyDate", v.GrandOpeningEndedEarlyDate);
    io("GrandOpeningWindDownUntil", v.GrandOpeningWindDownUntil);
    io("GrandOpeningEndReported", v.GrandOpeningEndReported);
    // This flag and GrandOpeningEligible both start false, so a false eligibility means little
    // until this one is true.
    io("GrandOpeningEligibilityResolved", v.GrandOpeningEligibilityResolved);
    io("GrandOpeningEligible", v.GrandOpeningEligible);
    io("GrandOpeningExclusiveEventsResolved", v.GrandOpeningExclusiveEventsResolved);
    io("GrandOpeningExclusiveEvents", v.GrandOpeningExclusiveEvents);
    io("GrandOpeningWindDownHorizonResolved", v.GrandOpeningWindDownHorizonResolved);
    io("GrandOpeningWindDownHorizon", v.GrandOpeningWindDownHorizon);
    io("LastWelcomeBackGiftShown", v.LastWelcomeBackGiftShown);
    io("LikedProfiles", v.LikedProfiles);
    io("SeededBadgeStats", v.SeededBadgeStats);
    io("FirstPurchaseEventSent", v.FirstPurchaseEventSent);
}

}  // namespace

void PlayerState::WriteFields(nlohmann::json& out) const { Fields(RecordJson::Writer(out), *this); }

// Fields are read straight into this record in list order, so an exception partway leaves the
// earlier ones already changed.
void PlayerState::ReadFields(const nlohmann::json& in) { Fields(RecordJson::Reader(in), *this); }

}  // namespace Pebblefen::Data

namespace Pebblefen::Data {

int PlayerState::GetUpgradeLevel(TileType type) const {
    // Uses find because operator[] would insert a zero entry for each type asked about, which a
    // const method cannot do and which would also change the saved map. A stored 0 and a missing
    // entry give the same result.
    const auto it = ProducerUpgrades.find(type);
    return it == ProducerUpgrades.end() ? 0 : it->second;
}

}  // namespace Pebblefen::Data
