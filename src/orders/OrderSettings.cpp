/*
 * Looks up each order setting in the shared settings service, by key and type, whenever its getter
 * is called. No value is held between calls, so a caller that needs one fixed value must keep its
 * own copy.
 */
#include "orders/OrderSettings.h"

#include "core/IServerSettings.h"

namespace Pebblefen::Orders {

std::string OrderSettings::DynamicOrderRequirementWeights() {
    return settings_->GetCachedValue<std::string>("DynamicOrderRequirementWeights");
}
bool OrderSettings::IsSocialEnabled() { return settings_->GetCachedValue<bool>("IsSocialEnabled"); }
std::string OrderSettings::DynamicOrdersTaskTrigger() {
    return settings_->GetCachedValue<std::string>("DynamicOrdersTaskTrigger");
}
std::string OrderSettings::SocialFeedOrderTrigger() {
    return settings_->GetCachedValue<std::string>("SocialFeedOrderTrigger");
}
bool OrderSettings::IsOrderErrorPanicEnabled() { return settings_->GetCachedValue<bool>("IsOrderErrorPanicEnabled"); }

}  // namespace Pebblefen::Orders
