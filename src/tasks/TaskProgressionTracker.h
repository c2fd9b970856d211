#pragma once
// Completed and total tasks per task set (all tasks of one area, by its area name), and the
// orders' progress under "Orders". Counted from the cards the registry adds and removes; a
// completing task adds one completed to its set.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "framework/data/ISaveManager.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/Subscription.h"

namespace Di {
class SignalBus;
}
namespace Pebblefen::Data {
class TaskState;
}  // namespace Pebblefen::Data

namespace Pebblefen::Tasks {

class TaskRegistry;

class TaskProgressionTracker final : public Di::IInitializable, public Di::IDisposable {
public:
    static constexpr const char* OrdersKey = "Orders";
    using TaskRecord = Framework::Data::ISaveManager<Data::TaskState>;
    using Deps = Di::Deps<TaskRegistry, TaskRecord, Di::SignalBus>;

    TaskProgressionTracker(std::shared_ptr<TaskRegistry> registry, std::shared_ptr<TaskRecord> taskState,
                           std::shared_ptr<Di::SignalBus> signals);
    ~TaskProgressionTracker() override;

    void Initialize() override;
    void Dispose() override;

    // (completed, total); (0, 0) for a set never counted.
    std::pair<int, int> GetProgress(const std::string& key) const;
    // Every task of a counted set is completed.
    bool IsCompleted(const std::string& key) const;
    // One more completed in a counted set (not capped at the total).
    void IncrementProgress(const std::string& key);
    // Takes back an increment whose completion was not recorded after all.
    void RevertProgress(const std::string& key);
    // The orders' entry: (ordersCount - remaining, ordersCount).
    void SetOrdersProgress(int ordersCount, int remaining);

private:
    std::shared_ptr<TaskRegistry> registry_;
    std::shared_ptr<TaskRecord> taskState_;
    std::shared_ptr<Di::SignalBus> signals_;
    Di::Subscription subscription_;
    std::map<std::string, std::pair<int, int>> progress_;
    std::uint64_t added_ = 0, removed_ = 0;
};

}  // namespace Pebblefen::Tasks
