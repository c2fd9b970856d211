/*
 * Each action fetches its record through a check that throws when it is absent, changes the data
 * in place and forces a save in the same call. No change is left waiting for a later save, and a
 * missing record is noticed before anything is altered.
 */
#include "tutorial/actions/RecordActions.h"

#include <algorithm>
#include <stdexcept>

#include "data/records/CollectionState.h"
#include "data/records/TaskState.h"
#include "framework/data/CoreSettings.h"
#include "framework/data/ISaveManager.h"
#include "platform/di/SignalBus.h"
#include "tasks/TaskMarker.h"

namespace Pebblefen::Tutorial {

namespace {

template <class Record>
Record& Need(const std::shared_ptr<Record>& record, const char* action) {
    if (!record) throw std::runtime_error(std::string("TutorialAction ") + action + ": the game has no such record");
    return *record;
}

}  // namespace

Async::Task<void> SetNewsAvailableAction::Invoke() {
    auto& settings = Need(settings_, "SetNewsAvailable");
    settings.Data().IsFeedEnabled = isEnabled_;
    settings.ForceSave();
    co_return;
}

Async::Task<void> ActivateTaskAction::Invoke() {
    auto& tasks = Need(tasks_, "ActivateTask");
    auto& activated = tasks.Data().ActivatedTasks;
    // With "a" and "b" activated, a run for "b" stops here, while a run for "c" appends it, saves
    // and fires the signal.
    if (std::find(activated.begin(), activated.end(), taskId_) == activated.end()) {
        activated.push_back(taskId_);
        tasks.ForceSave();
        // Fired after the save, so listeners that read the record find the task already in it.
        signals_->Fire(Tasks::TaskMarker::TaskCompletedSignal{});
    }
    co_return;
}

Async::Task<void> IntroduceActiveCollectionAction::Invoke() {
    auto& collections = Need(collections_, "IntroduceActiveCollection");
    auto& state = collections.Data();
    if (state.ActiveEventInstance) {
        // The set is optional in the record and is created on first use; inserting an instance it
        // already holds changes nothing.
        if (!state.IntroducedCollections) state.IntroducedCollections.emplace();
        state.IntroducedCollections->insert(*state.ActiveEventInstance);
    }
    state.IntroDialogPlayed = true;
    collections.ForceSave();
    co_return;
}

}  // namespace Pebblefen::Tutorial
