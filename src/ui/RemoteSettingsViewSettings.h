/*
 * Declares the adapter between the settings popup's interface and the game's settings store, so
 * that the popup depends on the interface alone.
 */
#pragma once
// The settings popup's remote settings, read from the game's settings store.
#include <memory>

#include "platform/di/Deps.h"
#include "ui/ISettingsViewSettings.h"

namespace Pebblefen::Core {
// A forward declaration is enough for the shared pointer; the source file includes the full type
// for its calls.
class IServerSettings;
}

namespace Pebblefen::Ui {

class RemoteSettingsViewSettings final : public ISettingsViewSettings {
public:
    using Interfaces = Di::Interfaces<ISettingsViewSettings>;
    using Deps = Di::Deps<Core::IServerSettings>;
    // The store must not be null: the getters use it without a check.
    explicit RemoteSettingsViewSettings(std::shared_ptr<Core::IServerSettings> store) : store_(std::move(store)) {}

    bool IdentityEnabled() override;
    bool IsDiscordEnabled() override;
    std::string DiscordUrl() override;
    bool IsCollectionHistoryEnabled() override;
    std::string HelpSiteHost() override;

private:
    std::shared_ptr<Core::IServerSettings> store_;
};

}  // namespace Pebblefen::Ui
