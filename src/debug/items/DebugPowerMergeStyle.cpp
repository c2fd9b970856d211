/*
 * Shows the power merge style and moves it one step per tap. The next style is worked out from the
 * stored one, not from a separate counter, so the cycle goes on from whatever the settings hold.
 */
#include "debug/items/DebugPowerMergeStyle.h"

#include "board/PowerMergeSettings.h"
#include "debug/DebugSettings.h"

namespace Pebblefen::Debug {

std::string DebugPowerMergeStyle::Name() const { return "PowerMerge: " + Board::ToString(settings_->PowerMergeType); }

void DebugPowerMergeStyle::Invoke() {
    powerMerge_->Override("PowerMergeType");
    using Style = Board::PowerMergeStyle;
    switch (settings_->PowerMergeType) {
        case Style::Adjacent: settings_->PowerMergeType = Style::Anywhere; break;
        case Style::Anywhere: settings_->PowerMergeType = Style::Both; break;
        case Style::Both: settings_->PowerMergeType = Style::Adjacent; break;
    }
}

}  // namespace Pebblefen::Debug
