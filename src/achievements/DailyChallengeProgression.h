#pragma once
// The daily challenge's progression bar over its point milestones: a marker per milestone but
// the last (its point target and first reward, ticked once granted) and, at the end, the final
// reward with the final milestone's badge, target and rewards. Each marker stands for an equal
// share of the bar; the share in progress fills by the points between the previous target and
// its own. Completed milestones claim themselves while the window shows (the reward check): a
// marker pays through the window, the final milestone opens the final reward window.
//
// Template fields: "intermediateRewards" (the row of markers; its last child belongs to the
// layout), "finalRewards", "finalRewardIcon", "finalRewardText", "progressText", "progressFill";
// marker "PointAmount", "RewardAmount", "Icon", "grantedMark"; final item "RewardAmount", "Icon".
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "achievements/DailyChallengeTab.h"
#include "data/AchievementData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

namespace Pebblefen::Achievements {

// One milestone marker.
class DailyChallengeReward : public Engine::Component {
public:
    static constexpr const char* Template = "Templates/Rows/DailyChallengeReward";
    Engine::Ref<Engine::Text> PointAmount, RewardAmount;
    Engine::Ref<Engine::Image> Icon;
    Engine::Ref<Engine::GameObject> grantedMark;
    bool isRewardGranted = false;
    void SetGranted(bool granted);
};

// One reward of the final milestone.
class DailyChallengeFinalReward : public Engine::Component {
public:
    static constexpr const char* Template = "Templates/Rows/DailyChallengeFinalReward";
    Engine::Ref<Engine::Text> RewardAmount;
    Engine::Ref<Engine::Image> Icon;
};

class DailyChallengeProgression : public Engine::Component {
public:
    static constexpr const char* Reason = "DailyChallengeReward";

    // A milestone's state as the bar reads it.
    struct Step {
        Data::AchievementStatus Status = Data::AchievementStatus::Unlocked;
        std::int64_t Current = 0, Max = 0;
    };
    struct Bar {
        float Value = 0;         // 0..1
        std::int64_t Shown = 0;  // the points the text shows
    };
    // The bar over the markers and the final milestone (none when there is no final).
    static Bar Compute(const std::vector<Step>& markers, const std::optional<Step>& final);

    Engine::Ref<Engine::GameObject> intermediateRewards, finalRewards;
    Engine::Ref<Engine::Image> finalRewardIcon, progressFill;
    Engine::Ref<Engine::Text> finalRewardText, progressText;

    // Builds the markers once per instance.
    void SetData(const std::vector<std::string>& milestones, const DailyChallengeRowServices& services,
                 DailyChallengeClaimAction onClaimReward, std::function<void(const std::string&)> onClaimFinalReward);
    void Clear();
    void UpdateProgress();
    // Claims what is completed and not yet granted.
    void CheckRewards();
    bool IsInitialized() const { return isInitialized_; }
    const std::string& FinalAchievement() const { return finalAchievement_; }

private:
    Step Read(const std::string& id) const;

    DailyChallengeRowServices services_;
    std::vector<std::pair<std::string, Engine::Ref<DailyChallengeReward>>> progressAchievements_;
    std::string finalAchievement_;
    bool finalGranted_ = false;
    DailyChallengeClaimAction onClaimReward_;
    std::function<void(const std::string&)> onClaimFinalReward_;
    bool isInitialized_ = false;
};

}  // namespace Pebblefen::Achievements
