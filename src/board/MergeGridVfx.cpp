#include "board/MergeGridVfx.h"

#include <algorithm>

#include "board/BoardSignals.h"
#include "board/IMergeTile.h"
#include "board/RewardQueueButton.h"
#include "board/TileEffects.h"
#include "data/CurrencyData.h"
#include "platform/async/Scheduler.h"
#include "platform/base/Guarded.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "rewards/IRewardTargets.h"
#include "rewards/ITileParticles.h"
#include "rewards/RewardSignals.h"
#include "rewards/RewardVfx.h"
#include "ui/AudioClips.h"

namespace Pebblefen::Board {

// The sender's completion of one flight, run at most once.
struct FlightCompletion {
    std::function<void()> Action;
    bool Ran = false;
    void operator()() {
        if (Ran) return;
        Ran = true;
        auto action = std::move(Action);
        if (action) action();
    }
};

MergeGridVfx::MergeGridVfx(std::shared_ptr<Di::SignalBus> signals, Di::Optional<Rewards::RewardVfx> rewardVfx,
                           std::shared_ptr<Data::CurrencyData> currencies, std::shared_ptr<Engine::Runtime> runtime,
                           std::shared_ptr<Later<RewardQueueButton>> queueButton,
                           Di::Optional<Rewards::IRewardTargets> targets,
                           Di::Optional<Rewards::ITileParticles> particles, std::shared_ptr<TileEffects> tileEffects,
                           Di::Optional<Ui::AudioClips> clips)
    : signals_(std::move(signals)),
      rewardVfx_(std::move(rewardVfx)),
      currencies_(std::move(currencies)),
      runtime_(std::move(runtime)),
      queueButton_(std::move(queueButton)),
      targets_(std::move(targets)),
      particles_(std::move(particles)),
      tileEffects_(std::move(tileEffects)),
      clips_(std::move(clips)) {}

void MergeGridVfx::Initialize() {
    subscriptions_.push_back(signals_->Subscribe<Rewards::SendCurrencySignal>(
        [this](const Rewards::SendCurrencySignal& s) { SendCurrency(s); }));
    subscriptions_.push_back(
        signals_->Subscribe<Rewards::SendObjectSignal>([this](const Rewards::SendObjectSignal& s) { SendTile(s); }));
    if (clips_)
        subscriptions_.push_back(
            signals_->Subscribe<OnMergeSignal>([this](const OnMergeSignal& s) { clips_->PlayMerge(s.Level); }));
}

void MergeGridVfx::SpawnTextEffect(const std::string& text, Engine::Vec2 position, float delay) {
    if (rewardVfx_) rewardVfx_->SpawnTextEffect(text, position, delay, 0.5f, 0.75f, 1, 0.5f);
}

void MergeGridVfx::ShowLucky(Engine::Vec2 position) {
    SpawnTextEffect(LuckyText, position, LuckyDelay);
    if (!clips_) return;
    auto clips = clips_;
    runtime_->Scheduler().Start(
        [](Async::Scheduler& scheduler, Di::Optional<Ui::AudioClips> sounds) -> Async::Task<void> {
            co_await scheduler.Delay(LuckySoundDelay);
            if (auto* sound = sounds->CurrencyReward.Get()) sound->Play();
        }(runtime_->Scheduler(), clips),
        Async::Lifetime(alive_), "MergeGridVfx.Lucky");
}

void MergeGridVfx::SpawnExplosion(IEffectsTile& tile) {
    if (tileEffects_) tileEffects_->Play(tile, TileEffects::EffectExplode, false);
}

void MergeGridVfx::AnimateParticle(Engine::GameObject& item, bool explodeOnArrival, bool soundOnArrival,
                                   Engine::Vec2 target, float duration, std::function<void()> onComplete) {
    auto done = std::make_shared<FlightCompletion>();
    done->Action = std::move(onComplete);
    if (!rewardVfx_) return (*done)();
    Engine::Tween tween =
        rewardVfx_->AnimateParticle(item, explodeOnArrival, soundOnArrival, target, duration, [done] { (*done)(); });
    if (!tween.IsValid() || done->Ran) return (*done)();
    flights_.push_back({tween, item.SelfRef(), std::move(done)});
}

void MergeGridVfx::Tick() { SettleFlights(false); }

void MergeGridVfx::Dispose() {
    subscriptions_.clear();
    SettleFlights(true);
}

void MergeGridVfx::SettleFlights(bool all) {
    // Completions may start new flights: those join the list after the ones kept here.
    auto flights = std::move(flights_);
    flights_.clear();
    for (auto& flight : flights) {
        if (flight.Done->Ran) continue;
        // Not active and not run: killed (target destroyed, scene unloaded) or never to arrive.
        if (all || !flight.Item || !flight.Tween.IsActive()) {
            Engine::Guarded("MergeGridVfx flight completion", [&] { (*flight.Done)(); });
            continue;
        }
        flights_.push_back(std::move(flight));
    }
}

Engine::Vec2 MergeGridVfx::GetTileDestination() const {
    if (auto* button = queueButton_ ? queueButton_->Get() : nullptr)
        if (auto at = button->ScreenPosition(); at && button->IsEnabled()) return *at;
    const Engine::Vec2 screen = ScreenSize();
    return {screen.x / 2, screen.y};
}

Engine::Vec2 MergeGridVfx::GetCurrencyDestination(Data::ConsumeData::ConsumeType type) const {
    if (!targets_) return {ScreenSize().x / 2, 0};
    if (type == Data::ConsumeData::ConsumeType::Experience) return targets_->LevelBadgePosition();
    const auto found = currencies_->FindByConsumeType(type);
    return targets_->GetTopBarPosition(found ? found->first : Data::CurrencyType::None);
}

void MergeGridVfx::SendTile(const Rewards::SendObjectSignal& signal) {
    if (!signal.Item) {
        if (signal.OnComplete) signal.OnComplete();
        return;
    }
    AnimateParticle(*signal.Item, true, true, GetTileDestination(), signal.Duration, signal.OnComplete);
}

void MergeGridVfx::SendCurrency(const Rewards::SendCurrencySignal& signal) {
    if (!signal.Item) {
        if (signal.OnComplete) signal.OnComplete();
        return;
    }
    AnimateParticle(*signal.Item, true, true, GetCurrencyDestination(signal.Type), signal.Duration, signal.OnComplete);
}

Engine::Vec2 MergeGridVfx::ScreenSize() const { return rewardVfx_ ? rewardVfx_->ScreenSize() : Engine::Vec2{540, 960}; }

void MergeGridVfx::PlayCurrencyEffect(const Data::ConsumeData& consume, Engine::Vec2 position,
                                      std::function<void()> onComplete) {
    if (!rewardVfx_) {
        if (onComplete) onComplete();
        return;
    }
    runtime_->Scheduler().Start(CurrencyBurst(consume, position, std::move(onComplete)), Async::Lifetime(alive_),
                                "MergeGridVfx.PlayCurrencyEffect");
}

Async::Task<void> MergeGridVfx::CurrencyBurst(Data::ConsumeData consume, Engine::Vec2 position,
                                              std::function<void()> onComplete) {
    auto& scheduler = runtime_->Scheduler();
    const auto found = currencies_->FindByConsumeType(consume.Type);
    const std::string icon = found ? found->second->Icon : std::string();
    rewardVfx_->SpawnTextEffect("+" + std::to_string(consume.Amount), position, 0, 1, 1.5f, 1, 0.5f);
    const int count = std::clamp(consume.Amount, 5, 25);
    rewardVfx_->PlayCoinBurst(position, count, icon);
    std::vector<Engine::Ref<Engine::GameObject>> coins;
    const float spread = rewardVfx_->UnitPixels();
    for (int i = 0; i < count && particles_; ++i) {
        // Evenly over a square of two world units around the point: the same burst every time.
        const float dx = (static_cast<float>((i * 7) % count) / static_cast<float>(count) * 2 - 1) * spread;
        const float dy = (static_cast<float>((i * 3) % count) / static_cast<float>(count) * 2 - 1) * spread;
        Data::RewardData coin;
        if (auto* object = particles_->Spawn(coin, icon, {position.x + dx, position.y + dy}, 1))
            coins.push_back(object->SelfRef());
    }
    for (int i = 0; i < 3; ++i) {
        co_await scheduler.Delay(0.1);
        rewardVfx_->PlayExplosion(position);
    }
    const Engine::Vec2 target = GetCurrencyDestination(consume.Type);
    for (std::size_t i = 0; i < coins.size(); ++i) {
        if (auto* coin = coins[i].Get()) {
            auto particles = particles_;
            AnimateParticle(*coin, i % 4 == 0, i == 0, target, 1, [particles, coin = coins[i]] {
                if (auto* object = coin.Get(); object && particles) particles->Despawn(*object);
            });
        }
        co_await scheduler.Delay(0.025);
    }
    co_await scheduler.Delay(1);
    if (onComplete) onComplete();
}

}  // namespace Pebblefen::Board
