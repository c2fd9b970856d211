#include "rewards/WalletSettings.h"

#include "core/IServerSettings.h"

namespace Pebblefen::Rewards {

int WalletSettings::StartingGemBalance() { return settings_->GetCachedValue<int>("StartingGemBalance"); }
int WalletSettings::StartingEnergyBalance() { return settings_->GetCachedValue<int>("StartingEnergyBalance"); }

}  // namespace Pebblefen::Rewards
