/*
 * Keeps the saved season in step with the event schedule and serves the collection book and its
 * fortune shop. Initialize completes the record, settles a purchase left pending and subscribes to
 * signals; Init then waits for the trigger task before the first refresh runs and the timer
 * listeners are added. Later refreshes go through the follower into RefreshOnce, which compares
 * the first active event with the saved instance and runs the end steps, the start steps or both.
 * The record is the shared state, and its forced saves fix the points a restart resumes from.
 */
#include "collections/Collections.h"

#include <chrono>
#include <stdexcept>

#include "board/RewardQueueCommand.h"
#include "collections/CardPackOpener.h"
#include "collections/CollectionsAnalytics.h"
#include "collections/CollectionsFortuneShopView.h"
#include "collections/CollectionsListView.h"
#include "collections/CollectionsSetView.h"
#include "collections/CollectionsStagePopupView.h"
#include "collections/CollectionsUiVariant.h"
#include "collections/ShardDuplicates.h"
#include "core/ILocalizedTextProvider.h"
#include "core/ISendAnalyticsCommand.h"
#include "core/IServerSettings.h"
#include "core/PebblefenEvents.h"
#include "data/CollectionData.h"
#include "data/records/TaskState.h"
#include "events/EventSchedule.h"
#include "framework/core/IApplicationLifecycle.h"
#include "framework/core/ITimeProvider.h"
#include "framework/core/IntervalTimers.h"
#include "framework/data/ISaveManager.h"
#include "framework/ui/IViewDisplayManager.h"
#include "platform/async/Scheduler.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "rewards/ICollectionResolver.h"
#include "rewards/RewardClaimKeys.h"
#include "rewards/RewardLedger.h"
#include "shop/HomeScreenOffers.h"
#include "shop/OfferSaveData.h"
#include "tasks/TaskMarker.h"

