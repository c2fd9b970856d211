/*
 * Runs one event instance at a time, with the saved record (active id and end date) as its memory.
 * Once the start-up conditions hold, InitAttempt makes a first refresh, which compares the feed's
 * first record with the saved id and then resumes, starts, swaps or clears the instance; the
 * listeners added afterwards repeat that refresh. Work handed to the scheduler is tied to one of
 * three tokens: alive_ for the object, endTimer_ for the end timer, the slot's generation for the
 * button.
 */
#include "events/BonusButtonEvent.h"

#include <chrono>
#include <stdexcept>

#include "core/ISendAnalyticsCommand.h"
#include "core/PebblefenEvents.h"
#include "data/ConsumeData.h"
#include "data/DataLoader.h"
#include "data/LiveEventData.h"
#include "data/records/BonusButtonEventState.h"
#include "data/records/TaskState.h"
#include "events/BonusButtonEventView.h"
#include "events/EventSchedule.h"
#include "events/IEventSettings.h"
#include "framework/core/IApplicationLifecycle.h"
#include "framework/core/ITimeProvider.h"
#include "framework/core/IntervalTimers.h"
#include "framework/data/ISaveManager.h"
#include "framework/ui/IViewDisplayManager.h"
#include "orders/ICosmeticEventRecords.h"
#include "orders/cards/IEventButtonStrip.h"
#include "platform/async/Scheduler.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/Button.h"
#include "tasks/TaskMarker.h"
#include "ui/DynamicViewPresenter.h"
#include "ui/EventButton.h"
#include "ui/SignalView.h"

