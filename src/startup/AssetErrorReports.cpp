/*
 * Passes asset error reports on to the analytics command.
 */
#include "startup/AssetErrorReports.h"

#include "core/ISendAnalyticsCommand.h"

namespace Pebblefen::Startup {

AssetErrorReports::AssetErrorReports(std::shared_ptr<Core::ISendAnalyticsCommand> command)
    : command_(std::move(command)) {}

void AssetErrorReports::InvokeError(const std::string& message, const Parameters& parameters) {
    // The command gets a pointer to this local copy, valid only during the call.
    Framework::Core::EventParameters p(parameters.begin(), parameters.end());
    command_->InvokeError(message, &p);
}

}  // namespace Pebblefen::Startup
