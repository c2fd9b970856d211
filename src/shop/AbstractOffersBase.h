#pragma once
// The controller shared by the choice offers and the guaranteed-shard offers: two independent
// offer slots per family (slot keys first, first + 1 in the offer record's ActiveOfferIds), each
// holding one running offer of the family's catalog with its own side tab (prefix "_1", "_2")
// and countdown. Nothing starts or is restored before the store's catalog is ready.
//
// An offer starts in a free slot when it matches the slot and passes the trigger, schedule,
// requirement, cooldown (counted from its start), purchase and family filters; the lowest
// priority wins, the first in catalog order on a tie. It ends when its duration has passed, when
// a purchase of one of its entries is granted, on a free claim, or at start when it left the
// catalog. A restored offer is not filtered again and does not open its popup.
//
//   class ChoiceOffers final : public AbstractOffersBase<Data::ChoiceOfferData> { ... };
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/ISendAnalyticsCommand.h"
#include "data/offers/OfferFamilyData.h"
#include "framework/core/IApplicationLifecycle.h"
#include "framework/core/ITimeProvider.h"
#include "framework/core/IntervalTimers.h"
#include "framework/data/ISaveManager.h"
#include "framework/ui/ITabManager.h"
#include "platform/base/Log.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/SignalBus.h"
#include "platform/di/Subscription.h"
#include "shop/DynamicPackController.h"
#include "shop/IOfferPurchases.h"
#include "shop/OfferPopupGate.h"
#include "shop/OfferRequirements.h"
#include "shop/OfferSaveData.h"
#include "shop/PackSignals.h"

namespace Pebblefen::Shop {

// Buy one entry of a choice or guaranteed-shard offer (every family hears it; the one running
// an offer with that very entry acts).
struct BuyOfferSignal {
    const Data::IPackContents* Item = nullptr;
};

// What every offer family is given.
struct OfferFamilyServices {
    std::shared_ptr<Di::SignalBus> signals;
    std::shared_ptr<Framework::Core::IntervalTimers> timers;
    std::shared_ptr<Framework::Core::IApplicationLifecycle> lifecycle;
    std::shared_ptr<IOfferPurchases> purchases;
    std::shared_ptr<Framework::Core::ITimeProvider> time;
    std::shared_ptr<Framework::Ui::ITabManager> tabs;
    std::shared_ptr<OfferRequirements> requirements;
    std::shared_ptr<Framework::Data::ISaveManager<OfferSaveData>> offers;
    std::shared_ptr<Core::ISendAnalyticsCommand> analytics;  // may be null
    // Whether a new offer's popup may open by itself; null lets every one open.
    std::shared_ptr<OfferPopupGate> popupGate;

    bool MayOpenByItself(const std::string& popup) const { return !popupGate || popupGate->TryOpenByItself(popup); }

    // When the offer started (its ShownOfferIds time) plus its duration.
    Engine::UtcTime EndOf(const Data::IOfferData& offer, Engine::UtcTime start) const {
        return start + std::chrono::duration_cast<Engine::UtcTime::duration>(
                           std::chrono::duration<double>(static_cast<double>(offer.DurationInHours) * 3600.0));
    }
    void Send(const char* event, const std::string& offerId) const {
        if (!analytics) return;
        Framework::Core::EventParameters p{{"OfferId", offerId}};
        analytics->Invoke(event, p);
    }
    static OfferSaveData::Time ToSave(Engine::UtcTime t) {
        return std::chrono::time_point_cast<OfferSaveData::Time::duration>(t);
    }
};

template <class Offer>
class AbstractOffersBase : public Di::IInitializable, public Di::IDisposable {
public:
    explicit AbstractOffersBase(OfferFamilyServices services) : s_(std::move(services)) {}
    ~AbstractOffersBase() override { Unsubscribe(); }

    // The family's catalog (it outlives the family), tab prefix and first slot key.
    void Inject(const std::vector<Offer>* catalog, std::string slotPrefix, int firstSlotKey) {
        catalog_ = catalog;
        slotIndexOffset_ = firstSlotKey;
        slots_.clear();
        slots_.emplace_back(firstSlotKey, slotPrefix + "_1");
        slots_.emplace_back(firstSlotKey + 1, slotPrefix + "_2");
    }

    void Initialize() override {
        tick_ = s_.timers->AddOnOneSecond([this] { CheckExpiry(); });
        // The store keeps its handlers past this family (a new game after a sign-out): they check first.
        subscriptions_.push_back(
            s_.purchases->OnOfferGranted([this, alive = std::weak_ptr<int>(alive_)](const GrantedOffer& g) {
                if (!alive.expired()) OnPurchaseGranted(g);
            }));
        catalogReady_ = s_.purchases->OnCatalogReady([this, alive = std::weak_ptr<int>(alive_)] {
            if (!alive.expired()) OnCatalogReady();
        });
    }
    void Dispose() override { Unsubscribe(); }

