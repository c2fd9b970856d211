/*
 * Awaits the backend client's dependency check and turns both bad outcomes, a status other than
 * Available and a thrown standard exception, into log entries, so the task still completes
 * normally.
 */
#include "framework/core/BackendDependencies.h"

#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/base/Log.h"

namespace Pebblefen::Framework::Core {

BackendDependencies::BackendDependencies(std::shared_ptr<Framework::Core::IAnalyticsBackend> backend)
    : backend_(std::move(backend)) {
    if (!backend_) throw std::invalid_argument("FirebaseDependencies needs the backend client");
}

Async::Task<void> BackendDependencies::CheckDependencies() {
    try {
        // Awaiting inside the try block matters: a failure during the check is rethrown here and
        // reaches the handler below.
        const Framework::Core::DependencyStatus status = co_await backend_->CheckDependencies();
        if (status != Framework::Core::DependencyStatus::Available)
            Engine::Log::Error(std::string("Could not resolve all Firebase dependencies: ") + ToString(status));
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("Error initializing firebase: ") + e.what());
    }
}

}  // namespace Pebblefen::Framework::Core
