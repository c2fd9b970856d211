/*
 * Runs each reward presentation as a chain of tweens: Present grows and moves the item, Burst
 * plays the effects and waits, FlyToDestination sends it to the HUD, and OnComplete ends the chain
 * after 1 + 1.5 + 0.75 = 3.25 seconds. The signal is copied into every callback, so presentations
 * share no progress. Each step checks again that the item and the presenter still exist; if either
 * is gone, the chain skips the visuals and still runs OnComplete, since the payment hangs on it.
 */
#include "community/CommunityEventVfx.h"

#include <cmath>
#include <numbers>

#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/SpriteRenderer.h"
#include "rewards/IRewardTargets.h"
#include "rewards/RewardVfx.h"
#include "rewards/ScreenPoints.h"
#include "ui/ITextEffects.h"

namespace Pebblefen::Community {

namespace {

// Reduces the differently tagged optional pools to one plain pointer type; a missing pool becomes
// null, which PlayOn skips.
template <class P>
std::shared_ptr<Rewards::MergeTileEffect::Pool> PoolOf(const P& pool) {
    return pool ? pool->Shared() : nullptr;
}

// Moves a canvas object's pivot to `to` over `seconds`; `then` on arrival. The tween is not the
// item's: an item taken away on the way still arrives, so the reward is still paid.
Engine::Tween MoveOnScreen(Engine::Tweener& tweener, Engine::GameObject& item, Engine::Vec2 to, double seconds,
                           std::function<void()> then) {
    // The tween holds a Ref, not the raw item, so each frame can tell whether the object still
    // exists. Once it is gone the getter answers with the target and the setter does nothing.
    Engine::Ref<Engine::GameObject> moving = item.SelfRef();
    return tweener
        .To([moving, to] { return moving ? Rewards::ScreenPoints::PivotOf(*moving).value_or(to) : to; },
            [moving](Engine::Vec2 at) {
                if (moving) Rewards::ScreenPoints::MoveTo(*moving, at);
            },
            to, seconds)
        .SetEase(Engine::Ease::InOutQuart)
        .OnComplete(std::move(then));
}

}  // namespace

CommunityEventVfx::CommunityEventVfx(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Engine::Tweener> tweener,
                                     Di::Optional<Rewards::RewardVfx> rewardVfx,
                                     Di::Optional<Rewards::IRewardTargets> targets, Di::Optional<Ui::ITextEffects> text,
                                     Di::Optional<Di::WithId<Pool, "ShrineClear">> shrineClear,
                                     Di::Optional<Di::WithId<Pool, "TipJarSparkleEffect">> tipJarSparkle,
                                     Di::Optional<Di::WithId<Pool, "SmallSparkle">> mergeSparkle)
    : signals_(std::move(signals)),
      tweener_(std::move(tweener)),
      rewardVfx_(std::move(rewardVfx)),
      targets_(std::move(targets)),
      text_(std::move(text)),
      shrineClear_(PoolOf(shrineClear)),
      tipJarSparkle_(PoolOf(tipJarSparkle)),
      mergeSparkle_(PoolOf(mergeSparkle)) {
    // Subscribes last, when every member that Present uses has been set.
    presented_ = signals_->Subscribe<PresentRewardSignal>([this](const PresentRewardSignal& s) { Present(s); }, alive_);
}

float CommunityEventVfx::PresentationScale(const Data::RewardData& reward) {
    return reward.Type == Data::RewardType::CardPack ? 2.0f : 3.0f;
}

float CommunityEventVfx::PointingAngle(Engine::Vec2 from, Engine::Vec2 to) {
    // Up the screen is -y; turning counter-clockwise on the screen is toward -x.
    const double dx = to.x - from.x, dy = from.y - to.y;
    // Two equal points have no direction, so the effect keeps its upright angle.
    if (std::sqrt(dx * dx + dy * dy) < 0.00001) return 0.0f;
    // From (0,0) to (10,0), right on the screen, dx is 10 and dy 0, giving -90, a clockwise
    // quarter turn. A target straight above gives 0.
    const double degrees = std::atan2(-dx, dy) * 180.0 / std::numbers::pi;
    // Keeps the result above -180 and up to 180: straight down can come out of atan2 as -180 and
    // is returned as 180.
    return static_cast<float>(degrees <= -180.0 ? degrees + 360.0 : degrees);
}

// A currency without targets falls through to the reward effects' own destination. With neither
// service, the result is a default point.
Engine::Vec2 CommunityEventVfx::Destination(const Data::RewardData& reward) const {
    if (reward.IsCurrency() && targets_) return targets_->GetTopBarPosition(reward.Currency);
    if (rewardVfx_) return rewardVfx_->GetRewardDestination(reward);
    return targets_ ? targets_->InventoryIconPosition() : Engine::Vec2{};
}

void CommunityEventVfx::PlayOn(Engine::GameObject& item, const std::shared_ptr<Pool>& pool, float rotation) {
    if (!rewardVfx_ || !pool) return;
    auto* effect = rewardVfx_->PlayEffect(item, *pool, true);
    // The angle is written on every play, the default 0 included, so the effect does not keep one
    // from an earlier use.
    if (effect && effect->Owner()) effect->Owner()->GetTransform().localRotation = rotation;
}

void CommunityEventVfx::Present(const PresentRewardSignal& signal) {
    auto* item = signal.Item.Get();
    // Returns before Taken is set, so the sender sees that nobody took the reward and pays it
    // itself. Past the next line this class owes the sender one OnComplete.
    if (!item) return;
    if (signal.Taken) *signal.Taken = true;
    if (auto* sprite = item->GetComponentInChildren<Engine::SpriteRenderer>(true))
        sprite->sortingLayerName = CanvasSpriteLayer;
    PlayOn(*item, mergeSparkle_);
    const float scale = PresentationScale(signal.Reward);
    tweener_->ScaleLocal(*item, {scale, scale}, GrowSeconds).SetEase(Engine::Ease::InExpo);
    // The callbacks hold a raw this, so they carry a weak reference to alive_ as well and test it
    // before touching a member. It expires with the presenter.
    std::weak_ptr<int> alive = alive_;
    MoveOnScreen(*tweener_, *item, signal.PresentationPosition, GrowSeconds, [this, alive, signal] {
        if (alive.expired()) {
            if (signal.OnComplete) signal.OnComplete();
            return;
        }
        Burst(signal);
    });
}

void CommunityEventVfx::Burst(const PresentRewardSignal& signal) {
    auto* item = signal.Item.Get();
    if (!item) {
        if (signal.OnComplete) signal.OnComplete();
        return;
    }
    // The destination is fixed before the wait, so a HUD element that moves during those 1.5
    // seconds is not followed.
    const Engine::Vec2 destination = Destination(signal.Reward);
    if (signal.Reward.IsCurrency()) {
        if (rewardVfx_)
            rewardVfx_->SpawnCurrencyParticles(CurrencyParticles, signal.PresentationPosition, signal.Reward.Currency);
        PlayOn(*item, shrineClear_);
        if (text_) text_->SpawnTextEffect("+" + signal.Reward.Value, signal.PresentationPosition, 0, 1, 1.5f, 2, 0.5f);
    } else {
        PlayOn(*item, shrineClear_);
    }
    std::weak_ptr<int> alive = alive_;
    tweener_->CreateSequence().AppendInterval(ShowSeconds).AppendCallback([this, alive, signal, destination] {
        if (alive.expired()) {
            if (signal.OnComplete) signal.OnComplete();
            return;
        }
        FlyToDestination(signal, destination);
    });
}

void CommunityEventVfx::FlyToDestination(const PresentRewardSignal& signal, Engine::Vec2 destination) {
    auto* item = signal.Item.Get();
    if (!item) {
        if (signal.OnComplete) signal.OnComplete();
        return;
    }
    // Measured after the wait, so the trail's angle fits where the item really is; the
    // presentation point serves when it has no pivot.
    const Engine::Vec2 from = Rewards::ScreenPoints::PivotOf(*item).value_or(signal.PresentationPosition);
    PlayOn(*item, tipJarSparkle_, PointingAngle(from, destination));
    tweener_->ScaleLocal(*item, {1, 1}, FlySeconds).SetEase(Engine::Ease::OutQuad);
    Engine::Ref<Engine::GameObject> flying = item->SelfRef();
    std::weak_ptr<int> alive = alive_;
    MoveOnScreen(*tweener_, *item, destination, FlySeconds, [this, alive, signal, flying] {
        // Only the last sparkle needs the item and the presenter; the payment below depends on
        // neither.
        if (auto* arrived = flying.Get(); arrived && !alive.expired()) PlayOn(*arrived, mergeSparkle_);
        if (signal.OnComplete) signal.OnComplete();
    });
}

}  // namespace Pebblefen::Community
