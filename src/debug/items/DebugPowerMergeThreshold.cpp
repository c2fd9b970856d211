/*
 * Steps the threshold through a fixed table. The item keeps its own position_ and advances it
 * before reading, so index 3 wraps to 0 and gives 5, whatever the setting held before.
 */
#include "debug/items/DebugPowerMergeThreshold.h"

#include <iterator>

#include "board/PowerMergeSettings.h"
#include "debug/DebugSettings.h"

namespace Pebblefen::Debug {

std::string DebugPowerMergeThreshold::Name() const {
    return "Power Merge: " + std::to_string(settings_->PowerMergeThreshold);
}

void DebugPowerMergeThreshold::Invoke() {
    powerMerge_->Override("PowerMergeThreshold");
    position_ = (position_ + 1) % std::size(Thresholds);
    settings_->PowerMergeThreshold = Thresholds[position_];
}

}  // namespace Pebblefen::Debug