namespace Pebblefen::Collections {

namespace {
bool HasInstance(const std::optional<std::string>& id) { return id && !id->empty(); }
}  // namespace

Collections::Collections(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<CollectionRecord> record,
                         std::shared_ptr<TaskRecord> tasks, std::shared_ptr<Rewards::ICollectionResolver> resolver,
                         std::shared_ptr<ShardDuplicates> duplicates, std::shared_ptr<CollectionsAnalytics> analytics,
                         std::shared_ptr<Events::EventSchedule> schedule,
                         std::shared_ptr<Framework::Core::ITimeProvider> time,
                         std::shared_ptr<Async::Scheduler> scheduler, Di::Optional<Core::IServerSettings> settings,
                         Di::Optional<Rewards::RewardLedger> ledger, Di::Optional<Board::RewardQueueCommand> queue,
                         Di::Optional<OfferRecord> offers, Di::Optional<Shop::HomeScreenOffers> homeOffers,
                         Di::Optional<Framework::Core::IntervalTimers> timers,
                         Di::Optional<Framework::Core::IApplicationLifecycle> lifecycle,
                         Di::Optional<Framework::Ui::IViewDisplayManager> viewDisplay,
                         Di::Optional<Core::ISendAnalyticsCommand> events,
                         Di::Optional<Core::ILocalizedTextProvider> texts, Di::Optional<CardPackOpener> opener)
    : signals_(std::move(signals)),
      record_(std::move(record)),
      tasks_(std::move(tasks)),
      resolver_(std::move(resolver)),
      duplicates_(std::move(duplicates)),
      analytics_(std::move(analytics)),
      schedule_(std::move(schedule)),
      time_(std::move(time)),
      scheduler_(std::move(scheduler)),
      settings_(std::move(settings)),
      ledger_(std::move(ledger)),
      queue_(std::move(queue)),
      offers_(std::move(offers)),
      homeOffers_(std::move(homeOffers)),
      timers_(std::move(timers)),
      lifecycle_(std::move(lifecycle)),
      viewDisplay_(std::move(viewDisplay)),
      events_(std::move(events)),
      texts_(std::move(texts)),
      opener_(std::move(opener)) {
    if (!signals_ || !record_ || !tasks_ || !resolver_ || !duplicates_ || !analytics_ || !schedule_ || !time_ ||
        !scheduler_)
        throw std::invalid_argument(
            "Collections needs the signal bus, the collection and task records, the resolver, the duplicates, the "
            "analytics, the schedule, the time and the scheduler");
    // The callback captures this bare, which is why Dispose, also run by the destructor, cancels
    // the follower.
    follower_ = std::make_unique<ScheduleFollower>(scheduler_, time_, "Collections", [this] { return RefreshOnce(); });
}

Collections::~Collections() { Dispose(); }

void Collections::Initialize() {
    auto& state = record_->Data();
    if (!state.CollectedSetRewards) state.CollectedSetRewards.emplace();
    if (!state.CompletedCollections) state.CompletedCollections.emplace();
    if (!state.IntroducedCollections) state.IntroducedCollections.emplace();
    if (!state.CollectedCollectionRewards) state.CollectedCollectionRewards.emplace();
    // A purchase whose duplicates were paid before a stop: its reward now.
    if (state.PendingFortuneShopReward) GrantPendingPurchase(false);

    std::weak_ptr<void> alive(alive_);
    subscriptions_.push_back(signals_->Subscribe<ShowCollectionsSignal>([this] { ShowCollection(); }, alive));
    subscriptions_.push_back(signals_->Subscribe<ShowCollectionSetSignal>(
        [this](const ShowCollectionSetSignal& s) { ShowCollectionSet(s); }, alive));
    subscriptions_.push_back(signals_->Subscribe<ShowFortuneShopSignal>([this] { ShowFortuneShop(); }, alive));
    subscriptions_.push_back(
        signals_->Subscribe<ClearUnseenSignal>([this](const ClearUnseenSignal& s) { ClearUnseen(s); }, alive));
    subscriptions_.push_back(signals_->Subscribe<BuyFortuneShopItemSignal>(
        [this](const BuyFortuneShopItemSignal& s) { BuyFortuneShopItem(s); }, alive));
    subscriptions_.push_back(
        signals_->Subscribe<Pebblefen::Tasks::TaskMarker::TaskCompletedSignal>([this] { Init(); }, alive));
    // The trigger task may already be in the saved task record, in which case no further
    // completion should be needed to switch on.
    Init();
}

void Collections::Dispose() {
    subscriptions_.clear();
    if (timers_ && minuteListener_) timers_->RemoveOnOneMinute(minuteListener_);
    if (lifecycle_ && pauseListener_) lifecycle_->RemoveOnApplicationPaused(pauseListener_);
    // Zero means no listener, so when the destructor calls Dispose again after an explicit call,
    // neither removal is repeated.
    minuteListener_ = pauseListener_ = 0;
    follower_->Cancel();
}

// ---- Switching on ------------------------------------------------------------------------------

void Collections::Init() {
    // Each completed task leads here, so a finished switch-on and one still waiting on its refresh
    // must both turn the call away; otherwise the minute and pause listeners would be added twice.
    if (isInited_ || isInitInProgress_) return;
    const std::string trigger =
        settings_ ? settings_->GetCachedValue<std::string>(TriggerSetting) : std::string(DefaultTrigger);
    // An empty trigger keeps the feature off rather than on. Without server settings the default
    // trigger is used.
    if (trigger.empty() || !tasks_->Data().CompletedTasksHash.contains(trigger)) {
        Engine::Log::Info("Collections not ready yet");
        return;
    }
    // Set before the coroutine starts, so a second Init cannot slip in; RefreshOnce also reads it
    // to tell the switch-on refresh from later ones.
    isInitInProgress_ = true;
    scheduler_->Start(InitAttempt(), Async::Lifetime(alive_), "Collections.Init");
}

Async::Task<void> Collections::InitAttempt() {
    // Copied into the coroutine's frame, so it can still be tested after a wait during which the
    // service and its members were destroyed.
    std::weak_ptr<int> alive = alive_;
    try {
        co_await RefreshActiveEvent();
    } catch (const std::exception& e) {
        if (alive.expired()) co_return;
        // A failed first refresh does not stop the switch-on: the minute and resume listeners
        // added below give the schedule further tries.
        Engine::Log::Warning(std::string("[Collections] The first refresh failed: ") + e.what());
    }
    if (alive.expired()) co_return;
    isInitInProgress_ = false;
    isInited_ = true;
    if (timers_) minuteListener_ = timers_->AddOnOneMinute([this] { OnOneMinute(); });
    if (lifecycle_)
        pauseListener_ = lifecycle_->AddOnApplicationPaused([this](bool paused) { OnApplicationPaused(paused); });
    // The bottom bar's button follows the season.
    signals_->Fire(CollectionsListView::RefreshBadgeSignal{});
}

// ---- The refresh -------------------------------------------------------------------------------

Async::Task<void> Collections::RefreshActiveEvent() { return follower_->Refresh(); }

Async::Task<void> Collections::RefreshOnce() {
    std::weak_ptr<int> alive = alive_;
    // This wait comes before any change to the record, so a failed read throws out of here with
    // the saved season untouched.
    auto records = co_await schedule_->GetActiveEvents<Data::CollectionData>();
    if (alive.expired()) co_return;
    auto& state = record_->Data();
    if (records.empty()) {
        if (!HasInstance(state.ActiveEventInstance)) co_return;
        // The end steps read the saved instance id for EventEnd, so they must run before
        // ClearSeason erases it.
        ProcessEndOfEvent();
        ClearSeason();
        RefreshOffers();
        signals_->Fire(CollectionsListView::RefreshBadgeSignal{});
        co_return;
    }
    const Events::ActiveEventRecord first = records.front();
    if (state.ActiveEventInstance && *state.ActiveEventInstance == first.Id) {
        // The season's end may have moved, so the date is taken again. Rounding down to whole
        // milliseconds never puts it later than the schedule's: 12.0009 s becomes 12.000 s.
        state.EndDate = std::chrono::floor<std::chrono::milliseconds>(first.EndDate);
        if (isInitInProgress_) SendEvent(Core::ToString(Core::PebblefenEvents::EventActive), first.Id);
    } else {
        // Another season took over between two refreshes. With A saved and B active, A's end popup
        // is asked for and A is cleared before B is recorded.
        if (HasInstance(state.ActiveEventInstance)) {
            ProcessEndOfEvent();
            ClearSeason();
        }
        auto& saved = record_->Data();
        saved.ActiveEventInstance = first.Id;
        saved.EndDate = std::chrono::floor<std::chrono::milliseconds>(first.EndDate);
        saved.ConsecutiveDuplicatesByRarity.clear();  // the pity counters start again, in the same save
        // Saved before the wait for a clear screen. A run stopped during that wait finds the same
        // id next time and takes the branch above instead of starting the season over.
        record_->ForceSave();
        if (offers_ && !offers_->Data().GuaranteedShardCandidates.empty()) {
            offers_->Data().GuaranteedShardCandidates.clear();
            offers_->ForceSave();
        }
        signals_->Fire(CollectionsListView::RefreshBadgeSignal{});
        // This holds the refresh open until the screen is clear, so the offers are refreshed and
        // the end timer armed only afterwards. The service may be gone by then, hence the check
        // that follows.
        co_await ProcessStartOfEvent();
        if (alive.expired()) co_return;
        RefreshOffers();
    }

    // In the last minute a one-shot timer ends the season; before it the minute tick polls.
    follower_->ArmEndTimer(record_->Data().EndDate);
}

// Resets only the instance and its end date; the purchase count and a pending fortune-shop reward
// carry over into the next season.
void Collections::ClearSeason() {
    auto& state = record_->Data();
    state.ActiveEventInstance.reset();
    state.EndDate = Framework::Data::SaveTime::min();
    record_->ForceSave();
}

// The home screen's offers pick again (a season changes which shard offers apply).
void Collections::RefreshOffers() {
    if (homeOffers_) homeOffers_->RefreshOffers();
}

void Collections::OnOneMinute() { follower_->StartRefresh("Minute"); }

void Collections::OnApplicationPaused(bool paused) {
    if (paused) return;
    Engine::Log::Info("Refreshing active event");
    follower_->StartRefresh("Resume");
}

void Collections::SendEvent(const char* event, const std::string& instanceId) {
    if (!events_) return;
    Framework::Core::EventParameters parameters{{"EventId", Events::EventSchedule::GetEventPrefix(instanceId)},
                                                {"EventInstanceId", instanceId}};
    events_->Invoke(event, parameters);
}

// ---- Start and end of a season -----------------------------------------------------------------

Async::Task<void> Collections::ProcessStartOfEvent() {
    if (viewDisplay_) {
        auto display = viewDisplay_;
        auto nothingShown = [display] { return display->NothingDisplayed(); };
        co_await scheduler_->WaitUntil(nothingShown);
    }
    // Set before the badge signal so that a listener asking IsIntroduced already sees the season.
    // Nothing resets it, so it stays true for the life of this object, even after the season ends.
    isIntroduced_ = true;
    signals_->Fire(CollectionsListView::RefreshBadgeSignal{});
    if (const auto& id = record_->Data().ActiveEventInstance)
        SendEvent(Core::ToString(Core::PebblefenEvents::EventStart), *id);
}

void Collections::ProcessEndOfEvent() {
    // May be null. The popup is then shown with an empty title, icon and background, and the
    // reward queue is left as it is.
    const Data::CollectionData* collection = resolver_->Current();
    HideCollectionsViews();
    const auto variant = CollectionsUiVariant::EndPopup(collection);
    CollectionsPopupViewData data{.Title = GetEndOfEventTitle().value_or(""),
                                  .Caption1 = "This collection event is over!",
                                  .Caption2 = "Stay tuned for more!",
                                  .ButtonText = "CLOSE",
                                  .Icon = collection ? collection->EndIcon : std::string(),
                                  .Bg = collection ? collection->EndBg : std::string()};
    signals_->Fire(Ui::SignalView::ShowViewSignal{.ViewToShow = variant.Type,
                                                  .PrefabName = variant.PrefabName,
                                                  .Data = std::move(data),
                                                  .OverlayClickClosesView = false,
                                                  .Priority = EndPopupPriority});
    // The season's unopened packs go with it.
    if (collection && queue_) queue_->DeleteAll(collection->ShardType);
    if (const auto& id = record_->Data().ActiveEventInstance)
        SendEvent(Core::ToString(Core::PebblefenEvents::EventEnd), *id);
}

std::optional<std::string> Collections::GetEndOfEventTitle() const {
    const auto* collection = resolver_->Current();
    if (!collection) return std::nullopt;
    return collection->Title;
}

// ---- The book ----------------------------------------------------------------------------------

bool Collections::PrestigeAvailable() const { return settings_ && settings_->GetCachedValue<bool>(PrestigeSetting); }

Ui::SignalView::ShowViewSignal Collections::ListViewSignal() const {
    const auto* collection = resolver_->Current();
    const auto variant = CollectionsUiVariant::ListView(collection);
    return {.ViewToShow = variant.Type,
            .PrefabName = variant.PrefabName,
            .Data = CollectionsListView::CollectionsListViewData{
                .IsPrestigeAvailable = PrestigeAvailable(), .State = record_->Data(), .ActiveCollection = collection}};
}

void Collections::ShowCollection() {
    if (!resolver_->Current()) return;
    // The set and collection rewards due show first.
    signals_->Fire(CardPackOpener::CheckRewardsSignal{});
    // The lambda captures nothing and takes the service as a parameter: parameters are copied into
    // the coroutine's frame, while captures would live in the lambda object, which is gone once
    // this function returns.
    auto show = [](Collections* self) -> Async::Task<void> {
        // The reward check is waited for first and the clear screen second; in the other order the
        // screen could be found empty before the check had put its rewards up.
        if (auto opener = self->opener_) {
            auto checked = [opener] { return !opener->IsChecking(); };
            co_await self->scheduler_->WaitUntil(checked);
        }
        if (self->viewDisplay_) {
            auto display = self->viewDisplay_;
            auto nothingShown = [display] { return display->NothingDisplayed(); };
            co_await self->scheduler_->WaitUntil(nothingShown);
        }
        // Built only now, after the waits, so that the list gets the record as the reward claims
        // have left it.
        self->signals_->Fire(self->ListViewSignal());
        self->analytics_->ScreenViewCollections();
    };
    scheduler_->Start(show(this), Async::Lifetime(alive_), "Collections.ShowList");
}

void Collections::ShowCollectionSet(const ShowCollectionSetSignal& signal) {
    const auto* collection = resolver_->Current();
    const auto* set = collection ? collection->FindSet(signal.SetId) : nullptr;
    if (!set) {
        Engine::Log::Warning("[Collections] No set " + signal.SetId + " in the current collection");
        return;
    }
    const auto variant = CollectionsUiVariant::SetView(collection);
    signals_->Fire(Ui::SignalView::ShowViewSignal{
        .ViewToShow = variant.Type,
        .PrefabName = variant.PrefabName,
        .Data = CollectionsSetView::CollectionsSetViewData{.State = record_->Data(),
                                                           .ActiveSet = set,
                                                           .ActiveCollection = collection,
                                                           .HighlightedIndex = signal.HighlightedIndex},
        .OverlayClickClosesView = false});
    analytics_->ScreenViewCollectionsSet(signal.SetId);
}

void Collections::ShowFortuneShop() {
    const auto* collection = resolver_->Current();
    // Read once, so the view and the mark below work from the same number. Without a current
    // collection the shop still opens, with no entries.
    const int value = duplicates_->GetAmount();
    signals_->Fire(Ui::SignalView::ShowViewSignal{
        .ViewToShow = Ui::ViewType::Of<CollectionsFortuneShopView>(),
        .Data = CollectionsFortuneShopView::CollectionsFortuneShopViewData{
            .DuplicatesValue = value,
            .Rewards =
                collection ? collection->FortuneShopRewards : std::vector<Data::CollectionData::FortuneShopEntry>{}}});
    UpdateLastFortuneShopThresholdCrossed(value);
    analytics_->ScreenViewCollectionsFortuneShop();
}

// The loop does not stop at the first match: with costs 100, 250 and 600 and an amount of 300, the
// mark becomes 100, then 250, and 600 is passed over. With an amount of 50 no entry matches and
// the earlier mark stays. This method changes the record but does not force a save.
void Collections::UpdateLastFortuneShopThresholdCrossed(int duplicatesAmount) {
    const auto* collection = resolver_->Current();
    if (!collection) return;
    auto& state = record_->Data();
    for (const auto& entry : collection->FortuneShopRewards)
        if (duplicatesAmount >= entry.Cost) state.LastFortuneShopThresholdCrossed = entry.Cost;
}

std::optional<std::string> Collections::PurchaseKey(int purchase) {
    return Rewards::RewardClaimKeys::Key("fortune", std::to_string(purchase));
}

void Collections::BuyFortuneShopItem(const BuyFortuneShopItemSignal& signal) {
    const auto* collection = resolver_->Current();
    if (!collection) {
        Engine::Log::Warning("[Collections] A fortune-shop purchase without a current collection: nothing bought");
        return;
    }
    const int value = duplicates_->GetAmount();
    // An exact match is enough: a value of 250 buys an entry costing 250, 249 does not. Both
    // refusals return before anything in the record has changed.
    if (value < signal.Cost) {
        Engine::Log::Warning("[Collections] The duplicates are worth " + std::to_string(value) + ", the entry costs " +
                             std::to_string(signal.Cost) + ": nothing bought");
        return;
    }
    auto& state = record_->Data();
    // Must come before the counter moves, since the claim key is built from it: a reward pending
    // from purchase 4 belongs under fortune:4, and after the increment it would be looked up as
    // fortune:5.
    if (state.PendingFortuneShopReward) GrantPendingPurchase(false);
    // The duplicates and the reward owed for them in one save; the grant follows under its key.
    duplicates_->RemoveFrom(state, signal.Cost);
    // The new number gives this purchase a claim key of its own. It has to be saved together with
    // the pending reward, because a restart rebuilds the key from it.
    state.FortuneShopPurchases += 1;
    state.PendingFortuneShopReward = signal.Reward;
    // Back to zero, because the value left may no longer reach the old mark; ShowFortuneShop works
    // it out again from what remains.
    state.LastFortuneShopThresholdCrossed = 0;
    record_->ForceSave();
    GrantPendingPurchase(true);
    analytics_->BuyFortuneShopItem(signal.Reward);
    signals_->Fire(CollectionsListView::RefreshBadgeSignal{});
}

void Collections::GrantPendingPurchase(bool reopenShop) {
    auto& state = record_->Data();
    if (!state.PendingFortuneShopReward) return;
    const auto key = PurchaseKey(state.FortuneShopPurchases);
    if (!ledger_) {
        Engine::Log::Warning("[Collections] No reward ledger: the fortune-shop reward waits");
        return;
    }
    // A stop after the grant but before the save below can leave the reward pending with its key
    // already claimed. The next call then skips the grant and only clears the entry, so the reward
    // is not paid twice.
    if (!ledger_->HasClaim(*key)) {
        Rewards::RewardSet set;
        set.Rewards = {*state.PendingFortuneShopReward};
        set.TitleKey = FortuneShopTitleKey;
        set.Reason = FortuneShopReason;
        if (const auto& id = state.ActiveEventInstance) {
            set.EventInstanceId = *id;
            set.EventId = Events::EventSchedule::GetEventPrefix(*id);
        }
        std::function<void()> onClosed;
        if (reopenShop)
            onClosed = [this, alive = std::weak_ptr<int>(alive_)] {
                if (!alive.expired()) ShowFortuneShop();
            };
        ledger_->Grant(set, {key}, std::move(onClosed));
    }
    // Forgotten only after the ledger has taken it; the other way round, a stop between the two
    // would lose a reward already paid for.
    state.PendingFortuneShopReward.reset();
    record_->ForceSave();
}

void Collections::ClearUnseen(const ClearUnseenSignal& signal) {
    auto& state = record_->Data();
    for (const auto& id : signal.ToClear) state.UnseenShards.erase(id);
    record_->ForceSave();
}

void Collections::HideCollectionsViews() {
    const auto* collection = resolver_->Current();
    signals_->Fire(Ui::SignalView::HideViewSignal{.ViewToHide = Ui::ViewType::Of<CollectionsFortuneShopView>()});
    // Set and list are hidden by the type and prefab name of the collection's variant, from the
    // same lookup that opens them; the shop has no variant and goes by type alone.
    const auto set = CollectionsUiVariant::SetView(collection);
    signals_->Fire(Ui::SignalView::HideViewSignal{.ViewToHide = set.Type, .PrefabName = set.PrefabName});
    const auto list = CollectionsUiVariant::ListView(collection);
    signals_->Fire(Ui::SignalView::HideViewSignal{.ViewToHide = list.Type, .PrefabName = list.PrefabName});
}

// ---- The collections tutorial ------------------------------------------------------------------

Tutorial::ICollectionsIntro::StartPopup Collections::CurrentStartPopup() const {
    const auto* collection = resolver_->Current();
    const auto variant = CollectionsUiVariant::StartPopup(collection);
    // A variant without a prefab name falls back to its type's name, so PrefabName is filled in
    // either way. Without a collection the title, icon and background keep their defaults.
    StartPopup popup{.ViewName = std::string(variant.Type.Name()),
                     .PrefabName = variant.PrefabName.empty() ? std::string(variant.Type.Name()) : variant.PrefabName};
    if (collection) {
        popup.Title = collection->Title;
        popup.StartIcon = collection->StartIcon;
        popup.StartBg = collection->StartBg;
    }
    return popup;
}

std::string Collections::Text(const char* key) const { return texts_ ? texts_->GetLocalString(key) : key; }

}  // namespace Pebblefen::Collections
