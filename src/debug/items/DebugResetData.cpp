/*
 * Taps spend the counter first; at zero the reset is requested before the restart, whose boot
 * finishes it.
 */
#include "debug/items/DebugResetData.h"

#include "debug/menu/IGameRestart.h"
#include "framework/data/DataReset.h"

namespace Pebblefen::Debug {

void DebugResetData::Invoke() {
    if (count_ >= 1) {
        --count_;
        return;
    }
    Framework::Data::DataReset::Request(*files_, *preferences_, *auth_);
    restart_->Restart();
}

}  // namespace Pebblefen::Debug
