/*
 * Feeds one DialogId into the base trigger's sequences: activation starts the dialog step as a
 * labelled sequence of its own, while completion co_awaits the same step and so ends only with it.
 */
#include "tasks/DialogTaskTrigger.h"

#include "platform/di/InjectorRegistry.h"
#include "platform/engine/ComponentRegistry.h"
#include "tasks/TaskTriggerServices.h"

namespace Pebblefen::Tasks {

PF_INJECTABLE_COMPONENT(DialogTaskTrigger, "DialogTaskTrigger", .Field("DialogId", &DialogTaskTrigger::DialogId));

void DialogTaskTrigger::OnTaskActivated(const TaskData&) { StartSequence(DialogStep(DialogId), "activation"); }

void DialogTaskTrigger::OnCompleteOnStart(const TaskData&) { SetCompleted(true); }

Async::Task<void> DialogTaskTrigger::CompletionSequence() { co_await DialogStep(DialogId); }

}  // namespace Pebblefen::Tasks
