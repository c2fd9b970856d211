#pragma once
// The content variants as the remote settings choose them: the cached integer setting of each
// variant key.
#include <memory>
#include <string>

#include "platform/di/Deps.h"
#include "ui/IAssetVariantSettings.h"

namespace Pebblefen::Scripts {
class IServerSettings;
}

namespace Pebblefen {

class RemoteAssetVariantSettings final : public IAssetVariantSettings {
public:
    using Deps = Di::Deps<Scripts::IServerSettings>;
    explicit RemoteAssetVariantSettings(std::shared_ptr<Scripts::IServerSettings> settings);

    int GetCachedInt(const std::string& key) const override;

private:
    std::shared_ptr<Scripts::IServerSettings> settings_;
};

}  // namespace Pebblefen
