/*
 * Looks both texts up by key in the settings store's cache, leaving their interpretation to the
 * callers.
 */
#include "world/avatar/AvatarSettings.h"

#include "core/IServerSettings.h"

namespace Pebblefen::World {

std::string AvatarSettings::MovementType() { return settings_->GetCachedValue<std::string>("MovementType"); }

std::string AvatarSettings::ShowOnScreenStick() { return settings_->GetCachedValue<std::string>("ShowOnScreenStick"); }

}  // namespace Pebblefen::World
