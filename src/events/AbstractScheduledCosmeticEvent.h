#pragma once
// The shared engine of the timed events that run on an event currency of their own and sell
// avatar cosmetics (the cosmetic progression event, the thrift shop). It waits for the event's
// prerequisites (checked again after every completed island task), follows the schedule for one
// configuration class (only the first running record of it counts), turns what the schedule
// reports into the start of a new instance, the resumption of the saved one after a restart,
// a refresh of the same one, or the end of the saved one, and keeps the running instance's id in
// the event's record. It owns the event's button on the card strip: the time left, the balance
// of the event currency, a notification pip and the click that opens the event's screen.
//
//   Waiting --prerequisites hold--> Initialising --first refresh--> Idle | Running
//   Idle --a record appears--> Running --record gone--> Idle; --another instance--> Running
//
// The old instance always ends (its end work sees its own id) before a new one starts.
// Refreshes come from the minute tick, a resume, a one-shot timer when the end is under a minute
// away, and view requests; they are not serialised, and the button guard keeps an overlap from
// adding a second button. The button is only made while the event's screen is a registered view
// (a button that opens nothing is not shown).
#include <chrono>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/ConsumeData.h"
#include "data/CurrencyType.h"
#include "data/records/TaskState.h"
#include "events/ActiveEventRecord.h"
#include "events/CosmeticEventServices.h"
#include "events/EventSchedule.h"
#include "framework/core/IApplicationLifecycle.h"
#include "framework/core/INumberFormatter.h"
#include "framework/core/ITimeProvider.h"
#include "framework/core/IntervalTimers.h"
#include "framework/data/ISaveManager.h"
#include "orders/cards/EventButtonSlot.h"
#include "orders/cards/IEventButtonStrip.h"
#include "platform/async/Scheduler.h"
#include "platform/async/Task.h"
#include "platform/base/Log.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/SignalBus.h"
#include "platform/di/Subscription.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "rewards/CurrencyTracker.h"
#include "tasks/TaskMarker.h"
#include "ui/EventButton.h"
#include "ui/ViewType.h"

namespace Pebblefen::Events {

template <class TEventData, class TEventState>
class AbstractScheduledCosmeticEvent : public Di::IInitializable, public Di::IDisposable {
public:
    using StateRecord = Framework::Data::ISaveManager<TEventState>;

    AbstractScheduledCosmeticEvent(std::shared_ptr<CosmeticEventServices> services,
                                   std::shared_ptr<StateRecord> eventState, std::string className)
        : s_(std::move(services)), eventState_(std::move(eventState)), className_(std::move(className)) {
        if (!s_ || !eventState_) throw std::invalid_argument("The " + className_ + " is missing a service");
    }
    // Drops its listeners even when the container never disposed it.
    ~AbstractScheduledCosmeticEvent() override { RemoveListeners(); }
    AbstractScheduledCosmeticEvent(const AbstractScheduledCosmeticEvent&) = delete;
    AbstractScheduledCosmeticEvent& operator=(const AbstractScheduledCosmeticEvent&) = delete;

    void Initialize() override {
        if (s_->signalBus->template IsDeclared<Tasks::TaskMarker::TaskCompletedSignal>())
            subscriptions_.push_back(s_->signalBus->template Subscribe<Tasks::TaskMarker::TaskCompletedSignal>(
                [this] { StartInitialisation(); }));
        if (s_->signalBus->template IsDeclared<Rewards::CurrencyTracker::CurrencySignal>())
            subscriptions_.push_back(s_->signalBus->template Subscribe<Rewards::CurrencyTracker::CurrencySignal>(
                [this](const Rewards::CurrencyTracker::CurrencySignal& signal) { OnCurrencyChanged(signal); }));
        OnInitialize();
        StartInitialisation();
    }

    void Dispose() override {
        const bool wasInited = isInited_;
        RemoveListeners();
        if (wasInited) OnDispose();
        alive_ = std::make_shared<int>(0);  // drops every refresh and timer still pending
    }

    bool IsActive() const { return isInited_ && eventState_->Data().ActiveEventInstance.has_value(); }
    bool IsInited() const { return isInited_; }
    bool IsViewing() const { return isViewing_; }
    Engine::UtcTime ActiveEventEndDate() const { return activeEventEndDate_; }
    float LastViewCurrencyBalance() const { return lastViewCurrencyBalance_; }
    Ui::EventButton* Button() const { return slot_.Get(); }
    // Refreshes that ran to their end (for the tests and the debug menu).
    int CompletedRefreshes() const { return completedRefreshes_; }

