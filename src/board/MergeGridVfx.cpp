/*
 * Flies objects and coins across the screen and makes sure that each sender hears of the end of
 * its flight once. Signals and direct calls meet in AnimateParticle, which starts a tween and
 * lists it together with a completion shared with the tween's callback. Tick goes through that
 * list and completes flights whose tween or object has gone, and Dispose completes the rest.
 * Currency bursts and streams are coroutines bound to alive_ that spawn coins and send them
 * through the same path. Most collaborators are optional, and without the reward effects a
 * completion runs at once.
 */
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
    // Ran is set before the action is called, so a call that comes back in from the action returns
    // at once. Moving the action into a local also releases what it captured when the call ends,
    // even while the tween's callback still holds this object.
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

// The handlers capture this as a plain pointer, so the subscriptions are kept in a member and
// dropped in Dispose. The merge sound is subscribed only when clips exist, which is why its
// handler uses them without a test.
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
    // The coroutine is a lambda without captures that takes its values as parameters. Parameters
    // are copied into the coroutine's frame, while captures would be lost with the temporary
    // lambda at the end of this statement.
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

// Whoever gets to the completion first, the tween's callback, this method or SettleFlights, runs
// the caller's action; later calls do nothing. The caller may therefore be called back before this
// method returns.
void MergeGridVfx::AnimateParticle(Engine::GameObject& item, bool explodeOnArrival, bool soundOnArrival,
                                   Engine::Vec2 target, float duration, std::function<void()> onComplete) {
    auto done = std::make_shared<FlightCompletion>();
    done->Action = std::move(onComplete);
    if (!rewardVfx_) return (*done)();
    Engine::Tween tween =
        rewardVfx_->AnimateParticle(item, explodeOnArrival, soundOnArrival, target, duration, [done] { (*done)(); });
    // A tween that could not start, or that already completed inside the call, is finished here
    // and never listed, so flights_ holds only flights that are still pending.
    if (!tween.IsValid() || done->Ran) return (*done)();
    flights_.push_back({tween, item.SelfRef(), std::move(done)});
}

void MergeGridVfx::Tick() { SettleFlights(false); }

void MergeGridVfx::Dispose() {
    // Subscriptions go first, so a completion run by the next line cannot start a new flight by
    // sending a signal to these handlers.
    subscriptions_.clear();
    SettleFlights(true);
}

