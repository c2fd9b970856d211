/*
 * Runs the card-pack event from switch-on to end. Initialize and every completed task lead to
 * Init, whose coroutine checks the conditions, does a first refresh and then adds the timer and
 * resume listeners. Those listeners ask the ScheduleFollower for refreshes, and it calls
 * RefreshOnce, which compares the schedule with the saved instance and starts, continues or ends
 * the event. The saved record is the shared state: the button, the countdown and the window all
 * read it. Coroutines can outlive this object, so they hold weak pointers to test after a wait.
 */
#include "collections/CardPackEvent.h"

#include <chrono>
#include <stdexcept>

#include "collections/CardPackEventView.h"
#include "collections/Collections.h"
#include "core/ILocalizedTextProvider.h"
#include "core/ISendAnalyticsCommand.h"
#include "core/IServerSettings.h"
#include "core/PebblefenEvents.h"
#include "data/DataLoader.h"
#include "data/LinkedDefinitions.h"
#include "data/records/CardPackEventState.h"
#include "data/records/CollectionState.h"
#include "data/records/TaskState.h"
#include "events/EventSchedule.h"
#include "framework/core/IApplicationLifecycle.h"
#include "framework/core/ITimeProvider.h"
#include "framework/core/IntervalTimers.h"
#include "framework/data/ISaveManager.h"
#include "framework/ui/IViewDisplayManager.h"
#include "orders/cards/IEventButtonStrip.h"
#include "platform/async/Scheduler.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "platform/ui/Button.h"
#include "tasks/TaskMarker.h"
#include "ui/EventButton.h"
#include "ui/SignalView.h"

