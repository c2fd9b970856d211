/*
 * Shows the automatic power merge flag and flips it. Invoke first names the setting to
 * powerMerge_, then inverts the stored value that Name reads on its next call.
 */
#include "debug/items/DebugAutoPowerMerge.h"

#include "board/PowerMergeSettings.h"
#include "debug/DebugSettings.h"

namespace Pebblefen::Debug {

std::string DebugAutoPowerMerge::Name() const {
    return std::string("PowerMergeAuto: ") + (settings_->IsAutoPowerMerge ? "True" : "False");
}

void DebugAutoPowerMerge::Invoke() {
    powerMerge_->Override("IsAutoPowerMerge");
    settings_->IsAutoPowerMerge = !settings_->IsAutoPowerMerge;
}

}  // namespace Pebblefen::Debug
