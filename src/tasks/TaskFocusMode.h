#pragma once
// The focus on one task. The Go button of a task's card asks for it; until the island's camera
// and finder arrows are built, focusing a task closes the board and opens the task's window (no
// camera moves, no avatar placement, no mini-map).
#include <memory>

#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/Subscription.h"
#include "platform/engine/Ref.h"

namespace Async {
class Scheduler;
}
namespace Di {
class SignalBus;
}
namespace Pebblefen::Board {
class MergeArea;
}  // namespace Pebblefen::Board

namespace Pebblefen::Tasks {

class IFocusTarget;
class TaskMarker;

class TaskFocusMode final : public Di::IInitializable, public Di::IDisposable {
public:
    struct FocusTaskSignal {
        bool Focus = false;  // false: the task's window opens for it (nothing to do here)
        bool ClearAny = false;
        IFocusTarget* ActiveTask = nullptr;  // the target to focus, or the one whose focus ends
        bool ShowMiniMap = true;
    };

    using Deps = Di::Deps<Di::SignalBus, Async::Scheduler, Board::MergeArea>;
    TaskFocusMode(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Async::Scheduler> scheduler,
                  std::shared_ptr<Board::MergeArea> board = {});

    void Initialize() override;
    void Dispose() override;

    // The task in focus, or null.
    TaskMarker* ActiveTask() const;
    // Drops the focus when `marker` holds it.
    void ClearFocus(TaskMarker* marker);

private:
    void Focus(TaskMarker& marker);

    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Async::Scheduler> scheduler_;
    std::shared_ptr<Board::MergeArea> board_;
    Engine::Ref<TaskMarker> active_;
    Di::Subscription subscription_;
};

}  // namespace Pebblefen::Tasks
