#include "framework/core/BackendDependencies.h"

#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/base/Log.h"

namespace Tesk::Core::Config {

BackendDependencies::BackendDependencies(std::shared_ptr<Analytics::IAnalyticsBackend> backend)
    : backend_(std::move(backend)) {
    if (!backend_) throw std::invalid_argument("FirebaseDependencies needs the backend client");
}

Async::Task<void> BackendDependencies::CheckDependencies() {
    try {
        const Analytics::DependencyStatus status = co_await backend_->CheckDependencies();
        if (status != Analytics::DependencyStatus::Available)
            Engine::Log::Error(std::string("Could not resolve all Firebase dependencies: ") +
                               Analytics::ToString(status));
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("Error initializing firebase: ") + e.what());
    }
}

}  // namespace Tesk::Core::Config