namespace Pebblefen::Events {

namespace {
constexpr const char* NotActiveLine = "Cosmetic progression event not active";

bool HasInstance(const std::optional<std::string>& id) { return id && !id->empty(); }
}  // namespace

BonusButtonEvent::BonusButtonEvent(
    std::shared_ptr<EventSchedule> schedule, std::shared_ptr<Record> state, std::shared_ptr<Tasks> tasks,
    std::shared_ptr<IEventSettings> settings, std::shared_ptr<Framework::Core::ITimeProvider> time,
    std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Async::Scheduler> scheduler,
    std::shared_ptr<Data::IDataLoader> definitions, Di::Optional<Orders::ICosmeticEventRecords> cosmeticEvents,
    Di::Optional<Strip> strip, Di::Optional<Framework::Core::IntervalTimers> timers,
    Di::Optional<Framework::Core::IApplicationLifecycle> lifecycle, Di::Optional<Core::ISendAnalyticsCommand> analytics,
    Di::Optional<Ui::DynamicViewPresenter> viewPresenter, Di::Optional<Framework::Ui::IViewDisplayManager> viewDisplay)
    : schedule_(std::move(schedule)),
      state_(std::move(state)),
      tasks_(std::move(tasks)),
      settings_(std::move(settings)),
      time_(std::move(time)),
      signals_(std::move(signals)),
      scheduler_(std::move(scheduler)),
      definitions_(std::move(definitions)),
      cosmeticEvents_(std::move(cosmeticEvents)),
      strip_(std::move(strip)),
      timers_(std::move(timers)),
      lifecycle_(std::move(lifecycle)),
      analytics_(std::move(analytics)),
      viewPresenter_(std::move(viewPresenter)),
      viewDisplay_(std::move(viewDisplay)) {
    // The checks read the members because the parameters have been moved from by now. The
    // dependencies not named here may be missing, and each use of them tests for that.
    if (!schedule_ || !state_ || !tasks_ || !settings_ || !time_ || !signals_ || !scheduler_ || !definitions_)
        throw std::invalid_argument(
            "BonusButtonEvent needs the schedule, its record, the tasks' record, the settings, the time, the "
            "signal bus, the scheduler and the definitions");
}

BonusButtonEvent::~BonusButtonEvent() { Dispose(); }

void BonusButtonEvent::Initialize() {
    taskCompleted_ = signals_->Subscribe<Pebblefen::Tasks::TaskMarker::TaskCompletedSignal>(
        [this] { Init(); }, std::weak_ptr<void>(alive_));
    Init();
}

void BonusButtonEvent::Dispose() {
    taskCompleted_ = {};
    if (timers_) {
        if (secondListener_) timers_->RemoveOnOneSecond(secondListener_);
        if (minuteListener_) timers_->RemoveOnOneMinute(minuteListener_);
    }
    if (lifecycle_ && pauseListener_) lifecycle_->RemoveOnApplicationPaused(pauseListener_);
    // Zero stands for no listener, so a second Dispose, as from the destructor after an explicit
    // call, removes nothing twice.
    secondListener_ = minuteListener_ = pauseListener_ = 0;
    endTimer_.reset();
    endTimerDue_.reset();
}

// ---- Start-up --------------------------------------------------------------------------------

void BonusButtonEvent::Init() {
    // Once started up, completed tasks have no more effect here. A failed try clears only the
    // in-progress flag and so lets the next one through.
    if (isInited_ || isInitInProgress_) return;
    const std::string trigger = settings_->BonusButtonEventTrigger();
    const bool triggered = !trigger.empty() && tasks_->Data().CompletedTasksHash.count(trigger) != 0;
    if (!schedule_->IsGrandOpeningActive() && !triggered) {
        Engine::Log::Info(NotActiveLine);
        return;
    }
    if (!cosmeticEvents_ || !cosmeticEvents_->IsCosmeticProgressionActive()) {
        Engine::Log::Info(NotActiveLine);
        return;
    }
    // Set before the attempt starts, so a task completed during its waits cannot begin a second
    // one. RefreshActiveEvent also reads it to tell a resume after a restart from an ordinary
    // poll.
    isInitInProgress_ = true;
    scheduler_->Start(InitAttempt(), Async::Lifetime(alive_), "BonusButtonEvent.Init");
}

Async::Task<void> BonusButtonEvent::InitAttempt() {
    // The object can be destroyed during a wait, so this local weak copy is tested before a member
    // is touched again.
    std::weak_ptr<int> alive = alive_;
    try {
        co_await RefreshActiveEvent();
    } catch (const std::exception& e) {
        // The next completed task tries again.
        if (alive.expired()) co_return;
        isInitInProgress_ = false;
        Engine::Log::Warning(std::string("[BonusButtonEvent] Start-up failed: ") + e.what());
        co_return;
    }
    if (alive.expired()) co_return;
    // Up to here IsActive is false even with an id saved. For a new instance that includes the
    // wait for a free screen in ProcessStartOfEvent.
    isInitInProgress_ = false;
    isInited_ = true;
    if (timers_) {
        secondListener_ = timers_->AddOnOneSecond([this] { OnOneSecond(); });
        minuteListener_ = timers_->AddOnOneMinute([this] { OnOneMinute(); });
    }
    if (lifecycle_)
        pauseListener_ = lifecycle_->AddOnApplicationPaused([this](bool paused) { OnApplicationPaused(paused); });
    // A button adopted during start-up got no time yet, since OnOneSecond does nothing until
    // isInited_ is set; this call fills it in.
    OnOneSecond();
}

bool BonusButtonEvent::IsActive() const { return isInited_ && HasInstance(state_->Data().ActiveEventInstance); }

// ---- The refresh -----------------------------------------------------------------------------

Async::Task<void> BonusButtonEvent::RefreshActiveEvent() {
    std::weak_ptr<int> alive = alive_;
    auto records = co_await schedule_->GetActiveEvents<Data::BonusButtonEventData>();
    if (alive.expired()) co_return;
    auto& state = state_->Data();
    if (records.empty()) {
        if (HasInstance(state.ActiveEventInstance)) {
            // Order matters: ProcessEndOfEvent reads the id that ClearState wipes.
            ProcessEndOfEvent();
            DisableEventButton();
            ClearState();
        }
        co_return;
    }
    const ActiveEventRecord first = records.front();
    const bool same = state.ActiveEventInstance && *state.ActiveEventInstance == first.Id;
    // Only a poll outside start-up that finds the saved id again skips this block. Saved s1 and
    // feed s1 in start-up: button, preload, EventActive. Saved s1 and feed s2: EventEnd for s1,
    // then the start of s2. Nothing saved and feed s2: just the start.
    if (!(same && !isInitInProgress_)) {
        if (state.ActiveEventInstance && !same) {
            ProcessEndOfEvent();
            DisableEventButton();
            ClearState();
        }
        // Decided before the id is saved below; afterwards the two would be equal and EventStart
        // would not be sent.
        const bool newInstance = !state_->Data().ActiveEventInstance || *state_->Data().ActiveEventInstance != first.Id;
        EnableEventButton();
        if (viewPresenter_) {
            try {
                co_await viewPresenter_->PreloadView(ViewName, ResolveViewPrefabName().value_or(""));
            } catch (const std::exception& e) {
                Engine::Log::Warning(std::string("[BonusButtonEvent] The bonus view did not preload: ") + e.what());
            }
            if (alive.expired()) co_return;
        }
        auto& saved = state_->Data();
        // Saved ahead of the signal and the start, so listeners and ShowEventView read the new
        // instance, and a minute tick during the wait in ProcessStartOfEvent finds the same id and
        // does not start it twice.
        saved.ActiveEventInstance = first.Id;
        saved.EndDate = std::chrono::floor<std::chrono::milliseconds>(first.EndDate);
        state_->ForceSave();
        signals_->Fire(ActiveChangedSignal{true});
        if (newInstance) {
            co_await ProcessStartOfEvent();
            if (alive.expired()) co_return;
            SendAnalytics(Core::ToString(Core::PebblefenEvents::EventStart), first.Id);
        } else {
            SendAnalytics(Core::ToString(Core::PebblefenEvents::EventActive), first.Id);
        }
    } else {
        // The feed may move the end of a running instance; the new end is taken over without
        // signal, analytics or view.
        state.EndDate = std::chrono::floor<std::chrono::milliseconds>(first.EndDate);
    }

    // In the last minute a one-shot timer ends the instance; before it the minute tick polls.
    const auto end = state_->Data().EndDate;
    // The minimum that ClearState writes stands for no end and is kept out of the subtraction.
    // With 42.5 seconds left the timer is set to 42.5; with exactly 60, or with none left, it is
    // not set.
    if (end > Framework::Data::SaveTime::min()) {
        const double left = std::chrono::duration<double>(end - time_->Now()).count();
        if (left > 0.0 && left < 60.0) SetEndTimer(left);
    }
}

void BonusButtonEvent::SetEndTimer(double seconds) {
    // A new token lets go of the one the earlier timer was started with, so repeated polls in the
    // last minute leave one current timer.
    endTimer_ = std::make_shared<int>(0);
    endTimerDue_ =
        time_->Now() + std::chrono::duration_cast<Engine::UtcTime::duration>(std::chrono::duration<double>(seconds));
    // Captures nothing and takes what it needs as parameters: a coroutine copies its parameters
    // into its frame, while captures stay in the lambda object, which is gone once this method
    // returns.
    auto fire = [](BonusButtonEvent* self, double wait) -> Async::Task<void> {
        co_await self->scheduler_->Delay(wait);
        // Cleared before the refresh, which may itself set the next timer and its due time.
        self->endTimerDue_.reset();
        co_await self->RefreshActiveEvent();
    };
    scheduler_->Start(fire(this, seconds), Async::Lifetime(endTimer_), "BonusButtonEvent.EndTimer");
}

void BonusButtonEvent::StartRefresh(const char* name) {
    auto refresh = [](BonusButtonEvent* self) -> Async::Task<void> {
        // Nobody awaits this task, so a failure has to be dealt with here.
        try {
            co_await self->RefreshActiveEvent();
        } catch (const std::exception& e) {
            // The next minute tick, end timer or resume tries again.
            Engine::Log::Warning(std::string("[BonusButtonEvent] The refresh failed: ") + e.what());
        }
    };
    scheduler_->Start(refresh(this), Async::Lifetime(alive_), name);
}

void BonusButtonEvent::ClearState() {
    auto& state = state_->Data();
    state.ActiveEventInstance.reset();
    state.EndDate = Framework::Data::SaveTime::min();
    // Saved before the signal, so a listener that reads the record finds no instance.
    state_->ForceSave();
    signals_->Fire(ActiveChangedSignal{false});
}

// ---- Start and end of an instance --------------------------------------------------------------

Async::Task<void> BonusButtonEvent::ProcessStartOfEvent() {
    if (viewDisplay_) {
        // This copy of the pointer keeps the display manager alive for the condition across the
        // wait, whatever happens to this object.
        auto display = viewDisplay_;
        auto nothingShown = [display] { return display->NothingDisplayed(); };
        co_await scheduler_->WaitUntil(nothingShown);
    }
    if (strip_)
        if (auto* strip = strip_->Get()) strip->MarkStripDirty();
    ShowEventView();
}

void BonusButtonEvent::ProcessEndOfEvent() {
    const auto& id = state_->Data().ActiveEventInstance;
    if (id) SendAnalytics(Core::ToString(Core::PebblefenEvents::EventEnd), *id);
}

void BonusButtonEvent::SendAnalytics(const char* event, const std::string& instanceId) {
    if (!analytics_) return;
    // The prefix is what GetActiveEventData finds a config by, so instances of one config share
    // it; the full id tells them apart.
    Framework::Core::EventParameters parameters{{"EventId", EventSchedule::GetEventPrefix(instanceId)},
                                                {"EventInstanceId", instanceId}};
    analytics_->Invoke(event, parameters);
}

// ---- The configuration and the view ------------------------------------------------------------

const Data::BonusButtonEventData& BonusButtonEvent::GetActiveEventData() const {
    const auto& id = state_->Data().ActiveEventInstance;
    if (HasInstance(id))
        if (const auto* config = schedule_->GetConfig<Data::BonusButtonEventData>(EventSchedule::GetEventPrefix(*id)))
            return *config;
    // Also reached when the schedule has no config for the prefix, so the caller gets a config, by
    // reference, in either case.
    return definitions_->BonusButtonEventData();
}

std::optional<std::string> BonusButtonEvent::ResolveViewPrefabName() const {
    const auto& name = GetActiveEventData().ViewPrefabName;
    if (name.empty()) return std::nullopt;
    return name;
}

void BonusButtonEvent::ShowEventView() {
    Ui::SignalView::ShowViewSignal show;
    show.ViewToShow = Ui::ViewType::Of<BonusButtonEventView>();
    show.PrefabName = ResolveViewPrefabName().value_or("");
    show.Priority = ViewPriority;
    show.OverlayClickClosesView = false;
    show.Data =
        BonusButtonEventView::BonusButtonEventViewData{state_->Data().EndDate, settings_->BonusButtonEventPercentage()};
    signals_->Fire(show);
}

// ---- The strip button --------------------------------------------------------------------------

Ui::EventButton* BonusButtonEvent::Button() const { return slot_.Get(); }

void BonusButtonEvent::EnableEventButton() {
    if (!slot_.Want()) {
        Engine::Log::Error("Attempting to enable cosmetic event button but it is already active");
        return;
    }
    scheduler_->Start(EnableEventButtonAsync(), Async::Lifetime(slot_.Generation()), "BonusButtonEvent.Button");
}

Async::Task<void> BonusButtonEvent::EnableEventButtonAsync() {
    std::weak_ptr<int> generation = slot_.Generation();
    Orders::IEventButtonStrip* strip = strip_ ? strip_->Get() : nullptr;
    if (!strip) {
        Engine::Log::Warning("[BonusButtonEvent] No card strip holds the event button");
        co_return;
    }
    Ui::EventButton* button = nullptr;
    try {
        button = co_await strip->InstantiateEventButton(definitions_->BonusButtonEventData().EventButton, ViewName,
                                                        Data::ConsumeData::ConsumeType::CosmeticProgressionPoints, 0);
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("[BonusButtonEvent] The event button was not made: ") + e.what());
        co_return;
    }
    if (generation.expired()) {
        // Removed while it was being made.
        if (auto* s = strip_ ? strip_->Get() : nullptr) s->DestroyEventButton(ViewName);
        co_return;
    }
    slot_.Adopt(
        *button, ViewName, [this] { ShowEventView(); }, alive_);
    OnOneSecond();
}

void BonusButtonEvent::DisableEventButton() {
    if (!slot_.IsWanted()) return;
    slot_.Drop(strip_ ? strip_->Get() : nullptr);
}

// ---- Ticks -------------------------------------------------------------------------------------

void BonusButtonEvent::OnOneSecond() {
    if (!IsActive()) return;
    auto* button = Button();
    if (!button) return;
    auto left = state_->Data().EndDate - time_->Now();
    // Past the end the button shows zero until a refresh ends the instance: 3 seconds late gives
    // 0, not -3.
    if (left < decltype(left)::zero()) left = decltype(left)::zero();
    button->SetTimeRemaining(std::chrono::duration_cast<Framework::Core::TimeSpan>(left));
}

void BonusButtonEvent::OnOneMinute() { StartRefresh("BonusButtonEvent.Minute"); }

void BonusButtonEvent::OnApplicationPaused(bool paused) {
    // Only the resume matters: an end passed during the pause is then noticed without waiting for
    // the next minute tick.
    if (paused) return;
    Engine::Log::Info("Refreshing active event");
    StartRefresh("BonusButtonEvent.Resume");
}

}  // namespace Pebblefen::Events
