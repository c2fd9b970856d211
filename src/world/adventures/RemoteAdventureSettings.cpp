/*
 * Passes both calls straight to the server settings store, reading the variant from its cache each
 * time.
 */
#include "world/adventures/RemoteAdventureSettings.h"

#include "core/IServerSettings.h"

namespace Pebblefen::World {

bool RemoteAdventureSettings::IsReady() { return settings_->IsReady(); }

std::string RemoteAdventureSettings::AdventuresVariant() {
    return settings_->GetCachedValue<std::string>("AdventuresVariant");
}

}  // namespace Pebblefen::World
