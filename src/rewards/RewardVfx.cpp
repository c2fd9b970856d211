/*
 * Picks where rewards fly to, moves them there with tweens, and plays pooled effects at screen
 * points. Each pooled effect is spawned, placed and then played with the pool it came from. Tween
 * callbacks hold Refs to the objects they move, since those can be destroyed in mid-flight.
 * Delayed texts are started on the runtime's scheduler and bound to alive_, which ends with this
 * object.
 */
#include "rewards/RewardVfx.h"

#include <exception>

#include "data/CurrencyData.h"
#include "platform/async/Scheduler.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "rewards/CoinSpray.h"
#include "rewards/IRewardTargets.h"
#include "rewards/ScreenPoints.h"
#include "ui/AudioClips.h"

namespace Pebblefen::Rewards {

namespace {

// These currencies are kept off the balance bar route in GetRewardDestination and fall through to
// its last return.
bool IsEventPoints(Data::CurrencyType currency) {
    return currency == Data::CurrencyType::CosmeticProgressionPoints ||
           currency == Data::CurrencyType::ThriftShopPoints || currency == Data::CurrencyType::PassPoints ||
           currency == Data::CurrencyType::DuelPoints;
}

// The callback is taken by value so that it lives in the coroutine's frame across the delay.
Async::Task<void> After(Async::Scheduler& scheduler, double seconds, std::function<void()> then) {
    co_await scheduler.Delay(seconds);
    then();
}

}  // namespace

RewardVfx::RewardVfx(Di::Optional<IRewardTargets> targets, std::shared_ptr<Data::CurrencyData> currencies,
                     std::shared_ptr<Engine::Tweener> tweener, std::shared_ptr<Engine::Runtime> runtime,
                     std::shared_ptr<MergeTileEffect::Pool> explode, std::shared_ptr<MergeTileEffect::Pool> text,
                     std::shared_ptr<MergeTileEffect::Pool> coinSpray, std::shared_ptr<Engine::UiSystem> ui,
                     Di::Optional<Ui::AudioClips> clips)
    : targets_(std::move(targets)),
      currencies_(std::move(currencies)),
      tweener_(std::move(tweener)),
      runtime_(std::move(runtime)),
      explode_(std::move(explode)),
      text_(std::move(text)),
      coinSpray_(std::move(coinSpray)),
      ui_(std::move(ui)),
      clips_(std::move(clips)) {}

// Without a UI system a 540 x 960 screen is assumed, so the unit conversion and the fallback
// destination still work.
Engine::Vec2 RewardVfx::ScreenSize() const { return ui_ ? ui_->ScreenSize() : Engine::Vec2{540, 960}; }

// On a screen 960 pixels high this gives 960 / 19.2 = 50 pixels per unit.
float RewardVfx::UnitPixels() const { return ScreenSize().y / ScreenHeightInUnits; }

Engine::Vec2 RewardVfx::GetRewardDestination(const Data::RewardData& reward) const {
    // Screen y grows downward, so y = 0 is the top edge; on a 540 pixel wide screen this is (270,
    // 0).
    if (!targets_) return {ScreenSize().x / 2, 0};
    if (reward.Type == Data::RewardType::Currency && !IsEventPoints(reward.Currency))
        return targets_->GetTopBarPosition(reward.Currency);
    if (reward.Type == Data::RewardType::Cosmetic) return targets_->LevelBadgePosition();
    if (reward.Type == Data::RewardType::CollectionShard) return targets_->CollectionsIconPosition();
    return targets_->InventoryIconPosition();
}

Engine::Tween RewardVfx::AnimateParticle(Engine::GameObject& item, bool explodeOnArrival, bool soundOnArrival,
                                         Engine::Vec2 target, float duration, std::function<void()> onComplete) {
    Engine::Ref<Engine::GameObject> flying = item.SelfRef();
    auto arrive = [this, flying, explodeOnArrival, soundOnArrival, target, onComplete = std::move(onComplete)] {
        if (explodeOnArrival) {
            // The burst plays where the object really is; the target stands in when the object is
            // gone or has no pivot.
            const auto at = flying ? ScreenPoints::PivotOf(*flying) : std::nullopt;
            PlayExplosion(at.value_or(target));
        }
        if (clips_) {
            // soundOnArrival silences only the spin; the pop plays on every arrival that has the
            // clip.
            if (auto* spin = clips_->CurrencySpin.Get(); spin && soundOnArrival) spin->Play();
            if (auto* pop = clips_->CollectPop2.Get()) pop->Play();
        }
        if (onComplete) onComplete();
    };
    // The getter supplies the start point. If the object has no pivot it answers with the target,
    // so the flight has no distance to cover but still takes its duration.
    return tweener_
        ->To([flying, target] { return flying ? ScreenPoints::PivotOf(*flying).value_or(target) : target; },
             [flying](Engine::Vec2 at) {
                 if (flying) ScreenPoints::MoveTo(*flying, at);
             },
             target, duration, flying)
        .SetEase(Engine::Ease::InOutQuart)
        .OnComplete(std::move(arrive));
}

MergeTileEffect* RewardVfx::PlayEffect(MergeTileEffect::Pool& pool) {
    auto effect = pool.Spawn();
    // A pooled effect may still hang under an earlier parent, such as the anchor of a parented
    // effect, so it goes back to its home first.
    if (auto* object = effect->Owner(); object && effect->Home()) object->SetParent(effect->Home());
    effect->Play(pool);
    // The pointer is borrowed: it doesn't keep the effect alive.
    return effect.get();
}

void RewardVfx::PlaceEffect(MergeTileEffect& effect, Engine::Vec2 at) {
    auto* object = effect.Owner();
    if (!object) return;
    // Moved to its home before it is positioned, so the screen point is applied under the final
    // parent.
    if (auto* home = effect.Home()) object->SetParent(home);
    ScreenPoints::MoveTo(*object, at);
}

MergeTileEffect* RewardVfx::PlayEffect(MergeTileEffect::Pool& pool, Engine::Vec2 at) {
    auto effect = pool.Spawn();
    PlaceEffect(*effect, at);
    effect->Play(pool);
    return effect.get();
}

// A parented effect becomes a child of the anchor and moves along with it; otherwise it is placed
// once at the anchor's centre and stays there.
MergeTileEffect* RewardVfx::PlayEffect(Engine::GameObject& anchor, MergeTileEffect::Pool& pool, bool parented) {
    auto effect = pool.Spawn();
    const auto at = ScreenPoints::CenterOf(anchor);
    if (auto* object = effect->Owner(); object && parented) {
        object->SetParent(&anchor);
        auto& t = object->GetTransform();
        t.isRect = true;
        // Both anchors in the middle with a zero offset put the effect at the centre of its new
        // parent.
        t.anchorMin = t.anchorMax = {0.5f, 0.5f};
        t.anchoredPosition = {};
    } else if (at) {
        // An anchor without a known centre leaves the effect unplaced, but it still plays.
        PlaceEffect(*effect, *at);
    }
    effect->Play(pool);
    return effect.get();
}

MergeTileEffect* RewardVfx::PlayExplosion(Engine::Vec2 at) { return explode_ ? PlayEffect(*explode_, at) : nullptr; }

void RewardVfx::SpawnTextEffect(const std::string& text, Engine::Vec2 position, float delay, float startScale,
                                float endScale, float duration, float distance) {
    // No delay means the text is shown within this call, without a trip through the scheduler.
    if (delay <= 0) return ShowText(text, position, startScale, endScale, duration, distance);
    // The text is captured by copy, because the caller's string may be gone when the delay ends.
    // The callback uses this, which is why the task is tied to alive_.
    runtime_->Scheduler().Start(After(runtime_->Scheduler(), delay,
                                      [this, text, position, startScale, endScale, duration, distance] {
                                          ShowText(text, position, startScale, endScale, duration, distance);
                                      }),
                                Async::Lifetime(alive_), "RewardVfx.SpawnTextEffect");
}

void RewardVfx::ShowText(const std::string& text, Engine::Vec2 position, float startScale, float endScale,
                         float duration, float distance) {
    if (!text_) return;
    auto effect = text_->Spawn();
    auto* object = effect->Owner();
    PlaceEffect(*effect, position);
    effect->Play(*text_);
    // With no object there is nothing to animate, and no tween would end the effect later, so it
    // is stopped at once.
    if (!object) return effect->Stop();
    // The scale tween below is given only its end value, so the start has to be set first.
    object->GetTransform().localScale = {startScale, startScale};
    Engine::Ref<Engine::Text> label = object->GetComponentInChildren<Engine::Text>(true)
                                          ? object->GetComponentInChildren<Engine::Text>(true)->SelfRef<Engine::Text>()
                                          : Engine::Ref<Engine::Text>();
    // The label comes from a reused effect, so both its text and its colour are set anew. Without
    // a label the effect still rises, scales and stops.
    if (auto* t = label.Get()) {
        t->text = text;
        t->color = Engine::Color::White();
    }
    Engine::Ref<Engine::GameObject> rising = object->SelfRef();
    // Up means a smaller y: at 50 pixels per unit, a distance of 2 takes a text from y = 600 to y
    // = 500.
    const Engine::Vec2 top{position.x, position.y - distance * UnitPixels()};
    tweener_->To([rising, position] { return rising ? ScreenPoints::PivotOf(*rising).value_or(position) : position; },
                 [rising](Engine::Vec2 at) {
                     if (rising) ScreenPoints::MoveTo(*rising, at);
                 },
                 top, duration, rising);
    // The fade starts from a fixed 1 instead of reading the label. InQuint keeps the text readable
    // for long: halfway through, alpha is still 1 - 0.5^5, about 0.97.
    tweener_
        ->To([] { return 1.0f; },
             [label](float alpha) {
                 if (label) label->color = {1, 1, 1, alpha};
             },
             0.0f, duration, rising)
        .SetEase(Engine::Ease::InQuint);
    Engine::Ref<MergeTileEffect> stopping = effect->SelfRef<MergeTileEffect>();
    // All three tweens share one duration, and this one alone ends the effect. Stopping earlier
    // would cut off the rise and the fade.
    tweener_->ScaleLocal(*object, {endScale, endScale}, duration).OnComplete([stopping] {
        if (stopping) stopping->Stop();
    });
}

void RewardVfx::SpawnCurrencyParticles(int count, Engine::Vec2 position, Data::CurrencyType currency) {
    // A missing table or an unlisted currency gives an empty icon name, and the burst still plays.
    const auto* entry = currencies_ ? currencies_->Find(currency) : nullptr;
    PlayCoinBurst(position, count, entry ? entry->Icon : std::string());
}

MergeTileEffect* RewardVfx::PlayCoinBurst(Engine::Vec2 position, int count, const std::string& sprite) {
    if (!coinSpray_) return nullptr;
    auto effect = coinSpray_->Spawn();
    PlaceEffect(*effect, position);
    // The spray gets its count and picture before Play starts the effect. An effect without a
    // CoinSpray is played as it is.
    if (auto* object = effect->Owner())
        if (auto* spray = object->GetComponentInChildren<CoinSpray>(true)) spray->Burst(count, sprite);
    effect->Play(*coinSpray_);
    return effect.get();
}

}  // namespace Pebblefen::Rewards
