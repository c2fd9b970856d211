/*
 * Reads the "RawEvents" switch from the cached server settings at each call.
 */
#include "core/RawEventsSetting.h"

#include "core/IServerSettings.h"

namespace Pebblefen::Core {

bool RawEventsSetting::RawEvents() const { return settings_->GetCachedValue<bool>("RawEvents"); }

}  // namespace Pebblefen::Core