    void LifeCycleCheck(bool isPaused) {
        if (!isPaused) CheckTriggers();
    }

    void RemoveMissingOffers() {
        auto& record = s_.offers->Data();
        std::vector<std::string> removed;
        for (const auto& [key, id] : slots_) {
            auto it = record.ActiveOfferIds.find(key);
            if (it == record.ActiveOfferIds.end() || Find(it->second)) continue;
            removed.push_back(it->second);
            record.ActiveOfferIds.erase(it);
        }
        for (const auto& id : removed) OnOfferSlotRemoved(id);
        if (!removed.empty()) s_.offers->ForceSave();
    }

    void CheckTriggers() {
        if (!ready_ || !catalog_) return;
        auto& record = s_.offers->Data();
        for (const auto& [key, tab] : slots_) {
            if (activeOffers_.contains(key)) continue;
            auto it = record.ActiveOfferIds.find(key);
            if (it == record.ActiveOfferIds.end()) continue;
            if (const Offer* offer = Find(it->second)) ActivateOffer(key, *offer);
        }
        if (activeOffers_.size() >= slots_.size()) return;
        for (const auto& [key, tab] : slots_) {
            if (activeOffers_.contains(key)) continue;
            const Offer* best = nullptr;
            for (const auto& offer : *catalog_) {
                if (!MatchesSlot(key, offer) || !s_.requirements->ShowImmediatelyOrSessionStart(offer) ||
                    !s_.requirements->IsScheduled(offer) || !s_.requirements->IsRequirementsMet(offer) ||
                    !s_.requirements->IsNotCoolingDown(offer) || !IsPurchasable(offer) || !IsEligible(offer))
                    continue;
                if (!best || offer.Priority < best->Priority) best = &offer;
            }
            if (!best) continue;
            ActivateOffer(key, *best);
            record.ActiveOfferIds[key] = best->PackId;
            record.ShownOfferIds[best->PackId] = OfferFamilyServices::ToSave(s_.time->Now());
            s_.offers->ForceSave();
            // Opened by itself (when nothing else holds the player), the popup waits behind every
            // view the player opens; otherwise the offer waits on its tab.
            if (s_.MayOpenByItself(PopupName())) {
                openingByItself_ = true;
                ShowOfferView(best->PackId, false);
                openingByItself_ = false;
            }
            s_.Send("OfferStart", best->PackId);
        }
    }

    void CheckExpiry() {
        const auto now = s_.time->Now();
        std::vector<std::pair<int, const Offer*>> ended;
        for (const auto& [key, offer] : activeOffers_) {
            const auto end = s_.EndOf(*offer, StartOf(*offer));
            s_.tabs->SetTimeRemaining(TabId(key), std::chrono::duration_cast<Framework::Core::TimeSpan>(end - now));
            if (now > end) ended.emplace_back(key, offer);
        }
        for (const auto& [key, offer] : ended) EndOffer(key, *offer);
    }

    bool MatchesSlot(int key, const Offer& offer) const {
        return (offer.Slot1 && key == slotIndexOffset_) || (offer.Slot2 && key == slotIndexOffset_ + 1);
    }
    int GetPurchaseCounts(const Offer& offer) const {
        const auto& counts = s_.offers->Data().PurchasedOfferCounts;
        auto count = [&counts](const std::string& id) {
            auto it = counts.find(id);
            return it == counts.end() ? 0 : it->second;
        };
        if (offer.Entries.empty()) return count(offer.PackId);
        int total = 0;
        for (const auto& entry : offer.Entries) total += count(entry.Identifier);
        return total;
    }
    bool IsPurchasable(const Offer& offer) const { return GetPurchaseCounts(offer) < 1 || offer.IsRepeatable; }

    void ActivateOffer(int key, const Offer& offer) {
        activeOffers_[key] = &offer;
        const std::string tab = TabId(key);
        s_.tabs->RegisterNewTab(tab, offer.Icon, true);
        const Offer* o = &offer;
        // The tabs outlive the game scene: a tap after this family is gone does nothing.
        s_.tabs->AddClickHandler(tab, [this, o, alive = std::weak_ptr<int>(alive_)] {
            if (!alive.expired()) TabClicked(*o);
        });
        s_.Send("OfferActive", offer.PackId);
        OnActivateOffer(offer);
    }

    void TabClicked(const Offer& offer) {
        s_.Send("OfferTabClick", offer.PackId);
        ShowOfferView(offer.PackId, false);
    }

