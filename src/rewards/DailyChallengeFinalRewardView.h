#pragma once
// The daily challenge's final reward: the reward is shown closed; after 2 s the open button
// shows; opening fans the achievement's rewards out of it (one straight up; two left and right;
// three across with the middle one highest; more spread evenly along the arc); 2 s later the
// continue button flies every reward into the heads-up display at once and claims the
// achievement.
//
// The payment goes through a reward-ledger row under the achievement's claim key: the row is
// opened at the continue tap, the achievement is claimed (without a grant of its own) once the
// row exists, each landing claims its index and grants only when the claim holds, and the row is
// delivered when every reward has landed (rewards beyond the slots land with the flights). A stop
// during the flights leaves the pending row, which the ledger presents again after a restart.
#include <memory>
#include <string>
#include <vector>

#include "platform/async/Task.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "rewards/IDailyChallenge.h"
#include "ui/SignalView.h"

namespace Engine {
class Button;
class CanvasGroup;
class IClock;
class Image;
class Text;
}  // namespace Engine

namespace Pebblefen::Rewards {

class RewardInfo;
class RewardLanding;
class RewardLedger;
class RewardVfx;

// One reward slot of the popup.
class DailyChallengeFinalRewardItem final : public Engine::Component {
public:
    Engine::Ref<Engine::Image> icon;
    Engine::Ref<Engine::Text> text;
    Engine::Ref<Engine::CanvasGroup> CanvasGroup;
    void SetData(const std::string& sprite, const std::string& amount);
};

class DailyChallengeFinalRewardView final : public Ui::SignalView {
public:
    struct DailyChallengeFinalRewardViewData {
        PebblefenAchievementLong Achievement;
    };

    static constexpr const char* Reason = "DailyChallengeReward";
    static constexpr double OpenButtonSeconds = 2, ContinueButtonSeconds = 2, FlightSeconds = 1.5;

    // Template values.
    Engine::Ref<Engine::GameObject> rewardAnimator;  // the closed reward
    Engine::Ref<Engine::Button> openButton;
    Engine::Ref<Engine::Button> continueButton;
    Engine::Ref<Engine::CanvasGroup> viewCanvasGroup;
    std::vector<Engine::Ref<DailyChallengeFinalRewardItem>> rewards;

    void Construct(std::shared_ptr<RewardInfo> rewardInfo, std::shared_ptr<RewardVfx> rewardVfx,
                   std::shared_ptr<IDailyChallenge> challenge, std::shared_ptr<RewardLedger> ledger,
                   std::shared_ptr<RewardLanding> landing, std::shared_ptr<Engine::Tweener> tweener,
                   std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                   std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                   std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter);

    void OnOpen();
    void OnContinue();

    // Offsets in world units from a slot's start, for reward `index` of `count`.
    static Engine::Vec2 FanOut(int count, int index);
    const std::string& LedgerRowId() const { return rowId_; }

    void OnEnable() override;

protected:
    void Initialize() override;
    void SetData(const std::any& data) override;

private:
    Async::Task<void> AnimateOpen();
    Async::Task<void> Open();
    Async::Task<void> Continue();
    void Land(std::size_t index);
    void FadeAndHide();

    std::shared_ptr<RewardInfo> rewardInfo_;
    std::shared_ptr<RewardVfx> rewardVfx_;
    std::shared_ptr<IDailyChallenge> challenge_;
    std::shared_ptr<RewardLedger> ledger_;
    std::shared_ptr<RewardLanding> landing_;
    std::shared_ptr<Engine::Tweener> tweener_;
    PebblefenAchievementLong achievement_;
    std::uint64_t display_ = 0;  // which display a late sprite belongs to
    std::string rowId_, eventId_, instance_;
    int landed_ = 0;
};

}  // namespace Pebblefen::Rewards
