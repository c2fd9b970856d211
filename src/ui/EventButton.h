#pragma once
// The button of a live event on the task-card strip or in the HUD's event column: progress with
// a fill and a reward icon, rank and group rank, a balance, a claim marker and the time left.
// The event features fill it directly; any element may be missing from a button's template and
// is then skipped.
#include <memory>
#include <string>
#include <vector>

#include "data/RewardData.h"
#include "framework/core/INumberFormatter.h"
#include "platform/di/Deps.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Engine {
class Button;
class Image;
class Text;
}  // namespace Engine

namespace Pebblefen::Ui {

class IRewardSpriteLookup;

class EventButton : public Engine::Component {
public:
    Engine::Ref<Engine::Image> Fill, GroupRankBackground, NotificationPip, Reward;
    Engine::Ref<Engine::Text> Progress, Rank, GroupRank, TimeRemaining, Balance;
    Engine::Ref<Engine::GameObject> Claim;
    Engine::Ref<Engine::Button> Button;
    std::vector<std::string> GroupRankBackgrounds;  // sprite addresses, by rank
    std::string OrderKey;                           // the reward-queue column sorts its buttons by it

    void Construct(Di::Optional<Framework::Core::INumberFormatter> numberFormatter,
                   Di::Optional<IRewardSpriteLookup> rewardInfo);

    // "{value}/{target}", fill value / target (0 for a target below 1), the reward icon shown
    // only when given.
    void SetProgress(int value, int target, const std::string& rewardIcon);
    void SetProgress(int value, int target, const Data::RewardData* reward);
    void MarkProgressDone();
    void SetRank(int rank);
    void SetGroupRank(int rank, bool useOrdinal);
    static std::string ToOrdinal(int rank);
    void SetBalance(double balance);
    void SetClaimActive(bool isActive);
    void SetTimeRemaining(Framework::Core::TimeSpan span);

private:
    std::shared_ptr<Framework::Core::INumberFormatter> numberFormatter_;
    std::shared_ptr<IRewardSpriteLookup> rewardInfo_;
};

}  // namespace Pebblefen::Ui
