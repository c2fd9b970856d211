/*
 * Runs the season pass from its start to its payout. Initialize subscribes to the world load,
 * level-ups, finished tasks and event refreshes, which lead through EnableAnyActiveEvent to the
 * Enable coroutine; that one puts up the button and tab and sets activeEvent_. From then on
 * OnOneSecond keeps the button current and checks for the end. OnDisable takes the button down and
 * hands over to ProcessExpired, and RunEnd, ShowEndWindows and Finish then offer, pay and clear
 * the pass before looking for the next one. enableInProgress_ and endRunning_ stop a second start
 * or end from running beside the first, and alive_ tells suspended work and window callbacks
 * whether this object still exists.
 */
#include "achievements/MilestoneEventSystem.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <stdexcept>

#include "achievements/AchievementEvent.h"
#include "achievements/AchievementEventCache.h"
#include "achievements/GlimmercupPassClaims.h"
#include "achievements/GlimmercupPassDeluxeRewardTracker.h"
#include "achievements/MilestoneEventView.h"
#include "achievements/PurchasePremiumTrackCommand.h"
#include "achievements/framework/AchievementCompletedCommand.h"
#include "achievements/framework/AchievementSetCache.h"
#include "achievements/framework/AchievementState.h"
#include "achievements/framework/AchievementTracker.h"
#include "achievements/framework/ClearAchievementsCommand.h"
#include "achievements/framework/RefreshAchievementsSignal.h"
#include "data/cloud/IWorldLoaded.h"
#include "framework/core/ITimeProvider.h"
#include "framework/core/IntervalTimers.h"
#include "framework/data/ISaveManager.h"
#include "orders/cards/IEventButtonStrip.h"
#include "platform/async/Scheduler.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "rewards/CurrencyTracker.h"
#include "rewards/ExperienceTracker.h"
#include "rewards/IPremiumTrackStore.h"
#include "tasks/TaskMarker.h"
#include "ui/DynamicViewPresenter.h"
#include "ui/EventButton.h"
#include "ui/SignalView.h"
#include "ui/TabManager.h"
#include "ui/TutorialTag.h"
#include "ui/ViewType.h"

