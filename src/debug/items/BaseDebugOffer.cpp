/*
 * Works on two shared states: the selected index in the debug settings and the active and forced
 * lists in the offer record. Selecting moves the index, and showing turns it into a PackId and
 * writes that to the record. A refresh signal follows each change to the lists, fired last so that
 * a listener reading the record finds the new ones.
 */
#include "debug/items/BaseDebugOffer.h"

#include "data/offers/OfferData.h"
#include "debug/DebugSettings.h"
#include "platform/async/Scheduler.h"
#include "platform/di/SignalBus.h"
#include "shop/OfferSaveData.h"
#include "shop/PackSignals.h"

namespace Pebblefen::Debug {

namespace {

// The callback is taken by value so that the coroutine keeps its own copy across the wait; the
// scheduler is only referenced and must outlive it.
Async::Task<void> ShowLater(Async::Scheduler& scheduler, double seconds, std::function<void()> show) {
    co_await scheduler.Delay(seconds);
    show();
}

}  // namespace

std::string BaseDebugOffer::SelectedOffer() const {
    const auto& offers = s_.catalog->Offers;
    const int index = s_.settings->SelectedOfferIndex;
    if (index < 0 || index >= static_cast<int>(offers.size())) {
        SetStatus(NoOfferSelected);
        return {};
    }
    return offers[static_cast<std::size_t>(index)].PackId;
}

void BaseDebugOffer::Force(const std::string& offer) const {
    auto& record = s_.offers->Data();
    record.ActiveOfferIds.clear();
    record.ForcedOfferIds = std::vector<std::string>{offer};
    s_.signals->Fire(Shop::RefreshOffersSignal{});
}

void BaseDebugOffer::ClearOffers() const {
    auto& record = s_.offers->Data();
    record.ActiveOfferIds.clear();
    record.ForcedOfferIds = std::vector<std::string>{};
    // Unlike a forced offer, the cleared lists are saved at once.
    s_.offers->ForceSave();
    s_.signals->Fire(Shop::RefreshOffersSignal{});
}

void DebugOfferSelect::Invoke() {
    const int count = static_cast<int>(s_.catalog->Offers.size());
    if (count == 0) {
        SetStatus(NoOfferSelected);
        return;
    }
    int& index = s_.settings->SelectedOfferIndex;
    // Wraps at the end: with 3 offers the index goes from -1 to 0, 1, 2 and back to 0. An index
    // past the catalogue also returns to 0.
    index = index + 1 >= count ? 0 : index + 1;
    SetStatus(SelectedOffer());
}

void DebugOfferShow::Invoke() {
    const std::string offer = SelectedOffer();
    if (offer.empty()) return;
    Force(offer);
    CloseMenu();
}

void DebugOfferShowDelayed::Invoke() {
    const std::string offer = SelectedOffer();
    if (offer.empty() || !s_.scheduler) return;
    // The offer is fixed at the tap, so selecting another during the wait does not change what is
    // shown. The callback uses this item, hence the alive_ token passed along.
    s_.scheduler->Start(ShowLater(*s_.scheduler, DelaySeconds, [this, offer] { Force(offer); }), alive_,
                        "DebugOfferShowDelayed");
}

void DebugOfferClear::Invoke() { ClearOffers(); }

}  // namespace Pebblefen::Debug
