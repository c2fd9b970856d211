/*
 * Runs the daily challenge from enabling to clean-up, driven by timers, signals and the loading of
 * the world. EnableAnyActiveEvent leads to the Enable coroutine, which creates the strip button,
 * sets activeEvent_ and preloads the window; the ticks do nothing until activeEvent_ is set. The
 * second tick refreshes the button and looks for the end, while the minute tick recounts open days
 * and play days. The end goes through OnDisable, ProcessExpired and OnEnded, which resets the
 * saved day state and looks for the next instance. The coroutines test a weak copy of alive_ after
 * each wait, before they touch a member.
 */
#include "achievements/DailyChallengeEvent.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <exception>
#include <stdexcept>

#include "achievements/AchievementEvent.h"
#include "achievements/AchievementEventCache.h"
#include "achievements/DailyChallengeEventToast.h"
#include "achievements/framework/AchievementCompletedCommand.h"
#include "achievements/framework/AchievementSetCache.h"
#include "achievements/framework/AchievementState.h"
#include "achievements/framework/AchievementStateUpdater.h"
#include "achievements/framework/AchievementTracker.h"
#include "achievements/framework/ClearAchievementsCommand.h"
#include "achievements/framework/IAchievementEventCache.h"
#include "board/CheckedRound.h"
#include "data/cloud/IWorldLoaded.h"
#include "data/records/DailyChallengeEventState.h"
#include "framework/core/IApplicationLifecycle.h"
#include "framework/core/ITimeProvider.h"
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
#include "tutorial/engine/TutorialState.h"
#include "ui/DynamicViewPresenter.h"
#include "ui/EventButton.h"
#include "ui/SignalView.h"
#include "ui/TutorialTag.h"
#include "ui/ViewType.h"

