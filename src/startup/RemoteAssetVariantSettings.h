#pragma once
// The content variants as the remote settings choose them: the cached integer setting of each
// variant key.
#include <memory>
#include <string>

#include "platform/di/Deps.h"
#include "ui/IAssetVariantSettings.h"

namespace Pebblefen::Core {
class IServerSettings;
}  // namespace Pebblefen::Core

namespace Pebblefen::Startup {

class RemoteAssetVariantSettings final : public Ui::IAssetVariantSettings {
public:
    using Deps = Di::Deps<Core::IServerSettings>;
    explicit RemoteAssetVariantSettings(std::shared_ptr<Core::IServerSettings> settings);

    int GetCachedInt(const std::string& key) const override;

private:
    std::shared_ptr<Core::IServerSettings> settings_;
};

}  // namespace Pebblefen::Startup
