/*
 * Pays currency rewards into the wallet, either directly or once a flying particle has arrived.
 * GrantParticleReward wraps the grant and its record in a completion and hands it to FlyParticle,
 * which sends material currencies to the base class and announces the others with
 * SendCurrencySignal. The handler of that signal decides when the completion runs, so the balance
 * changes at the end of the flight and not at its start.
 */
#include "rewards/CurrencyRewardGranter.h"

#include <stdexcept>
#include <utility>

#include "data/CurrencyData.h"
#include "platform/di/PluginRegistry.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "rewards/CurrencyTracker.h"
#include "rewards/ITileParticles.h"
#include "rewards/RewardGranters.h"
#include "rewards/RewardSignals.h"

namespace Pebblefen::Rewards {

CurrencyRewardGranter::CurrencyRewardGranter(std::shared_ptr<RewardGranterServices> services,
                                             std::shared_ptr<CurrencyTracker> wallet,
                                             std::shared_ptr<Data::CurrencyData> currencies)
    : RewardGranter(std::move(services)), wallet_(std::move(wallet)), currencies_(std::move(currencies)) {}

void CurrencyRewardGranter::GrantRewardInternal(const Data::RewardData& reward, std::string_view reason,
                                                std::string_view transactionId, std::string_view, std::string_view) {
    // The wallet call has no place for the event ids, so those two parameters stay unnamed here.
    wallet_->ModifyBalance(reward.Currency,
                           static_cast<float>(ParseRewardAmount(reward.Value, "CurrencyRewardGranter")), reason,
                           transactionId);
}

// A currency without an entry in the data counts as not material and so reaches the switch in
// FlyParticle.
bool CurrencyRewardGranter::IsMaterial(const Data::RewardData& reward) const {
    const Data::CurrencyData::Currency* entry = currencies_->Find(reward.Currency);
    return entry && entry->IsMaterial;
}

void CurrencyRewardGranter::GrantParticleReward(const Data::RewardData& reward, Engine::Vec2 from,
                                                const std::string& icon, const std::string& reason,
                                                const std::string& transactionId, const std::string& eventId,
                                                const std::string& eventInstanceId) {
    if (IsMaterial(reward)) {
        RewardGranter::GrantParticleReward(reward, from, icon, reason, transactionId, {}, {});
        return;
    }
    // The completion can run long after this call has returned, so the reward and the strings are
    // captured by value; the granter itself must still exist then.
    FlyParticle(reward, from, icon, [this, reward, reason, transactionId, eventId, eventInstanceId] {
        GrantAndRecord(reward, reason, transactionId, eventId, eventInstanceId);
    });
}

void CurrencyRewardGranter::FlyParticle(const Data::RewardData& reward, Engine::Vec2 from, const std::string& icon,
                                        std::function<void()> onArrival) {
    // Repeated here because FlyParticle can also be called directly, without GrantParticleReward.
    if (IsMaterial(reward)) return RewardGranter::FlyParticle(reward, from, icon, std::move(onArrival));
    using Consume = Data::ConsumeData::ConsumeType;
    Consume type{};
    // An unsupported currency throws before anything is spawned or fired, so it leaves no particle
    // and no grant behind.
    switch (reward.Currency) {
        case Data::CurrencyType::Coins: type = Consume::Gold; break;
        case Data::CurrencyType::Gems: type = Consume::Gem; break;
        case Data::CurrencyType::Energy: type = Consume::Energy; break;
        case Data::CurrencyType::QuestPoints: type = Consume::QuestPoints; break;
        default: throw std::invalid_argument("Unsupported currency type " + Data::ToString(reward.Currency));
    }
    auto particles = Services().particles;
    Engine::GameObject* particle = particles->Spawn(reward, icon, from, 1);
    // The particle may be gone by the time the flight ends, so the completion holds a reference it
    // can test. Without a particle the signal still goes out, with a null pointer.
    Engine::Ref<Engine::GameObject> flying = particle ? particle->SelfRef() : Engine::Ref<Engine::GameObject>();
    // The grant waits for the particle's arrival; it runs once however the flight ends. When no
    // handler kept the completion (nothing flies it) it runs at once instead of never.
    auto arrival = std::make_shared<std::function<void()>>([particles, flying, onArrival = std::move(onArrival)] {
        if (onArrival) onArrival();
        if (auto* object = flying.Get()) particles->Despawn(*object);
    });
    // The stored function is emptied before it runs, so a second call, even one made from inside
    // the first, finds nothing to do and the reward is paid once.
    auto runOnce = [](std::function<void()>& action) {
        if (auto run = std::exchange(action, {})) run();
    };
    Services().signals->Fire(SendCurrencySignal{type, particle, [arrival, runOnce] { runOnce(*arrival); }});
    // The signal was a temporary and has died with its copy of the pointer, so a count of 1 means
    // that no handler holds the completion. If a handler already ran it during Fire, runOnce does
    // nothing.
    if (arrival.use_count() == 1) runOnce(*arrival);
}

PF_PLUGIN(RewardGranter, CurrencyRewardGranter);

}  // namespace Pebblefen::Rewards
