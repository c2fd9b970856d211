#pragma once
// The grand opening: a scripted first stretch of live events for new players. A player who has not
// finished the trigger task ("GrandOpeningTaskTrigger") when the mode is first asked belongs to
// the cohort (decided once, in the player record); when that player finishes it, the grand
// opening starts and lasts the plan's DayCount days. Meanwhile the event schedule lists the plan's
// local records (a grid of days by event rows) and lets through only selected feed records.
// Completing a row marked as ending it ends it early: the local runs already going (and, with the
// horizon switch, a backend exclusive event running then) finish before the normal feed returns.
//
// Nothing runs unless "IsGrandOpeningEnabled" is on and the plan names at least one row. Log lines
// begin with "[GO_DBG]", one per outcome of the mode decision.
#include <memory>
#include <string>
#include <vector>

#include "events/IGrandOpeningMode.h"
#include "platform/di/Deps.h"

namespace Pebblefen::Core {
class ISendAnalyticsCommand;
}
namespace Pebblefen::Data {
class DataLoader;
class EventScheduleState;
class PlayerState;
class TaskState;
struct GrandOpeningScheduleData;
}  // namespace Pebblefen::Data
namespace Pebblefen::Framework::Core {
class ITimeProvider;
}
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}

namespace Pebblefen::Events {

class IEventSettings;

class GrandOpeningMode final : public IGrandOpeningMode {
public:
    using Player = Framework::Data::ISaveManager<Data::PlayerState>;
    using Tasks = Framework::Data::ISaveManager<Data::TaskState>;
    using Completions = Framework::Data::ISaveManager<Data::EventScheduleState>;
    using Interfaces = Di::Interfaces<IGrandOpeningMode>;
    using Deps = Di::Deps<IEventSettings, Framework::Core::ITimeProvider, Player, Tasks, Completions,
                          Di::Optional<Data::DataLoader>, Di::Optional<Core::ISendAnalyticsCommand>>;
    GrandOpeningMode(std::shared_ptr<IEventSettings> settings, std::shared_ptr<Framework::Core::ITimeProvider> time,
                     std::shared_ptr<Player> player, std::shared_ptr<Tasks> tasks,
                     std::shared_ptr<Completions> completions, Di::Optional<Data::DataLoader> definitions = {},
                     Di::Optional<Core::ISendAnalyticsCommand> analytics = {});

    // The plan followed: the definitions' by default (none when it names no row).
    void UsePlan(const Data::GrandOpeningScheduleData* plan);
    const Data::GrandOpeningScheduleData* Plan() const { return plan_; }

    void Attach(GrandOpeningScheduleAccess access) override { access_ = std::move(access); }
    bool IsInGrandOpeningMode(GrandOpeningDays& days) override;
    bool IsInGrandOpeningJourney() override;
    bool IsAwaitingGrandOpeningStart() override;
    bool IsGrandOpeningCohort() override;
    bool UseExclusiveEvents() override;
    std::vector<ActiveEventRecord> BuildGrandOpeningEvents(const GrandOpeningDays& days) override;
    bool IsGrandOpeningPassthrough(const ActiveEventRecord& record, bool serverTags) override;
    bool HasGrandOpeningEndedEarly() override;
    bool IsGrandOpeningEndingConfig(const std::string& configName) override;
    void MarkGrandOpeningEndedEarly() override;
    void FireGrandOpeningAnalytics(const std::string& eventName, const std::string& reason) override;

    static bool IsGrandOpeningExclusive(const ActiveEventRecord& record) { return record.IsExclusive(); }
    // The player's wind-down-horizon switch, fixed on first use.
    bool UseWindDownHorizon();
    // Sends the end once, for a grand opening that started.
    void ReportGrandOpeningEnded();
    // "Exclusive=<1|0|->;Horizon=<1|0|->" ("-": not fixed yet).
    std::string GrandOpeningArms();
    // The stored horizon computed at an early end.
    Engine::UtcTime WindDownHorizon(Engine::UtcTime startDate, Engine::UtcTime endedDate);
    bool HasUnfinishedWindDownRuns(const GrandOpeningDays& days);

    // The local record of a row's run: id "{config}__{day of the year of its start}".
    static ActiveEventRecord LocalRecord(const std::string& config, Engine::UtcTime startDate, int runStartDay,
                                         Engine::UtcTime endDate);
    // A row's config by its asset name (the address's last part).
    static std::string ConfigName(const std::string& address);
    // "yyyy-MM-dd HH:mm:ssZ".
    static std::string Universal(Engine::UtcTime time);

private:
    bool Enabled();

    std::shared_ptr<IEventSettings> settings_;
    std::shared_ptr<Framework::Core::ITimeProvider> time_;
    std::shared_ptr<Player> player_;
    std::shared_ptr<Tasks> tasks_;
    std::shared_ptr<Completions> completions_;
    Di::Optional<Core::ISendAnalyticsCommand> analytics_;
    const Data::GrandOpeningScheduleData* plan_ = nullptr;
    GrandOpeningScheduleAccess access_;
};

}  // namespace Pebblefen::Events