namespace Pebblefen::Achievements {

using Data::AchievementEventType;
using Data::AchievementStatus;

namespace {

constexpr auto kDay = std::chrono::hours(24);

Framework::Core::TimeSpan Seconds(double s) {
    return std::chrono::duration_cast<Framework::Core::TimeSpan>(std::chrono::duration<double>(s));
}

// The saved play date at the clock's grain; the never-set value stays never.
Engine::UtcTime FromSaved(Framework::Data::SaveTime saved) {
    // The minimum is a marker, not a date: scaling it to a finer tick would overflow, and
    // NextPlayDayBoundary would no longer recognise it.
    if (saved == Framework::Data::SaveTime::min()) return Engine::UtcTime::min();
    return std::chrono::time_point_cast<Engine::UtcTime::duration>(saved);
}

Framework::Data::SaveTime ToSaved(Engine::UtcTime t) {
    return std::chrono::time_point_cast<std::chrono::milliseconds>(t);
}

}  // namespace

DailyChallengeEvent::DailyChallengeEvent(
    std::shared_ptr<AchievementTracker> tracker, std::shared_ptr<AchievementSetCache> set, std::shared_ptr<Strip> strip,
    std::shared_ptr<Record> record, std::shared_ptr<DayRecord> dayRecord, std::shared_ptr<Di::SignalBus> signals,
    std::shared_ptr<AchievementEvent> achievementEvent, std::shared_ptr<IAchievementEventCache> eventCache,
    std::shared_ptr<Async::Scheduler> scheduler, std::shared_ptr<Framework::Core::ITimeProvider> time,
    Di::Optional<Framework::Core::IntervalTimers> timers, Di::Optional<TutorialRecord> tutorial,
    Di::Optional<Ui::DynamicViewPresenter> views, Di::Optional<Data::IWorldLoaded> worldLoaded,
    Di::Optional<Framework::Core::IApplicationLifecycle> lifecycle)
    : tracker_(std::move(tracker)),
      set_(std::move(set)),
      strip_(std::move(strip)),
      record_(std::move(record)),
      dayRecord_(std::move(dayRecord)),
      signals_(std::move(signals)),
      achievementEvent_(std::move(achievementEvent)),
      eventCache_(std::move(eventCache)),
      scheduler_(std::move(scheduler)),
      time_(std::move(time)),
      timers_(std::move(timers)),
      tutorial_(std::move(tutorial)),
      views_(std::move(views)),
      worldLoaded_(std::move(worldLoaded)),
      lifecycle_(std::move(lifecycle)) {
    // The members are tested, not the parameters, which have been moved from by now. The
    // Di::Optional services may be absent and are checked where they are used.
    if (!tracker_ || !set_ || !strip_ || !record_ || !dayRecord_ || !signals_ || !achievementEvent_ || !eventCache_ ||
        !scheduler_ || !time_)
        throw std::invalid_argument("The daily challenge is missing a service");
}

// The listeners capture a bare `this`, so they must be gone before the members are. A second
// Dispose is harmless because the listener ids are zeroed and the subscriptions emptied.
DailyChallengeEvent::~DailyChallengeEvent() { Dispose(); }

void DailyChallengeEvent::Initialize() {
    if (timers_) {
        secondListener_ = timers_->AddOnOneSecond([this] { OnOneSecond(); });
        minuteListener_ = timers_->AddOnOneMinute([this] { OnOneMinute(); });
    }
    // Coming back from a pause runs the minute work at once, so the day count and play day don't
    // wait for the next minute tick.
    if (lifecycle_)
        pauseListener_ = lifecycle_->AddOnApplicationPaused([this](bool paused) {
            if (!paused) OnOneMinute();
        });
    if (worldLoaded_) subscriptions_.push_back(worldLoaded_->OnWorldLoaded([this] { FinishedLoading(); }));
    // A level-up or a finished task is only a prompt to try enabling again; EnableAnyActiveEvent
    // returns at once when an event already runs.
    if (signals_->IsDeclared<Rewards::ExperienceTracker::LevelUpSignal>())
        subscriptions_.push_back(
            signals_->Subscribe<Rewards::ExperienceTracker::LevelUpSignal>([this] { EnableAnyActiveEvent(); }));
    if (signals_->IsDeclared<Tasks::TaskMarker::TaskCompletedSignal>())
        subscriptions_.push_back(
            signals_->Subscribe<Tasks::TaskMarker::TaskCompletedSignal>([this] { EnableAnyActiveEvent(); }));
    subscriptions_.push_back(
        signals_->Subscribe<AchievementCompletedCommand::Signal>([this] { OnAchievementCompleted(); }));
    if (signals_->IsDeclared<AchievementEventCache::EventsRefreshedSignal>())
        subscriptions_.push_back(
            signals_->Subscribe<AchievementEventCache::EventsRefreshedSignal>([this] { OnEventsRefreshed(); }));
}

void DailyChallengeEvent::Dispose() {
    if (timers_) {
        if (secondListener_) timers_->RemoveOnOneSecond(secondListener_);
        if (minuteListener_) timers_->RemoveOnOneMinute(minuteListener_);
    }
    if (lifecycle_ && pauseListener_) lifecycle_->RemoveOnApplicationPaused(pauseListener_);
    secondListener_ = minuteListener_ = pauseListener_ = 0;
    subscriptions_.clear();
}

// ---- Days --------------------------------------------------------------------------------------

std::optional<int> DailyChallengeEvent::DaysUnlocked(Engine::UtcTime start, Engine::UtcTime now) {
    // No start known (the cache answers the far past or future): no day is open.
    if (start == Engine::UtcTime::min() || start == Engine::UtcTime::max()) return -1;
    // 86400 is the seconds in a day. At exactly 24 hours the quotient is 1.0 and one day is open;
    // at 25 hours it is about 1.04, which rounds up to 2.
    const double days = std::chrono::duration<double>(now - start).count() / 86400.0;
    return Board::RoundHalfEven(std::ceil(days));
}

Engine::UtcTime DailyChallengeEvent::NextPlayDayBoundary(Engine::UtcTime lastPlay, Engine::UtcTime end) {
    const auto endTimeOfDay = end - std::chrono::floor<std::chrono::days>(end);
    // Returned before any calendar arithmetic, which must not run on the marker value. Any real
    // time is at or past this minimum.
    if (lastPlay == Engine::UtcTime::min()) return lastPlay;  // never played: the first check counts
    const auto lastDay = std::chrono::floor<std::chrono::days>(lastPlay);
    const auto lastTimeOfDay = lastPlay - lastDay;
    const Engine::UtcTime sameDay = lastDay + endTimeOfDay;
    // With an end at 15:00, a last play on Monday at 10:00 gives Monday 15:00, while one at
    // exactly 15:00 gives Tuesday 15:00. The strict comparison keeps a play made on the boundary
    // from being counted twice.
    return lastTimeOfDay < endTimeOfDay ? sameDay : sameDay + kDay;
}

bool DailyChallengeEvent::ToastAllowed(std::int64_t current, std::int64_t updateInterval, Engine::UtcTime last,
                                       Engine::UtcTime now) {
    if (current < 1) return false;
    // With an interval of 5, a value of 10 passes and 7 is refused. Zero is tested first, so the
    // remainder never divides by it.
    if (updateInterval != -1 && (updateInterval == 0 || current % updateInterval != 0)) return false;
    // The minimum is tested first so that it is never subtracted from `now`, which would overflow.
    return last == Engine::UtcTime::min() || now - last > Seconds(ToastSpacingSeconds);
}

std::optional<int> DailyChallengeEvent::DayOf(const Data::AchievementDataBase& achievement) {
    const std::string& label = achievement.CategoryLabel;
    int day = 0;
    const char* first = label.data();
    const char* last = label.data() + label.size();
    const auto [ptr, ec] = std::from_chars(first, last, day);
    // The whole label must be consumed: "3" gives 3, but "3a" stops early and " 3" or "+3" fails
    // to parse, so these give none.
    if (label.empty() || ec != std::errc() || ptr != last) return std::nullopt;
    return day;
}

// Caches the count in daysUnlocked_, which the pip and the completed-task check read without
// asking the event cache again. An unknown start or a count that doesn't fit leaves -1, so no day
// is open.
void DailyChallengeEvent::ComputeDaysUnlocked() {
    if (!activeEvent_) return;
    const auto days = DaysUnlocked(eventCache_->GetContextStartDate(activeEvent_->CachedName), time_->Now());
    daysUnlocked_ = days.value_or(-1);
}

// Without a tutorial record the answer is no, which holds back both the self-opening window and
// the completion toasts.
bool DailyChallengeEvent::IsTutorialDone() const {
    return tutorial_ && tutorial_->Data().IsTutorialPhaseCompleted(TutorialPhase);
}

// ---- Starting ----------------------------------------------------------------------------------

void DailyChallengeEvent::EnableAnyActiveEvent() {
    if (activeEvent_) return;
    achievementEvent_->EnableActiveEvent(AchievementEventType::DailyChallenge,
                                         [this](const Data::EventDataBase& d) { OnEnable(d); }, {});
}

void DailyChallengeEvent::OnEnable(const Data::EventDataBase& definition) {
    // activeEvent_ stays unset while Enable waits for the button, so it can't stop a second start
    // during that time; this flag does.
    if (enableInProgress_) return;
    enableInProgress_ = true;
    scheduler_->Start(Enable(EventData::From(definition)), alive_, "DailyChallenge.Enable");
}

// The definition is taken by value because the coroutine goes on after its caller has returned.
Async::Task<void> DailyChallengeEvent::Enable(DailyChallengeEventData definition) {
    std::weak_ptr<int> alive = alive_;
    try {
        const std::string viewName = definition.EventViewName;
        // A button still in the slot is logged and kept. The rest of the set-up goes on with the
        // new definition.
        if (Button()) {
            Engine::Log::Error("Enabling event of type " + Data::ToString(definition.EventType) +
                               " but this type is already active.");
        } else {
            auto* strip = strip_->Get();
            if (!strip) throw std::runtime_error("no card strip to hold the daily challenge's button");
            auto* button = co_await strip->InstantiateEventButton(
                definition.EventButton, viewName, Data::ConsumeData::ConsumeType::DailyChallengePoints, 0);
            if (alive.expired()) co_return;
            slot_.Adopt(
                *button, viewName, [this] { OnClick(); }, alive_);
            if (auto* tag = button->Owner()->GetComponent<Ui::TutorialTag>())
                tag->UpdateTag(definition.CachedName + "Button");
            strip->MarkStripDirty();
        }
        // Set before the preload, so ticks and clicks already work during that wait. A tick can
        // therefore end the event meanwhile, which is why activeEvent_ is tested again afterwards.
        activeEvent_ = definition;
        if (views_ && !viewName.empty()) co_await views_->PreloadView(viewName);
        if (alive.expired() || !activeEvent_) co_return;
        // Ordinary and premium achievements alike are collected, leaving out those already
        // claimed.
        std::vector<std::string> open;
        for (bool premium : {false, true})
            for (const auto& [id, status] : tracker_->GetEventAchievements(definition.CachedName, premium))
                if (status != AchievementStatus::Claimed) open.push_back(id);
        tracker_->ProcessUnlockedAchievements(open);
        // The order matters: RefreshCompletedAchievements skips tasks of days above daysUnlocked_,
        // and CheckForNewPlayDate returns while the end date is still the minimum.
        ComputeDaysUnlocked();
        eventEndDate_ = set_->GetContextEndDate(definition.CachedName);
        RefreshCompletedAchievements();
        CheckForNewPlayDate();
        OnOneSecond();
        scheduler_->Start(NewDayCheckLater(), alive_, "DailyChallenge.NewDay");
    } catch (const std::exception& e) {
        Engine::Log::Error("[DailyChallenge] Enabling " + definition.CachedName + " failed: " + e.what());
    }
    if (!alive.expired()) enableInProgress_ = false;
}

Async::Task<void> DailyChallengeEvent::NewDayCheckLater() {
    std::weak_ptr<int> alive = alive_;
    co_await scheduler_->Delay(NewDayCheckSeconds);
    if (alive.expired()) co_return;
    CheckForNewDayUnlock();
}

// Runs to its end once per object, since the flag is never cleared again. Until the flag is set,
// completed tasks are recorded without a toast.
void DailyChallengeEvent::CheckForNewDayUnlock() {
    if (!activeEvent_ || isNewDayUnlockChecked_) return;
    auto& state = dayRecord_->Data();
    // The count is saved even when the tutorial isn't done, so that change won't open the window
    // later. For example, a saved 2 against 3 open days stores 3 and then shows the window if the
    // tutorial allows it.
    if (daysUnlocked_ != state.LastDaysUnlocked) {
        state.LastDaysUnlocked = daysUnlocked_;
        dayRecord_->ForceSave();
        if (IsTutorialDone()) ShowEventView(*activeEvent_, false, false, {});
    }
    isNewDayUnlockChecked_ = true;
}

// ---- Ticks -------------------------------------------------------------------------------------

bool DailyChallengeEvent::HasNotification() const {
    if (!activeEvent_) return false;
    for (const auto& [id, status] : tracker_->GetEventAchievements(activeEvent_->CachedName, false)) {
        if (status != AchievementStatus::Completed) continue;
        const auto* definition = set_->GetAchievement(id);
        if (!definition) continue;
        const auto day = DayOf(*definition);
        // Day 0 passes as well once the count is 0 or more, so a completed milestone also lights
        // the pip. A label that isn't a number never does.
        if (day && *day <= daysUnlocked_) return true;
    }
    return false;
}

void DailyChallengeEvent::OnOneSecond() {
    if (!activeEvent_) return;
    if (auto* button = Button()) {
        const bool notify = HasNotification();
        if (auto* pip = button->NotificationPip.Get()) pip->Owner()->SetActive(notify);
        button->SetTimeRemaining(Seconds(achievementEvent_->GetEventTimeRemaining(*activeEvent_)));
    }
    // A copy, because OnDisable resets activeEvent_ and a reference into it would dangle while
    // DisableActiveEvent is still using its argument.
    const DailyChallengeEventData running = *activeEvent_;
    achievementEvent_->DisableActiveEvent(running, [this] { OnDisable(); });
}

void DailyChallengeEvent::OnOneMinute() {
    if (!activeEvent_) return;
    // The days are recounted here but the window isn't opened; a day that opens during play only
    // widens what the pip and toasts accept.
    ComputeDaysUnlocked();
    CheckForNewPlayDate();
}

// Adds at most one play day per call, however many boundaries have passed: three days away still
// add 1. The date is read before it is overwritten below, otherwise the boundary would always lie
// ahead.
void DailyChallengeEvent::CheckForNewPlayDate() {
    if (!activeEvent_ || eventEndDate_ == Engine::UtcTime::min()) return;
    auto& state = dayRecord_->Data();
    const Engine::UtcTime now = time_->Now();
    const Engine::UtcTime boundary = NextPlayDayBoundary(FromSaved(state.LastPlayDate), eventEndDate_);
    if (now >= boundary) {
        Engine::Log::Info("New play date detected");
        AchievementStateUpdater::Signal::IncrementLongStat increment;
        increment.Id = PlayDayStat;
        increment.Amount = 1;
        increment.ForceSave = true;
        signals_->Fire(increment);
    }
    // Moved on at every check, counted or not. With an end at 15:00, a check at 14:59 stores that
    // time, and the next one at 15:00 finds the boundary reached and counts.
    state.LastPlayDate = ToSaved(now);
    dayRecord_->ForceSave();
}

// ---- Completed tasks and toasts --------------------------------------------------------------

void DailyChallengeEvent::OnAchievementCompleted() {
    if (activeEvent_) RefreshCompletedAchievements();
}

// completedAchievements_ holds the ids already dealt with, so each is considered for a toast only
// once per instance. Called on enabling and on every completion signal.
void DailyChallengeEvent::RefreshCompletedAchievements() {
    if (!activeEvent_) return;
    bool toasted = false;
    for (const auto& [id, status] : tracker_->GetEventAchievements(activeEvent_->CachedName, false)) {
        if (status != AchievementStatus::Completed || completedAchievements_.count(id)) continue;
        const auto* definition = set_->GetAchievement(id);
        if (!definition) continue;
        const auto day = DayOf(*definition);
        if (!day) Engine::Log::Error("Could not parse achievement category label for achievement: " + id);
        const int d = day.value_or(0);
        // A task of a day that is still closed is left out of the set, so a later pass can pick it
        // up once its day is open. Milestones and unreadable labels, both 0 here, stop here too.
        if (d < 1 || d > daysUnlocked_) continue;
        // Recorded before the toast conditions are tested, so a task passed over below gets no
        // toast later. This keeps tasks found complete at start-up quiet, and limits a pass to one
        // toast attempt.
        completedAchievements_.insert(id);
        if (!isNewDayUnlockChecked_ || !IsTutorialDone() || toasted) continue;
        std::int64_t current = 0, max = 0;
        tracker_->GetProgress(id, current, max);
        std::vector<Data::RewardData> rewards;
        if (const auto* list = definition->Reward()) rewards = *list;
        std::weak_ptr<int> alive = alive_;
        // `current` also serves as the update interval. A number is always a multiple of itself,
        // so from 1 up only the spacing between toasts can refuse it.
        SendToast(definition->Name, current, max, current, std::move(rewards), [this, alive] {
            if (!alive.expired()) OnClick();
        });
        toasted = true;
    }
}

void DailyChallengeEvent::SendToast(const std::string& title, std::int64_t current, std::int64_t max,
                                    std::int64_t updateInterval, std::vector<Data::RewardData> rewards,
                                    std::function<void()> onClick) {
    const Engine::UtcTime now = time_->Now();
    if (!ToastAllowed(current, updateInterval, lastToast_, now)) return;
    DailyChallengeEventToast::Signal toast;
    toast.Title = title;
    toast.Current = current;
    toast.Max = max;
    toast.Rewards = std::move(rewards);
    toast.OnClick = std::move(onClick);
    signals_->Fire(toast);
    // Only a toast that was sent moves this time; a refused one doesn't extend the wait.
    lastToast_ = now;
}

// ---- The window ----------------------------------------------------------------------------------

void DailyChallengeEvent::ShowEventView(const DailyChallengeEventData& eventData, bool isExpired, bool refreshOnly,
                                        std::function<void()> onClose) {
    DailyChallengeEventViewData data;
    data.ActiveEventData = eventData;
    auto& opened = record_->Data().EventsOpened;
    data.IsFirstOpen = std::find(opened.begin(), opened.end(), eventData.CachedName) == opened.end();
    // The first opening is saved before the window is asked for, so it counts as opened even if no
    // window of that name is found.
    if (data.IsFirstOpen) {
        opened.push_back(eventData.CachedName);
        record_->ForceSave();
    }
    data.IsExpired = isExpired;
    data.OnClose = std::move(onClose);
    const auto type = Ui::ViewType::Named(eventData.EventViewName);
    if (type.IsEmpty()) {
        Engine::Log::Warning("[DailyChallenge] No window named '" + eventData.EventViewName + "'");
        // No window will ever close in this case, so the callback runs here and a caller waiting
        // for it isn't left hanging.
        if (data.OnClose) data.OnClose();
        return;
    }
    Ui::SignalView::ShowViewSignal show;
    show.ViewToShow = type;
    show.RefreshDataOnly = refreshOnly;
    show.Data = std::move(data);
    signals_->Fire(show);
}

void DailyChallengeEvent::HideEventView(const DailyChallengeEventData& eventData) {
    const auto type = Ui::ViewType::Named(eventData.EventViewName);
    if (type.IsEmpty()) return;
    signals_->Fire(Ui::SignalView::HideViewSignal{type, {}});
}

void DailyChallengeEvent::OnClick() {
    if (activeEvent_) ShowEventView(*activeEvent_, false, false, {});
}

// ---- The end -------------------------------------------------------------------------------------

void DailyChallengeEvent::OnEventsRefreshed() {
    if (activeEvent_) return;  // the one-second tick notices the end
    // Expired instances are settled before a new one is looked for, so OnEnded's resets can't wipe
    // the state of an event that has just been enabled.
    ProcessExpired();
    EnableAnyActiveEvent();
}

void DailyChallengeEvent::FinishedLoading() {
    ProcessExpired();
    EnableAnyActiveEvent();
}

void DailyChallengeEvent::ProcessExpired() {
    achievementEvent_->ProcessExpiredEvent(
        AchievementEventType::DailyChallenge, [this](const Data::EventDataBase& d, bool, bool) { OnEnded(d); }, false);
}

// Hiding the window needs the definition, so it comes before the reset. The reset comes before
// ProcessExpired because OnEnded tries to enable the next event, and that attempt returns while
// activeEvent_ is set.
void DailyChallengeEvent::OnDisable() {
    if (!activeEvent_) return;
    HideEventView(*activeEvent_);
    slot_.Drop(strip_->Get());
    activeEvent_.reset();
    ProcessExpired();
}

void DailyChallengeEvent::OnEnded(const Data::EventDataBase& definition) {
    // Completed tasks that were never claimed go with the instance.
    completedAchievements_.clear();
    // Back to the never-played state: with the date at its minimum, the first check of the next
    // instance counts a play day at once.
    auto& state = dayRecord_->Data();
    state.LastDaysUnlocked = 0;
    state.LastTabViewUnlocked = 0;
    state.LastPlayDate = Framework::Data::SaveTime::min();
    dayRecord_->ForceSave();
    signals_->Fire(ClearAchievementsCommand::Signal{definition.CachedName});
    achievementEvent_->ClearActiveEventInstance(AchievementEventType::DailyChallenge, true);
    achievementEvent_->SetEventEndInProgress(AchievementEventType::DailyChallenge, false);
    // Last, after the old instance's records and its end-in-progress mark are cleared, so that the
    // next instance starts from clean state.
    EnableAnyActiveEvent();
}

}  // namespace Pebblefen::Achievements
