/*
 * Decides through a chain of early returns whether an event kind may run, so the order of the
 * tests in Get is itself the rule. The parsed trigger map is kept in taskTriggers_ after its first
 * use, while finished tasks are looked up on every call, so the answer for a kind can change as
 * tasks are completed.
 */
#include "achievements/AchievementEventEnabled.h"

#include <exception>

#include "achievements/framework/AchievementTracker.h"
#include "core/IServerSettings.h"
#include "data/records/TaskState.h"
#include "events/EventSchedule.h"
#include "platform/base/Log.h"

namespace Pebblefen::Achievements {

AchievementEventEnabled::AchievementEventEnabled(std::shared_ptr<TaskRecord> taskState,
                                                 std::shared_ptr<Core::IServerSettings> settings,
                                                 std::shared_ptr<Board::Later<AchievementTracker>> tracker,
                                                 Di::Optional<Events::EventSchedule> eventSchedule)
    : taskState_(std::move(taskState)),
      settings_(std::move(settings)),
      tracker_(std::move(tracker)),
      eventSchedule_(std::move(eventSchedule)) {}

bool AchievementEventEnabled::IsTaskDone(const std::string& taskId) const {
    return taskState_->Data().CompletedTasksHash.count(taskId) != 0;
}

bool AchievementEventEnabled::Get(Data::AchievementEventType eventType) {
    auto* tracker = tracker_->Get();
    // A missing tracker counts the same as one still starting up. This false is only provisional,
    // so a caller has to ask again later.
    if (!tracker || !tracker->IsInitialized()) return false;
    if (eventSchedule_ && eventSchedule_->IsGrandOpeningActive()) return true;
    // Both outcomes of this branch return, so the per-kind triggers below never apply to the
    // cohort. Its trigger is fetched on each call, not kept like the map.
    if (eventSchedule_ && eventSchedule_->IsGrandOpeningCohort()) {
        const auto trigger = settings_->GetCachedValue<std::string>(GrandOpeningTriggerKey);
        return trigger.empty() || IsTaskDone(trigger);
    }
    if (!taskTriggers_) {
        try {
            taskTriggers_ = settings_->ParseSetting(settings_->GetCachedValue<std::string>(TaskTriggersKey));
        } catch (const std::exception& e) {
            // A setting that does not parse names no trigger: every kind runs.
            Engine::Log::Error(std::string("[AchievementEventEnabled] ") + TaskTriggersKey + ": " + e.what());
            // Storing an empty map marks the setting as read, so later calls neither parse it nor
            // log the error again, and the lookup below has a map to search.
            taskTriggers_.emplace();
        }
    }
    const auto found = taskTriggers_->find(Data::ToString(eventType));
    if (found == taskTriggers_->end()) return true;
    return IsTaskDone(found->second);
}

}  // namespace Pebblefen::Achievements
