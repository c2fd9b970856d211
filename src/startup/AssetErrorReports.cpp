#include "startup/AssetErrorReports.h"

#include "core/ISendAnalyticsCommand.h"

namespace Pebblefen {

AssetErrorReports::AssetErrorReports(std::shared_ptr<Commands::ISendAnalyticsCommand> command)
    : command_(std::move(command)) {}

void AssetErrorReports::InvokeError(const std::string& message, const Parameters& parameters) {
    Tesk::Core::Analytics::EventParameters p(parameters.begin(), parameters.end());
    command_->InvokeError(message, &p);
}

}  // namespace Pebblefen
