#pragma once
// The popup of a completed collection: the collection's end picture in a crystal ball and the
// completion rewards; the claim button flies them into the heads-up display, the collection's
// collected mark is saved and the popup plays its exit. Paid like a set (CollectionRewardView.h):
// through the ledger row of the collection's claim key, every reward granted (those beyond the
// slots directly) before the mark is written, then the row delivered.
#include <memory>
#include <string>
#include <vector>

#include "platform/async/Task.h"
#include "rewards/BaseRewardView.h"
#include "rewards/CollectionRewardView.h"

namespace Pebblefen::Rewards {

class CollectionFinalRewardView final : public BaseRewardView {
public:
    using CollectionRewardsData = CollectionRewardView::CollectionRewardsData;
    static constexpr const char* ClaimTrigger = "Claim";
    static constexpr const char* IntroState = "CollectionFinalReward_Intro";
    static constexpr double OutroAnimationSeconds = 1.5;
    static constexpr const char* Reason = "SetCompleted";

    // Template values.
    Engine::Ref<Engine::Button> ClaimButton;
    Engine::Ref<Engine::CanvasGroup> Rewards;
    Engine::Ref<Engine::GameObject> RewardList;
    Engine::Ref<Engine::Image> CrystalBallImage;

    void Construct(std::shared_ptr<RewardVfx> rewardVfx, std::shared_ptr<MultiRewardItemView::Pool> itemPool,
                   std::shared_ptr<RewardInfo> rewardInfo, std::shared_ptr<Data::GameData> gameData,
                   std::shared_ptr<RewardLanding> landing, std::shared_ptr<RewardLedger> ledger,
                   std::shared_ptr<Framework::Core::Haptics> haptics,
                   std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                   std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                   std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter,
                   std::shared_ptr<Engine::Tweener> tweener);

    void ClaimReward();
    // The slots in use (one per reward while slots last).
    std::size_t SlotsInUse() const { return rewardItems_.size(); }

    void OnDisable() override;

protected:
    void Initialize() override;
    void SetData(const std::any& data) override;

private:
    void SetRewards();
    Async::Task<void> Claim(std::shared_ptr<CollectionRewardsData> data);

    std::shared_ptr<RewardLedger> ledger_;
    std::shared_ptr<CollectionRewardsData> viewData_;
    std::vector<Engine::Ref<MultiRewardItemView>> rewardItems_;
    std::string authoredCrystalBall_;
    bool captured_ = false;
    float authoredAlpha_ = 1;
};

}  // namespace Pebblefen::Rewards
