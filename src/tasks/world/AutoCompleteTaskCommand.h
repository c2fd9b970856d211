#pragma once
// The Go button's debug mode "Auto Complete": the camera glides to the task, the task's
// completion runs (its dialog, triggers and record; the record takes the task's items, so they
// must be there), then each of its rewards is granted once, half a second apart, and the camera
// glides back to the fox.
#include <memory>

#include "platform/async/Task.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/Subscription.h"

namespace Async {
class Scheduler;
}
namespace Di {
class SignalBus;
}

namespace Pebblefen::Tasks {

class ITaskCamera;
class ITeleportPlayerToTask;
class TaskMarker;

class AutoCompleteTaskCommand final : public Di::IInitializable, public Di::IDisposable {
public:
    struct Signal {
        TaskMarker* Marker = nullptr;
    };
    static constexpr double kCameraWait = 1.0;
    static constexpr double kRewardGap = 0.5;

    using Deps =
        Di::Deps<Di::SignalBus, Async::Scheduler, Di::Optional<ITaskCamera>, Di::Optional<ITeleportPlayerToTask>>;
    AutoCompleteTaskCommand(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Async::Scheduler> scheduler,
                            Di::Optional<ITaskCamera> camera = {}, Di::Optional<ITeleportPlayerToTask> player = {});

    void Initialize() override;
    void Dispose() override;
    void Invoke(const Signal& signal);
    Async::Task<void> PerformAutoComplete(std::shared_ptr<TaskMarker> marker);

private:
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Async::Scheduler> scheduler_;
    std::shared_ptr<ITaskCamera> camera_;
    std::shared_ptr<ITeleportPlayerToTask> player_;
    Di::Subscription subscription_;
};

}  // namespace Pebblefen::Tasks
