#include "core/RawEventsSetting.h"

#include "core/FirebaseServerSettings.h"

namespace Pebblefen::Analytics {

bool RawEventsSetting::RawEvents() const { return settings_->RawEvents(); }

}  // namespace Pebblefen::Analytics
