#pragma once
// A group event that merges earn currency for: the merge currency command asks the first active
// one how much a merge is worth, flies the currency to its strip button and adds it there.
#include <optional>
#include <string>
#include <vector>

#include "data/CommunityEventData.h"
#include "data/DataTypes.h"
#include "data/RewardData.h"
#include "platform/engine/Math.h"

namespace Pebblefen::Community {

class IEventScoreTarget {
public:
    virtual ~IEventScoreTarget() = default;

    // Started up and an instance runs.
    virtual bool IsActive() const = 0;
    virtual int CurrencyIncrementAmount() const = 0;
    virtual float CurrencySpawnChance() const = 0;
    virtual std::string CurrencySprite() const = 0;
    virtual Data::RgbaColor GlowColor() const = 0;
    // Adds to the running instance's score; the personal tiers the new score reaches, ascending
    // (each with its claim opened, for GrantPersonalReward to land), or none without an instance.
    virtual std::optional<std::vector<int>> IncrementEventScore(int value) = 0;
    virtual int GetActiveEventScore() const = 0;
    // Brings the strip button in line with the score, the tiers and the leaderboard.
    virtual void RefreshEventScores() = 0;
    virtual Data::CommunityRewardItem GetPersonalRewardItem(int index) const = 0;
    // Lands the personal tier `index` (opened by IncrementEventScore) with its reward flying from
    // `fromPosition` towards `targetPosition`; a tier already landed is not paid again.
    virtual void GrantPersonalReward(int index, const Data::RewardData& reward, Engine::Vec2 fromPosition,
                                     Engine::Vec2 targetPosition) = 0;
    // Where the strip button is on the screen (what flies to it flies in screen points); (0, 0)
    // without one.
    virtual Engine::Vec2 EventButtonWorldPosition() const = 0;
};

}  // namespace Pebblefen::Community
