/*
 * Turns a request for a picture into a show-screen action and runs it as a detached coroutine.
 * Failures are caught in two places, since making the action and running it can each throw; both
 * end in a log line.
 */
#include "tutorial/engine/TutorialInfoScreens.h"

#include <exception>

#include "platform/async/Scheduler.h"
#include "platform/base/Log.h"
#include "platform/di/Container.h"
#include "platform/engine/Runtime.h"

namespace Pebblefen::Tutorial {

std::shared_ptr<TutorialInfoScreens> TutorialInfoScreens::Create(Di::Container& container) {
    return std::make_shared<TutorialInfoScreens>(container, container.Resolve<Engine::Runtime>());
}

// actions_ is declared before runtime_, so it copies the pointer before the move empties it.
TutorialInfoScreens::TutorialInfoScreens(Di::Container& container, std::shared_ptr<Engine::Runtime> runtime)
    : actions_(runtime), runtime_(std::move(runtime)) {
    actions_.Store(container);
}

void TutorialInfoScreens::ShowScreen(const std::string& address, int sortingOrder) {
    Actions::ActionPtr action;
    try {
        action = actions_.ShowScreen(address, sortingOrder);
    } catch (const std::exception& e) {
        Engine::Log::Error("[InfoScreens] " + address + " cannot be shown: " + e.what());
        return;
    }
    runtime_->Scheduler().Start(Show(std::move(action), address), std::weak_ptr<int>(alive_), "info screen");
}

// The action and address are taken by value because the coroutine can outlive the ShowScreen call
// that started it.
Async::Task<void> TutorialInfoScreens::Show(Actions::ActionPtr action, std::string address) {
    try {
        co_await action->Invoke();
    } catch (const std::exception& e) {
        Engine::Log::Error("[InfoScreens] " + address + " cannot be shown: " + e.what());
    }
}

}  // namespace Pebblefen::Tutorial
