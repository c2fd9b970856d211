#pragma once
// Claims a completed achievement: the tracker lets go of it, the rewarder pays (unless the
// caller paid already: SkipReward), and it is saved as Claimed.
#include <any>
#include <functional>
#include <string>

namespace Pebblefen::Achievements {

class AchievementClaimedCommand {
public:
    static constexpr const char* ClaimReason = "AchievementClaimed";

    struct Signal {
        std::string Achievement;
        // For the rewarder: where the claim was tapped (an Engine::Vec3) pays with flights from
        // there; empty pays through the reward popup.
        std::any RewarderData;
        bool SkipReward = false;
        std::function<void()> OnSuccess;
        std::string EventId;
        std::string EventInstanceId;
        const std::string& Reason() const { return reason_; }

    private:
        std::string reason_ = ClaimReason;
    };
};

}  // namespace Pebblefen::Achievements
