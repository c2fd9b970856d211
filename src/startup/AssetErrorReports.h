#pragma once
// The asset services' error reports, sent through the game's analytics command (the asset
// layer sits below the core services, so it names only the small interface it needs).
#include <memory>
#include <string>

#include "platform/di/Deps.h"
#include "ui/IAssetErrorReports.h"

namespace Pebblefen::Commands {
class ISendAnalyticsCommand;
}

namespace Pebblefen {

class AssetErrorReports final : public IAssetErrorReports {
public:
    using Deps = Di::Deps<Commands::ISendAnalyticsCommand>;
    explicit AssetErrorReports(std::shared_ptr<Commands::ISendAnalyticsCommand> command);

    void InvokeError(const std::string& message, const Parameters& parameters) override;

private:
    std::shared_ptr<Commands::ISendAnalyticsCommand> command_;
};

}  // namespace Pebblefen
