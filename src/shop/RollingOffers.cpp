/*
 * Runs one chain of offers from start to end against the saved offer record. Control enters
 * through the store's catalog callback, which opens the gate for CheckTrigger, and later through
 * app resume, a one-second tick, tab clicks, buy signals and purchase grants. CheckTrigger resumes
 * the saved chain or picks a new one. A grant leads to RefreshOffers, which recounts the taken
 * packs and either redraws the popup or ends the chain. The record holds the progress, while
 * currentOffer_ merely points into the catalog, so that catalog has to outlive the controller.
 */
#include "shop/RollingOffers.h"

#include <limits>

#include "data/DataLoader.h"
#include "shop/RollingOffersView.h"
#include "ui/SignalView.h"

namespace Pebblefen::Shop {

// catalog_ points into data owned by the loader, so loader_ is kept to hold that data alive. The
// address is read through loader_ because the parameter has been moved from by then; this needs
// loader_ declared before catalog_ in the class.
RollingOffers::RollingOffers(std::shared_ptr<Data::DataLoader> loader, std::shared_ptr<Di::SignalBus> signals,
                             std::shared_ptr<Framework::Core::IntervalTimers> timers,
                             std::shared_ptr<Framework::Core::IApplicationLifecycle> lifecycle,
                             std::shared_ptr<IOfferPurchases> purchases,
                             std::shared_ptr<Framework::Core::ITimeProvider> time,
                             std::shared_ptr<Framework::Ui::ITabManager> tabs,
                             std::shared_ptr<OfferRequirements> requirements,
                             std::shared_ptr<Framework::Data::ISaveManager<OfferSaveData>> offers,
                             Di::Optional<Core::ISendAnalyticsCommand> analytics,
                             Di::Optional<OfferPopupGate> popupGate)
    : s_{std::move(signals), std::move(timers),       std::move(lifecycle), std::move(purchases), std::move(time),
         std::move(tabs),    std::move(requirements), std::move(offers),    analytics.Shared(),   popupGate.Shared()},
      loader_(std::move(loader)),
      catalog_(&loader_->RollingOfferCatalog().Offers) {}

// Takes a catalog it does not own: the caller keeps the vector alive and in place, since Find and
// currentOffer_ hand out pointers to its elements.
RollingOffers::RollingOffers(const std::vector<Data::RollingOfferData>* catalog, OfferFamilyServices services)
    : s_(std::move(services)), catalog_(catalog) {}

RollingOffers::~RollingOffers() { Unsubscribe(); }

void RollingOffers::Initialize() {
    tick_ = s_.timers->AddOnOneSecond([this] { CheckExpiry(); });
    subscriptions_.push_back(s_.signals->Subscribe<BuySignal>([this](const BuySignal& signal) { BuyOffer(signal); }));
    // The store keeps its handlers past this controller (a new game after a sign-out): they check first.
    subscriptions_.push_back(
        s_.purchases->OnOfferGranted([this, alive = std::weak_ptr<int>(alive_)](const GrantedOffer& g) {
            if (!alive.expired()) OnPurchaseGranted(g);
        }));
    catalogReady_ = s_.purchases->OnCatalogReady([this, alive = std::weak_ptr<int>(alive_)] {
        if (!alive.expired()) OnCatalogReady();
    });
}

void RollingOffers::Dispose() { Unsubscribe(); }

// Runs from both Dispose and the destructor, so a second call must be harmless: the exchanged ids
// are 0 by then and nothing is removed twice.
void RollingOffers::Unsubscribe() {
    subscriptions_.clear();
    catalogReady_.Reset();
    if (tick_) s_.timers->RemoveOnOneSecond(std::exchange(tick_, 0));
    if (paused_) s_.lifecycle->RemoveOnApplicationPaused(std::exchange(paused_, 0));
    // Replacing the token expires the weak pointers held by the store and tab callbacks, which
    // turns them into no-ops even if they are called later.
    alive_ = std::make_shared<int>(0);
}

// The ready_ check keeps a repeated catalog callback from adding a second pause listener, whose
// predecessor's id would be lost.
void RollingOffers::OnCatalogReady() {
    if (ready_) return;
    ready_ = true;
    paused_ = s_.lifecycle->AddOnApplicationPaused([this](bool isPaused) { LifeCycleCheck(isPaused); });
    CheckTrigger();
}

// Coming back from a pause is a chance to start a chain whose schedule or cooldown has changed in
// the meantime.
void RollingOffers::LifeCycleCheck(bool isPaused) {
    if (!isPaused) CheckTrigger();
}

const Data::RollingOfferData* RollingOffers::Find(const std::string& packId) const {
    if (!catalog_) return nullptr;
    for (const auto& offer : *catalog_)
        if (offer.PackId == packId) return &offer;
    return nullptr;
}

// Yields an empty id when no chain runs or the index is past the end: with 3 entries, index 3
// gives an empty id. A negative saved index cast to size_t becomes huge and ends the same way.
std::string RollingOffers::EntryId(std::size_t index) const {
    if (!currentOffer_ || index >= currentOffer_->Entries.size()) return {};
    return currentOffer_->Entries[index].Identifier;
}

void RollingOffers::CheckTrigger() {
    if (!ready_) return;
    auto& record = s_.offers->Data();
    // An unset id and an empty one both mean that no chain is running; EndOffer writes the empty
    // form.
    const std::string active = record.RollingOfferActiveId.value_or("");
    if (!active.empty()) {
        if (const auto* offer = Find(active)) {
            ActivateOffer(*offer);
            return;
        }
        // The catalog no longer holds the saved chain: without clearing it no chain would ever
        // start again for this player.
        Engine::Log::Warning("[RollingOffers] The saved chain " + active + " left the catalog; it is cleared");
        record.RollingOfferActiveId = std::string();
        record.RollingOfferUnlockIndex = 0;
        record.RollingOfferUnlockAnimationShown.clear();
        s_.offers->ForceSave();
    }
    const Data::RollingOfferData* chosen = nullptr;
    // The first offer that passes every filter wins, so the catalog's order is the priority.
    for (const auto& offer : *catalog_)
        if (s_.requirements->ShowImmediatelyOrSessionStart(offer) && s_.requirements->IsScheduled(offer) &&
            s_.requirements->IsRequirementsMet(offer) && s_.requirements->IsNotCoolingDown(offer)) {
            chosen = &offer;
            break;
        }
    if (!chosen) return;
    ActivateOffer(*chosen);
    const auto now = OfferFamilyServices::ToSave(s_.time->Now());
    record.RollingOfferStartDate = now;
    record.RollingOfferActiveId = chosen->PackId;
    record.RollingOfferUnlockIndex = 0;
    record.ShownOfferIds[chosen->PackId] = now;
    // UpdateState counts an entry as taken when it has a purchase record. Counts left from an
    // earlier run of the same chain would make it start part-way or already finished, so they are
    // erased first.
    for (const auto& entry : chosen->Entries) record.PurchasedOfferCounts.erase(entry.Identifier);
    s_.offers->ForceSave();
    // Opened by itself (when nothing else holds the player), the popup waits behind every view
    // the player opens; otherwise the chain waits on its tab.
    if (s_.MayOpenByItself(Ui::ViewType::Of<RollingOffersView>().Name())) {
        // ShowOfferView reads this flag while it builds the signal. It is lowered right after the
        // call so that later taps on the tab use the normal priority 0.
        openingByItself_ = true;
        ShowOfferView(false);
        openingByItself_ = false;
    }
    s_.Send("OfferStart", chosen->Entries.empty() ? chosen->PackId : chosen->Entries.front().Identifier);
}

// currentOffer_ is set first because EntryId, used for the analytics event below, reads it. This
// also runs for a chain restored from the save, which keeps its start date and progress.
void RollingOffers::ActivateOffer(const Data::RollingOfferData& offer) {
    currentOffer_ = &offer;
    s_.tabs->RegisterNewTab(TabId, offer.Icon, true);
    // The tabs outlive the game scene: a tap after the chain's controller is gone does nothing.
    s_.tabs->AddClickHandler(TabId, [this, alive = std::weak_ptr<int>(alive_)] {
        if (!alive.expired()) TabClicked();
    });
    s_.Send("OfferActive", EntryId(static_cast<std::size_t>(s_.offers->Data().RollingOfferUnlockIndex)));
}

// Derives the unlock index from the purchase records instead of incrementing it, so repeated calls
// agree and a pack recorded twice counts once. With 5 entries of which two have a record, the
// index becomes 2, the position of the next pack.
void RollingOffers::UpdateState() {
    if (!currentOffer_) return;
    auto& record = s_.offers->Data();
    int taken = 0;
    for (const auto& entry : currentOffer_->Entries) taken += record.PurchasedOfferCounts.contains(entry.Identifier);
    record.RollingOfferUnlockIndex = taken;
    s_.offers->ForceSave();
}

// The index is recomputed before the signal goes out because the view takes it from the offer
// record and not from the signal's data.
void RollingOffers::ShowOfferView(bool refreshOnly) {
    UpdateState();
    if (!currentOffer_) return;
    s_.signals->Fire(Ui::SignalView::ShowViewSignal{
        .ViewToShow = Ui::ViewType::Of<RollingOffersView>(),
        .Data = RollingOffersView::RollingOfferViewData{currentOffer_,
                                                        Engine::UtcTime(s_.offers->Data().RollingOfferStartDate)},
        .RefreshDataOnly = refreshOnly,
        .Priority = openingByItself_ ? std::numeric_limits<int>::min() : 0});
}

void RollingOffers::TabClicked() {
    if (!currentOffer_) return;
    s_.Send("OfferTabClick", currentOffer_->PackId);
    ShowOfferView(false);
}

// The end is worked out anew on each tick from the saved start date. At exactly the end time the
// chain still runs; the first tick after it ends the chain.
void RollingOffers::CheckExpiry() {
    if (!currentOffer_) return;
    const auto now = s_.time->Now();
    const auto end = s_.EndOf(*currentOffer_, Engine::UtcTime(s_.offers->Data().RollingOfferStartDate));
    s_.tabs->SetTimeRemaining(TabId, std::chrono::duration_cast<Framework::Core::TimeSpan>(end - now));
    if (now > end) EndOffer();
}

// The pointer is copied before it is cleared because the closing event still needs the pack id.
// Clearing the shown unlocks lets the next chain play its unlock at index 0 again. No successor is
// chosen here; that waits for another CheckTrigger, for instance on resume.
void RollingOffers::EndOffer() {
    const auto* offer = currentOffer_;
    currentOffer_ = nullptr;
    s_.tabs->HideTab(TabId);
    auto& record = s_.offers->Data();
    record.RollingOfferActiveId = std::string();
    record.RollingOfferUnlockIndex = 0;
    record.RollingOfferUnlockAnimationShown.clear();
    s_.offers->ForceSave();
    if (offer) s_.Send("OfferEnd", offer->PackId);
}

// Does not advance the chain: the unlock index moves only after the grant comes back through
// OnPurchaseGranted. Entries not sold in the store skip the product check and are applied as a
// pack directly.
void RollingOffers::BuyOffer(const BuySignal& signal) {
    if (!signal.Item) return;
    if (!signal.Item->IsSoldInStore()) {
        s_.signals->Fire(ApplyPackSignal{signal.Item, "None"});
        return;
    }
    if (!s_.purchases->Product(signal.Item->CatalogId)) {
        Engine::Log::Error("The store sells no product " + s_.purchases->ProductName(signal.Item->CatalogId) +
                           " for rolling entry " + signal.Item->Identifier);
        return;
    }
    s_.signals->Fire(
        ShopOfferPurchaseSignal{signal.Item->CatalogId, signal.Item, nullptr, OfferPurchaseType::RollingOffer});
}

void RollingOffers::OnPurchaseGranted(const GrantedOffer& granted) {
    bool ours = granted.Type == static_cast<int>(OfferPurchaseType::RollingOffer);
    // A grant of another type still belongs to the chain when its identifier matches one of the
    // running entries.
    if (!ours && currentOffer_)
        for (const auto& entry : currentOffer_->Entries) ours = ours || entry.Identifier == granted.Identifier;
    if (ours) RefreshOffers();
}

void RollingOffers::RefreshOffers() {
    UpdateState();
    if (!currentOffer_) return;
    const int index = s_.offers->Data().RollingOfferUnlockIndex;
    // The index equals the number of taken packs, so with 3 entries it reaches 3 once the last is
    // granted, and the popup closes and the chain ends. At 1 or 2 the popup is refreshed instead.
    if (index >= static_cast<int>(currentOffer_->Entries.size())) {
        s_.signals->Fire(Ui::SignalView::CloseViewSignal{Ui::ViewType::Of<RollingOffersView>(), {}});
        EndOffer();
        return;
    }
    s_.Send("OfferActive", EntryId(static_cast<std::size_t>(index)));
    ShowOfferView(true);
}

}  // namespace Pebblefen::Shop