// Sorts the list three ways: flights that have run are dropped, those cut short are completed now,
// and the others go back into flights_. With `all` set nothing from the old list is kept.
void MergeGridVfx::SettleFlights(bool all) {
    // Completions may start new flights: those join the list after the ones kept here.
    auto flights = std::move(flights_);
    // A moved-from vector has no guaranteed content, so it is emptied explicitly before
    // completions and kept flights are added to it.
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

// The button counts only when it exists, knows its position and is enabled. Otherwise the bottom
// middle is used, {270, 960} on a 540 by 960 screen, as y grows downwards.
Engine::Vec2 MergeGridVfx::GetTileDestination() const {
    if (auto* button = queueButton_ ? queueButton_->Get() : nullptr)
        if (auto at = button->ScreenPosition(); at && button->IsEnabled()) return *at;
    const Engine::Vec2 screen = ScreenSize();
    return {screen.x / 2, screen.y};
}

// Without targets the top middle of the screen stands in. Experience is settled before the
// currency lookup because it goes to the badge, and a type with no currency record asks for the
// place of None.
Engine::Vec2 MergeGridVfx::GetCurrencyDestination(Data::ConsumeData::ConsumeType type) const {
    if (!targets_) return {ScreenSize().x / 2, 0};
    if (type == Data::ConsumeData::ConsumeType::Experience) return targets_->LevelBadgePosition();
    const auto found = currencies_->FindByConsumeType(type);
    return targets_->GetTopBarPosition(found ? found->first : Data::CurrencyType::None);
}

void MergeGridVfx::SendTile(const Rewards::SendObjectSignal& signal) {
    // The object may be gone by the time the signal is handled; the sender is still told, so
    // whatever waits on the flight goes ahead.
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

// The test for reward effects is made here, which lets CurrencyBurst use them without testing
// again.
void MergeGridVfx::PlayCurrencyEffect(const Data::ConsumeData& consume, Engine::Vec2 position,
                                      std::function<void()> onComplete) {
    if (!rewardVfx_) {
        if (onComplete) onComplete();
        return;
    }
    runtime_->Scheduler().Start(CurrencyBurst(consume, position, std::move(onComplete)), Async::Lifetime(alive_),
                                "MergeGridVfx.PlayCurrencyEffect");
}

// The parameters are taken by value because the coroutine goes on after the caller's references
// may have ended. With 25 coins the waits add up to 0.3 + 0.625 + 1 seconds before onComplete.
Async::Task<void> MergeGridVfx::CurrencyBurst(Data::ConsumeData consume, Engine::Vec2 position,
                                              std::function<void()> onComplete) {
    auto& scheduler = runtime_->Scheduler();
    const auto found = currencies_->FindByConsumeType(consume.Type);
    const std::string icon = found ? found->second->Icon : std::string();
    rewardVfx_->SpawnTextEffect("+" + std::to_string(consume.Amount), position, 0, 1, 1.5f, 1, 0.5f);
    // The text above shows the true amount; only the number of coins is limited. An amount of 2
    // gives 5 coins, 12 gives 12 and 400 gives 25, the count that also starts the streams below.
    const int count = std::clamp(consume.Amount, 5, 25);
    rewardVfx_->PlayCoinBurst(position, count, icon);
    const std::vector<Engine::Ref<Engine::GameObject>> coins = SpawnParticles(count, position, icon, true);
    for (int i = 0; i < 3; ++i) {
        co_await scheduler.Delay(0.1);
        rewardVfx_->PlayExplosion(position);
    }
    // A big burst streams its currency across the board as well.
    if (found && !found->second->IsStreamVfxDisabled && count == 25)
        runtime_->Scheduler().Start(PlayParticleStreams(found->first, static_cast<float>(StreamsDelay)),
                                    Async::Lifetime(alive_), "MergeGridVfx.PlayParticleStreams");
    const Engine::Vec2 target = GetCurrencyDestination(consume.Type);
    for (std::size_t i = 0; i < coins.size(); ++i) {
        // Coins are held as references and looked up again after each wait, since one may have
        // been destroyed meanwhile. Its turn is then skipped but its 0.025 seconds still pass.
        if (auto* coin = coins[i].Get()) {
            auto particles = particles_;
            // Every fourth coin explodes on arrival and only the first sounds, so of 5 coins
            // numbers 0 and 4 explode. The coin is despawned by the completion, which also covers
            // a flight that is cut short.
            AnimateParticle(*coin, i % 4 == 0, i == 0, target, 1, [particles, coin = coins[i]] {
                if (auto* object = coin.Get(); object && particles) particles->Despawn(*object);
            });
        }
        co_await scheduler.Delay(0.025);
    }
    co_await scheduler.Delay(1);
    if (onComplete) onComplete();
}

std::vector<Engine::Ref<Engine::GameObject>> MergeGridVfx::SpawnParticles(int count, Engine::Vec2 position,
                                                                          const std::string& icon, bool randomize) {
    std::vector<Engine::Ref<Engine::GameObject>> coins;
    if (!particles_) return coins;
    const float spread = rewardVfx_ ? rewardVfx_->UnitPixels() : 0;
    for (int i = 0; i < count; ++i) {
        // Evenly over a square of two world units around the point: the same burst every time.
        float dx = 0, dy = 0;
        if (randomize && count > 0) {
            // Each offset runs from -1 up to just under 1, times the spread. For coin 1 of 5, dx
            // is 2/5 * 2 - 1 = -0.2 and dy is 3/5 * 2 - 1 = 0.2. Without reward effects the spread
            // is 0 and the coins share one point.
            dx = (static_cast<float>((i * 7) % count) / static_cast<float>(count) * 2 - 1) * spread;
            dy = (static_cast<float>((i * 3) % count) / static_cast<float>(count) * 2 - 1) * spread;
        }
        Data::RewardData coin;
        // A spawn that yields no object is left out, so the list can be shorter than count.
        if (auto* object = particles_->Spawn(coin, icon, {position.x + dx, position.y + dy}, 1))
            coins.push_back(object->SelfRef());
    }
    return coins;
}

Async::Task<void> MergeGridVfx::PlayParticleStreams(Data::RewardData reward, float delay) {
    Data::CurrencyType currency = Data::CurrencyType::None;
    if (reward.Type == Data::RewardType::Gold)
        currency = Data::CurrencyType::Coins;
    else if (reward.Type == Data::RewardType::Energy)
        currency = Data::CurrencyType::Energy;
    else if (reward.Type == Data::RewardType::Currency)
        currency = reward.Currency;
    if (currency == Data::CurrencyType::None) co_return;
    co_await PlayParticleStreams(currency, delay);
}

// The conditions are tested before the delay, so a currency that has nothing to play ends the task
// without waiting.
Async::Task<void> MergeGridVfx::PlayParticleStreams(Data::CurrencyType currency, float delay) {
    const auto* record = currencies_->Find(currency);
    if (!record || record->IsStreamVfxDisabled || !particles_) co_return;
    co_await runtime_->Scheduler().Delay(delay);
    const Engine::Vec2 screen = ScreenSize();
    // Rows across the board's part of the screen, each coin a little behind the one before.
    for (int row = 0; row < StreamRows; ++row) {
        ++streamsPlayed_;
        // On a screen 960 high the three rows start at 336, 480 and 624. Each coin crosses from
        // the left edge to the right and ends 5% of the height, here 48, further up.
        const float y = screen.y * (0.35f + 0.15f * static_cast<float>(row));
        for (int i = 0; i < StreamLength; ++i) {
            Data::RewardData coin;
            auto* object = particles_->Spawn(coin, record->Icon, {0, y}, 0.75f);
            if (!object) continue;
            auto particles = particles_;
            AnimateParticle(*object, false, false, {screen.x, y - screen.y * 0.05f}, static_cast<float>(StreamSeconds),
                            [particles, coin = object->SelfRef()] {
                                if (auto* arrived = coin.Get(); arrived && particles) particles->Despawn(*arrived);
                            });
            co_await runtime_->Scheduler().Delay(0.04);
        }
    }
}

}  // namespace Pebblefen::Board
