/*
 * Runs a timed shop whose stock of cosmetics is redrawn once per refresh window while an event is
 * active. Starting an instance records its dates, registers the tab and stocks the slots; the
 * one-second tick then restocks when the last refresh is older than the current window's start.
 * Stock, purchased flags, kept flags and cached costs are parallel lists indexed by slot. The view
 * receives callbacks that read, buy and keep slots by index, and these check the index against the
 * saved stock before using it.
 */
#include "events/ThriftShopEvent.h"

#include <algorithm>
#include <cctype>
#include <random>

#include "core/ISendAnalyticsCommand.h"
#include "core/PebblefenEvents.h"
#include "data/records/PlayerState.h"
#include "events/CosmeticEventRewards.h"
#include "events/ICosmeticEventDefinitions.h"
#include "events/ICosmeticEventSettings.h"
#include "ui/DynamicViewPresenter.h"
#include "ui/SignalView.h"
#include "ui/TabManager.h"

namespace Pebblefen::Events {

namespace {

// The cast to unsigned char is required: std::tolower is undefined for negative values other than
// EOF, which a plain char may hold for non-ASCII bytes.
std::string Lower(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// FNV-1a: the stock is stored, never drawn again from its seed, so any stable hash serves.
std::uint32_t Hash32(std::string_view text) {
    // The hash relies on unsigned arithmetic wrapping modulo 2^32. Empty text returns this
    // starting value unchanged.
    std::uint32_t h = 2166136261u;
    for (unsigned char c : text) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

}  // namespace

ThriftShopEvent::ThriftShopEvent(std::shared_ptr<CosmeticEventServices> services,
                                 std::shared_ptr<Framework::Data::ISaveManager<Data::ThriftShopEventState>> state,
                                 std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> playerState,
                                 std::shared_ptr<CosmeticEventRewards> rewards, Di::Optional<Ui::TabManager> tabManager)
    : AbstractScheduledCosmeticEvent(std::move(services), std::move(state), "ThriftShopEvent"),
      playerState_(std::move(playerState)),
      rewards_(std::move(rewards)),
      tabManager_(std::move(tabManager)) {
    // The tab manager is optional and so not checked here; the methods that use it test it first.
    if (!playerState_ || !rewards_)
        throw std::invalid_argument("The thrift shop needs the player record and its rewards");
}

const Data::ThriftShopEventData& ThriftShopEvent::Data() const { return s_->definitions->ThriftShop(); }

bool ThriftShopEvent::ViewExists() const { return !Ui::ViewType::Named(ViewName).IsEmpty(); }

void ThriftShopEvent::OnInitialize() {
    const int hours = s_->settings->ThriftShopRefreshIntervalHours();
    // The interval is a divisor in the window arithmetic, so zero or a negative setting must not
    // get through.
    refreshIntervalHours_ = hours >= 1 ? hours : DefaultRefreshIntervalHours;
}

bool ThriftShopEvent::CheckPrerequisites() {
    if (TaskCompleted(s_->settings->ThriftShopEventTrigger())) return true;
    Engine::Log::Info("Thrift Shop not ready yet");
    return false;
}

Data::CurrencyType ThriftShopEvent::GetCurrency() {
    const std::string text = s_->settings->ThriftShopCurrency();
    Data::CurrencyType currency = Data::CurrencyType::None;
    // A text that parses to None is refused like one that does not parse, so callers never price
    // the stock in None.
    if (Data::TryParse(text, currency) && currency != Data::CurrencyType::None) return currency;
    Engine::Log::Error("Invalid ThriftShopCurrency setting: " + text);
    return Data::CurrencyType::ThriftShopPoints;
}

namespace {

// A record's "never" (its minimum) stays never instead of overflowing at the clock's finer grain.
Engine::UtcTime FromSaved(Framework::Data::SaveTime time) {
    return time == Framework::Data::SaveTime::min() ? Engine::UtcTime::min() : Engine::UtcTime(time);
}

}  // namespace

// Windows are counted from the event's start, not from the last restock, so a forced restock does
// not shift them. With 8-hour windows, 19.5 hours after the start, 19.5 / 8 truncates to 2: the
// window began at start + 16 hours and the next refresh is at start + 24.
Engine::UtcTime ThriftShopEvent::GetCurrentRefreshWindowStart() const {
    // The in-memory start wins; the saved one serves while no instance has set it, such as before
    // the first start or after an end.
    const auto start = activeEventStartDate_ != Engine::UtcTime::min() ? activeEventStartDate_
                                                                       : FromSaved(eventState_->Data().EventStartDate);
    // No start known: no window has begun.
    if (start == Engine::UtcTime::min()) return start;
    const double hours = std::chrono::duration<double, std::ratio<3600>>(Now() - start).count();
    const auto n = static_cast<long long>(hours / refreshIntervalHours_);  // toward zero
    return start + std::chrono::hours(n * refreshIntervalHours_);
}

Engine::UtcTime ThriftShopEvent::GetNextRefreshTime() const {
    return GetCurrentRefreshWindowStart() + std::chrono::hours(refreshIntervalHours_);
}

// Names in the exclusion set must already be lower-cased, because each entry's name is lower-cased
// before it is looked up there.
std::vector<const Data::CosmeticEntry*> ThriftShopEvent::GetUnownedCandidates(
    const std::set<Data::CosmeticRarity>& rarities, const std::set<std::string>& excludeLowerCase) const {
    const auto& owned = playerState_->Data().UnlockedCustomizations;
    std::vector<const Data::CosmeticEntry*> out;
    for (const auto* entry : s_->definitions->Cosmetics().GetThriftShopEntries(rarities))
        if (!owned.count(entry->EntitlementName) && !excludeLowerCase.count(Lower(entry->EntitlementName)))
            out.push_back(entry);
    return out;
}

void ThriftShopEvent::RefreshInventoryIfNeeded() {
    const auto& state = eventState_->Data();
    if (Data().Slots.empty()) return;  // nothing to stock
    // The stock stays only if it was drawn in the current window and is not empty. With no start
    // known the window start is the minimum, so only an empty stock leads to a draw.
    if (FromSaved(state.LastRefreshTime) >= GetCurrentRefreshWindowStart() && !state.CurrentInventory.empty()) return;
    GenerateInventory(true);
}

void ThriftShopEvent::GenerateInventory() { GenerateInventory(true); }

// Restocks whatever the window says and sends no "Refresh" event.
void ThriftShopEvent::ForceRefreshInventory() { GenerateInventory(false); }

// Fills the slots in order of claim: kept items first, then a draw from each open slot's own
// rarities, then a second try for the slots that found nothing. A slot that is still without an
// item stores an empty string, which SlotAt shows as the slot's default reward.
void ThriftShopEvent::GenerateInventory(bool sendAnalytics) {
    const auto& slots = Data().Slots;
    auto& state = eventState_->Data();
    const auto now = Now();
    const auto nowMs = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    // Mixing in the player's id makes two players who restock in the same millisecond likely to
    // see different stock.
    const std::uint32_t seed =
        Hash32(std::to_string(nowMs)) ^ Hash32(playerState_->Data().SelfId.value_or(std::string()));
    std::mt19937 random(seed);
    // The count must be at least 1, since 0 - 1 would wrap to the largest size; pick returns
    // before drawing from an empty list.
    const auto draw = [&](std::size_t count) {
        return std::uniform_int_distribution<std::size_t>(0, count - 1)(random);
    };

    std::set<std::string> exclude;
    // No value means the slot is still to be decided; an empty string means the draw found
    // nothing.
    std::vector<std::optional<std::string>> next(slots.size());
    std::vector<std::size_t> empty;
    const std::vector<std::string> old = state.CurrentInventory;
    const auto saved = [&](std::size_t i) {
        // The list may be absent or shorter than the slots; both read as not kept.
        return state.SavedItems && i < state.SavedItems->size() && (*state.SavedItems)[i];
    };
    // Kept items are claimed before anything is drawn, otherwise an open slot 0 could draw the
    // item that slot 2 keeps.
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (saved(i) && i < old.size() && !old[i].empty()) {
            next[i] = old[i];
            exclude.insert(Lower(old[i]));
        }
    const auto pick = [&](std::size_t i, const std::set<Data::CosmeticRarity>& rarities) -> bool {
        const std::string previous = i < old.size() ? old[i] : std::string();
        auto candidates = GetUnownedCandidates(rarities, exclude);
        // The slot's previous item is dropped only when there is another choice: from A and B
        // after A the slot gets B, but if A is the sole candidate it comes back.
        if (!previous.empty() && candidates.size() > 1)
            candidates.erase(
                std::remove_if(candidates.begin(), candidates.end(),
                               [&](const Data::CosmeticEntry* e) { return e->EntitlementName == previous; }),
                candidates.end());
        if (candidates.empty()) return false;
        const auto* chosen = candidates[draw(candidates.size())];
        next[i] = chosen->EntitlementName;
        exclude.insert(Lower(chosen->EntitlementName));
        return true;
    };
    for (std::size_t i = 0; i < slots.size(); ++i) {
        if (next[i]) continue;
        const std::set<Data::CosmeticRarity> rarities(slots[i].Rarities.begin(), slots[i].Rarities.end());
        if (!pick(i, rarities)) {
            next[i] = std::string();
            empty.push_back(i);
        }
    }
    // The second try uses the rarities of the slots that did get an item. If slot 0 lists Common
    // and slot 1 a rarity with nothing left, slot 1 now draws from Common. The result of pick is
    // ignored, because on failure the empty string stays in place.
    if (!empty.empty()) {
        std::set<Data::CosmeticRarity> pool;
        for (std::size_t i = 0; i < slots.size(); ++i)
            if (std::find(empty.begin(), empty.end(), i) == empty.end())
                pool.insert(slots[i].Rarities.begin(), slots[i].Rarities.end());
        for (std::size_t i : empty) pick(i, pool);
    }

    state.CurrentInventory.clear();
    for (auto& entry : next) state.CurrentInventory.push_back(entry.value_or(std::string()));
    state.PurchasedItems = std::vector<bool>(slots.size(), false);
    // Kept slots stay kept for the next restock; the array is sized to the slots.
    if (!state.SavedItems) state.SavedItems = std::vector<bool>();
    state.SavedItems->resize(slots.size(), false);
    // RefreshInventoryIfNeeded compares this stamp with the window start, so later ticks in the
    // same window leave the stock alone.
    state.LastRefreshTime = std::chrono::time_point_cast<std::chrono::milliseconds>(now);
    state.CurrentSeed = static_cast<int>(seed);
    eventState_->ForceSave();
    ++restocks_;

    CacheInventoryCosts();
    // Only items costing more than this balance can raise the notification, so zero makes every
    // priced item of the new stock count again.
    lastViewCurrencyBalance_ = 0;
    if (auto* button = Button())
        if (auto* pip = button->NotificationPip.Get()) pip->Owner()->SetActive(true);  // new stock
    if (sendAnalytics && state.ActiveEventInstance)
        SendAnalytics(Core::PebblefenEvents::ThriftShop, *state.ActiveEventInstance, "Refresh");
    // An open view still shows the old slots, so it is closed and shown again. This comes last
    // because showing it clears the pip and records the balance set above.
    if (isViewing_) {
        s_->signalBus->Fire(Ui::SignalView::CloseViewSignal{Ui::ViewType::Named(ViewName)});
        ShowEventView();
    }
}

// Pushes exactly one cost per stock entry, so an index into the stock is also an index into the
// costs.
void ThriftShopEvent::CacheInventoryCosts() {
    inventoryCosts_.clear();
    const auto currency = GetCurrency();
    const auto& slots = Data().Slots;
    const auto& inventory = eventState_->Data().CurrentInventory;
    for (std::size_t i = 0; i < inventory.size(); ++i) {
        if (!inventory[i].empty()) {
            inventoryCosts_.push_back(s_->definitions->Cosmetics().GetCost(inventory[i], currency));
            continue;
        }
        // A default reward without a price in this currency costs 0, as it does in SlotAt.
        int cost = 0;
        if (i < slots.size()) {
            if (const int* found = slots[i].DefaultRewardCosts.Find(currency)) cost = *found;
        }
        inventoryCosts_.push_back(cost);
    }
}

// The costs are not part of the saved state, so a stock restored from a save arrives without them.
void ThriftShopEvent::FillCostsIfNeeded() {
    if (inventoryCosts_.empty() && !eventState_->Data().CurrentInventory.empty()) CacheInventoryCosts();
}

// Scans in slot order for the first unbought slot costing more than the balance at the last
// viewing, or returns -1. With costs 50 and 200 and a last balance of 100 it returns 1, since slot
// 0 was already affordable then.
int ThriftShopEvent::GetIndexOfLowestAvailableItem() const {
    const auto& bought = eventState_->Data().PurchasedItems;
    for (std::size_t i = 0; i < inventoryCosts_.size(); ++i) {
        const bool isBought = bought && i < bought->size() && (*bought)[i];
        if (!isBought && static_cast<float>(inventoryCosts_[i]) > lastViewCurrencyBalance_) return static_cast<int>(i);
    }
    return -1;
}

bool ThriftShopEvent::ShouldActivateNotification() {
    if (!IsActive() || eventState_->Data().IsAllPurchased()) return false;
    // The index search runs over the cached costs and would find nothing in an empty cache.
    FillCostsIfNeeded();
    const int lowest = GetIndexOfLowestAvailableItem();
    if (lowest < 0) return false;
    return s_->currencyTracker->GetBalance(GetCurrency()) >=
           static_cast<float>(inventoryCosts_[static_cast<std::size_t>(lowest)]);
}

void ThriftShopEvent::ShowEventView() {
    // The callbacks capture this object by plain pointer, so the view may call them only while the
    // event lives.
    ThriftShopEventViewData data{Data(),
                                 GetCurrency(),
                                 activeEventEndDate_,
                                 GetNextRefreshTime(),
                                 [this] { OnViewClosed(); },
                                 [this](int slot) { return SlotAt(slot); },
                                 [this](int slot) { return BuySlot(slot); },
                                 [this](int slot, bool kept) { SetSlotKept(slot, kept); },
                                 static_cast<int>(eventState_->Data().CurrentInventory.size())};
    lastViewData_ = std::make_shared<ThriftShopEventViewData>(data);
    s_->signalBus->Fire(Ui::SignalView::ShowViewSignal{.ViewToShow = Ui::ViewType::Named(ViewName), .Data = data});
    isViewing_ = true;
    if (auto* button = Button())
        if (auto* pip = button->NotificationPip.Get()) pip->Owner()->SetActive(false);
    // What the player can afford now no longer raises the notification; only items above this
    // balance do.
    lastViewCurrencyBalance_ = s_->currencyTracker->GetBalance(GetCurrency());
}

// IsValid is set at the very end, so each early return yields a slot that BuySlot refuses, even if
// its reward is already filled in.
ThriftShopEvent::Slot ThriftShopEvent::SlotAt(int slot) {
    Slot out;
    const auto& state = eventState_->Data();
    const auto& slots = Data().Slots;
    if (slot < 0 || slot >= static_cast<int>(state.CurrentInventory.size())) return out;
    const auto i = static_cast<std::size_t>(slot);
    const auto currency = GetCurrency();
    const std::string& id = state.CurrentInventory[i];
    if (id.empty()) {
        if (i >= slots.size()) return out;
        out.Reward = slots[i].DefaultReward;
        const int* cost = slots[i].DefaultRewardCosts.Find(currency);
        out.Cost = cost ? *cost : 0;
        out.Rarity = Data::CosmeticRarity::Common;
    } else {
        out.Reward.Type = Data::RewardType::Cosmetic;
        out.Reward.Value = id;
        out.Reward.Name = id + "_NAME";
        out.Reward.Description = id + "_DESCRIPTION";
        const auto* entry = s_->definitions->Cosmetics().GetEntry(id);
        // A found cost implies a found entry, which is why the rarity can be read below without
        // another null check.
        const int* cost = entry && entry->Costs ? entry->Costs->Find(currency) : nullptr;
        if (!cost) {
            Engine::Log::Error("No cost found for " + id + " with currency " + Data::ToString(currency));
            return out;
        }
        out.Cost = *cost;
        out.Rarity = entry->Rarity;
    }
    out.IsPurchased = state.PurchasedItems && i < state.PurchasedItems->size() && (*state.PurchasedItems)[i];
    out.IsSaved = state.SavedItems && i < state.SavedItems->size() && (*state.SavedItems)[i];
    out.IsValid = true;
    return out;
}

// Looks the slot up again at the moment of purchase, so reward and price come from the current
// stock and not from what the view was given.
CosmeticEventRewards::Purchase ThriftShopEvent::BuySlot(int slot) {
    const Slot shown = SlotAt(slot);
    if (!shown.IsValid) return {CosmeticEventRewards::Outcome::NoSuchItem};
    const auto bought = rewards_->BuyThriftItem(slot, shown.Reward, shown.Cost, GetCurrency());
    if (bought.Result == CosmeticEventRewards::Outcome::Bought && eventState_->Data().ActiveEventInstance) {
        const auto& instance = *eventState_->Data().ActiveEventInstance;
        s_->analytics->Invoke(Core::PebblefenEvents::ThriftShop, {{"Type", "Buy"},
                                                                  {"Index", std::to_string(slot)},
                                                                  {"Item", shown.Reward.Value},
                                                                  {"EventId", CosmeticEventRewards::Prefix(instance)},
                                                                  {"EventInstanceId", instance}});
    }
    return bought;
}

// The flag takes effect at the next restock. Only keeping a slot is reported; releasing it just
// saves.
void ThriftShopEvent::SetSlotKept(int slot, bool kept) {
    auto& state = eventState_->Data();
    if (slot < 0 || slot >= static_cast<int>(state.CurrentInventory.size())) return;
    const auto i = static_cast<std::size_t>(slot);
    if (kept && state.ActiveEventInstance)
        s_->analytics->Invoke(Core::PebblefenEvents::ThriftShop,
                              {{"Type", "Pinned"},
                               {"Index", std::to_string(slot)},
                               {"Item", state.CurrentInventory[i]},
                               {"EventId", CosmeticEventRewards::Prefix(*state.ActiveEventInstance)},
                               {"EventInstanceId", *state.ActiveEventInstance}});
    if (!state.SavedItems) state.SavedItems = std::vector<bool>();
    // Grows the list to cover the stock, which makes the write at this index valid even when the
    // saved list was shorter.
    if (state.SavedItems->size() < state.CurrentInventory.size())
        state.SavedItems->resize(state.CurrentInventory.size(), false);
    (*state.SavedItems)[i] = kept;
    eventState_->ForceSave();
}

// Needs the event's end date to be set already, because the countdown is computed from it.
void ThriftShopEvent::EnableTab() {
    auto* tabs = tabManager_.get();
    if (!tabs || !ViewExists()) return;  // a tab that opens nothing is not shown
    tabs->RegisterTab(THRIFTSHOP_EVENT_TAB, Data().TabIcon, true, Ui::TabManager::TabSide::Left);
    tabs->AddClickHandler(THRIFTSHOP_EVENT_TAB, [this] { ShowEventView(); });
    tabs->SetTimeRemaining(THRIFTSHOP_EVENT_TAB,
                           std::chrono::duration_cast<Framework::Core::TimeSpan>(activeEventEndDate_ - Now()));
    // Tells the tick and the end of the event that there is a tab to update or remove.
    tabRegistered_ = true;
}

// Activity is asked for after the base tick, so a change made there already counts here.
void ThriftShopEvent::OnOneSecond() {
    AbstractScheduledCosmeticEvent::OnOneSecond();
    if (!IsActive()) return;
    RefreshInventoryIfNeeded();
    if (auto* tabs = tabManager_.get(); tabs && tabRegistered_)
        tabs->SetTimeRemaining(THRIFTSHOP_EVENT_TAB,
                               std::chrono::duration_cast<Framework::Core::TimeSpan>(activeEventEndDate_ - Now()));
}

void ThriftShopEvent::SendAnalytics(Core::PebblefenEvents event, const std::string& instanceId,
                                    std::optional<std::string> type) {
    Framework::Core::EventParameters p;
    if (type) p.emplace_back("Type", *type);
    p.emplace_back("EventId", CosmeticEventRewards::Prefix(instanceId));
    p.emplace_back("EventInstanceId", instanceId);
    s_->analytics->Invoke(event, p);
}

// The record is taken by value so that it lives in the coroutine's frame across the awaits. The
// event itself may be gone after each of them, so the weak token is checked before any member is
// touched.
Async::Task<void> ThriftShopEvent::OnNewEventInstanceStarted(ActiveEventRecord activeEvent, bool isEventStart) {
    std::weak_ptr<int> alive = alive_;
    co_await EnableEventButton();
    if (alive.expired()) co_return;
    if (auto* views = s_->views.get(); views && ViewExists()) {
        co_await views->PreloadView(ViewName);
        if (alive.expired()) co_return;
    }
    auto& state = eventState_->Data();
    // The instance and dates are set before the tab and the stock, which read them: the countdown
    // needs the end, the window the start, and the "Refresh" event the instance.
    state.ActiveEventInstance = activeEvent.Id;
    activeEventStartDate_ = activeEvent.StartDate;
    activeEventEndDate_ = activeEvent.EndDate;
    EnableTab();
    state.EventStartDate = std::chrono::time_point_cast<std::chrono::milliseconds>(activeEventStartDate_);
    if (isEventStart) state.SavedItems = std::vector<bool>(Data().Slots.size(), false);  // keeps do not carry over
    eventState_->ForceSave();
    SendAnalytics(isEventStart ? Core::PebblefenEvents::EventStart : Core::PebblefenEvents::EventActive,
                  activeEvent.Id);
    // A stock drawn before the new start counts as stale and is replaced. A resumed instance keeps
    // the stock of its current window, and then the costs still have to be filled.
    RefreshInventoryIfNeeded();
    FillCostsIfNeeded();
    UpdateNotificationPip();
}

// A changed start date moves the refresh windows, so the stock is checked first and the costs,
// which are read from it, after that.
void ThriftShopEvent::OnSameEventRefreshed(const ActiveEventRecord& activeEvent) {
    activeEventStartDate_ = activeEvent.StartDate;
    RefreshInventoryIfNeeded();
    FillCostsIfNeeded();
    UpdateNotificationPip();
}

Async::Task<void> ThriftShopEvent::ProcessEndOfEvent() {
    if (auto* tabs = tabManager_.get(); tabs && tabRegistered_) tabs->RemoveTab(THRIFTSHOP_EVENT_TAB);
    tabRegistered_ = false;
    // Reads the instance from the saved state, so this has to run before that is cleared; with
    // none set the id is sent empty.
    SendAnalytics(Core::PebblefenEvents::EventEnd, eventState_->Data().ActiveEventInstance.value_or(std::string()));
    co_return;
}

void ThriftShopEvent::OnEventEnded() {
    // Window calculations fall back to the saved start date from here on.
    activeEventStartDate_ = Engine::UtcTime::min();
    eventState_->ForceSave();
}

}  // namespace Pebblefen::Events
