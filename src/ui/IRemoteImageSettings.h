#pragma once
// What the remote images read of the remote settings: the hosts the player's ID token may be
// sent to ("RemoteImageTokenHosts", a comma-separated list of host names). A host not on the
// list, or an address that is not https (loopback hosts excepted, for local servers), gets the
// request without the token.
#include <memory>
#include <string>
#include <vector>

#include "core/IServerSettings.h"
#include "platform/di/Deps.h"

namespace Pebblefen::Ui {

class IRemoteImageSettings {
public:
    virtual ~IRemoteImageSettings() = default;
    virtual std::vector<std::string> TokenHosts() = 0;
};

class RemoteImageSettings final : public IRemoteImageSettings {
public:
    using Deps = Di::Deps<Core::IServerSettings>;
    explicit RemoteImageSettings(std::shared_ptr<Core::IServerSettings> settings) : settings_(std::move(settings)) {}
    std::vector<std::string> TokenHosts() override;

private:
    std::shared_ptr<Core::IServerSettings> settings_;
};

}  // namespace Pebblefen::Ui