namespace Pebblefen::Achievements {

using Data::AchievementEventType;
using Data::AchievementStatus;

namespace {

// Claimed counts as well as Completed, so a milestone whose reward still waits to be claimed
// doesn't hold back the one after it.
bool Reached(AchievementStatus s) { return s == AchievementStatus::Completed || s == AchievementStatus::Claimed; }

Framework::Core::TimeSpan Seconds(double s) {
    return std::chrono::duration_cast<Framework::Core::TimeSpan>(std::chrono::duration<double>(s));
}

// A window of the events' namespace by its short name, or the default; empty when the game has
// no such window.
Ui::ViewType ViewOf(const std::string& name, const char* fallback) {
    // The fallback replaces an empty name only. A name that is given but matches no window still
    // yields an empty type, which callers test with IsEmpty.
    return Ui::ViewType::Named(name.empty() && fallback ? std::string(fallback) : name);
}

}  // namespace

MilestoneEventSystem::MilestoneEventSystem(
    std::shared_ptr<AchievementTracker> tracker, std::shared_ptr<AchievementSetCache> set, std::shared_ptr<Strip> strip,
    std::shared_ptr<Record> record, std::shared_ptr<Di::SignalBus> signals,
    std::shared_ptr<AchievementEvent> achievementEvent, std::shared_ptr<Async::Scheduler> scheduler,
    std::shared_ptr<GlimmercupPassDeluxeRewardTracker> deluxe, std::shared_ptr<Framework::Core::ITimeProvider> time,
    Di::Optional<Framework::Core::IntervalTimers> timers, Di::Optional<Ui::DynamicViewPresenter> views,
    Di::Optional<Data::IWorldLoaded> worldLoaded, Di::Optional<Ui::TabManager> tabs,
    Di::Optional<Rewards::IPremiumTrackStore> store, Di::Optional<Rewards::CurrencyTracker> wallet,
    Di::Optional<GlimmercupPassClaims> claims)
    : tracker_(std::move(tracker)),
      set_(std::move(set)),
      strip_(std::move(strip)),
      record_(std::move(record)),
      signals_(std::move(signals)),
      achievementEvent_(std::move(achievementEvent)),
      scheduler_(std::move(scheduler)),
      deluxe_(std::move(deluxe)),
      time_(std::move(time)),
      timers_(std::move(timers)),
      views_(std::move(views)),
      worldLoaded_(std::move(worldLoaded)),
      tabs_(std::move(tabs)),
      store_(std::move(store)),
      wallet_(std::move(wallet)),
      claims_(std::move(claims)) {
    // The members are tested, not the parameters, which have been moved from. The services left
    // out (timers, views, world load, tabs, store, wallet, claims) are optional, and each use of
    // them below tests for null first.
    if (!tracker_ || !set_ || !strip_ || !record_ || !signals_ || !achievementEvent_ || !scheduler_ || !deluxe_ ||
        !time_)
        throw std::invalid_argument("The season pass is missing a service");
}

MilestoneEventSystem::~MilestoneEventSystem() { Dispose(); }

// Nothing happens on its own before this call: it connects the triggers that start, refresh and
// end the pass. Signals that may not exist in a given setup are asked for with IsDeclared first;
// the refresh and completion signals are subscribed without asking, so they must be declared by
// then.
void MilestoneEventSystem::Initialize() {
    if (timers_) secondListener_ = timers_->AddOnOneSecond([this] { OnOneSecond(); });
    if (worldLoaded_) subscriptions_.push_back(worldLoaded_->OnWorldLoaded([this] { FinishedLoading(); }));
    // A level-up or a finished task is another chance to start a pass that could not start
    // earlier. While one is running the call returns at once.
    if (signals_->IsDeclared<Rewards::ExperienceTracker::LevelUpSignal>())
        subscriptions_.push_back(
            signals_->Subscribe<Rewards::ExperienceTracker::LevelUpSignal>([this] { EnableAnyActiveEvent(); }));
    if (signals_->IsDeclared<Tasks::TaskMarker::TaskCompletedSignal>())
        subscriptions_.push_back(
            signals_->Subscribe<Tasks::TaskMarker::TaskCompletedSignal>([this] { EnableAnyActiveEvent(); }));
    subscriptions_.push_back(signals_->Subscribe<RefreshAchievementsSignal>(
        [this](const RefreshAchievementsSignal& s) { OnRefreshAchievements(s.StatId); }));
    subscriptions_.push_back(signals_->Subscribe<AchievementCompletedCommand::Signal>([this] {
        if (activeEvent_) RefreshProgress();
    }));
    if (signals_->IsDeclared<AchievementEventCache::EventsRefreshedSignal>())
        subscriptions_.push_back(
            signals_->Subscribe<AchievementEventCache::EventsRefreshedSignal>([this] { OnEventsRefreshed(); }));
    // The flag follows the window's own show and hide signals. OnRefreshAchievements reads it to
    // decide whether new data has to be sent to the window.
    if (signals_->IsDeclared<MilestoneEventView::ShowSignal>())
        subscriptions_.push_back(
            signals_->Subscribe<MilestoneEventView::ShowSignal>([this] { isViewShowing_ = true; }));
    if (signals_->IsDeclared<MilestoneEventView::HideSignal>())
        subscriptions_.push_back(
            signals_->Subscribe<MilestoneEventView::HideSignal>([this] { isViewShowing_ = false; }));
}

void MilestoneEventSystem::Dispose() {
    if (timers_ && secondListener_) timers_->RemoveOnOneSecond(secondListener_);
    // Zeroed so that a second call, such as the destructor's after an explicit Dispose, does not
    // remove the listener again.
    secondListener_ = 0;
    subscriptions_.clear();
}

bool MilestoneEventSystem::HasVip(const std::string& name) const { return tracker_->HasPremiumEventTrack(name); }

bool MilestoneEventSystem::HasDeluxe(const std::string& name) const { return deluxe_->HasDeluxeTrack(name); }

// ---- Starting ----------------------------------------------------------------------------------

void MilestoneEventSystem::EnableAnyActiveEvent() {
    // One pass at a time. Several triggers call this freely and rely on the test.
    if (activeEvent_) return;
    achievementEvent_->EnableActiveEvent(AchievementEventType::Milestone,
                                         [this](const Data::EventDataBase& d) { OnEnable(d); }, {});
}

void MilestoneEventSystem::OnEnable(const Data::EventDataBase& definition) {
    // activeEvent_ is not set until the button has been created, which may take several frames.
    // This flag covers that gap, so a second trigger can't start another Enable meanwhile.
    if (enableInProgress_) return;
    enableInProgress_ = true;
    // The coroutine is given an EventData of its own, because it goes on after the callback that
    // supplied the reference has returned.
    scheduler_->Start(Enable(EventData::From(definition)), alive_, "SeasonPass.Enable");
}

Async::Task<void> MilestoneEventSystem::Enable(EventData definition) {
    // The weak token is taken before the first suspension. This object may be destroyed during a
    // co_await, so the token is tested after one before members are touched again.
    std::weak_ptr<int> alive = alive_;
    try {
        if (Button()) {
            Engine::Log::Error("Enabling event of type " + Data::ToString(definition.EventType) +
                               " but this type is already active.");
        } else {
            auto* strip = strip_->Get();
            if (!strip) throw std::runtime_error("no card strip to hold the pass button");
            auto* button = co_await strip->InstantiateEventButton(definition.EventButton, ButtonKey,
                                                                  definition.CurrencyData.ConsumeType, -1);
            if (alive.expired()) co_return;
            // Set after the await has succeeded: if creating the button throws, no pass counts as
            // active and a later trigger can try again.
            activeEvent_ = definition;
            std::string instance;
            if (set_->TryGetActiveInstanceId(time_->Now(), AchievementEventType::Milestone, instance))
                activeEventInstanceId_ = instance;
            // The set's running instance comes first. The saved one steps in if no id is known, so
            // that the payment at the end still has an instance to be keyed by.
            if (activeEventInstanceId_.empty())
                activeEventInstanceId_ =
                    achievementEvent_->SavedInstance(AchievementEventType::Milestone).value_or(std::string());
            const std::string name = definition.CachedName;
            if (tabs_) {
                tabs_->RegisterTab(name, definition.TabIcon, true, Ui::TabManager::TabSide::Left);
                // The handler looks at activeEvent_ when it is clicked and does not keep this
                // definition, so a click after the pass was taken down does nothing.
                tabs_->AddClickHandler(name, [this] {
                    if (activeEvent_) ShowMilestoneEventView(*activeEvent_, false, false, false, {});
                });
                if (!definition.TimerIcon.empty())
                    tabs_->SetSecondaryImage(name, definition.TimerIcon, Engine::Color{0, 0, 0, 0});
                tabs_->SetTimeRemaining(name, Seconds(achievementEvent_->GetEventTimeRemaining(definition)));
            }
            slot_.Adopt(
                *button, ButtonKey,
                [this] {
                    if (activeEvent_) ShowMilestoneEventView(*activeEvent_, false, false, false, {});
                },
                alive_);
            if (auto* tag = button->Owner()->GetComponent<Ui::TutorialTag>()) tag->UpdateTag(name + "Button");
            strip->MarkStripDirty();
        }
        // Covers the branch above in which the button already existed and activeEvent_ was not set
        // there.
        if (!activeEvent_) activeEvent_ = definition;
        const auto window = ViewOf(definition.EventViewName, nullptr);
        if (views_ && !window.IsEmpty()) co_await views_->PreloadView(definition.EventViewName);
        if (alive.expired() || !activeEvent_) co_return;
        // Gathers every achievement of both tracks that is not yet claimed, the VIP ones too even
        // when the track isn't owned, and hands them to the tracker before the progress is drawn.
        std::vector<std::string> open;
        for (bool premium : {false, true})
            for (const auto& [id, status] : tracker_->GetEventAchievements(definition.CachedName, premium))
                if (status != AchievementStatus::Claimed) open.push_back(id);
        tracker_->ProcessUnlockedAchievements(open);
        RefreshProgress();
        // Called directly so that the time and the notification show at once and not a second
        // later. It ends in EndCheck, which may clear activeEvent_, so the lines below read the
        // coroutine's own definition.
        OnOneSecond();
        // The start window, once per pass.
        if (!definition.StartEventViewName.empty()) {
            auto& opened = record_->Data().EventsOpened;
            const std::string mark = definition.CachedName + "_start";
            if (std::find(opened.begin(), opened.end(), mark) == opened.end()) {
                // The mark is saved before the window is loaded and shown, so a kill in between
                // does not bring the start window up a second time. It carries a suffix to keep it
                // apart from the bare name, which ShowMilestoneEventView uses for the pass
                // window's first opening.
                opened.push_back(mark);
                record_->ForceSave();
                const auto start = ViewOf(definition.StartEventViewName, nullptr);
                if (start.IsEmpty()) {
                    Engine::Log::Error("Could not resolve start event view type: " + definition.StartEventViewName);
                } else {
                    if (views_) co_await views_->PreloadView(definition.StartEventViewName);
                    if (alive.expired()) co_return;
                    Ui::SignalView::ShowViewSignal show;
                    show.ViewToShow = start;
                    show.PrefabName = definition.StartEventViewPrefabName;
                    signals_->Fire(show);
                }
            }
        }
    } catch (const std::exception& e) {
        // Failures of the button, the preloads or the tracker end here, so the flag below is still
        // released and a later trigger may start the pass again.
        Engine::Log::Error("[SeasonPass] Enabling " + definition.CachedName + " failed: " + e.what());
    }
    if (!alive.expired()) enableInProgress_ = false;
}

// ---- The button and the window ---------------------------------------------------------------

MilestoneEventSystem::ButtonProgress MilestoneEventSystem::CurrentMilestone(
    const std::vector<AchievementStatus>& statuses, const std::vector<std::int64_t>& currents,
    const std::vector<std::int64_t>& targets) {
    // Finds the first Unlocked milestone whose predecessor is reached and gives progress within
    // that step, not from zero. Targets are running totals: with targets 10, 30 and 60, the first
    // milestone claimed and 18 points, index 1 is chosen, so Rank is 2, Value 18 - 10 = 8 and
    // Target 30 - 10 = 20. The three vectors must be equally long, one entry per milestone in
    // order.
    ButtonProgress progress;
    for (std::size_t i = 0; i < statuses.size(); ++i) {
        if (statuses[i] != AchievementStatus::Unlocked) continue;
        if (i > 0 && !Reached(statuses[i - 1])) continue;
        const std::int64_t previous = i == 0 ? 0 : targets[i - 1];
        progress.Rank = static_cast<int>(i) + 1;
        progress.Value = currents[i] - previous;
        progress.Target = targets[i] - previous;
        return progress;
    }
    // No milestone is in progress: Rank becomes the number of milestones and Done is set. An empty
    // list ends here too, with Rank 0.
    progress.Rank = static_cast<int>(statuses.size());
    progress.Done = true;
    return progress;
}

void MilestoneEventSystem::RefreshProgress() {
    auto* button = Button();
    if (!activeEvent_ || !button) return;
    const std::string& name = activeEvent_->CachedName;
    const auto free = tracker_->GetEventAchievements(name, false);
    const auto premium = tracker_->GetEventAchievements(name, true);
    std::vector<AchievementStatus> statuses;
    std::vector<std::int64_t> currents, targets;
    // The free track alone decides the rank and the progress. The VIP track is used further down,
    // just for the reward shown.
    for (const auto& [id, status] : free) {
        std::int64_t current = 0, target = 0;
        tracker_->GetProgress(id, current, target);
        statuses.push_back(status);
        currents.push_back(current);
        targets.push_back(target);
    }
    const auto progress = CurrentMilestone(statuses, currents, targets);
    button->SetRank(progress.Rank);
    if (progress.Done) {
        button->MarkProgressDone();
        return;
    }
    // Done has returned above, so Rank is at least 1 and the index lies within the free track.
    const std::size_t i = static_cast<std::size_t>(progress.Rank - 1);
    // A VIP owner sees the VIP reward of the current milestone. If the VIP track is shorter than
    // the free one, the free reward is shown for the milestones it lacks.
    const bool vip = HasVip(name) && i < premium.size();
    const auto* definition = set_->GetAchievement(vip ? premium[i].first : free[i].first);
    const auto* rewards = definition ? definition->Reward() : nullptr;
    // The subtraction in CurrentMilestone can fall below zero: 5 points measured against a
    // previous target of 10 give -5, which is shown as 0. A milestone with no definition or no
    // reward passes null for the picture.
    button->SetProgress(static_cast<int>(std::max<std::int64_t>(0, progress.Value)),
                        static_cast<int>(std::max<std::int64_t>(0, progress.Target)),
                        rewards && !rewards->empty() ? &rewards->front() : nullptr);
}

void MilestoneEventSystem::OnOneSecond() {
    if (!activeEvent_) return;
    const std::string name = activeEvent_->CachedName;
    // Lights up for a claim on the ordinary rows or for a ready cycle of the deluxe reward.
    const bool notify = achievementEvent_->ShouldActivateNotification(name) || deluxe_->CanClaim(&*activeEvent_);
    const auto remaining = Seconds(achievementEvent_->GetEventTimeRemaining(*activeEvent_));
    if (tabs_) {
        tabs_->SetTimeRemaining(name, remaining);
        // A tab strip that throws out_of_range here must not stop the tick: the button and the end
        // check below still have to run this second.
        try {
            tabs_->SetNotificationActive(name, notify);
        } catch (const std::out_of_range&) {
        }
    }
    if (auto* button = Button()) {
        button->SetTimeRemaining(remaining);
        if (auto* pip = button->NotificationPip.Get()) pip->Owner()->SetActive(notify);
        button->SetClaimActive(notify);
    }
    // Last on purpose, since it may run OnDisable, which removes the tab and the button and clears
    // activeEvent_.
    EndCheck();
}

void MilestoneEventSystem::OnRefreshAchievements(const std::optional<std::string>& statId) {
    if (!activeEvent_) return;
    const std::string stat = statId.value_or(std::string());
    // A refresh that names a different stat than the pass's own is ignored. A refresh without a
    // stat, or a pass without one, goes through.
    if (!stat.empty() && !activeEvent_->StatId.empty() && stat != activeEvent_->StatId) return;
    RefreshProgress();
    // Sends the open window new data without showing it anew. The data-only flag is set when the
    // refresh named exactly the pass's stat; a general refresh, with no stat, leaves it false.
    if (isViewShowing_)
        ShowMilestoneEventView(*activeEvent_, false, true, !stat.empty() && stat == activeEvent_->StatId, {});
}

// Each failure gives an empty price, so the window's data can be built even without a store or
// before its catalog has arrived.
std::string MilestoneEventSystem::GetBundlePrice(const std::string& bundleId) const {
    if (!store_) {
        Engine::Log::Error("Unable to get IAP catalog");
        return {};
    }
    const auto product = store_->ParseProduct(bundleId);
    if (!product) {
        Engine::Log::Error("Unable to parse bundle ID " + bundleId);
        return {};
    }
    if (!store_->IsCatalogReady()) {
        Engine::Log::Error("Unable to get IAP catalog");
        return {};
    }
    return store_->FindPrice(*product).value_or(std::string());
}

MilestoneEventSystem::MilestoneEventData MilestoneEventSystem::WindowData(const EventData& eventData) const {
    MilestoneEventData data;
    data.ActiveEventData = eventData;
    data.PremiumTrackPrice = GetBundlePrice(eventData.VipBundleId);
    data.DeluxeTrackPrice = GetBundlePrice(eventData.DeluxeBundleId);
    data.DeluxeUpgradeTrackPrice = GetBundlePrice(eventData.DeluxeUpgradeBundleId);
    return data;
}

void MilestoneEventSystem::ShowMilestoneEventView(const EventData& eventData, bool isExpired, bool refreshOnly,
                                                  bool updateEventDataOnly, std::function<void()> onClose) {
    auto data = WindowData(eventData);
    auto& opened = record_->Data().EventsOpened;
    // The first opening is remembered by the bare event name in the saved record, and saved right
    // away so that it is reported once.
    data.IsFirstOpen = std::find(opened.begin(), opened.end(), eventData.CachedName) == opened.end();
    if (data.IsFirstOpen) {
        opened.push_back(eventData.CachedName);
        record_->ForceSave();
    }
    data.IsExpired = isExpired;
    data.UpdateEventDataOnly = updateEventDataOnly;
    data.OnClose = std::move(onClose);
    const auto type = ViewOf(eventData.EventViewName, nullptr);
    if (type.IsEmpty()) {
        Engine::Log::Warning("[SeasonPass] No pass window named '" + eventData.EventViewName + "'");
        // With no window there will be no closing either, so the callback is run here and whatever
        // waits on it can go on.
        if (data.OnClose) data.OnClose();
        return;
    }
    Ui::SignalView::ShowViewSignal show;
    show.ViewToShow = type;
    show.PrefabName = eventData.EventViewPrefabName;
    show.RefreshDataOnly = refreshOnly;
    show.Data = std::move(data);
    signals_->Fire(show);
}

// ---- The end -------------------------------------------------------------------------------------

void MilestoneEventSystem::OnEventsRefreshed() {
    // A running pass is just tested for its end. Without one, a pass that has run out is dealt
    // with before a new one is looked for; Finish looks again once that end is through.
    if (activeEvent_) {
        EndCheck();
        return;
    }
    ProcessExpired();
    EnableAnyActiveEvent();
}

void MilestoneEventSystem::FinishedLoading() {
    ProcessExpired();
    EnableAnyActiveEvent();
}

void MilestoneEventSystem::ProcessExpired() {
    achievementEvent_->ProcessExpiredEvent(
        AchievementEventType::Milestone, [this](const Data::EventDataBase& d, bool, bool) { OnEnded(d); }, false);
}

void MilestoneEventSystem::EndCheck() {
    if (!activeEvent_) return;
    // Another instance of the event has taken over, so the running one is taken down without
    // asking about its time. Otherwise DisableActiveEvent gets the pass and calls back into
    // OnDisable when it is to end.
    if (achievementEvent_->HasActiveEventInstanceChanged(AchievementEventType::Milestone)) {
        OnDisable();
        return;
    }
    // A copy, because OnDisable resets activeEvent_ while DisableActiveEvent may still be using
    // the event it was given.
    const EventData running = *activeEvent_;
    achievementEvent_->DisableActiveEvent(running, [this] { OnDisable(); });
}

void MilestoneEventSystem::OnDisable() {
    // Both paths of EndCheck lead here, and a repeated call finds nothing left to take down.
    if (!activeEvent_) return;
    const std::string name = activeEvent_->CachedName;
    auto& opened = record_->Data().EventsOpened;
    // The start mark is dropped so that a later run under the same name shows its start window
    // again.
    opened.erase(std::remove(opened.begin(), opened.end(), name + "_start"), opened.end());
    record_->ForceSave();
    if (tabs_) tabs_->RemoveTab(name);
    slot_.Drop(strip_->Get());
    // activeEventInstanceId_ is kept on purpose: ShowEndWindows needs it to key the payment, and
    // Finish clears it. The pass is reset before ProcessExpired so that the end begins with no
    // active pass.
    activeEvent_.reset();
    ProcessExpired();
}

bool MilestoneEventSystem::Claimable(const EventData& definition, bool withVip) const {
    for (bool premium : {false, true}) {
        if (premium && !withVip) continue;
        // Completed means reached but not yet claimed. A Claimed milestone has been paid and
        // doesn't count, and the VIP half counts for owners of that track only.
        for (const auto& [id, status] : tracker_->GetEventAchievements(definition.CachedName, premium))
            if (status == AchievementStatus::Completed) return true;
    }
    return false;
}

void MilestoneEventSystem::OnEnded(const Data::EventDataBase& definition) {
    // Set from here until Finish, through the store wait and for as long as the windows are open.
    // Refreshes in that time call ProcessExpired again and would otherwise open the end windows
    // twice.
    if (endRunning_) return;
    endRunning_ = true;
    scheduler_->Start(RunEnd(EventData::From(definition)), alive_, "SeasonPass.End");
}

Async::Task<void> MilestoneEventSystem::RunEnd(EventData definition) {
    std::weak_ptr<int> alive = alive_;
    const std::string name = definition.CachedName;
    const bool vip = HasVip(name);
    const bool deluxe = HasDeluxe(name);
    const bool claimable = Claimable(definition, vip);
    const bool deluxeClaimable = deluxe_->CanClaim(&definition);
    // Someone took part if a reward is waiting or at least one milestone was claimed on a track
    // they hold. A player who reached no milestone and has no deluxe cycle ready gets no window:
    // the pass is simply finished.
    bool tookPart = claimable || deluxeClaimable;
    for (bool premium : {false, true}) {
        if (premium && !vip) continue;
        for (const auto& [id, status] : tracker_->GetEventAchievements(name, premium))
            if (status == AchievementStatus::Claimed) tookPart = true;
    }
    if (!tookPart) {
        Finish(definition);
        co_return;
    }
    // An owner of either track is not offered one again and goes straight to the end windows.
    if (vip || deluxe) {
        ShowEndWindows(definition);
        co_return;
    }
    // The last-chance offer, once the store's catalog is there; without a store (offline) it is
    // skipped after a while, so that the pass still ends and pays.
    double waited = 0;
    // Looks once a second and gives up at the limit: a limit of 3 would allow delays at 0, 1 and
    // 2. Without a store the loop is not entered.
    while (store_ && !store_->IsCatalogReady() && waited < CatalogWaitSeconds) {
        co_await scheduler_->Delay(1.0);
        // Checked before the loop condition is evaluated again, as that reads store_ from this
        // object.
        if (alive.expired()) co_return;
        waited += 1.0;
    }
    const auto offer = ViewOf(definition.PurchaseViewName, PurchaseViewDefault);
    // The catalog is asked about once more because the loop also ends when the time runs out.
    if (!store_ || !store_->IsCatalogReady() || offer.IsEmpty()) {
        Engine::Log::Warning("[SeasonPass] The store's catalog is not there; the last-chance offer of " + name +
                             " is skipped");
        ShowEndWindows(definition);
        co_return;
    }
    auto data = WindowData(definition);
    data.IsExpired = true;
    // The end carries on from the closing of the offer, whether something was bought or not. The
    // token is tested first, as the window may close after this object is gone.
    data.OnClose = [this, alive, definition] {
        if (!alive.expired()) ShowEndWindows(definition);
    };
    Ui::SignalView::ShowViewSignal show;
    show.ViewToShow = offer;
    show.PrefabName = definition.PurchaseViewPrefabName;
    // A tap beside the window does not dismiss the offer, as closing it moves the pass on to its
    // end.
    show.OverlayClickClosesView = false;
    show.Data = std::move(data);
    signals_->Fire(show);
}

void MilestoneEventSystem::ShowEndWindows(const EventData& definition) {
    // Read anew and not passed in from RunEnd: a track bought in the last-chance offer now counts,
    // and its reached VIP milestones become claimable.
    const bool vip = HasVip(definition.CachedName);
    const bool pays = Claimable(definition, vip) || deluxe_->CanClaim(&definition);
    // After a restart the instance read at the start is gone: the saved one (held until the
    // finish) keys the payment.
    std::string instance = activeEventInstanceId_;
    if (instance.empty())
        instance = achievementEvent_->SavedInstance(AchievementEventType::Milestone).value_or(std::string());
    std::weak_ptr<int> alive = alive_;
    // The one step that every path below must reach, at once or when its window closes. Without it
    // endRunning_ would stay set and no later end could begin.
    auto finish = [this, alive, definition] {
        if (!alive.expired()) Finish(definition);
    };
    // Something is left to pay, so the claim window is shown; otherwise the plain end window
    // further down.
    if (pays) {
        const auto window = ViewOf(definition.EndClaimViewName, EndClaimViewDefault);
        if (window.IsEmpty()) {
            // No end-claim window in the game: the claim pays through the reward popup.
            if (claims_)
                claims_->PayEndClaim(definition, instance, finish);
            else
                finish();
            return;
        }
        EndClaimViewData data;
        data.ActiveEventData = definition;
        data.InstanceId = instance;
        // The event context is derived from the instance id. With no instance it is left empty and
        // the id is not parsed.
        data.EventId = instance.empty() ? std::string() : AchievementEvent::GetEventContextFromInstanceId(instance);
        data.OnClose = finish;
        Ui::SignalView::ShowViewSignal show;
        show.ViewToShow = window;
        show.PrefabName = definition.EndClaimViewPrefabName;
        show.OverlayClickClosesView = false;
        show.Data = std::move(data);
        signals_->Fire(show);
        return;
    }
    const auto window = ViewOf(definition.EndViewName, EndViewDefault);
    // Nothing to pay and no window to show: the pass is finished at once.
    if (window.IsEmpty()) {
        finish();
        return;
    }
    Ui::SignalView::ShowViewSignal show;
    show.ViewToShow = window;
    show.PrefabName = definition.EndViewPrefabName;
    show.Data = EndViewData{finish};
    signals_->Fire(show);
}

// Wipes what the pass leaves behind and opens the way for the next one. It must come after the
// payment, since Claimable, HasVip and HasDeluxe depend on the achievements and tracks cleared
// here.
void MilestoneEventSystem::Finish(const EventData& definition) {
    const std::string name = definition.CachedName;
    signals_->Fire(ClearAchievementsCommand::Signal{name});
    PurchasePremiumTrackCommand::ClearEventTracks(*record_, name);
    achievementEvent_->ClearActiveEventInstance(AchievementEventType::Milestone, true);
    achievementEvent_->SetEventEndInProgress(AchievementEventType::Milestone, false);
    auto& opened = record_->Data().EventsOpened;
    // OnDisable drops this mark as well, but it doesn't run for a pass that ended while the game
    // was closed and was never active in this session.
    opened.erase(std::remove(opened.begin(), opened.end(), name + "_start"), opened.end());
    record_->ForceSave();
    if (wallet_) {
        const float balance = wallet_->GetBalance(Data::CurrencyType::PassPoints);
        // The whole balance is taken off, so leftover points don't carry into the next pass: 120
        // points are changed by -120. A balance of zero makes no entry.
        if (balance > 0) wallet_->ModifyBalance(Data::CurrencyType::PassPoints, -balance, PointsResetReason, "None");
    }
    // Both are reset before the next pass is looked for. A leftover instance id would be kept by
    // Enable if the set gave no new one, and would then key the wrong payment.
    endRunning_ = false;
    activeEventInstanceId_.clear();
    EnableAnyActiveEvent();
}

}  // namespace Pebblefen::Achievements