namespace Pebblefen::Collections {

namespace {
constexpr const char* NotActiveLine = "Collections not active";
// A missing id and an empty one both count as no instance.
bool HasInstance(const std::optional<std::string>& id) { return id && !id->empty(); }
}  // namespace

CardPackEvent::CardPackEvent(std::shared_ptr<Events::EventSchedule> schedule, std::shared_ptr<Record> state,
                             std::shared_ptr<CollectionRecord> collections, std::shared_ptr<Tasks> tasks,
                             std::shared_ptr<Collections> seasons, std::shared_ptr<Framework::Core::ITimeProvider> time,
                             std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Async::Scheduler> scheduler,
                             std::shared_ptr<Data::IDataLoader> definitions,
                             Di::Optional<Core::IServerSettings> settings, Di::Optional<Strip> strip,
                             Di::Optional<Framework::Core::IntervalTimers> timers,
                             Di::Optional<Framework::Core::IApplicationLifecycle> lifecycle,
                             Di::Optional<Core::ISendAnalyticsCommand> analytics,
                             Di::Optional<Framework::Ui::IViewDisplayManager> viewDisplay,
                             Di::Optional<Core::ILocalizedTextProvider> texts)
    : schedule_(std::move(schedule)),
      state_(std::move(state)),
      collections_(std::move(collections)),
      tasks_(std::move(tasks)),
      seasons_(std::move(seasons)),
      time_(std::move(time)),
      signals_(std::move(signals)),
      scheduler_(std::move(scheduler)),
      definitions_(std::move(definitions)),
      settings_(std::move(settings)),
      strip_(std::move(strip)),
      timers_(std::move(timers)),
      lifecycle_(std::move(lifecycle)),
      analytics_(std::move(analytics)),
      viewDisplay_(std::move(viewDisplay)),
      texts_(std::move(texts)) {
    // Tests the members, since the parameters have been moved from by now. The services not listed
    // here are optional, and each use of them checks for their absence.
    if (!schedule_ || !state_ || !collections_ || !tasks_ || !seasons_ || !time_ || !signals_ || !scheduler_ ||
        !definitions_)
        throw std::invalid_argument(
            "CardPackEvent needs the schedule, its record, the collection and task records, the seasons, the time, "
            "the signal bus, the scheduler and the definitions");
    // Built after the check because it needs the scheduler and the time. Its callback captures
    // this, and the follower is owned here.
    follower_ =
        std::make_unique<ScheduleFollower>(scheduler_, time_, "CardPackEvent", [this] { return RefreshOnce(); });
}

CardPackEvent::~CardPackEvent() { Dispose(); }

// Subscribes before the first attempt, so a task completed later can try again if the conditions
// are not met yet.
void CardPackEvent::Initialize() {
    std::weak_ptr<void> alive(alive_);
    subscriptions_.push_back(
        signals_->Subscribe<Pebblefen::Tasks::TaskMarker::TaskCompletedSignal>([this] { Init(); }, alive));
    subscriptions_.push_back(signals_->Subscribe<ShowViewSignal>([this] { ShowEventView(); }, alive));
    Init();
}

// Also run by the destructor, so it must bear a second call: listener ids go back to 0, which
// means not registered, and are skipped next time. The listeners capture a bare this and have to
// be removed here.
void CardPackEvent::Dispose() {
    subscriptions_.clear();
    if (timers_) {
        if (secondListener_) timers_->RemoveOnOneSecond(secondListener_);
        if (minuteListener_) timers_->RemoveOnOneMinute(minuteListener_);
    }
    if (lifecycle_ && pauseListener_) lifecycle_->RemoveOnApplicationPaused(pauseListener_);
    secondListener_ = minuteListener_ = pauseListener_ = 0;
    follower_->Cancel();
}

// ---- Switching on ------------------------------------------------------------------------------

bool CardPackEvent::TriggerMet() const {
    if (schedule_->IsGrandOpeningActive()) return true;
    const std::string trigger =
        settings_ ? settings_->GetCachedValue<std::string>(TriggerSetting) : std::string(DefaultTrigger);
    // An empty trigger setting never matches, so the event then switches on only in the grand
    // opening.
    return !trigger.empty() && tasks_->Data().CompletedTasksHash.contains(trigger);
}

void CardPackEvent::Init() {
    // The three flags cover switched on, first refresh running and waiting for the seasons. An
    // attempt that finds the conditions unmet leaves all of them false, which is what lets the
    // next completed task try again.
    if (isInited_ || isInitInProgress_ || waitingForSeasons_) return;
    scheduler_->Start(InitAttempt(), Async::Lifetime(alive_), "CardPackEvent.Init");
}

Async::Task<void> CardPackEvent::InitAttempt() {
    std::weak_ptr<int> alive = alive_;
    if (!seasons_->IsInited()) {
        waitingForSeasons_ = true;
        // The condition holds its own pointer to the seasons instead of this, so it can be polled
        // without touching the event.
        auto seasons = seasons_;
        auto switchedOn = [seasons] { return seasons->IsInited(); };
        co_await scheduler_->WaitUntil(switchedOn);
        if (alive.expired()) co_return;
        waitingForSeasons_ = false;
    }
    // Tested again because the coroutine may have waited since Init looked at the flags.
    if (isInited_ || isInitInProgress_) co_return;
    if (!TriggerMet() || !HasInstance(collections_->Data().ActiveEventInstance)) {
        Engine::Log::Info(NotActiveLine);
        co_return;
    }
    isInitInProgress_ = true;
    try {
        // A failed first refresh is only logged. The event still counts as switched on, and the
        // minute tick or a resume refreshes again.
        co_await RefreshActiveEvent();
    } catch (const std::exception& e) {
        if (alive.expired()) co_return;
        Engine::Log::Warning(std::string("[CardPackEvent] The first refresh failed: ") + e.what());
    }
    if (alive.expired()) co_return;
    isInitInProgress_ = false;
    isInited_ = true;
    if (timers_) {
        secondListener_ = timers_->AddOnOneSecond([this] { OnOneSecond(); });
        minuteListener_ = timers_->AddOnOneMinute([this] { OnOneMinute(); });
    }
    if (lifecycle_)
        pauseListener_ = lifecycle_->AddOnApplicationPaused([this](bool paused) { OnApplicationPaused(paused); });
    // OnOneSecond does nothing until isInited_ is set, so a button made during the first refresh
    // gets its time here and not a second later.
    OnOneSecond();
}

bool CardPackEvent::IsActive() const { return isInited_ && HasInstance(state_->Data().ActiveEventInstance); }

// ---- The refresh -------------------------------------------------------------------------------

Async::Task<void> CardPackEvent::RefreshActiveEvent() { return follower_->Refresh(); }

// One pass over the schedule, with three outcomes: nothing runs, the saved instance still runs, or
// another has taken its place. Just the first record is followed, even if the schedule returns
// several.
Async::Task<void> CardPackEvent::RefreshOnce() {
    std::weak_ptr<int> alive = alive_;
    auto records = co_await schedule_->GetActiveEvents<Data::CardPackEventData>();
    if (alive.expired()) co_return;
    auto& state = state_->Data();
    if (records.empty()) {
        if (!HasInstance(state.ActiveEventInstance)) co_return;
        // The end must be processed before the state is cleared, because "EventEnd" takes its id
        // from the saved record.
        ProcessEndOfEvent();
        ClearState();
        co_return;
    }
    const Events::ActiveEventRecord first = records.front();
    if (state.ActiveEventInstance && *state.ActiveEventInstance == first.Id) {
        // The end is taken over on each refresh, so a moved end date reaches the countdown and the
        // end timer. Rounding goes down to the millisecond: 10.0007 s becomes 10.000 s.
        state.EndDate = std::chrono::floor<std::chrono::milliseconds>(first.EndDate);
        EnableEventButton();
        // Sent only when the first refresh finds the instance already saved, so the minute ticks
        // do not repeat it.
        if (isInitInProgress_) SendAnalytics(Core::ToString(Core::PebblefenEvents::EventActive), first.Id);
    } else {
        if (HasInstance(state.ActiveEventInstance)) {
            ProcessEndOfEvent();
            ClearState();
        }
        auto& saved = state_->Data();
        saved.ActiveEventInstance = first.Id;
        saved.EndDate = std::chrono::floor<std::chrono::milliseconds>(first.EndDate);
        // Saved before the wait in ProcessStartOfEvent, which can last as long as a window covers
        // the screen.
        state_->ForceSave();
        EnableEventButton();
        co_await ProcessStartOfEvent();
        if (alive.expired()) co_return;
    }
    // Reads the date from the record again, since it may have changed during the wait above.
    follower_->ArmEndTimer(state_->Data().EndDate);
}

void CardPackEvent::ClearState() {
    auto& state = state_->Data();
    state.ActiveEventInstance.reset();
    state.EndDate = Framework::Data::SaveTime::min();
    state_->ForceSave();
}

void CardPackEvent::OnOneMinute() { follower_->StartRefresh("Minute"); }

// Called for both pausing and resuming; only the resume refreshes.
void CardPackEvent::OnApplicationPaused(bool paused) {
    if (paused) return;
    Engine::Log::Info("Refreshing active event");
    follower_->StartRefresh("Resume");
}

void CardPackEvent::SendAnalytics(const char* event, const std::string& instanceId) {
    if (!analytics_) return;
    Framework::Core::EventParameters parameters{{"EventId", Events::EventSchedule::GetEventPrefix(instanceId)},
                                                {"EventInstanceId", instanceId}};
    analytics_->Invoke(event, parameters);
}

// ---- Start and end -----------------------------------------------------------------------------

Async::Task<void> CardPackEvent::ProcessStartOfEvent() {
    // A clear screen and the running season introduced.
    auto display = viewDisplay_;
    auto collections = collections_;
    // The instance tested here is the collection season's, not the card pack's. Without a display
    // manager the screen counts as clear.
    auto ready = [display, collections] {
        const auto& state = collections->Data();
        return (!display || display->NothingDisplayed()) && HasInstance(state.ActiveEventInstance) &&
               state.IntroducedCollections && state.IntroducedCollections->contains(*state.ActiveEventInstance);
    };
    co_await scheduler_->WaitUntil(ready);
    MarkStripDirty();
    ShowEventView();
    if (const auto& id = state_->Data().ActiveEventInstance)
        SendAnalytics(Core::ToString(Core::PebblefenEvents::EventStart), *id);
}

void CardPackEvent::ProcessEndOfEvent() {
    DisableEventButton();
    MarkStripDirty();
    if (const auto& id = state_->Data().ActiveEventInstance)
        SendAnalytics(Core::ToString(Core::PebblefenEvents::EventEnd), *id);
}

// The strip is reached through Later, so it can be absent even when strip_ is set; then nothing is
// marked.
void CardPackEvent::MarkStripDirty() {
    if (strip_)
        if (auto* strip = strip_->Get()) strip->MarkStripDirty();
}

std::string CardPackEvent::Text(const char* field) const {
    // The definition names its texts' keys; the player reads them in their language.
    const auto& source = definitions_->CardPackEventData().Source;
    // A source that is not a map, a missing field or a value that is not a scalar gives an empty
    // text. Without a text provider the key itself is shown.
    const Engine::Value* key = source.IsMap() ? source.Find(field) : nullptr;
    if (!key || !key->IsScalar()) return {};
    return texts_ ? texts_->GetLocalString(key->Text()) : key->Text();
}

void CardPackEvent::ShowEventView() {
    signals_->Fire(Ui::SignalView::ShowViewSignal{
        .ViewToShow = Ui::ViewType::Of<CardPackEventView>(),
        .Data =
            CardPackEventView::CardPackEventViewData{
                .Title = Text("TitleKey"), .Description = Text("DescriptionKey"), .EndDate = state_->Data().EndDate},
        .OverlayClickClosesView = false,
        .Priority = ViewPriority});
}

// ---- The strip button --------------------------------------------------------------------------

Ui::EventButton* CardPackEvent::Button() const { return slot_.Get(); }

// Each refresh that finds the same instance comes here again; Want() returning false stops it from
// starting another button. The task is tied to the slot's generation, not to alive_.
void CardPackEvent::EnableEventButton() {
    if (!slot_.Want()) return;
    scheduler_->Start(EnableEventButtonAsync(), Async::Lifetime(slot_.Generation()), "CardPackEvent.Button");
}

Async::Task<void> CardPackEvent::EnableEventButtonAsync() {
    std::weak_ptr<int> generation = slot_.Generation();
    Orders::IEventButtonStrip* strip = strip_ ? strip_->Get() : nullptr;
    if (!strip) {
        Engine::Log::Warning("[CardPackEvent] No card strip holds the event button");
        co_return;
    }
    Ui::EventButton* button = nullptr;
    try {
        button = co_await strip->InstantiateEventButton(ButtonTemplate, ViewName, std::nullopt, 0);
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("[CardPackEvent] The event button was not made: ") + e.what());
        co_return;
    }
    if (generation.expired()) {
        if (auto* s = strip_ ? strip_->Get() : nullptr) s->DestroyEventButton(ViewName);
        co_return;
    }
    // From here the slot holds the button, and a click opens the event window.
    slot_.Adopt(
        *button, ViewName, [this] { ShowEventView(); }, alive_);
    OnOneSecond();
}

void CardPackEvent::DisableEventButton() {
    // Asks whether the button is wanted, not whether it exists, so one that is still being made is
    // dropped too.
    if (!slot_.IsWanted()) return;
    slot_.Drop(strip_ ? strip_->Get() : nullptr);
}

void CardPackEvent::OnOneSecond() {
    if (!IsActive()) return;
    auto* button = Button();
    if (!button) return;
    auto left = state_->Data().EndDate - time_->Now();
    // The end can pass before a refresh notices it: 3 seconds late gives -3 s, which is shown as
    // 0.
    if (left < decltype(left)::zero()) left = decltype(left)::zero();
    button->SetTimeRemaining(std::chrono::duration_cast<Framework::Core::TimeSpan>(left));
}

}  // namespace Pebblefen::Collections
