/*
 * Answers each question of the settings popup by a lookup in the settings store under the key of
 * the same name. Nothing is kept here between calls, so each call gives what the store holds at
 * that moment.
 */
#include "ui/RemoteSettingsViewSettings.h"

#include "core/IServerSettings.h"

namespace Pebblefen::Ui {

bool RemoteSettingsViewSettings::IdentityEnabled() { return store_->GetCachedValue<bool>("IdentityEnabled"); }
bool RemoteSettingsViewSettings::IsDiscordEnabled() { return store_->GetCachedValue<bool>("IsDiscordEnabled"); }
std::string RemoteSettingsViewSettings::DiscordUrl() { return store_->GetCachedValue<std::string>("DiscordUrl"); }
bool RemoteSettingsViewSettings::IsCollectionHistoryEnabled() {
    return store_->GetCachedValue<bool>("IsCollectionHistoryEnabled");
}
std::string RemoteSettingsViewSettings::HelpSiteHost() { return store_->GetCachedValue<std::string>("HelpSiteHost"); }

}  // namespace Pebblefen::Ui
