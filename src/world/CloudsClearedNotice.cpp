/*
 * Passes each handler straight to the signal bus; the caller holds the returned subscription, and
 * nothing is replayed for clearings already past.
 */
#include "world/CloudsClearedNotice.h"

#include "platform/di/SignalBus.h"
#include "world/CloudSpawner.h"

namespace Pebblefen::World {

CloudsClearedNotice::CloudsClearedNotice(std::shared_ptr<Di::SignalBus> signals) : signals_(std::move(signals)) {}

Di::Subscription CloudsClearedNotice::OnCloudsCleared(std::function<void()> handler) {
    return signals_->Subscribe<CloudSpawner::CloudsClearedSignal>(std::move(handler));
}

}  // namespace Pebblefen::World
