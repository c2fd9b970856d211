/*
 * Moves the player from one land to another behind a cover of clouds. A signal starts a coroutine
 * that raises the clouds, unloads the old world, saves the new land, loads it and clears the
 * clouds again. One switch runs at a time, guarded by a flag that both the normal end and the
 * failure path release. If a step throws, the interface is given back first, then the error is
 * logged and the clouds are cleared.
 */
#include "world/travel/SwitchLandCommand.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "board/MergeArea.h"
#include "core/PebblefenEvents.h"
#include "data/AdventureConfig.h"
#include "data/records/PlayerState.h"
#include "framework/core/IAnalyticsProvider.h"
#include "framework/core/IExceptionHandler.h"
#include "framework/data/ISaveManager.h"
#include "orders/cards/TaskCardView.h"
#include "platform/async/Scheduler.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/EventSystem.h"
#include "world/CloudSpawner.h"
#include "world/camera/PlayerCamera.h"
#include "world/travel/IIslandLoader.h"

namespace Pebblefen::World {

SwitchLandCommand::SwitchLandCommand(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<PlayerRecord> playerState,
                                     std::shared_ptr<IIslandLoader> loader, Di::Optional<CloudSpawner> cloudSpawner,

                                     std::shared_ptr<Framework::Core::IAnalyticsProvider> analytics,
                                     std::shared_ptr<Data::AdventureConfig> config,
                                     std::shared_ptr<Async::Scheduler> scheduler,
                                     std::shared_ptr<Framework::Core::IExceptionHandler> exceptionHandler,
                                     Di::Optional<Engine::Runtime> runtime)
    : signals_(std::move(signals)),
      player_(std::move(playerState)),
      loader_(std::move(loader)),
      clouds_(cloudSpawner.Shared()),
      analytics_(std::move(analytics)),
      config_(std::move(config)),
      scheduler_(std::move(scheduler)),
      exceptions_(std::move(exceptionHandler)),
      runtime_(runtime.Shared()) {}

SwitchLandCommand::~SwitchLandCommand() = default;

void SwitchLandCommand::Initialize() {
    subscription_ = signals_->Subscribe<Signal>([this](const Signal& s) { OnSignal(s); });
}

void SwitchLandCommand::Dispose() {
    // No new request can arrive after this, and the camera no longer moves the cloud grid.
    subscription_.Reset();
    cameraFollow_.reset();
    alive_.reset();  // a switch still running stops at its next step
}

void SwitchLandCommand::OnSignal(const Signal& signal) {
    // Requests during a running switch are dropped, not queued, and so are those after Dispose.
    if (inTransition_ || !alive_) return;
    const int lands = static_cast<int>(config_->Islands().size());
    // With 3 islands, 0 to 2 are accepted, while -1 and 3 are logged and ignored. The flag isn't
    // set yet, so a later valid request still works.
    if (signal.LandIndex < 0 || signal.LandIndex >= lands) {
        Engine::Log::Error("SwitchLand: land " + std::to_string(signal.LandIndex) + " is not one of the " +
                           std::to_string(lands) + " islands; staying here");
        return;
    }
    // Set before the chain starts, so a second request in the same frame finds the switch running.
    inTransition_ = true;
    // The scheduler gets only a weak pointer, so resetting alive_ in Dispose is enough to end the
    // task's lifetime.
    scheduler_->Start(Invoke(signal), Async::Lifetime(std::weak_ptr<bool>(alive_)), "switch land");
}

// The signal is taken by value because the coroutine outlives the call that started it; a
// reference could dangle after the first suspension.
Async::Task<void> SwitchLandCommand::Invoke(Signal signal) {
    inTransition_ = true;
    std::exception_ptr failure;
    try {
        co_await Sequence(signal.LandIndex);
    } catch (...) {
        // The exception is kept and handled below, because C++ doesn't allow co_await inside a
        // catch block and the clouds still have to be cleared.
        failure = std::current_exception();
    }
    if (!failure) co_return;
    Recover();
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("SwitchLand failed: ") + e.what());
        exceptions_->LogException("SwitchLand", e);
    } catch (...) {
        const std::runtime_error unknown("unknown error");
        exceptions_->LogException("SwitchLand", unknown);
    }
    if (clouds_) co_await clouds_->ClearAll(true);
}

Async::Task<void> SwitchLandCommand::Sequence(int landIndex) {
    // While the switch runs, a forced camera position moves the cloud grid along, so the cover
    // follows the view. The subscription is dropped at the end or in Recover.
    cameraFollow_ = signals_->Subscribe<PlayerCamera::ForcePositionSignal>(
        [this](const PlayerCamera::ForcePositionSignal& s) { AdjustCloudGrid(s.Position); });
    signals_->Fire(Board::MergeArea::HideSignal{});
    loader_->AdjustCloudGrid();
    // Waits for the full cover before anything is unloaded, so the change of worlds happens behind
    // it.
    if (clouds_) co_await clouds_->GenerateAll(true);

    auto& player = player_->Data();
    // Copied now, because CurrentLand is overwritten before the switch is over.
    const int leaving = player.CurrentLand;
    signals_->Fire(LeavingIslandSignal{leaving});
    co_await loader_->UnloadWorld(leaving);

    player.CurrentLand = landIndex;
    // Saved before the new world loads. Nothing later in the sequence, nor Recover, sets the old
    // land back.
    player_->ForceSave();
    signals_->Fire(Orders::TaskCardView::VisibilitySignal{.IsVisible = false});
    co_await loader_->LoadWorld(player.CurrentLand);

    const std::string land = std::to_string(player.CurrentLand);
    analytics_->SendEvent(Core::ToString(Core::PebblefenEvents::SwitchLand), {{"Value", land}});
    analytics_->SetGlobalParameter("CurrentLand", land);
    // The grid is placed again for the newly loaded land before its clouds are cleared.
    loader_->AdjustCloudGrid();
    if (clouds_) co_await clouds_->ClearAll(true);

    cameraFollow_.reset();
    signals_->Fire(Orders::TaskCardView::VisibilitySignal{.IsVisible = true});
    // Fired only where the signal is declared, so this command also runs in a setup without it.
    if (signals_->IsDeclared<Orders::TaskCardView::FocusZoneTaskSignal>())
        signals_->Fire(Orders::TaskCardView::FocusZoneTaskSignal{});
    // Released only after the clouds are gone, so a request during the clearing is still dropped.
    inTransition_ = false;
    // An island's celebration turns the interface's input off before it sends the player home.
    SetInterfaceInput(true);
}

// Gives back what Sequence took, in case it stopped halfway: the camera subscription, the flag,
// the task cards and the input. The clouds are left to Invoke, since clearing them has to be
// awaited.
void SwitchLandCommand::Recover() {
    cameraFollow_.reset();
    inTransition_ = false;
    signals_->Fire(Orders::TaskCardView::VisibilitySignal{.IsVisible = true});
    SetInterfaceInput(true);
}

void SwitchLandCommand::AdjustCloudGrid(Engine::Vec2 position) { loader_->AdjustCloudGrid(position); }

void SwitchLandCommand::SetInterfaceInput(bool on) {
    if (!runtime_) return;
    for (auto* events : runtime_->Scenes().FindObjectsOfType<Engine::EventSystem>(false)) events->SetEnabled(on);
}

}  // namespace Pebblefen::World
