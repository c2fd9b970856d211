/*
 * Answers each reward setting by asking the shared settings service under a fixed key at the
 * moment of the call. Nothing is copied or checked here, so whatever the service returns reaches
 * the caller unchanged.
 */
#include "orders/OrderRewardsSettings.h"

#include "core/IServerSettings.h"

namespace Pebblefen::Orders {

float OrderRewardsSettings::CosmeticProgressionPointMultiplier() {
    return settings_->GetCachedValue<float>("CosmeticProgressionPointMultiplier");
}
float OrderRewardsSettings::BonusButtonEventPercentage() {
    return settings_->GetCachedValue<float>("BonusButtonEventPercentage");
}
std::string OrderRewardsSettings::ThriftShopCurrency() {
    return settings_->GetCachedValue<std::string>("ThriftShopCurrency");
}
float OrderRewardsSettings::ThriftShopPointMultiplier() {
    return settings_->GetCachedValue<float>("ThriftShopPointMultiplier");
}
float OrderRewardsSettings::EndgamePointMultiplier() {
    return settings_->GetCachedValue<float>("EndgamePointMultiplier");
}

}  // namespace Pebblefen::Orders
