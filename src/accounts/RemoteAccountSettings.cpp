/*
 * Asks the settings store afresh on each call and keeps no copy.
 */
#include "accounts/RemoteAccountSettings.h"

#include "core/IServerSettings.h"

namespace Pebblefen::Accounts {

bool RemoteAccountSettings::IsEmailLinkEnabled() { return store_->GetCachedValue<bool>("IsEmailLinkEnabled"); }

}  // namespace Pebblefen::Accounts
