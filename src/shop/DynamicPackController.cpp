/*
 * Runs one offer slot around the RefreshAll coroutine. Refresh signals, app resume, granted
 * purchases and store readiness lead to StartRefresh, which makes sure the coroutine starts on the
 * main thread. RefreshAll then ends, restores or starts an offer and points packData_ at it; the
 * countdown, the tab click and the purchase checks work from that pointer. The saved record in
 * offers_ holds what runs in which slot, when it was shown and what was bought. EndOffer clears
 * both the record's slot and packData_, which frees the slot for the next pick.
 */
#include "shop/DynamicPackController.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <thread>

#include "core/ISendAnalyticsCommand.h"
#include "data/offers/OfferData.h"
#include "framework/core/IApplicationLifecycle.h"
#include "framework/core/ITimeProvider.h"
#include "framework/core/IntervalTimers.h"
#include "framework/data/ISaveManager.h"
#include "framework/ui/ITabManager.h"
#include "platform/async/Scheduler.h"
#include "platform/async/Task.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "shop/IOfferCatalog.h"
#include "shop/OfferRequirements.h"
#include "shop/OfferSaveData.h"
#include "shop/PackSignals.h"
#include "shop/StarterPackView.h"

namespace Pebblefen::Shop {

namespace {
// A tab without its own art shows the gift chest.
constexpr const char* kFallbackTabIcon = "Atlas/Ui/Chest";

// Goes through seconds in double so that part hours survive: 1.5 hours become 5400 s.
std::chrono::system_clock::duration Hours(float hours) {
    return std::chrono::duration_cast<std::chrono::system_clock::duration>(
        std::chrono::duration<double>(hours * 3600.0));
}

// The cast is explicit because the record's time type may be coarser than the clock's, and such a
// conversion is not implicit.
OfferSaveData::Time ToSave(Engine::UtcTime t) { return std::chrono::time_point_cast<OfferSaveData::Time::duration>(t); }
}  // namespace

// The purchases service is moved into the base, and the methods here use the inherited purchases_.
// The texts are shared by the base and this class.
DynamicPackController::DynamicPackController(
    std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<OfferRequirements> requirements,
    std::shared_ptr<IOfferCatalog> catalog, std::shared_ptr<OfferRecord> offers,
    std::shared_ptr<IOfferPurchases> purchases, std::shared_ptr<Framework::Ui::ITabManager> tabs,
    std::shared_ptr<Framework::Core::ITimeProvider> time,
    std::shared_ptr<Framework::Core::IApplicationLifecycle> lifecycle,
    std::shared_ptr<Framework::Core::IntervalTimers> timers, std::shared_ptr<Async::Scheduler> scheduler,
    std::shared_ptr<PopupFactory> popups, Di::Optional<StarterPackItemView::Pool> itemPool,
    Di::Optional<IPackItemClickHandler> clickHandler, Di::Optional<Core::ILocalizedTextProvider> texts,
    Di::Optional<Core::ISendAnalyticsCommand> analytics, int slot)
    : BasePackController(itemPool.Shared(), texts.Shared(), std::move(purchases), clickHandler.Shared()),
      signals_(std::move(signals)),
      requirements_(std::move(requirements)),
      catalog_(std::move(catalog)),
      offers_(std::move(offers)),
      tabs_(std::move(tabs)),
      time_(std::move(time)),
      lifecycle_(std::move(lifecycle)),
      timers_(std::move(timers)),
      scheduler_(std::move(scheduler)),
      popups_(std::move(popups)),
      texts_(texts.Shared()),
      analytics_(analytics.Shared()),
      slot_(slot) {}

// Dispose may already have been called by hand, so it has to stand being run twice.
DynamicPackController::~DynamicPackController() { Dispose(); }

void DynamicPackController::Initialize() {
    Engine::Log::Info("DynamicPackController" + std::to_string(slot_) + " CreateView");
    packView_ = popups_->Create();
    // Each slot's popup by its own name ("pnlStarterPack2"), for automation.
    if (auto* o = packView_ ? packView_->Owner() : nullptr) o->SetName("pnlStarterPack" + std::to_string(slot_));
    RefreshTab();
    subscriptions_.push_back(signals_->Subscribe<RefreshOffersSignal>([this] { RefreshNow(); }));
    subscriptions_.push_back(signals_->Subscribe<RefreshOffersTabSignal>([this] { RefreshTab(); }));
    subscriptions_.push_back(signals_->Subscribe<BlockOfferPopupSignal>(
        [this](const BlockOfferPopupSignal& s) { blockOfferPopups_ = s.IsBlocked; }));
    subscriptions_.push_back(signals_->Subscribe<RefreshSignal>([this] { RefreshNow(); }));
    // RefreshTab goes first: it ends an offer recorded as bought, so the refresh after it finds
    // the slot free and can pick the next one.
    subscriptions_.push_back(
        purchases_->OnOfferGranted([this, alive = std::weak_ptr<int>(alive_)](const GrantedOffer&) {
            if (alive.expired()) return;
            RefreshTab();
            RefreshNow();
        }));
    // Resume calls StartRefresh and not RefreshNow, so the throttle still applies to quick
    // switches between apps.
    pausedListener_ = lifecycle_->AddOnApplicationPaused([this](bool paused) {
        if (!paused) StartRefresh();
    });
    tabs_->AddClickHandler(TabId(), [this, alive = std::weak_ptr<int>(alive_)] {
        if (!alive.expired()) ClickTab();
    });
    secondListener_ = timers_->AddOnOneSecond([this] { UpdateTimeRemaining(); });
    // The store's catalog may come later: the slot looks again then.
    // The store keeps the handler past this slot (a new game after a sign-out): it checks first.
    catalogReady_ = purchases_->OnCatalogReady([this, alive = std::weak_ptr<int>(alive_)] {
        if (!alive.expired()) RefreshNow();
    });
    StartRefresh();
}

void DynamicPackController::StartRefresh() {
    // The store and the app's lifecycle may call from other threads: the refresh runs on the
    // main thread, in the next frame then.
    if (std::this_thread::get_id() != mainThread_) {
        // The token is checked again when the posted call runs, as the controller may be gone by
        // then. That call arrives on the main thread and so passes the thread test.
        scheduler_->Post([this, alive = std::weak_ptr<int>(alive_)] {
            if (!alive.expired()) StartRefresh();
        });
        return;
    }
    scheduler_->Start(RefreshAll(), alive_, "DynamicPackController.RefreshAll");
}

void DynamicPackController::Dispose() {
    subscriptions_.clear();
    catalogReady_.Reset();
    // The id is swapped for 0 as it is removed, so a second Dispose does not remove it again.
    if (pausedListener_) lifecycle_->RemoveOnApplicationPaused(std::exchange(pausedListener_, 0));
    if (secondListener_) timers_->RemoveOnOneSecond(std::exchange(secondListener_, 0));
    // Dropping the token expires the weak pointers held by the tab, store and posted callbacks,
    // which then do nothing. A new token is made so that the object could be initialized again.
    alive_.reset();
    alive_ = std::make_shared<int>(0);
    // The popup stays in the interface's scene, which outlasts the game scene: touching it here
    // could run the display queue while the game quits.
}

void DynamicPackController::RefreshNow() {
    // The minimum time means "never refreshed", which lets the next RefreshAll past the throttle.
    LastRefresh = Engine::UtcTime::min();
    StartRefresh();
}

// Reads the saved record and not packData_, so after a restart the id is known before any refresh
// has found its pack.
std::optional<std::string> DynamicPackController::RunningId() const {
    const auto& ids = offers_->Data().ActiveOfferIds;
    auto it = ids.find(slot_);
    if (it == ids.end()) return std::nullopt;
    return it->second;
}

Framework::Core::EventParameters DynamicPackController::Parameters(const Data::IPackData& offer) const {
    Framework::Core::EventParameters p{{"OfferId", offer.PackId},
                                       {"CatalogId", purchases_->ProductName(offer.CatalogId)}};
    if (offer.IsSoldInStore())
        if (auto product = purchases_->Product(offer.CatalogId)) {
            // "%g" drops trailing zeros: a price of 4.99 gives "4.99" and 5.0 gives "5". An offer
            // not sold in the store, or one whose product is unknown, reports no value.
            char value[32];
            std::snprintf(value, sizeof value, "%g", product->PriceValue);
            p.emplace_back("Value", value);
        }
    if (!offer.PrimaryImageSprite.empty()) p.emplace_back("PrimaryImage", offer.PrimaryImageSprite);
    if (!offer.SecondaryImageSprite.empty()) p.emplace_back("SecondaryImage", offer.SecondaryImageSprite);
    return p;
}

void DynamicPackController::Send(const char* event, Framework::Core::EventParameters parameters) {
    if (analytics_) analytics_->Invoke(event, parameters);
}

// An offer with no shown time counts from now and so has its full duration ahead. A scheduled one
// is also capped by its end date: shown at 10:00 for 24 hours with a schedule ending at 18:00 that
// day, it ends at 18:00.
Engine::UtcTime DynamicPackController::EndTime(const Data::IPackData& offer) const {
    const auto& shown = offers_->Data().ShownOfferIds;
    auto it = shown.find(offer.PackId);
    const Engine::UtcTime start = it == shown.end() ? time_->Now() : Engine::UtcTime(it->second);
    auto end = start + Hours(offer.DurationInHours);
    if (offer.IsScheduled)
        end = std::min(end, std::chrono::time_point_cast<Engine::UtcTime::duration>(offer.EndDate()));
    return end;
}

// With no pack, or one never shown, the answer is false and the time left is 0, so a zero alone
// does not mean expired. Otherwise the time left may go negative: an end 10 s ago gives -10 and
// true, provided the slot has a running offer.
bool DynamicPackController::IsExpired(const Data::IPackData* packData, double& timeRemaining) const {
    timeRemaining = 0;
    if (!packData) return false;
    const auto& shown = offers_->Data().ShownOfferIds;
    if (!shown.contains(packData->PackId)) return false;
    timeRemaining = std::chrono::duration<double>(EndTime(*packData) - time_->Now()).count();
    return timeRemaining <= 0 && RunningId().has_value();
}

bool DynamicPackController::MatchesSlot(const Data::IPackData& offer) const {
    // Looks through all slots, this one included, so an offer already running anywhere is refused.
    // A running offer is therefore missing from the eligible list, and RefreshAll finds it by id
    // instead.
    for (const auto& [key, id] : offers_->Data().ActiveOfferIds)
        if (id == offer.PackId) return false;
    // The slot number counts from 0 and the flags from 1: slot 0 reads Slot1.
    switch (slot_) {
        case 0: return offer.Slot1;
        case 1: return offer.Slot2;
        case 2: return offer.Slot3;
        default: return false;
    }
}

// An ended offer stays in ShownOfferIds, so only a repeatable one can pass again once it has run.
bool DynamicPackController::IsActiveOrNotYetShown(const Data::IPackData& offer) const {
    const auto running = RunningId();
    if (running && *running == offer.PackId) return true;
    return offer.IsRepeatable || !offers_->Data().ShownOfferIds.contains(offer.PackId);
}

// No recorded count means not bought yet. With a limit of 2, counts of 0 and 1 pass and 2 does
// not; repeatable offers ignore the limit.
bool DynamicPackController::IsNotAlreadyPurchased(const Data::IPackData& offer) const {
    if (offer.IsRepeatable) return true;
    const auto& counts = offers_->Data().PurchasedOfferCounts;
    auto it = counts.find(offer.PackId);
    return it == counts.end() || it->second < offer.PurchaseLimit;
}

bool DynamicPackController::ArePurchasesValidForSlot(const Data::IPackData& offer) const {
    // A pack sold in the store needs its product: without it the popup could not sell it.
    if (offer.IsSoldInStore() && !purchases_->HasPurchasedItem(offer.CatalogId) &&
        !purchases_->Product(offer.CatalogId))
        return false;
    if (offer.MtxItems.empty()) return true;
    return ArePurchasesValid(offer, *purchases_);
}

std::vector<const Data::IPackData*> DynamicPackController::SortedAndFilteredOffers(
    const std::vector<const Data::IPackData*>& all) {
    std::vector<const Data::IPackData*> sorted(all.begin(), all.end());
    // Nulls go before the sort because its comparison reads through the pointers.
    std::erase(sorted, nullptr);
    // Lower Priority values come first, and the stable sort keeps catalog order among equals, so
    // the pick does not change between refreshes of the same list.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Data::IPackData* a, const Data::IPackData* b) { return a->Priority < b->Priority; });
    auto& record = offers_->Data();
    if (!record.ForcedOfferIds) record.ForcedOfferIds = std::vector<std::string>{};
    const auto forced = *record.ForcedOfferIds;
    std::vector<const Data::IPackData*> out;
    for (const auto* offer : sorted) {
        const auto& o = *offer;
        // A non-empty forced list replaces the normal rules: only listed offers that match the
        // slot pass, and schedule, purchase and cooldown checks are skipped. The result still
        // follows Priority, not the order of the forced list.
        if (!forced.empty()) {
            if (std::find(forced.begin(), forced.end(), o.PackId) != forced.end() && MatchesSlot(o))
                out.push_back(offer);
            continue;
        }
        if (requirements_->ShowImmediatelyOrSessionStart(o) && MatchesSlot(o) && requirements_->IsScheduled(o) &&
            IsActiveOrNotYetShown(o) && IsNotAlreadyPurchased(o) && requirements_->IsRequirementsMet(o) &&
            o.IsHomeScreenOffer && ArePurchasesValidForSlot(o) && requirements_->IsNotCoolingDown(o))
            out.push_back(offer);
    }
    return out;
}

Async::Task<void> DynamicPackController::RefreshAll() {
    const std::string name = "DynamicPackController" + std::to_string(slot_);
    Engine::Log::Info(name + ".RefreshAll");
    // Until the store's catalog is ready nothing is picked; its readiness refreshes again.
    if (!purchases_->IsCatalogReady()) co_return;
    const auto now = time_->Now();
    // The minimum is tested first because subtracting it from now would overflow. With a last
    // refresh at 10:00:00, a call at 10:00:10 stops here and one at 10:00:15 goes on.
    if (LastRefresh != Engine::UtcTime::min() && now - LastRefresh < RefreshThrottle) co_return;
    Engine::Log::Info(name + " Cooldown");
    // Set before the first wait, so a resume that comes while the catalog is still loading is held
    // back too.
    LastRefresh = now;

    co_await catalog_->Refresh();
    const auto& all = catalog_->AllOffers();
    const auto eligible = SortedAndFilteredOffers(all);
    auto running = RunningId();
    const bool ready = catalog_->IsReady();
    auto byId = [&all](const std::string& id) -> const Data::IPackData* {
        for (const auto* o : all)
            if (o && o->PackId == id) return o;
        return nullptr;
    };
    if (ready && eligible.empty() && !running) co_return;
    if (running && !byId(*running)) {
        // The pack's data is no longer in the catalog, so the end can be reported by id only.
        EndOffer(nullptr);
        running.reset();
    }
    if (!ready || blockOfferPopups_) co_return;
    // Past this point a free slot has at least one eligible offer, which the front() call below
    // relies on.
    if (eligible.empty() && !running) co_return;

    const Data::IPackData* pack = nullptr;
    if (running) {
        pack = byId(*running);
        double left = 0;
        // The collection requirement is checked again while the offer runs, so the offer ends
        // early when its collection stops being active.
        const auto* collection = pack ? OfferRequirements::ContainsRequirement(*pack, "IsCollectionActive") : nullptr;
        if (pack && (IsExpired(pack, left) || (collection && !requirements_->IsRequirementMet(*collection)))) {
            EndOffer(pack);
            running.reset();
            // The list was made while the ended offer was still active, so it cannot contain that
            // offer. The slot moves on to another one within the same refresh.
            pack = eligible.empty() ? nullptr : eligible.front();
        }
    } else {
        pack = eligible.front();
    }
    if (!pack) co_return;

    // Both images are awaited before the offer is started, so the popup does not open ahead of its
    // background.
    if (!pack->BackgroundImageUrl.empty()) {
        Engine::Log::Info(name + " SetPackImage");
        const std::string image = co_await catalog_->GetImage(pack->BackgroundImageUrl);
        if (packView_) packView_->SetImage(image);
    }
    if (!pack->IconImageUrl.empty()) {
        std::string icon = co_await catalog_->GetImage(pack->IconImageUrl);
        if (icon.empty()) icon = kFallbackTabIcon;
        tabs_->RegisterNewTab(TabId(), icon, true);
        tabs_->AddClickHandler(TabId(), [this, alive = std::weak_ptr<int>(alive_)] {
            if (!alive.expired()) ClickTab();
        });
        tabs_->ShowTab(TabId());
    }
    auto parameters = Parameters(*pack);
    // True also when an offer was ended just above. A running offer restored from the record skips
    // the whole start step and so keeps its first shown time.
    const bool starting = !running;
    if (starting) {
        Engine::Log::Info(name + " OfferStart");
        Send("OfferStart", parameters);
        auto& record = offers_->Data();
        record.ActiveOfferIds[slot_] = pack->PackId;
        // This is the start from which EndTime counts.
        record.ShownOfferIds[pack->PackId] = ToSave(time_->Now());
        // A repeatable offer may still be listed as bought from an earlier run; left there,
        // RefreshTab would end the new run at once.
        std::erase(record.PurchasedOfferIds, pack->PackId);
        // Saved before the popup opens, so a restart from here on finds the offer running and does
        // not start it again.
        offers_->ForceSave();
    }
    // Must be set before RefreshTab, which returns early without it. The pointer leads into the
    // catalog's offers and is not owned.
    packData_ = pack;
    if (packView_) UpdatePackView(*packView_, StarterPackView::TitleToken, pack, EndTime(*pack));
    // The only time the popup opens without a tap.
    if (starting) ShowPopup();
    Engine::Log::Info(name + " OfferActive");
    Send("OfferActive", parameters);
    // Ends the offer again right away if it is a restored one already bought, or if its purchases
    // are not valid.
    RefreshTab();
}

void DynamicPackController::ShowPopup() {
    if (!packView_) return;
    packView_->SetPriority(std::numeric_limits<int>::min());
    packView_->SetActive(true);
    packView_->QueueForDisplay();
}

void DynamicPackController::UpdateTimeRemaining() {
    double left = 0;
    // IsExpired fills in the time left even when it returns false. With no offer it stays 0, and
    // the clamp below turns a negative rest into 0.
    if (IsExpired(packData_, left)) EndOffer(packData_);
    tabs_->SetTimeRemaining(TabId(), std::chrono::duration_cast<Framework::Core::TimeSpan>(
                                         std::chrono::duration<double>(std::max(0.0, left))));
}

void DynamicPackController::RefreshTab() {
    if (!packData_) return;
    const auto running = RunningId();
    const auto& bought = offers_->Data().PurchasedOfferIds;
    // Being listed as bought is not enough: the offer must also be the one running in this slot.
    if (running && *running == packData_->PackId &&
        std::find(bought.begin(), bought.end(), packData_->PackId) != bought.end()) {
        EndOffer(packData_);
        return;
    }
    if (!ArePurchasesValidForSlot(*packData_)) EndOffer(packData_);
}

// Clears the slot in the record, saves, and then drops packData_ and hides the tab. The next pick
// is left to RefreshAll.
void DynamicPackController::EndOffer(const Data::IPackData* packData) {
    auto& record = offers_->Data();
    const auto running = RunningId();
    if (packData) {
        auto parameters = Parameters(*packData);
        // Keep only what an ended offer reports.
        std::erase_if(parameters, [](const auto& p) { return p.first == "CatalogId" || p.first == "Value"; });
        Send("OfferEnd", parameters);
        // Overwrites the start with the end, so from here on EndTime no longer describes the run
        // that has just finished.
        record.ShownOfferIds[packData->PackId] = ToSave(time_->Now());
    } else {
        Send("OfferEnd", {{"OfferId", running.value_or("")}});
    }
    record.ActiveOfferIds.erase(slot_);
    record.OfferEndDate = ToSave(time_->Now());
    offers_->ForceSave();
    packData_ = nullptr;
    tabs_->HideTab(TabId());
}

// The click is reported even when there is no popup to open; without an offer nothing happens at
// all.
void DynamicPackController::ClickTab() {
    if (!packData_) return;
    Send("OfferTabClick", Parameters(*packData_));
    if (!packView_) return;
    packView_->SetPriority(std::numeric_limits<int>::min());
    packView_->SetActive(true);
    packView_->QueueForDisplay();
}

}  // namespace Pebblefen::Shop
