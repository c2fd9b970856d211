#include "shop/OfferPopupBlocker.h"

#include "platform/di/SignalBus.h"
#include "shop/PackSignals.h"
#include "tasks/dialog/DialogSignals.h"

namespace Pebblefen::Shop {

OfferPopupBlocker::OfferPopupBlocker(std::shared_ptr<Di::SignalBus> signals) : signals_(std::move(signals)) {}

void OfferPopupBlocker::Initialize() {
    started_ = signals_->Subscribe<Tasks::DialogStartedSignal>(
        [this](const Tasks::DialogStartedSignal&) { signals_->Fire(BlockOfferPopupSignal{true}); });
    ended_ = signals_->Subscribe<Tasks::DialogEndedSignal>(
        [this](const Tasks::DialogEndedSignal&) { signals_->Fire(BlockOfferPopupSignal{false}); });
}

}  // namespace Pebblefen::Shop
