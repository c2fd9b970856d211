/*
 * Confirms a bought track with its rewards and two timed sounds. SetData fills the widgets and
 * keeps the close callback, OnEnable plays the first sound and starts a countdown, and Update runs
 * that down to play the second. OnCloseClicked runs the callback and then closes. Both windows
 * share this code and are registered separately under their own names.
 */
#include "achievements/GlimmercupPassEventUnlockVipView.h"

#include "achievements/PassRewardItems.h"
#include "platform/audio/AudioSource.h"
#include "platform/base/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Image.h"
#include "rewards/ContentEndView.h"
#include "rewards/RewardInfo.h"
#include "ui/AudioClips.h"
#include "ui/DynamicViewPresenter.h"

namespace Pebblefen::Achievements {

using VipView = GlimmercupPassEventUnlockVipView;
using DeluxeView = GlimmercupPassEventUnlockDeluxeView;

// The casts matter for the deluxe window: its fields are inherited, so &DeluxeView::CloseButton
// has the type of a pointer to a member of the base class. The cast turns it into one of Type.
#define PF_UNLOCK_VIEW_FIELDS(Type)                                                                     \
    .Field("CloseButton", static_cast<Engine::Ref<Engine::GameObject> Type::*>(&Type::CloseButton))     \
        .Field("RewardItems", static_cast<Engine::Ref<Engine::GameObject> Type::*>(&Type::RewardItems)) \
        .Field("VipText", static_cast<Engine::Ref<Engine::GameObject> Type::*>(&Type::VipText))         \
        .Field("Plus", static_cast<Engine::Ref<Engine::GameObject> Type::*>(&Type::Plus))               \
        .Field("AdditionalLikesImage", static_cast<Engine::Ref<Engine::Image> Type::*>(&Type::AdditionalLikesImage))

PF_SIGNAL_VIEW(GlimmercupPassEventUnlockVipView, "GlimmercupPassEventUnlockVipView", PF_UNLOCK_VIEW_FIELDS(VipView));
PF_SIGNAL_VIEW(GlimmercupPassEventUnlockDeluxeView, "GlimmercupPassEventUnlockDeluxeView",
               PF_UNLOCK_VIEW_FIELDS(DeluxeView));

void VipView::Construct(Di::Optional<Rewards::RewardInfo> rewardInfo, Di::Optional<Ui::AudioClips> clips,
                        std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                        std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                        std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter,
                        Di::Optional<Engine::Tweener> tweener) {
    rewardInfo_ = std::move(rewardInfo);
    clips_ = std::move(clips);
    Ui::SignalView::Construct(std::move(overlayView), std::move(viewDisplayManager), std::move(signals),
                              std::move(viewPresenter), std::move(tweener));
}

void VipView::Start() {
    Engine::Ref<VipView> self = SelfRef<VipView>();
    Rewards::ContentEndView::AddClickHandler(CloseButton.Get(), [self](Engine::PointerEventData&) {
        if (auto* view = self.Get()) view->OnCloseClicked();
    });
}

void VipView::OnEnable() {
    if (clips_ && clips_->Switch.Get()) clips_->Switch.Get()->Play();
    // Each enable starts the countdown afresh, whether or not the clips are there.
    spinIn_ = SpinDelaySeconds;
}

void VipView::Update() {
    // An empty spinIn_ means that no sound is pending. From 0.2, two frames of 0.15 s give 0.05
    // and then -0.1, so the sound plays on the second; the reset keeps it from playing again on
    // the next frame.
    if (!spinIn_) return;
    *spinIn_ -= GetRuntime().GetTime().deltaTime;
    if (*spinIn_ > 0) return;
    spinIn_.reset();
    if (clips_ && clips_->CurrencySpin.Get()) clips_->CurrencySpin.Get()->Play();
}

void VipView::SetData(const std::any& data) {
    const auto* given = std::any_cast<PremiumTrackDelivery::UnlockViewData>(&data);
    onClose_ = given ? given->OnClose : std::function<void()>();
    PassRewardItems::Show(RewardItems.Get(), given ? &given->Rewards : nullptr, rewardInfo_.get());
    // Without valid data this is false, so the "VIP +" part shows. HasVip describes ownership
    // before the purchase, not after it.
    const bool hadVip = given && given->HasVip;
    if (auto* o = VipText.Get()) o->SetActive(!hadVip);
    if (auto* o = Plus.Get()) o->SetActive(!hadVip);
    // An empty icon name keeps the sprite the image already has.
    if (auto* image = AdditionalLikesImage.Get(); image && given && !given->AdditionalLikesIcon.empty())
        image->sprite = given->AdditionalLikesIcon;
}

void VipView::OnCloseClicked() {
    // Taken out and cleared before the call, so another tap, or a close from inside the callback,
    // cannot run it twice.
    auto onClose = std::move(onClose_);
    onClose_ = {};
    if (onClose) onClose();
    Close();
}

}  // namespace Pebblefen::Achievements
