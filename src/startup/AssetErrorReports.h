#pragma once
// The asset services' error reports, sent through the game's analytics command (the asset
// layer sits below the core services, so it names only the small interface it needs).
#include <memory>
#include <string>

#include "platform/di/Deps.h"
#include "ui/IAssetErrorReports.h"

namespace Pebblefen::Core {
class ISendAnalyticsCommand;
}  // namespace Pebblefen::Core

namespace Pebblefen::Startup {

class AssetErrorReports final : public Ui::IAssetErrorReports {
public:
    using Deps = Di::Deps<Core::ISendAnalyticsCommand>;
    explicit AssetErrorReports(std::shared_ptr<Core::ISendAnalyticsCommand> command);

    void InvokeError(const std::string& message, const Parameters& parameters) override;

private:
    std::shared_ptr<Core::ISendAnalyticsCommand> command_;
};

}  // namespace Pebblefen::Startup
