#pragma once
// A task trigger that plays one story dialog (its knot) when its task is enabled and again when
// it completes; the completion goes on once the dialog is done. Placed in both lists, it plays
// on activation and, its flag already set, lets the completion go on at once. No dialog plays at
// load. With dialogs switched off it completes at once.
#include <string>

#include "tasks/BaseTaskTrigger.h"

namespace Pebblefen::Tasks {

class DialogTaskTrigger : public BaseTaskTrigger {
public:
    std::string DialogId;

    void OnTaskActivated(const TaskData& task) override;
    void OnCompleteOnStart(const TaskData& task) override;

protected:
    Async::Task<void> CompletionSequence() override;
};

}  // namespace Pebblefen::Tasks
