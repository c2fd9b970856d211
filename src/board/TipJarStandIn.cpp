#include "board/TipJarStandIn.h"

#include "core/IServerSettings.h"
#include "rewards/CurrencyTracker.h"

namespace Pebblefen::Board {

bool TipJarStandIn::IsActive() const { return settings_->GetCachedValue<bool>("IsTipJarEnabled"); }

void TipJarStandIn::Increment(int amount) {
    wallet_->ModifyBalance(Data::CurrencyType::Social, static_cast<float>(amount), "TipJar", "None");
}

}  // namespace Pebblefen::Board
