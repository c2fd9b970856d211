/*
 * Drives a reward-track event as a loop: EnableAnyActiveEvent leads to the Enable coroutine, which
 * makes the button and fills activeEvent_; OnOneSecond updates the time left and asks whether the
 * event is over; OnDisable drops the button and has the ended instance processed; Settle clears
 * its saved state and enables the next. Signals subscribed in Initialize re-enter this loop or
 * redraw the button through RefreshProgress. activeEvent_ is the shared state: while it is empty,
 * ticks, taps and redraws do nothing. Milestones are read afresh on each use, so no copy of them
 * has to be kept in step.
 */
#include "achievements/AbstractRewardTrackAchievementEvent.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "achievements/AchievementEvent.h"
#include "achievements/AchievementEventCache.h"
#include "achievements/RewardTrackEventData.h"
#include "achievements/framework/AchievementClaimedCommand.h"
#include "achievements/framework/AchievementCompletedCommand.h"
#include "achievements/framework/AchievementSetCache.h"
#include "achievements/framework/AchievementSnapshots.h"
#include "achievements/framework/AchievementState.h"
#include "achievements/framework/AchievementTracker.h"
#include "achievements/framework/ClearAchievementsCommand.h"
#include "achievements/framework/RefreshAchievementsSignal.h"
#include "data/cloud/IWorldLoaded.h"
#include "framework/core/IntervalTimers.h"
#include "framework/data/ISaveManager.h"
#include "orders/cards/IEventButtonStrip.h"
#include "platform/async/Scheduler.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "rewards/ExperienceTracker.h"
#include "tasks/TaskMarker.h"
#include "ui/DynamicViewPresenter.h"
#include "ui/EventButton.h"
#include "ui/SignalView.h"
#include "ui/TutorialTag.h"
#include "ui/ViewType.h"

