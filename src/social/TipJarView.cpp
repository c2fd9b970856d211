/*
 * Drives the tip jar widget: its owner sets targets, texts and rewards through the interface, and
 * Update moves the fill image every frame. The fill is computed from the last two targets and the
 * time of the last change, which SetFillTarget records and SetFill bypasses. Parts and services
 * may be absent, and the methods check for them before use. Reward flights are handed to a signal,
 * with a completion callback that still runs when no flight can be started.
 */
#include "social/TipJarView.h"

#include <algorithm>

#include "framework/core/INumberFormatter.h"
#include "framework/core/ITimeProvider.h"
#include "orders/cards/TaskCardView.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/Text.h"
#include "rewards/IInfoScreens.h"
#include "rewards/RewardInfo.h"
#include "rewards/ScreenPoints.h"
#include "rewards/SpawnTileParticleCommand.h"
#include "social/TipJarRewardTrackTileEventView.h"

namespace Pebblefen::Social {

PF_COMPONENT(TipJarView, "TipJarView",
             .Field("FillAmount", &TipJarView::FillAmount)
                 .Field("Reward", &TipJarView::Reward)
                 .Field("Label", &TipJarView::Label)
                 .Field("TimeLabel", &TipJarView::TimeLabel)
                 .Field("InfoButton", &TipJarView::InfoButton));

void TipJarView::Construct(std::shared_ptr<Di::SignalBus> signals, Di::Optional<Framework::Core::ITimeProvider> time,
                           Di::Optional<Framework::Core::INumberFormatter> formatter,
                           Di::Optional<Rewards::RewardInfo> rewardInfo,
                           Di::Optional<Rewards::IInfoScreens> infoScreens) {
    signals_ = std::move(signals);
    time_ = std::move(time);
    formatter_ = std::move(formatter);
    rewardInfo_ = std::move(rewardInfo);
    infoScreens_ = std::move(infoScreens);
}

// Old listeners are removed before adding one, so a repeated Start doesn't make a tap count twice.
// onClicked_ is read at the tap, so SetOnClicked may come before or after Start.
void TipJarView::Start() {
    Engine::Ref<TipJarView> self = SelfRef<TipJarView>();
    if (auto* button = Owner() ? Owner()->GetComponent<Engine::Button>() : nullptr) {
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([self] {
            if (auto* view = self.Get(); view && view->onClicked_) view->onClicked_();
        });
    }
    auto* info = InfoButton.Get();
    // When InfoButton refers to the jar itself, going on would hide the jar or replace the click
    // listener just added.
    if (!info || info == Owner()) return;
    if (!infoScreens_) {
        info->SetActive(false);
        return;
    }
    if (auto* button = info->GetComponent<Engine::Button>()) {
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener([self] {
            if (auto* view = self.Get()) view->ShowSocialInfo();
        });
    }
}

void TipJarView::ShowSocialInfo() {
    if (infoScreens_) TipJarRewardTrackTileEventView::ShowSocialScreens(*infoScreens_);
}

float TipJarView::Now() const { return time_ ? time_->GameTime() : 0.0f; }

// A lower target shows at once. A rise is linear from the previous target: from 0.2 to 0.6 at a
// rate of 0.2 seconds, 0.1 seconds in gives 0.4. The clamp holds the fill at the target
// afterwards, and a rate of 0 or less jumps straight to it.
float TipJarView::FillAt(float shown, float previous, float target, float elapsed, float rate) {
    if (target < shown) return target;
    if (target == shown) return shown;
    const float t = rate > 0 ? std::clamp(elapsed / rate, 0.0f, 1.0f) : 1.0f;
    return previous + (target - previous) * t;
}

void TipJarView::Update() {
    auto* fill = FillAmount.Get();
    if (!fill) return;
    fill->fillAmount =
        FillAt(fill->fillAmount, previousTargetFillAmount_, targetFillAmount_, Now() - targetUpdateTime_, fillRate_);
}

void TipJarView::Show(bool visible) {
    if (auto* owner = Owner()) owner->SetActive(visible);
}

void TipJarView::SetLabel(const std::string& text) {
    if (auto* label = Label.Get()) label->text = text;
}

void TipJarView::SetReward(const Data::RewardData& reward) {
    if (!rewardInfo_) return;
    // The callback captures the image reference instead of the view and checks it again when
    // called. Tiles can show a placeholder first, while other rewards have their sprite
    // immediately.
    Engine::Ref<Engine::Image> image = Reward;
    SetRewardSprite(reward.IsTile() ? rewardInfo_->GetRewardSpriteOrPlaceholder(reward,
                                                                                [image](const std::string& sprite) {
                                                                                    if (auto* i = image.Get())
                                                                                        i->sprite = sprite;
                                                                                })
                                    : rewardInfo_->GetImmediateRewardSprite(reward));
}

void TipJarView::SetRewardSprite(const std::string& sprite) {
    if (auto* image = Reward.Get()) image->sprite = sprite;
}

// The old target must be saved before it is overwritten, as it is where the rise starts.
void TipJarView::SetFillTarget(float target) {
    previousTargetFillAmount_ = targetFillAmount_;
    targetFillAmount_ = target;
    targetUpdateTime_ = Now();
}

// Both targets get the value, so the next Update finds target and shown fill equal and leaves the
// image alone.
void TipJarView::SetFill(float value) {
    previousTargetFillAmount_ = targetFillAmount_ = value;
    if (auto* fill = FillAmount.Get()) fill->fillAmount = value;
}

void TipJarView::SetTimeRemaining(std::chrono::milliseconds span) {
    auto* label = TimeLabel.Get();
    if (!label || !formatter_) return;
    // A period already over shows as zero rather than as a negative time.
    const auto shown = std::max(span, std::chrono::milliseconds(0));
    label->text = formatter_->FormatDuration(std::chrono::duration_cast<Framework::Core::TimeSpan>(shown));
}

// Without a reward image the jar's own centre is used; if no centre can be found, the result is a
// default point.
Engine::Vec2 TipJarView::RewardPosition() const {
    auto* image = Reward.Get();
    auto* owner = image ? image->Owner() : Owner();
    if (!owner) return {};
    return Rewards::ScreenPoints::CenterOf(*owner).value_or(Engine::Vec2{});
}

void TipJarView::FlyToSlot(const Data::RewardData& reward, Engine::Vec2 from, Engine::Vec2 to,
                           std::function<void()> onArrived) {
    using Fly = Rewards::SpawnTileParticleCommand::InvokeSignal;
    // When no flight is possible the arrival is reported immediately, so a caller waiting for it
    // can carry on.
    if (!signals_ || !rewardInfo_ || !signals_->IsDeclared<Fly>()) {
        if (onArrived) onArrived();
        return;
    }
    // The empty callback means the flight uses whatever sprite is available now, without a later
    // update.
    const std::string sprite = reward.IsTile() ? rewardInfo_->GetRewardSpriteOrPlaceholder(reward, {})
                                               : rewardInfo_->GetImmediateRewardSprite(reward);
    signals_->Fire(Fly{.Sprite = sprite, .From = from, .To = to, .OnComplete = std::move(onArrived)});
}

// One, two or three points along the middle of the task card strip.
std::optional<std::vector<std::vector<Engine::Vec2>>> TipJarView::RewardPositions() const {
    auto* owner = Owner();
    auto* canvas = owner ? owner->Parent() : nullptr;
    auto* strip = canvas ? canvas->GetComponentInChildren<Orders::TaskCardView>() : nullptr;
    if (!strip || !strip->Owner()) return std::nullopt;
    auto placement = Engine::PlacementOf(*strip->Owner());
    auto center = Rewards::ScreenPoints::CenterOf(*strip->Owner());
    if (!placement || !center) return std::nullopt;
    // With a strip 400 wide centred at x 200 the spacing is 100: one slot sits at 200, two at 150
    // and 250, three at 100, 200 and 300.
    const float spacing = placement->ScreenRect().w / 4;
    std::vector<std::vector<Engine::Vec2>> layouts;
    for (int count = 1; count <= 3; ++count) {
        std::vector<Engine::Vec2> slots;
        for (int i = 0; i < count; ++i)
            slots.push_back(
                {center->x + (static_cast<float>(i) - static_cast<float>(count - 1) / 2) * spacing, center->y});
        // The layout for n rewards ends up at index n - 1.
        layouts.push_back(std::move(slots));
    }
    return layouts;
}

}  // namespace Pebblefen::Social
