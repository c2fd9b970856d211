/*
 * Completes a task on request, as a timed sequence in one coroutine. Invoke checks the marker and
 * starts PerformAutoComplete on the scheduler, with the marker as its owner.
 */
#include "tasks/world/AutoCompleteTaskCommand.h"

#include "platform/async/Scheduler.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "tasks/ITaskCamera.h"
#include "tasks/ITeleportPlayerToTask.h"
#include "tasks/TaskData.h"
#include "tasks/TaskMarker.h"

namespace Pebblefen::Tasks {

AutoCompleteTaskCommand::AutoCompleteTaskCommand(std::shared_ptr<Di::SignalBus> signals,
                                                 std::shared_ptr<Async::Scheduler> scheduler,
                                                 Di::Optional<ITaskCamera> camera,
                                                 Di::Optional<ITeleportPlayerToTask> player)
    : signals_(std::move(signals)),
      scheduler_(std::move(scheduler)),
      camera_(std::move(camera)),
      player_(std::move(player)) {}

void AutoCompleteTaskCommand::Initialize() {
    subscription_ = signals_->Subscribe<Signal>([this](const Signal& s) { Invoke(s); });
}

void AutoCompleteTaskCommand::Dispose() { subscription_ = {}; }

void AutoCompleteTaskCommand::Invoke(const Signal& s) {
    // The signal's raw pointer becomes a shared one, which the coroutine holds as its parameter
    // through all its waits.
    auto marker = s.Marker ? s.Marker->SelfRef<TaskMarker>().Lock() : nullptr;
    if (!marker || !marker->Data()) return;
    Engine::Log::Info("[AutoCompleteTaskCommand] Completing " + marker->Identifier());
    scheduler_->Start(PerformAutoComplete(marker), marker, "AutoCompleteTaskCommand");
}

Async::Task<void> AutoCompleteTaskCommand::PerformAutoComplete(std::shared_ptr<TaskMarker> marker) {
    // Local copies, because nothing here keeps the command alive: after the first wait the body
    // uses no member of it.
    auto scheduler = scheduler_;
    auto camera = camera_;
    auto player = player_;
    const Engine::Vec2 at = marker->FocusPosition();
    if (camera) camera->MoveTo({at.x, at.y - TaskMarker::kCameraBelowTask}, 1.0f, "AutoComplete");
    co_await scheduler->Delay(kCameraWait);
    co_await marker->Complete(false);
    co_await scheduler->Delay(kRewardGap);
    // Data must be present, which Invoke has checked. With three rewards the grants come 0.5, 1.0
    // and 1.5 seconds after completion, and the camera leaves at 2.0.
    const int rewards = static_cast<int>(marker->Data()->Rewards().size());
    for (int i = 0; i < rewards; ++i) {
        marker->AnimateAndGrantReward(i, marker->FocusPosition());
        co_await scheduler->Delay(kRewardGap);
    }
    // Without a camera, a player or a known position the camera is not sent back.
    if (camera && player)
        if (const auto fox = player->PlayerPosition()) camera->MoveTo(*fox, 1.0f, "AutoComplete");
}

}  // namespace Pebblefen::Tasks