    // One refresh (see the file comment).
    Async::Task<void> RefreshActiveEvent() {
        std::weak_ptr<int> alive = alive_;
        auto records = co_await s_->eventSchedule->template GetActiveEvents<TEventData>();
        if (alive.expired()) co_return;
        auto& state = eventState_->Data();
        if (records.empty()) {
            if (state.ActiveEventInstance) {
                co_await ProcessEndOfEvent();
                if (alive.expired()) co_return;
                DisableEventButton();
                eventState_->Data().ActiveEventInstance.reset();
                activeEventEndDate_ = Engine::UtcTime::min();
                OnEventEnded();
            }
            ++completedRefreshes_;
            co_return;
        }
        const ActiveEventRecord record = records.front();
        if (state.ActiveEventInstance && *state.ActiveEventInstance == record.Id && !isInitInProgress_) {
            activeEventEndDate_ = record.EndDate;
            OnSameEventRefreshed(record);
        } else {
            if (state.ActiveEventInstance && *state.ActiveEventInstance != record.Id) {
                co_await ProcessEndOfEvent();
                if (alive.expired()) co_return;
                DisableEventButton();
                eventState_->Data().ActiveEventInstance.reset();
                OnEventEnded();
            }
            const auto& saved = eventState_->Data().ActiveEventInstance;
            const bool isEventStart = !saved || *saved != record.Id;
            co_await OnNewEventInstanceStarted(record, isEventStart);
            if (alive.expired()) co_return;
        }
        ArmEndTimer();
        ++completedRefreshes_;
    }

    // The button (see the file comment).
    Async::Task<void> EnableEventButton() {
        std::weak_ptr<int> alive = alive_;
        if (Button()) {
            Engine::Log::Error("Attempting to enable " + className_ + " event button but it is already active");
            co_return;
        }
        if (Ui::ViewType::Named(GetViewType()).IsEmpty()) co_return;  // no screen to open yet
        auto* strip = s_->taskCardView ? s_->taskCardView->Get() : nullptr;
        if (!strip) co_return;
        auto* button =
            co_await strip->InstantiateEventButton(GetEventButtonAsset(), GetViewType(), GetConsumeType(), 0);
        if (alive.expired() || !button) co_return;
        if (Button()) {  // an overlapping refresh made one meanwhile
            strip->DestroyEventButton(GetViewType());
            co_return;
        }
        slot_.Adopt(
            *button, GetViewType(), [this] { ShowEventView(); }, alive_);
        UpdateBalance();
    }

    void DisableEventButton() {
        if (!Button()) return;
        slot_.Drop(s_->taskCardView ? s_->taskCardView->Get() : nullptr);
    }

    void UpdateNotificationPip() {
        if (auto* button = Button())
            if (auto* pip = button->NotificationPip.Get()) pip->Owner()->SetActive(ShouldActivateNotification());
    }

    void UpdateBalance() {
        if (auto* button = Button()) button->SetBalance(s_->currencyTracker->GetBalance(GetCurrencyType()));
    }

    // The event's screen closed: stores the balance the player last saw.
    void OnViewClosed() {
        isViewing_ = false;
        lastViewCurrencyBalance_ = s_->currencyTracker->GetBalance(GetCurrencyType());
    }

    // The virtual operations of the kinds.
    virtual void OnOneSecond() {
        if (!IsActive()) return;
        if (auto* button = Button())
            button->SetTimeRemaining(
                std::chrono::duration_cast<Framework::Core::TimeSpan>(activeEventEndDate_ - Now()));
    }
    virtual bool CheckPrerequisites() = 0;
    virtual Data::CurrencyType GetCurrencyType() = 0;
    virtual std::string GetEventButtonAsset() = 0;
    virtual std::string GetViewType() = 0;
    virtual Data::ConsumeData::ConsumeType GetConsumeType() = 0;
    virtual bool ShouldActivateNotification() = 0;
    virtual void ShowEventView() = 0;

protected:
    virtual void OnInitialize() {}
    virtual void OnDispose() {}
    virtual void OnCurrencySpent() {}
    virtual Async::Task<void> ProcessEndOfEvent() = 0;
    virtual Async::Task<void> OnNewEventInstanceStarted(ActiveEventRecord activeEvent, bool isEventStart) = 0;
    virtual void OnEventEnded() {}
    virtual void OnSameEventRefreshed(const ActiveEventRecord&) {}

