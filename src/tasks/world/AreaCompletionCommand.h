#pragma once
// The completion of an area, when its last task completes (and at load for every completed task
// of a complete area): an area with rewards and not yet recorded pays its rewards once, through
// the reward ledger under "level:area:{area}" in the reward popup, then is recorded in the task
// record, and the sender's callback runs. Any other area calls back at once. One area at a time:
// a signal that comes while an area's rewards are shown waits for them.
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "framework/data/ISaveManager.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/Subscription.h"

namespace Di {
class SignalBus;
}  // namespace Di
namespace Pebblefen::Core {
class ILocalizedTextProvider;
class ISendAnalyticsCommand;
}  // namespace Pebblefen::Core
namespace Pebblefen::Data {
class AreaData;
class TaskState;
}  // namespace Pebblefen::Data
namespace Pebblefen::Rewards {
class RewardLedger;
}  // namespace Pebblefen::Rewards

namespace Pebblefen::Tasks {

class TaskMarker;

class AreaCompletionCommand final : public Di::IInitializable,
                                    public Di::IDisposable,
                                    public std::enable_shared_from_this<AreaCompletionCommand> {
public:
    struct Signal {
        Tasks::TaskMarker* TaskMarker = nullptr;
        std::function<void()> OnComplete;  // called exactly once
    };

    using TaskRecord = Framework::Data::ISaveManager<Data::TaskState>;
    // The areas and the ledger are asked for when the first area completes.
    using Deps = Di::Deps<Di::SignalBus, TaskRecord, Core::ISendAnalyticsCommand, Di::Optional<Rewards::RewardLedger>,
                          Data::AreaData, Di::Optional<Core::ILocalizedTextProvider>>;
    AreaCompletionCommand(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<TaskRecord> taskState,
                          std::shared_ptr<Core::ISendAnalyticsCommand> analytics,
                          Di::Optional<Rewards::RewardLedger> ledger = {},
                          std::shared_ptr<Data::AreaData> areaData = {},
                          Di::Optional<Core::ILocalizedTextProvider> texts = {});

    void Initialize() override;
    void Dispose() override;

    void Invoke(const Signal& signal);
    // Records the area, tells the game, calls back.
    void CompleteAreaCelebration(const std::string& areaName, const std::function<void()>& onComplete);
    // The analytics id: the area's name without anything that is not a letter or a digit.
    static std::string AnalyticsId(const std::string& localizedName);

private:
    struct Pending {
        std::string Area;
        std::function<void()> OnComplete;
    };
    void Next();
    void Celebrate(const Pending& area);

    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<TaskRecord> taskState_;
    std::shared_ptr<Core::ISendAnalyticsCommand> analytics_;
    Di::Optional<Rewards::RewardLedger> ledger_;
    std::shared_ptr<Data::AreaData> areaData_;
    Di::Optional<Core::ILocalizedTextProvider> texts_;
    Di::Subscription subscription_;
    std::deque<Pending> queue_;
    bool celebrating_ = false;
    bool opening_ = false;  // inside the ledger's grant
};

}  // namespace Pebblefen::Tasks
