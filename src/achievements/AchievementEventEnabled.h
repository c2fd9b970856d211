#pragma once
// Whether events of a kind may run for this player now: never before the achievements are up;
// always in the grand opening; for the grand-opening cohort once its trigger task is done;
// otherwise once the kind's trigger task of "EventTaskTriggers" is done (a kind it does not name
// runs at once). The setting is read once per run.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "achievements/framework/IAchievementEventEnabled.h"
#include "board/Later.h"
#include "data/AchievementData.h"
#include "framework/data/ISaveManager.h"
#include "platform/di/Deps.h"

namespace Pebblefen::Core {
class IServerSettings;
}
namespace Pebblefen::Data {
class TaskState;
}
namespace Pebblefen::Events {
class EventSchedule;
}

namespace Pebblefen::Achievements {

class AchievementTracker;

class AchievementEventEnabled final : public IAchievementEventEnabled {
public:
    static constexpr const char* TaskTriggersKey = "EventTaskTriggers";
    static constexpr const char* GrandOpeningTriggerKey = "GrandOpeningTaskTrigger";

    using TaskRecord = Framework::Data::ISaveManager<Data::TaskState>;
    using Interfaces = Di::Interfaces<IAchievementEventEnabled>;
    // The tracker is found when first asked: its context provider asks this gate in turn.
    using Deps = Di::Deps<TaskRecord, Core::IServerSettings, Board::Later<AchievementTracker>,
                          Di::Optional<Events::EventSchedule>>;
    AchievementEventEnabled(std::shared_ptr<TaskRecord> taskState, std::shared_ptr<Core::IServerSettings> settings,
                            std::shared_ptr<Board::Later<AchievementTracker>> tracker,
                            Di::Optional<Events::EventSchedule> eventSchedule = {});

    bool Get(Data::AchievementEventType eventType) override;

private:
    bool IsTaskDone(const std::string& taskId) const;

    std::shared_ptr<TaskRecord> taskState_;
    std::shared_ptr<Core::IServerSettings> settings_;
    std::shared_ptr<Board::Later<AchievementTracker>> tracker_;
    Di::Optional<Events::EventSchedule> eventSchedule_;
    std::optional<std::map<std::string, std::string>> taskTriggers_;
};

}  // namespace Pebblefen::Achievements
