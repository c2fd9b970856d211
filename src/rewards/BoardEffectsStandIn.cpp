/*
 * Completes each SendCurrencySignal and SendObjectSignal by calling its OnComplete, when one is
 * set, straight from the handler; the subscriptions are held in two members.
 */
#include "rewards/BoardEffectsStandIn.h"

#include "platform/di/SignalBus.h"
#include "rewards/RewardSignals.h"

namespace Pebblefen::Rewards {

BoardEffectsStandIn::BoardEffectsStandIn(std::shared_ptr<Di::SignalBus> signals) {
    currency_ = signals->Subscribe<SendCurrencySignal>([](const SendCurrencySignal& s) {
        if (s.OnComplete) s.OnComplete();
    });
    object_ = signals->Subscribe<SendObjectSignal>([](const SendObjectSignal& s) {
        if (s.OnComplete) s.OnComplete();
    });
}

}  // namespace Pebblefen::Rewards
