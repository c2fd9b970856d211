/*
 * Loads four text tables, starts the load of run.nextScene and returns Continue without waiting
 * for that load to end. A separately started coroutine, WaitForNextScene, follows the load: it
 * closes the "Preloader" timing on success and picks between a log line and the fatal error screen
 * on failure. It is static and works only on its arguments, so it never reaches back into the
 * step.
 */
#include "startup/boot/PreloadSceneStep.h"

#include <functional>
#include <memory>

#include "core/ILocalizedTextProvider.h"
#include "core/LocalizedTextLoader.h"
#include "framework/core/IExceptionHandler.h"
#include "framework/core/LoadTimeTracker.h"
#include "platform/async/Scheduler.h"
#include "platform/base/Log.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "startup/boot/BootRun.h"

namespace Pebblefen::Startup {

PreloadSceneStep::PreloadSceneStep(std::shared_ptr<Core::ILocalizedTextProvider> textProvider,
                                   std::shared_ptr<Core::LocalizedTextLoader> textLoader,
                                   std::shared_ptr<Engine::Runtime> runtime,
                                   std::shared_ptr<Async::Scheduler> scheduler,
                                   std::shared_ptr<Framework::Core::LoadTimeTracker> loadTimeTracker,
                                   std::shared_ptr<Framework::Core::IExceptionHandler> exceptionHandler)
    : textProvider_(std::move(textProvider)),
      textLoader_(std::move(textLoader)),
      runtime_(std::move(runtime)),
      scheduler_(std::move(scheduler)),
      loadTimeTracker_(std::move(loadTimeTracker)),
      exceptionHandler_(exceptionHandler) {}

Async::Task<StepOutcome> PreloadSceneStep::Run(BootRun& run) {
    // "Bootstrap" closes before the text tables and "Preloader" opens after them, so the time
    // spent on the tables counts in neither event.
    loadTimeTracker_->EndEvent("Bootstrap");
    for (const char* label : {"UIStrings", "TileStrings", "TaskStrings", "CosmeticStrings"})
        textProvider_->Load(textLoader_->GetText(label));
    loadTimeTracker_->StartEvent("Preloader");
    auto op = runtime_->Scenes().LoadScene(run.nextScene);
    // The coroutine gets its own copies of the shared pointers, which keep the services alive even
    // if this step is destroyed before the scene load ends.
    scheduler_->Start(WaitForNextScene(op, runtime_, scheduler_, loadTimeTracker_, exceptionHandler_), {},
                      "preload scene load");
    co_return StepOutcome::Continue;
}

// A failed load of the preload scene ends on the fatal error screen instead of a wait for ever,
// unless the load itself asked for another scene in its place (a record no local copy gives back
// sends the game back to the boot scene for its recovery): that load goes on.
Async::Task<void> PreloadSceneStep::WaitForNextScene(
    std::shared_ptr<Engine::SceneOperation> op, std::shared_ptr<Engine::Runtime> runtime,
    std::shared_ptr<Async::Scheduler> scheduler, std::shared_ptr<Framework::Core::LoadTimeTracker> loadTimeTracker,
    std::shared_ptr<Framework::Core::IExceptionHandler> exceptionHandler) {
    auto replaced = std::make_shared<bool>(false);
    // HasPending is read at the moment of completion, because the pending scene may no longer be
    // pending when the wait below resumes. The flag is shared, so it stays valid for the callback
    // and the coroutine whichever goes first.
    op->OnCompleted([replaced, runtime](Engine::SceneOperation& o) {
        if (!o.Succeeded() && runtime->Scenes().HasPending()) *replaced = true;
    });
    std::function<bool()> done = [op] { return op->isDone; };
    co_await scheduler->WaitUntil(done);
    if (!op->Succeeded() && *replaced) {
        Engine::Log::Info("Bootstrap: the preload scene stopped for the scene it asked for: " + op->error);
        co_return;
    }
    if (!op->Succeeded()) {
        Engine::Log::Error("Bootstrap: the preload scene did not load: " + op->error);
        if (exceptionHandler)
            exceptionHandler->FatalErrorScreen("Exception", "The preload scene did not load: " + op->error);
        co_return;
    }
    // Reached only after a successful load; both failure paths return with "Preloader" still open.
    loadTimeTracker->EndEvent("Preloader");
}

}  // namespace Pebblefen::Startup
