#pragma once
// What the group events tell the recovery of owed rewards, and ask it at their end
// (RankedRewardService serves it): each accepted upload, and the end window's claim of the rank.
#include <string>

#include "data/records/RankedRewardState.h"
#include "framework/data/ISaveData.h"

namespace Pebblefen::Community {

class IRankedRewards {
public:
    virtual ~IRankedRewards() = default;
    // After every accepted score upload: the kind, the instance, the reply's group, the score sent
    // and the instance's end (SaveTime::min() when it is not the running one).
    virtual void RecordParticipation(Data::RankedRewardState::EventKind kind, const std::string& instanceId,
                                     const std::string& groupId, int score, Framework::Data::SaveTime endDate) = 0;
    // An end window is being handled: the recovery leaves the instance alone until it ends.
    virtual void BeginForegroundClaim(const std::string& instanceId) = 0;
    virtual void EndForegroundClaim(const std::string& instanceId) = 0;
    virtual bool IsRankClaimed(const std::string& instanceId) const = 0;
    // The end window's claim of the rank prize: whether its grant goes ahead.
    virtual bool TryClaim(const std::string& instanceId) = 0;
};

}  // namespace Pebblefen::Community
