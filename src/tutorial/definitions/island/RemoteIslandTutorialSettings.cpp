/*
 * Looks the move prompt up in the cached server settings on each call, keeping no copy.
 */
#include "tutorial/definitions/island/RemoteIslandTutorialSettings.h"

#include "core/IServerSettings.h"

namespace Pebblefen::Tutorial::Island {

std::string RemoteIslandTutorialSettings::MovePromptText() {
    return settings_->GetCachedValue<std::string>("MovePromptText");
}

}  // namespace Pebblefen::Tutorial::Island
