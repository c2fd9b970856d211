/*
 * Forwards both balance queries to the server settings on each call and caches nothing here.
 */
#include "rewards/WalletSettings.h"

#include "core/IServerSettings.h"

namespace Pebblefen::Rewards {

int WalletSettings::StartingGemBalance() { return settings_->StartingGemBalance(); }
int WalletSettings::StartingEnergyBalance() { return settings_->StartingEnergyBalance(); }

}  // namespace Pebblefen::Rewards
