/*
 * Hooks Notify onto the shared one-second timer in Initialize and unhooks it in Dispose. The
 * timer's id doubles as the running flag, zero meaning not hooked, so repeating either call
 * changes nothing and Initialize can start it again after Dispose.
 */
#include "tasks/RequirementsMetForAnyTaskNotifier.h"

#include "framework/core/IntervalTimers.h"
#include "platform/di/SignalBus.h"

namespace Pebblefen::Tasks {

RequirementsMetForAnyTaskNotifier::RequirementsMetForAnyTaskNotifier(
    std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Framework::Core::IntervalTimers> timers,
    std::shared_ptr<Orders::ITaskCards> taskRegistry)
    : signals_(std::move(signals)), timers_(std::move(timers)), taskRegistry_(std::move(taskRegistry)) {}

// The timer's callback captures this, so it has to be removed before the object is gone.
RequirementsMetForAnyTaskNotifier::~RequirementsMetForAnyTaskNotifier() { Dispose(); }

void RequirementsMetForAnyTaskNotifier::Initialize() {
    if (notificationTimer_ == 0) notificationTimer_ = timers_->AddOnOneSecond([this] { Notify(); });
}

void RequirementsMetForAnyTaskNotifier::Dispose() {
    if (notificationTimer_ == 0) return;
    timers_->RemoveOnOneSecond(notificationTimer_);
    notificationTimer_ = 0;
}

void RequirementsMetForAnyTaskNotifier::Notify() {
    notifySignal_.ChangedTasks =
        taskRegistry_ ? taskRegistry_->GetTasksWithMetRequirements() : Orders::ITaskCards::CardList{};
    notifySignal_.AreTaskRequirementsMet = !notifySignal_.ChangedTasks.empty();
    signals_->Fire(notifySignal_);
}

}  // namespace Pebblefen::Tasks
