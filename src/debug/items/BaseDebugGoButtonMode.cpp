/*
 * Overwrites the mode in the shared settings, so the last item tapped wins.
 */
#include "debug/items/BaseDebugGoButtonMode.h"

#include "debug/DebugSettings.h"

namespace Pebblefen::Debug {

void BaseDebugGoButtonMode::Invoke() {
    settings_->GoButtonMode = mode_;
    HideMenu();
}

}  // namespace Pebblefen::Debug
