/*
 * Adapts the world loader's signal to the data layer's interface by subscribing handlers directly
 * on the shared bus.
 */
#include "startup/WorldLoadedNotices.h"

#include <stdexcept>

#include "platform/di/SignalBus.h"
#include "startup/WorldLoader.h"

namespace Pebblefen::Startup {

WorldLoadedNotices::WorldLoadedNotices(std::shared_ptr<Di::SignalBus> signals) : signals_(std::move(signals)) {
    if (!signals_) throw std::invalid_argument("WorldLoadedNotices needs the signal bus");
}

Di::Subscription WorldLoadedNotices::OnWorldLoaded(std::function<void()> handler) {
    // The handler takes no index, so it can't tell the starting world from a later travel.
    return signals_->Subscribe<WorldLoader::FinishedLoading>(std::move(handler));
}

}  // namespace Pebblefen::Startup
