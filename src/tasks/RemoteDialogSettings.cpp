/*
 * Asks the remote settings on each call and keeps no copy.
 */
#include "tasks/RemoteDialogSettings.h"

#include "core/IServerSettings.h"

namespace Pebblefen::Tasks {

bool RemoteDialogSettings::IsDialogEnabled() { return settings_->GetCachedValue<bool>("IsDialogEnabled"); }

}  // namespace Pebblefen::Tasks