    void BuyOffer(const BuyOfferSignal& signal) {
        const Offer* offer = GetActiveOffer(signal.Item);
        if (!offer) return;
        CloseOfferView();
        if (!signal.Item->IsSoldInStore()) {
            s_.signals->Fire(ApplyPackSignal{signal.Item, "None"});
            EndOffer(*offer);
            return;
        }
        if (!s_.purchases->Product(signal.Item->CatalogId)) {
            Engine::Log::Error("The store sells no product " + s_.purchases->ProductName(signal.Item->CatalogId) +
                               " for offer entry " + signal.Item->Identifier);
            return;
        }
        s_.signals->Fire(
            ShopOfferPurchaseSignal{signal.Item->CatalogId, signal.Item, nullptr, OfferPurchaseType::Offer});
    }

    void OnPurchaseGranted(const GrantedOffer& granted) {
        if (granted.Type != static_cast<int>(OfferPurchaseType::Offer)) return;
        for (const auto& [key, offer] : activeOffers_)
            for (const auto& entry : offer->Entries)
                if (entry.Identifier == granted.Identifier) {
                    EndOffer(key, *offer);
                    return;
                }
    }

    const Offer* GetActiveOffer(const Data::IPackContents* pack) const {
        for (const auto& [key, offer] : activeOffers_)
            for (const auto& entry : offer->Entries)
                if (&entry == pack) return offer;
        return nullptr;
    }

    void EndOffer(const Offer& offer) {
        for (const auto& [key, running] : activeOffers_)
            if (running == &offer) {
                const int k = key;
                EndOffer(k, offer);
                return;
            }
    }
    void EndOffer(int key, const Offer& offer) {
        activeOffers_.erase(key);
        s_.tabs->RemoveTab(TabId(key));
        s_.offers->Data().ActiveOfferIds.erase(key);
        s_.offers->ForceSave();
        OnEndOffer(offer);
        s_.Send("OfferEnd", offer.PackId);
    }

    std::string TabId(int key) const {
        for (const auto& [k, tab] : slots_)
            if (k == key) return tab;
        return {};
    }
    const std::map<int, const Offer*>& ActiveOffers() const { return activeOffers_; }
    const Offer* RunningOffer(const std::string& packId) const {
        for (const auto& [key, offer] : activeOffers_)
            if (offer->PackId == packId) return offer;
        return nullptr;
    }

protected:
    virtual void OnActivateOffer(const Offer&) {}
    virtual bool IsEligible(const Offer&) const { return true; }
    virtual void ShowOfferView(const std::string& packId, bool refreshOnly) = 0;
    // The family's popup, as the popup gate names it.
    virtual std::string PopupName() const = 0;
    virtual void CloseOfferView() = 0;
    virtual void OnEndOffer(const Offer&) {}
    virtual void OnOfferSlotRemoved(const std::string&) {}

    const Offer* Find(const std::string& packId) const {
        if (!catalog_) return nullptr;
        for (const auto& offer : *catalog_)
            if (offer.PackId == packId) return &offer;
        return nullptr;
    }
    Engine::UtcTime StartOf(const Offer& offer) const {
        const auto& shown = s_.offers->Data().ShownOfferIds;
        auto it = shown.find(offer.PackId);
        return it == shown.end() ? s_.time->Now() : Engine::UtcTime(it->second);
    }

    // The display priority of the popup being opened: the lowest when it opens by itself.
    int ShowPriority() const { return openingByItself_ ? std::numeric_limits<int>::min() : 0; }

    OfferFamilyServices s_;
    const std::vector<Offer>* catalog_ = nullptr;
    bool openingByItself_ = false;

private:
    void OnCatalogReady() {
        if (ready_) return;
        ready_ = true;
        paused_ = s_.lifecycle->AddOnApplicationPaused([this](bool isPaused) { LifeCycleCheck(isPaused); });
        RemoveMissingOffers();
        CheckTriggers();
        subscriptions_.push_back(
            s_.signals->template Subscribe<BuyOfferSignal>([this](const BuyOfferSignal& signal) { BuyOffer(signal); }));
        subscriptions_.push_back(
            s_.signals->template Subscribe<DynamicPackController::RefreshSignal>([this] { CheckTriggers(); }));
    }
    void Unsubscribe() {
        subscriptions_.clear();
        catalogReady_.Reset();
        if (tick_) s_.timers->RemoveOnOneSecond(std::exchange(tick_, 0));
        if (paused_) s_.lifecycle->RemoveOnApplicationPaused(std::exchange(paused_, 0));
        alive_ = std::make_shared<int>(0);
    }

    int slotIndexOffset_ = 0;
    std::vector<std::pair<int, std::string>> slots_;
    std::map<int, const Offer*> activeOffers_;
    std::vector<Di::Subscription> subscriptions_;
    Di::Subscription catalogReady_;
    std::uint64_t tick_ = 0, paused_ = 0;
    bool ready_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace Pebblefen::Shop
