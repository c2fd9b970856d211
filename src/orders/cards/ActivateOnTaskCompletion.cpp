/*
 * Ties its object's active state to one task name in the saved record. Start sets the state first,
 * and each completion heard later reads the record again through EnableIfPossible, whichever task
 * it was for. Construct adds the listener and OnDestroy removes it.
 */
#include "orders/cards/ActivateOnTaskCompletion.h"

#include "data/records/TaskState.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"

namespace Pebblefen::Orders {

PF_INJECTABLE_COMPONENT(ActivateOnTaskCompletion, "ActivateOnTaskCompletion",
                        .Field("ActivationTaskName", &ActivateOnTaskCompletion::ActivationTaskName));

void ActivateOnTaskCompletion::Construct(std::shared_ptr<Framework::Data::ISaveManager<Data::TaskState>> taskState,
                                         Di::Optional<ITaskCompletions> completions) {
    taskState_ = std::move(taskState);
    completions_ = completions.Shared();
    // Heard while the object is hidden too: that is when it matters.
    if (completions_ && !listener_)
        listener_ = completions_->AddOnCompleted([this](const std::string&) { EnableIfPossible(); });
}

ActivateOnTaskCompletion::~ActivateOnTaskCompletion() { OnDestroy(); }

void ActivateOnTaskCompletion::Start() { EnableIfPossible(); }

void ActivateOnTaskCompletion::OnDestroy() {
    if (completions_ && listener_) completions_->RemoveOnCompleted(listener_);
    // Zeroed so that the second run, from the destructor, finds no listener to remove.
    listener_ = 0;
}

void ActivateOnTaskCompletion::EnableIfPossible() {
    if (!taskState_ || !Owner()) return;
    // Works both ways: while the name is not in the record, the object is switched off.
    Owner()->SetActive(taskState_->Data().CompletedTasksHash.count(ActivationTaskName) > 0);
}

}  // namespace Pebblefen::Orders
