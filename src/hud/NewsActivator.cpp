/*
 * Compares a task name from the server settings with the player's completed tasks and, on a match,
 * switches the feed on in the core settings.
 */
#include "hud/NewsActivator.h"

#include "data/records/TaskState.h"
#include "framework/core/ICoreServerSettings.h"
#include "framework/data/CoreSettings.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "tasks/TaskMarker.h"

namespace Pebblefen::Hud {

NewsActivator::NewsActivator(std::shared_ptr<TaskStateSave> taskState, std::shared_ptr<Di::SignalBus> signals,
                             std::shared_ptr<Framework::Core::ICoreServerSettings> serverSettings,
                             std::shared_ptr<CoreSettingsSave> coreSettings)
    : taskState_(std::move(taskState)),
      signals_(std::move(signals)),
      serverSettings_(std::move(serverSettings)),
      coreSettings_(std::move(coreSettings)) {}

void NewsActivator::Initialize() {
    // Covers a task finished in an earlier session, for which no completion signal comes now.
    CheckForUnlock();
    // The handler captures this, so it is tied to alive_, which goes with the object.
    completed_ = signals_->Subscribe<Tasks::TaskMarker::TaskCompletedSignal>([this] { CheckForUnlock(); },
                                                                             std::weak_ptr<void>(alive_));
}

bool NewsActivator::CheckForUnlock() {
    const std::string task = serverSettings_->GetValueOrDefault(UnlockTaskKey);
    if (task.empty() || !taskState_->Data().CompletedTasksHash.contains(task)) return false;
    auto& settings = coreSettings_->Data();
    // Only the log looks at the earlier state: a feed already enabled is saved again and gives
    // true as well.
    if (!settings.IsFeedEnabled) Engine::Log::Info("[News] The news feed is unlocked by " + task);
    settings.IsFeedEnabled = true;
    coreSettings_->ForceSave();
    return true;
}

}  // namespace Pebblefen::Hud
