#pragma once
// The windows that confirm a bought season-pass track, opened by the track's delivery: the
// bonus rewards just granted, "VIP +" unless the player owned VIP before this purchase, and the
// pass's points icon. Opening plays "Switch", then "CurrencySpin" 0.2 s later; closing runs the
// data's OnClose first. The deluxe window is the same with its own layout.
//
// Template fields: "CloseButton", "RewardItems" (reward cells, see PassRewardItems), "VipText",
// "Plus" (objects), "AdditionalLikesImage" (image).
#include <any>
#include <functional>
#include <memory>
#include <optional>

#include "achievements/PremiumTrackDelivery.h"
#include "platform/engine/Ref.h"
#include "ui/SignalView.h"

namespace Engine {
class Image;
}
namespace Pebblefen::Rewards {
class RewardInfo;
}
namespace Pebblefen::Ui {
class AudioClips;
}

namespace Pebblefen::Achievements {

class GlimmercupPassEventUnlockVipView : public Ui::SignalView {
public:
    static constexpr double SpinDelaySeconds = 0.2;

    void Construct(Di::Optional<Rewards::RewardInfo> rewardInfo, Di::Optional<Ui::AudioClips> clips,
                   std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                   std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                   std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter,
                   Di::Optional<Engine::Tweener> tweener);

    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnCloseClicked();

    Engine::Ref<Engine::GameObject> CloseButton, RewardItems, VipText, Plus;
    Engine::Ref<Engine::Image> AdditionalLikesImage;

protected:
    void SetData(const std::any& data) override;

private:
    Di::Optional<Rewards::RewardInfo> rewardInfo_;
    Di::Optional<Ui::AudioClips> clips_;
    std::function<void()> onClose_;
    std::optional<double> spinIn_;  // seconds until the second sound
};

class GlimmercupPassEventUnlockDeluxeView final : public GlimmercupPassEventUnlockVipView {};

}  // namespace Pebblefen::Achievements
