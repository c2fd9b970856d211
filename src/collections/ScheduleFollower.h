#pragma once
// How the season service and the card-pack event follow the event schedule: one refresh at a
// time (a refresh asked for while one runs is answered by one more round of it), fire-and-forget
// refreshes from the minute tick and on resume that log a failure and leave the next tick to try
// again, and a one-shot timer for an end that falls within the next minute.
//
//   ScheduleFollower follower(scheduler, time, "Collections", [this] { return RefreshOnce(); });
//   co_await follower.Refresh();        // one round, or joins the running one
//   follower.ArmEndTimer(state.EndDate); // a refresh at the end when it is under a minute away
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "framework/data/ISaveData.h"
#include "platform/async/Task.h"
#include "platform/base/Clock.h"

namespace Async {
class Scheduler;
}
namespace Pebblefen::Framework::Core {
class ITimeProvider;
}

namespace Pebblefen::Collections {

class ScheduleFollower {
public:
    ScheduleFollower(std::shared_ptr<Async::Scheduler> scheduler, std::shared_ptr<Framework::Core::ITimeProvider> time,
                     std::string name, std::function<Async::Task<void>()> refreshOnce);
    ScheduleFollower(const ScheduleFollower&) = delete;
    ScheduleFollower& operator=(const ScheduleFollower&) = delete;

    // Runs rounds until none is asked for; a failed round fails it.
    Async::Task<void> Refresh();
    // Refresh, fire-and-forget; a failure is logged.
    void StartRefresh(const char* why);
    // A refresh at `end` when it is more than 0 and less than 60 seconds away.
    void ArmEndTimer(Framework::Data::SaveTime end);
    void Cancel();
    std::optional<Engine::UtcTime> EndTimerDue() const { return endTimerDue_; }

private:
    std::shared_ptr<Async::Scheduler> scheduler_;
    std::shared_ptr<Framework::Core::ITimeProvider> time_;
    std::string name_;
    std::function<Async::Task<void>()> refreshOnce_;
    bool refreshing_ = false;
    bool again_ = false;
    std::optional<Engine::UtcTime> endTimerDue_;
    std::shared_ptr<int> endTimer_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace Pebblefen::Collections
