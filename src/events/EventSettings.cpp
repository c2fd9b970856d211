/*
 * Looks up each event setting in the server settings' cache, under a key spelled exactly like the
 * method; nothing is kept here, so two calls may differ if the cached value changes between them,
 * and callers that need a lasting answer must store it.
 */
#include "events/EventSettings.h"

#include "core/IServerSettings.h"

namespace Pebblefen::Events {

std::string EventSettings::BonusButtonEventTrigger() {
    return settings_->GetCachedValue<std::string>("BonusButtonEventTrigger");
}
float EventSettings::BonusButtonEventPercentage() {
    return settings_->GetCachedValue<float>("BonusButtonEventPercentage");
}
bool EventSettings::IsGrandOpeningEnabled() { return settings_->GetCachedValue<bool>("IsGrandOpeningEnabled"); }
std::string EventSettings::GrandOpeningTaskTrigger() {
    return settings_->GetCachedValue<std::string>("GrandOpeningTaskTrigger");
}
bool EventSettings::GrandOpeningExclusiveEvents() {
    return settings_->GetCachedValue<bool>("GrandOpeningExclusiveEvents");
}
bool EventSettings::GrandOpeningWindDownHorizon() {
    return settings_->GetCachedValue<bool>("GrandOpeningWindDownHorizon");
}

}  // namespace Pebblefen::Events