    Engine::UtcTime Now() const { return s_->timeProvider->Now(); }
    // A refresh on nobody's behalf: a failure is logged and the next tick tries again.
    void StartRefresh() { s_->scheduler->Start(GuardedRefresh(), alive_, className_ + ".Refresh"); }
    bool TaskCompleted(const std::string& taskId) const {
        return !taskId.empty() && s_->taskState->Data().CompletedTasksHash.count(taskId) > 0;
    }

    std::shared_ptr<CosmeticEventServices> s_;
    std::shared_ptr<StateRecord> eventState_;
    std::string className_;

    bool isInited_ = false;
    bool isInitInProgress_ = false;
    Engine::UtcTime activeEventEndDate_ = Engine::UtcTime::min();
    bool isViewing_ = false;
    float lastViewCurrencyBalance_ = 0;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);

private:
    void RemoveListeners() {
        subscriptions_.clear();
        if (auto* t = s_->intervalTimers.get()) {
            if (secondListener_) t->RemoveOnOneSecond(secondListener_);
            if (minuteListener_) t->RemoveOnOneMinute(minuteListener_);
        }
        if (auto* l = s_->lifecycle.get(); l && pauseListener_) l->RemoveOnApplicationPaused(pauseListener_);
        secondListener_ = minuteListener_ = pauseListener_ = 0;
    }

    void StartInitialisation() {
        if (isInited_ || isInitInProgress_ || !CheckPrerequisites()) return;
        s_->scheduler->Start(Initialise(), alive_, className_ + ".Initialise");
    }

    Async::Task<void> Initialise() {
        std::weak_ptr<int> alive = alive_;
        isInitInProgress_ = true;
        std::exception_ptr failure;
        try {
            co_await RefreshActiveEvent();
        } catch (...) {
            failure = std::current_exception();
        }
        if (alive.expired()) co_return;
        isInitInProgress_ = false;
        if (failure) {
            try {
                std::rethrow_exception(failure);
            } catch (const std::exception& e) {
                Engine::Log::Warning("[" + className_ + "] The first refresh failed: " + e.what());
            }
            co_return;  // the next completed task tries again
        }
        isInited_ = true;
        UpdateNotificationPip();
        if (auto* t = s_->intervalTimers.get()) {
            secondListener_ = t->AddOnOneSecond([this] { OnOneSecond(); });
            minuteListener_ = t->AddOnOneMinute([this] { StartRefresh(); });
        }
        if (auto* l = s_->lifecycle.get())
            pauseListener_ = l->AddOnApplicationPaused([this](bool paused) {
                if (!paused) StartRefresh();
            });
    }

    Async::Task<void> GuardedRefresh() {
        try {
            co_await RefreshActiveEvent();
        } catch (const std::exception& e) {
            Engine::Log::Warning("[" + className_ + "] A refresh failed: " + e.what());
        }
    }

    void ArmEndTimer() {
        const auto remaining = std::chrono::duration<double>(activeEventEndDate_ - Now()).count();
        if (activeEventEndDate_ == Engine::UtcTime::min() || remaining <= 0 || remaining >= 60) return;
        const std::uint64_t generation = ++endTimerGeneration_;  // cancels the previous one
        s_->scheduler->Start(EndTimer(remaining, generation), alive_, className_ + ".EndTimer");
    }

    Async::Task<void> EndTimer(double seconds, std::uint64_t generation) {
        std::weak_ptr<int> alive = alive_;
        co_await s_->scheduler->Delay(seconds);
        if (alive.expired() || generation != endTimerGeneration_) co_return;
        co_await GuardedRefresh();
    }

    void OnCurrencyChanged(const Rewards::CurrencyTracker::CurrencySignal& signal) {
        if (signal.Type != GetCurrencyType()) return;
        UpdateBalance();
        if (signal.Amount > 0 && !isViewing_) UpdateNotificationPip();
        if (signal.Amount < 0) {
            lastViewCurrencyBalance_ = 0;
            OnCurrencySpent();
        }
    }

    Orders::EventButtonSlot slot_;
    std::uint64_t secondListener_ = 0, minuteListener_ = 0, pauseListener_ = 0;
    std::uint64_t endTimerGeneration_ = 0;
    int completedRefreshes_ = 0;
    std::vector<Di::Subscription> subscriptions_;
};

}  // namespace Pebblefen::Events
