/*
 * Hands the services to the popup base and builds the centred reward line. ShowRows lets
 * RewardRows create the copies, then asks RewardInfo for each picture, which may be replaced later
 * through a callback.
 */
#include "rewards/RewardListPopup.h"

#include "platform/engine/GameObject.h"
#include "platform/tween/Tweener.h"
#include "rewards/RewardInfo.h"
#include "rewards/RewardLedger.h"
#include "ui/DynamicViewPresenter.h"

namespace Pebblefen::Rewards {

void RewardListPopup::Construct(std::shared_ptr<RewardLedger> ledger, std::shared_ptr<RewardInfo> rewardInfo,
                                std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                                std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                                std::shared_ptr<Di::SignalBus> signals,
                                std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter,
                                Di::Optional<Engine::Tweener> tweener) {
    ledger_ = std::move(ledger);
    rewardInfo_ = std::move(rewardInfo);
    Ui::SignalView::Construct(std::move(overlayView), std::move(viewDisplayManager), std::move(signals),
                              std::move(viewPresenter), std::move(tweener));
}

void RewardListPopup::ShowRows(Engine::GameObject* list, const std::string& rowTemplate, float spacing,
                               const std::vector<RewardRow>& rows, const std::vector<Data::RewardData>& rewards) {
    if (!list) return;
    auto made = RewardRows::FillCentred(*list, rowTemplate, rows, spacing);
    // Rows and rewards are paired by index up to the shorter list; a row past the last reward
    // keeps the sprite from its RewardRow.
    for (std::size_t i = 0; i < made.size() && i < rewards.size(); ++i) {
        // The callback holds a Ref instead of a pointer, because the row may be destroyed before
        // its picture arrives; SetSprite then does nothing.
        Engine::Ref<Engine::GameObject> target = made[i];
        RewardRows::SetSprite(target,
                              rewardInfo_->GetRewardSpriteOrPlaceholder(
                                  rewards[i], [target](const std::string& s) { RewardRows::SetSprite(target, s); }));
    }
}

}  // namespace Pebblefen::Rewards
