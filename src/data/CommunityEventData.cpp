/*
 * Reads the group event definitions field by field. The co-operative and competitive kinds both
 * start with ReadBase for their common fields, then add their own; the endgame kind shares no base
 * type with them and reads its fields itself. CheckRising runs right after a track is filled and
 * rejects one whose targets do not climb.
 */
#include "data/CommunityEventData.h"

#include "data/DefinitionReaders.h"

namespace Pebblefen::Data {

namespace {
// Tiers of a track are reached in order, so their targets must rise.
void CheckRising(RecordReader& r, std::string_view key, const std::vector<CommunityRewardItem>& track) {
    // Starts at the second tier, so a track of none or one passes. Equal targets fail as well: 10,
    // 30, 30 is reported as tier 2, counting from 0.
    for (std::size_t i = 1; i < track.size(); ++i)
        if (track[i].TargetValue <= track[i - 1].TargetValue)
            r.Fail(key, "tier " + std::to_string(i) + " has a target not above the tier before it");
}

// Takes the common part by reference, so the derived records are filled in place.
void ReadBase(RecordReader& r, AbstractCommunityEventData& out) {
    r.Field("EventButton", out.EventButton);
    r.Field("Banner", out.Banner);
    r.Field("CurrencySprite", out.CurrencySprite);
    r.Field("CurrencySpriteName", out.CurrencySpriteName);
    r.Field("LeaderboardSprites", out.LeaderboardSprites);
    r.Field("GroupRegistrationScore", out.GroupRegistrationScore);
    r.Field("CurrencyIncrementAmount", out.CurrencyIncrementAmount);
    r.Field("GlowColor", out.GlowColor);
    r.Field("CurrencySpawnChance", out.CurrencySpawnChance);
    r.Field("PersonalRewardTrack", out.PersonalRewardTrack);
    CheckRising(r, "PersonalRewardTrack", out.PersonalRewardTrack);
}
}  // namespace

void Read(RecordReader& r, CommunityRewardItem& out) {
    r.Field("TargetValue", out.TargetValue);
    r.Field("Reward", out.Reward);
    r.Field("MultiReward", out.MultiReward);
}

void Read(RecordReader& r, CommunityEventData& out) {
    ReadBase(r, out);
    r.Field("SharedRewardTrack", out.SharedRewardTrack);
    // Checked apart from PersonalRewardTrack, so the targets of the two tracks need not line up.
    CheckRising(r, "SharedRewardTrack", out.SharedRewardTrack);
}

void Read(RecordReader& r, PvpCommunityEventData& out) {
    ReadBase(r, out);
    r.Field("PlayerLeaderboardSprites", out.PlayerLeaderboardSprites);
    r.Field("RankPrizes", out.RankPrizes);
    r.Field("LeaderboardBackgroundColors", out.LeaderboardBackgroundColors);
    r.Field("LeaderboardRankColors", out.LeaderboardRankColors);
}

void Read(RecordReader& r, EndgameEventData& out) {
    r.Field("Banner", out.Banner);
    r.Field("CurrencySprite", out.CurrencySprite);
    r.Field("CurrencySpriteName", out.CurrencySpriteName);
    r.Field("LeaderboardSprites", out.LeaderboardSprites);
    r.Field("GroupRegistrationScore", out.GroupRegistrationScore);
    r.Field("CurrencyIncrementAmount", out.CurrencyIncrementAmount);
    r.Field("LeaderboardRewards", out.LeaderboardRewards);
    r.Field("TabIcon", out.TabIcon);
}

}  // namespace Pebblefen::Data
