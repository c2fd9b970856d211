/*
 * Answers what a duel round demands and pays, supplies a built-in duel and reads a duel from data.
 * The small factories build rewards, which the default tiers and chests combine and CreateDefault
 * assembles into one asset. Reading starts from whatever the object already holds and replaces
 * only the members that are present.
 */
#include "data/DuelEventData.h"

#include <algorithm>

#include "data/CurrencyType.h"
#include "data/DefinitionReaders.h"
#include "data/TileType.h"

namespace Pebblefen::Data {

// A vector filled during program start-up, so static initialisers in other source files must not
// depend on it.
const std::vector<int> DuelEventData::DefaultRoundGoals = {65,  105, 140, 175, 210, 240, 270, 300,
                                                           325, 350, 375, 395, 415, 430, 450};

int DuelEventData::GoalForRound(int round) const {
    // Has to come first: with no goals the clamp below would give index -1.
    if (RoundGoals.empty()) return DefaultRoundGoals.front();
    if (round < 1) return RoundGoals.front();
    // With goals {65, 105, 140}, round 5 is clamped to 3 and reads index 2, which is 140.
    return RoundGoals[static_cast<std::size_t>(std::min(round, RoundCount()) - 1)];
}

// Scans every tier, so the list need not be sorted. With the default tiers, round 10 picks the one
// from round 9: the winner gets 20 energy and a level 1 ball, the loser 10 energy and a level 0
// crate.
std::vector<RewardData> DuelEventData::PrizeFor(int round, bool won) const {
    const DuelPrizeTier* best = nullptr;
    for (const auto& tier : PrizeTiers)
        if (tier.FromRound <= round && (!best || tier.FromRound > best->FromRound)) best = &tier;
    if (!best) return {};
    return won ? best->FirstPrize : best->SecondPrize;
}

// For a currency, Value carries the amount as text, "10" for Energy(10); for crates and balls it
// carries the tile type's name and Level the level.
RewardData DuelEventData::Energy(int amount) {
    RewardData r;
    r.Type = RewardType::Currency;
    r.Currency = CurrencyType::Energy;
    r.Name = "Energy";
    r.Value = std::to_string(amount);
    return r;
}

RewardData DuelEventData::Crate(int level) {
    RewardData r;
    r.Type = RewardType::Tile;
    r.Level = level;
    r.Name = "Magic Crate";
    r.Value = ToString(TileType::MagicCrate);
    return r;
}

// The reward type is CardPack, yet Value is still the name of a TileType.
RewardData DuelEventData::Ball(int level) {
    RewardData r;
    r.Type = RewardType::CardPack;
    r.Level = level;
    r.Name = "Crystal Ball";
    r.Value = ToString(TileType::PackCrystalBall);
    return r;
}

DuelPrizeTier DuelEventData::Tier(int fromRound, std::vector<RewardData> first, std::vector<RewardData> second) {
    return {fromRound, std::move(first), std::move(second)};
}

DuelPersonalReward DuelEventData::Chest(int tokens, std::vector<RewardData> rewards) {
    return {tokens, std::move(rewards)};
}

// A tier holds until the next begins, so these cover rounds 1-4, 5-8, 9-12, 13-14 and 15 onward.
std::vector<DuelPrizeTier> DuelEventData::DefaultPrizeTiers() {
    return {
        Tier(1, {Energy(10), Crate(0)}, {Energy(5)}),
        Tier(5, {Energy(15), Crate(1)}, {Energy(10)}),
        Tier(9, {Energy(20), Ball(1)}, {Energy(10), Crate(0)}),
        Tier(13, {Energy(30), Crate(2)}, {Energy(15), Crate(1)}),
        Tier(15, {Energy(50), Crate(3), Ball(3)}, {Energy(20), Ball(1)}),
    };
}

std::vector<DuelPersonalReward> DuelEventData::DefaultPersonalRewards() {
    return {
        Chest(3, {Energy(10), Ball(0)}),
        Chest(6, {Energy(15), Crate(1)}),
        Chest(10, {Energy(25), Ball(2)}),
        Chest(15, {Energy(40), Crate(3), Ball(3)}),
    };
}

DuelEventData DuelEventData::CreateDefault() {
    DuelEventData d;
    d.CachedName = EventPrefix;
    d.RoundGoals = DefaultRoundGoals;
    d.PrizeTiers = DefaultPrizeTiers();
    d.PersonalRewards = DefaultPersonalRewards();
    d.EventButton = DefaultEventButtonGuid;
    return d;
}

void Read(RecordReader& r, DuelPrizeTier& out) {
    r.Field("FromRound", out.FromRound);
    r.Field("FirstPrize", out.FirstPrize);
    r.Field("SecondPrize", out.SecondPrize);
}

void Read(RecordReader& r, DuelPersonalReward& out) {
    r.Field("Tokens", out.Tokens);
    r.Field("Rewards", out.Rewards);
}

// A list that is present replaces the old one entirely, since reading a vector clears it first.
void Read(RecordReader& r, DuelEventData& out) {
    r.Field("RoundGoals", out.RoundGoals);
    r.Field("PrizeTiers", out.PrizeTiers);
    r.Field("PersonalRewards", out.PersonalRewards);
    r.Field("EventButton", out.EventButton);
}

}  // namespace Pebblefen::Data
