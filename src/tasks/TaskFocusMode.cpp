#include "tasks/TaskFocusMode.h"

#include "board/MergeArea.h"
#include "platform/async/Scheduler.h"
#include "platform/di/SignalBus.h"
#include "tasks/TaskMarker.h"

namespace Pebblefen::Tasks {

TaskFocusMode::TaskFocusMode(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Async::Scheduler> scheduler,
                             std::shared_ptr<Board::MergeArea> board)
    : signals_(std::move(signals)), scheduler_(std::move(scheduler)), board_(std::move(board)) {}

void TaskFocusMode::Initialize() {
    subscription_ = signals_->Subscribe<FocusTaskSignal>([this](const FocusTaskSignal& s) {
        // Until the camera can be pointed, only a task marker has something to show: its window.
        if (!s.Focus || !s.ActiveTask) return;
        if (auto* marker = dynamic_cast<TaskMarker*>(s.ActiveTask)) Focus(*marker);
    });
}

void TaskFocusMode::Dispose() { subscription_ = {}; }

TaskMarker* TaskFocusMode::ActiveTask() const { return active_.Get(); }

void TaskFocusMode::ClearFocus(TaskMarker* marker) {
    if (marker && active_.Get() == marker) active_.Reset();
}

void TaskFocusMode::Focus(TaskMarker& marker) {
    active_ = marker.SelfRef<TaskMarker>();
    if (board_ && board_->IsOpen()) board_->Hide();
    scheduler_->Start(marker.ShowTaskView(), marker.SelfRef<TaskMarker>().Lock(), "TaskFocusMode.Focus");
}

}  // namespace Pebblefen::Tasks