namespace Pebblefen::Achievements {

using Data::AchievementStatus;

AbstractRewardTrackAchievementEvent::AbstractRewardTrackAchievementEvent(
    std::shared_ptr<AchievementTracker> tracker, std::shared_ptr<AchievementSetCache> achievementSet,
    std::shared_ptr<Strip> taskCardView, std::shared_ptr<Record> achievementState,
    std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<AchievementEvent> achievementEvent,
    std::shared_ptr<Async::Scheduler> scheduler, Di::Optional<Framework::Core::IntervalTimers> timers,
    Di::Optional<Ui::DynamicViewPresenter> viewPresenter, Di::Optional<Data::IWorldLoaded> worldLoaded)
    : achievementTracker_(std::move(tracker)),
      achievementSet_(std::move(achievementSet)),
      taskCardView_(std::move(taskCardView)),
      achievementState_(std::move(achievementState)),
      signals_(std::move(signals)),
      achievementEvent_(std::move(achievementEvent)),
      scheduler_(std::move(scheduler)),
      timers_(std::move(timers)),
      viewPresenter_(std::move(viewPresenter)),
      worldLoaded_(std::move(worldLoaded)) {
    // These seven are used later without a null check. The timers, the view presenter and the
    // world-loaded service may be absent and are tested where they are used.
    if (!achievementTracker_ || !achievementSet_ || !taskCardView_ || !achievementState_ || !signals_ ||
        !achievementEvent_ || !scheduler_)
        throw std::invalid_argument("The reward-track event is missing a service");
}

AbstractRewardTrackAchievementEvent::~AbstractRewardTrackAchievementEvent() { Dispose(); }

std::string AbstractRewardTrackAchievementEvent::GetEventViewType(const EventData& eventData) {
    return ViewNamespace + eventData.EventViewName;
}

void AbstractRewardTrackAchievementEvent::Initialize() {
    if (timers_) secondListener_ = timers_->AddOnOneSecond([this] { OnOneSecond(); });
    if (worldLoaded_) subscriptions_.push_back(worldLoaded_->OnWorldLoaded([this] { FinishedLoading(); }));
    // Level-up, task and event-refresh signals are subscribed only where the container declares
    // them; the two achievement signals below are subscribed without asking.
    if (signals_->IsDeclared<Rewards::ExperienceTracker::LevelUpSignal>())
        subscriptions_.push_back(
            signals_->Subscribe<Rewards::ExperienceTracker::LevelUpSignal>([this] { EnableAnyActiveEvent(); }));
    if (signals_->IsDeclared<Tasks::TaskMarker::TaskCompletedSignal>())
        subscriptions_.push_back(
            signals_->Subscribe<Tasks::TaskMarker::TaskCompletedSignal>([this] { EnableAnyActiveEvent(); }));
    subscriptions_.push_back(signals_->Subscribe<RefreshAchievementsSignal>([this](const RefreshAchievementsSignal& s) {
        if (!activeEvent_) return;
        const std::string stat = s.StatId.value_or(std::string());
        // A signal without a stat, or an event without one, counts as a match. A signal for
        // another stat skips the redraw, but the completion check still runs.
        if (stat.empty() || activeEvent_->StatId.empty() || stat == activeEvent_->StatId) RefreshProgress();
        achievementEvent_->TryReportEventCompleted(EventType());
    }));
    subscriptions_.push_back(signals_->Subscribe<AchievementCompletedCommand::Signal>([this] {
        if (activeEvent_) RefreshProgress();
    }));
    if (signals_->IsDeclared<AchievementEventCache::EventsRefreshedSignal>())
        subscriptions_.push_back(
            signals_->Subscribe<AchievementEventCache::EventsRefreshedSignal>([this] { OnEventsRefreshed(); }));
}

// Also called by the destructor, so it may run twice: the zeroed listener id and the emptied list
// leave the second call nothing to do.
void AbstractRewardTrackAchievementEvent::Dispose() {
    if (timers_ && secondListener_) timers_->RemoveOnOneSecond(secondListener_);
    secondListener_ = 0;
    subscriptions_.clear();
}

// ---- Starting and ending ---------------------------------------------------------------------

void AbstractRewardTrackAchievementEvent::EnableAnyActiveEvent() {
    if (activeEvent_) return;
    achievementEvent_->EnableActiveEvent(
        EventType(), [this](const Data::EventDataBase& d) { OnEnable(d); },
        [this](const Data::EventDataBase& d) { ClearBonusEndpoint(d); });
}

void AbstractRewardTrackAchievementEvent::DisableAnyActiveEvent() {
    if (!activeEvent_) return;
    // A copy, because OnDisable empties activeEvent_ while DisableActiveEvent may still be using
    // the definition it was given.
    const EventData running = *activeEvent_;
    // This is asked every second while an event runs, so whether the event is over is decided in
    // DisableActiveEvent; the button and activeEvent_ go only when it calls back.
    achievementEvent_->DisableActiveEvent(running, [this] { OnDisable(); });
}

void AbstractRewardTrackAchievementEvent::OnEventsRefreshed() {
    // A running event is only checked for its end here. Its successor starts through OnDisable and
    // Settle, once the old instance is cleared.
    if (activeEvent_) {
        achievementEvent_->TryReportEventCompleted(EventType());
        DisableAnyActiveEvent();
        return;
    }
    achievementEvent_->ProcessExpiredEvent(
        EventType(),
        [this](const Data::EventDataBase& d, bool end, bool bonus) { OnProcessExpiredEventComplete(d, end, bonus); },
        true);
    EnableAnyActiveEvent();
}

void AbstractRewardTrackAchievementEvent::FinishedLoading() {
    achievementEvent_->ProcessExpiredEvent(
        EventType(),
        [this](const Data::EventDataBase& d, bool end, bool bonus) { OnProcessExpiredEventComplete(d, end, bonus); },
        true);
    // The event cache may have refreshed before this scene was up: start what runs now (nothing
    // while an ended instance is still being settled).
    EnableAnyActiveEvent();
}

void AbstractRewardTrackAchievementEvent::OnEnable(const Data::EventDataBase& definition) {
    // activeEvent_ stays empty until the button exists, so it cannot stop a second start during
    // that wait. This flag does, and it is set before the coroutine is scheduled; otherwise two
    // triggers in a row could make two buttons.
    if (enableInProgress_) return;
    enableInProgress_ = true;
    scheduler_->Start(Enable(EventData::From(definition)), alive_, "RewardTrackEvent.Enable");
}

Async::Task<void> AbstractRewardTrackAchievementEvent::Enable(EventData definition) {
    // Expires when this object is destroyed. The coroutine can outlive the object across a
    // co_await, so it asks this before touching members again.
    std::weak_ptr<int> alive = alive_;
    try {
        if (Button()) {
            Engine::Log::Error("Enabling event of type " + Data::ToString(EventType()) +
                               " but this type is already active.");
        } else {
            auto* strip = taskCardView_->Get();
            if (!strip) throw std::runtime_error("no card strip to hold the event button");
            auto* button = co_await strip->InstantiateEventButton(definition.EventButton, ViewKey(definition),
                                                                  definition.CurrencyData.ConsumeType, -1);
            if (alive.expired()) co_return;
            slot_.Adopt(
                *button, ViewKey(definition), [this] { OnClick(); }, alive_);
            if (auto* tag = button->Owner()->GetComponent<Ui::TutorialTag>())
                tag->UpdateTag(definition.CachedName + "Button");
        }
        // Set only once the button is there: if making it throws, activeEvent_ stays empty and
        // EnableAnyActiveEvent can try again.
        activeEvent_ = definition;
        const std::string viewName = definition.EventViewName;
        if (viewPresenter_ && !viewName.empty() && !Ui::ViewType::Named(viewName).IsEmpty())
            co_await viewPresenter_->PreloadView(viewName);
        if (alive.expired() || !activeEvent_) co_return;
        // An event with a bonus records where the bonus is to start counting; one without may
        // itself be a bonus event and takes over what was recorded. This comes before the tracker
        // call and the redraw below, so the start values are in place by then.
        if (activeEvent_->GetBonusEventConfig())
            RecordBonusEndpointIfNeeded();
        else
            ApplyBonusCarryOver();
        std::vector<std::string> open;
        // Claimed achievements are left out, so the tracker is not asked to process them again.
        for (const auto* a : achievementEvent_->TrackOf(activeEvent_->CachedName, true))
            if (achievementState_->Data().GetStatus(a->AchievementId) != AchievementStatus::Claimed)
                open.push_back(a->AchievementId);
        achievementTracker_->ProcessUnlockedAchievements(open);
        RefreshProgress();
        OnOneSecond();  // the pip and the time left at once
        achievementEvent_->TryReportEventCompleted(EventType());
    } catch (const std::exception& e) {
        // The kind is tried again at the next level-up, completed task or event refresh.
        Engine::Log::Error("[RewardTrackEvent] Enabling " + definition.CachedName + " failed: " + e.what());
    }
    if (!alive.expired()) enableInProgress_ = false;
}

void AbstractRewardTrackAchievementEvent::OnDisable() {
    slot_.Drop(taskCardView_->Get());
    // Must be emptied before ProcessExpiredEvent: its callback can reach Settle and from there
    // EnableAnyActiveEvent, which returns at once while an event is still set.
    activeEvent_.reset();
    achievementEvent_->ProcessExpiredEvent(
        EventType(),
        [this](const Data::EventDataBase& d, bool end, bool bonus) { OnProcessExpiredEventComplete(d, end, bonus); },
        true);
}

void AbstractRewardTrackAchievementEvent::OnProcessExpiredEventComplete(const Data::EventDataBase& definition,
                                                                        bool showEndView, bool isBonusTransition) {
    const EventData data = EventData::From(definition);
    if (showEndView) {
        // The window may close long after this call returns, so the callback holds its own copy of
        // the definition. Until then the instance stays unsettled.
        ShowEventView(data, true, false, [this, data, isBonusTransition] { Settle(data, isBonusTransition); });
        return;
    }
    Settle(data, isBonusTransition);
}

// The order matters: the old achievements and the saved instance are cleared before the
// end-in-progress mark is lifted, and the next start comes last, so it does not meet leftovers of
// the ended event. The bonus flag is passed on inverted: a hand-over gives
// ClearActiveEventInstance false, a plain end gives it true.
void AbstractRewardTrackAchievementEvent::Settle(const EventData& definition, bool isBonusTransition) {
    signals_->Fire(ClearAchievementsCommand::Signal{definition.CachedName});
    achievementEvent_->ClearActiveEventInstance(definition.EventType, !isBonusTransition);
    achievementEvent_->SetEventEndInProgress(definition.EventType, false);
    if (auto* strip = taskCardView_->Get()) strip->MarkStripDirty();
    EnableAnyActiveEvent();
}

// ---- The button ------------------------------------------------------------------------------

void AbstractRewardTrackAchievementEvent::OnOneSecond() {
    if (!activeEvent_) return;
    if (auto* button = Button()) {
        if (auto* pip = button->NotificationPip.Get())
            pip->Owner()->SetActive(achievementEvent_->ShouldActivateNotification(activeEvent_->CachedName));
        // The time left comes as seconds with a fraction; the cast cuts off what is finer than
        // TimeSpan's unit.
        button->SetTimeRemaining(Framework::Core::TimeSpan(std::chrono::duration_cast<Framework::Core::TimeSpan>(
            std::chrono::duration<double>(achievementEvent_->GetEventTimeRemaining(*activeEvent_)))));
    }
    // Last, because it may drop the button and empty activeEvent_, which the lines above use.
    DisableAnyActiveEvent();
}

// The ids keep the order of the achievement set. RefreshProgress takes a position as the rank and
// the previous entry's target as the start of the bar, so that order must run from the lowest
// milestone up.
std::vector<std::string> AbstractRewardTrackAchievementEvent::FreeTrack(const std::string& eventName) const {
    std::vector<std::string> ids;
    for (const auto& a : achievementSet_->ForContextId(eventName, Data::AchievementCategory::Event, false))
        ids.push_back(a->AchievementId);
    return ids;
}

// Shows the first milestone that is not claimed, measured from the one before it. With targets 10,
// 25 and 45, the first claimed and a count of 18, the loop passes the first with previousTarget 10
// and stops at the second: rank 2, progress 18 - 10 = 8 of 25 - 10 = 15.
void AbstractRewardTrackAchievementEvent::RefreshProgress() {
    auto* button = Button();
    if (!activeEvent_ || !button) return;
    const auto track = FreeTrack(activeEvent_->CachedName);
    const auto& state = achievementState_->Data();
    std::int64_t previousTarget = 0;
    bool previousReached = false;
    for (std::size_t i = 0; i < track.size(); ++i) {
        std::int64_t current = 0, target = 0;
        const auto status = achievementTracker_->GetProgress(track[i], current, target);
        if (status == AchievementStatus::Claimed) {
            previousTarget = target;
            previousReached = true;
            continue;
        }
        const bool completed = state.GetStatus(track[i]) == AchievementStatus::Completed;
        // A reached milestone shows a full bar, whatever count the tracker gave.
        if (completed) current = target;
        // The loop stops at the first unclaimed milestone, so those before it are claimed: the
        // base is the previous target, or 0 for the first milestone.
        const std::int64_t base = (i > 0 && previousReached) ? previousTarget : 0;
        const auto* definition = achievementSet_->GetAchievement(track[i]);
        const auto* rewards = definition ? definition->Reward() : nullptr;
        button->SetRank(static_cast<int>(i) + 1);
        // A count below the base shows as 0: 4 points against a base of 10 give 0, not -6. A
        // milestone without rewards passes null as its reward.
        button->SetProgress(static_cast<int>(std::max<std::int64_t>(0, current - base)),
                            static_cast<int>(std::max<std::int64_t>(0, target - base)),
                            rewards && !rewards->empty() ? &rewards->front() : nullptr);
        button->SetClaimActive(completed);
        return;
    }
    // Reached when the whole track is claimed, and also when the track is empty.
    button->SetClaimActive(false);
    button->MarkProgressDone();
}

// The window opens from here only when no milestone waits to be claimed; after a claim,
// OnClaimComplete opens it once the claim has succeeded.
void AbstractRewardTrackAchievementEvent::OnClick() {
    if (!activeEvent_) return;
    for (const auto& id : FreeTrack(activeEvent_->CachedName)) {
        if (achievementState_->Data().GetStatus(id) != AchievementStatus::Completed) continue;
        const auto instance = achievementEvent_->SavedInstance(EventType()).value_or(std::string());
        AchievementClaimedCommand::Signal claim;
        claim.Achievement = id;
        claim.EventInstanceId = instance;
        claim.EventId = AchievementEvent::GetEventContextFromInstanceId(instance);
        // The answer may come after this object is gone, so the callback checks before using it.
        std::weak_ptr<int> alive = alive_;
        claim.OnSuccess = [this, alive] {
            if (!alive.expired()) OnClaimComplete();
        };
        signals_->Fire(claim);
        return;
    }
    ShowEventView(*activeEvent_, false, false, {});
}

void AbstractRewardTrackAchievementEvent::OnClaimComplete() {
    RefreshProgress();
    // The event may have ended between the tap and the answer, hence the new test.
    if (activeEvent_) ShowEventView(*activeEvent_, false, false, {});
    if (auto* strip = taskCardView_->Get()) strip->MarkStripDirty();
    achievementEvent_->TryReportEventCompleted(EventType());
}

void AbstractRewardTrackAchievementEvent::ShowEventView(const EventData& eventData, bool isExpired, bool refreshOnly,
                                                        std::function<void()> onClose) {
    auto& opened = achievementState_->Data().EventsOpened;
    // Worked out before the name is added, so the window is told of its first opening. The name is
    // saved even for an event that has no window.
    const bool isFirstOpen = std::find(opened.begin(), opened.end(), eventData.CachedName) == opened.end();
    if (isFirstOpen) {
        opened.push_back(eventData.CachedName);
        achievementState_->ForceSave();
    }
    const auto type = Ui::ViewType::Named(eventData.EventViewName);
    if (type.IsEmpty()) {
        // No window of this event in the game: what it would show at the end is already settled.
        if (onClose) onClose();
        return;
    }
    Ui::SignalView::ShowViewSignal show;
    show.ViewToShow = type;
    show.Data = RewardTrackEventData{eventData, isExpired, isFirstOpen, std::move(onClose)};
    show.RefreshDataOnly = refreshOnly;
    // The window of an ended event does not close on a tap beside it, as settling hangs on its
    // closing.
    show.OverlayClickClosesView = !isExpired;
    signals_->Fire(show);
}

// ---- The bonus hand-over ---------------------------------------------------------------------

void AbstractRewardTrackAchievementEvent::RecordBonusEndpointIfNeeded() {
    // Stores the stat value at which this event's track is full, under the bonus event's name.
    // With the stat at 30 on the start and targets 10, 25 and 45, the endpoint is 30 + 45 = 75; if
    // the stat has reached 90 when the bonus takes over, 15 points are surplus.
    if (!activeEvent_ || !activeEvent_->GetBonusEventConfig()) return;
    const std::string key = AchievementEvent::BonusEndpointPrefix + activeEvent_->GetBonusEventConfig()->CachedName;
    auto& state = achievementState_->Data();
    // Enable can run again for the same event after the stat has grown. Recording anew would move
    // the endpoint: at 60 it would become 105 instead of 75.
    if (state.AchievementSnapshots.count(key)) return;
    const auto& track =
        achievementSet_->ForContextId(activeEvent_->CachedName, Data::AchievementCategory::Event, false);
    if (track.empty()) return;
    // The first achievement's stat stands for the whole track, so the track must count one stat.
    // If the first is not a 64-bit count, nothing is recorded; others of another kind are left out
    // of the maximum.
    const auto* first = dynamic_cast<const Data::AchievementStatData<std::int64_t>*>(track.front().get());
    if (!first) return;
    std::int64_t largest = 0;
    for (const auto& a : track)
        if (const auto* stat = dynamic_cast<const Data::AchievementStatData<std::int64_t>*>(a.get()))
            largest = std::max(largest, stat->TargetAmount);
    const auto found = state.AchievementStats.find(first->StatId);
    auto snapshot = std::make_unique<AchievementStatSnapshotLong>();
    // A stat that has no entry yet counts as 0.
    snapshot->StartValue = (found == state.AchievementStats.end() ? 0 : found->second) + largest;
    state.AchievementSnapshots[key] = std::move(snapshot);
    achievementState_->ForceSave();
}

// Gives each milestone of the bonus event the recorded endpoint as its start value, replacing any
// snapshot it had. An event that was not handed anything finds no key and stays as it is.
void AbstractRewardTrackAchievementEvent::ApplyBonusCarryOver() {
    if (!activeEvent_) return;
    const std::string key = AchievementEvent::BonusEndpointPrefix + activeEvent_->CachedName;
    auto& state = achievementState_->Data();
    auto found = state.AchievementSnapshots.find(key);
    if (found == state.AchievementSnapshots.end()) return;
    const auto* endpoint = dynamic_cast<const AchievementStatSnapshotLong*>(found->second.get());
    // A snapshot of another kind carries no usable number, so the start falls back to 0.
    const std::int64_t start = endpoint ? endpoint->StartValue : 0;
    for (const auto& id : FreeTrack(activeEvent_->CachedName)) {
        auto snapshot = std::make_unique<AchievementStatSnapshotLong>();
        snapshot->StartValue = start;
        state.AchievementSnapshots[id] = std::move(snapshot);
    }
    // Removed in the same save as the new start values, so the hand-over happens once: a later
    // Enable finds no key and does not reset them.
    state.AchievementSnapshots.erase(key);
    achievementState_->ForceSave();
}

// Removes an endpoint left from an earlier run, which RecordBonusEndpointIfNeeded would otherwise
// find and keep. The record is saved only if something was removed.
void AbstractRewardTrackAchievementEvent::ClearBonusEndpoint(const Data::EventDataBase& newDefinition) {
    if (!newDefinition.BonusEventConfig) return;
    const std::string key = AchievementEvent::BonusEndpointPrefix + newDefinition.BonusEventConfig->CachedName;
    if (achievementState_->Data().AchievementSnapshots.erase(key)) achievementState_->ForceSave();
}

}  // namespace Pebblefen::Achievements
