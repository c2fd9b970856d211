#pragma once
// What the settings popup reads of the remote settings.
#include <string>

namespace Pebblefen::Ui {

class ISettingsViewSettings {
public:
    virtual ~ISettingsViewSettings() = default;
    // The account section is offered.
    virtual bool IdentityEnabled() = 0;
    // The community button and its address.
    virtual bool IsDiscordEnabled() = 0;
    virtual std::string DiscordUrl() = 0;
    virtual bool IsCollectionHistoryEnabled() = 0;
    // The host of the help web site ("help.pebblefen.example"): support's page is
    // https://<host>/help/?userId=<id>.
    virtual std::string HelpSiteHost() = 0;
};

}  // namespace Pebblefen::Ui
