/*
 * Converts the style enum to and from text, computes the figures of one power merge, and answers
 * each settings getter by asking the override map first. No getter caches its answer, so a new
 * override takes effect at the next read.
 */
#include "board/PowerMergeSettings.h"

namespace Pebblefen::Board {

std::string ToString(PowerMergeStyle style) {
    switch (style) {
        case PowerMergeStyle::Adjacent: return "Adjacent";
        case PowerMergeStyle::Anywhere: return "Anywhere";
        case PowerMergeStyle::Both: return "Both";
    }
    return std::to_string(static_cast<int>(style));
}

bool TryParse(std::string_view text, PowerMergeStyle& out) {
    // Compares against ToString, so both directions share one exact, case-sensitive spelling; on
    // failure `out` is left untouched.
    for (PowerMergeStyle style : {PowerMergeStyle::Adjacent, PowerMergeStyle::Anywhere, PowerMergeStyle::Both})
        if (ToString(style) == text) {
            out = style;
            return true;
        }
    return false;
}

// With 6 matching, a largest cluster of 5, style Both and threshold 4: N is 7, giving 3 next-level
// items and one leftover, while the group of 5 gives 1 bonus and 2 bubble attempts.
PowerMergeCounts CountPowerMerge(int matching, int maxClusterSize, PowerMergeStyle style, int threshold) {
    PowerMergeCounts counts;
    counts.N = matching + 1;
    counts.NextLevelItems = counts.N / 2;
    counts.SameLevelItem = counts.N % 2 == 1;
    counts.GroupSize = style == PowerMergeStyle::Both ? maxClusterSize : counts.N;
    counts.BonusRewardCount = threshold == 0 ? 0 : counts.GroupSize / threshold;
    counts.BubbleAttempts = counts.GroupSize / 2;
    return counts;
}

bool PowerMergeSettings::IsPowerMergeEnabled() const {
    return IsOverriden("IsPowerMergeEnabled") ? Values().IsPowerMergeEnabled : RemoteEnabled;
}

int PowerMergeSettings::PowerMergeThreshold() const {
    return IsOverriden("PowerMergeThreshold") ? Values().PowerMergeThreshold : RemoteThreshold;
}

bool PowerMergeSettings::IsAutoPowerMerge() const {
    return IsOverriden("IsAutoPowerMerge") ? Values().IsAutoPowerMerge : RemoteAuto;
}

PowerMergeStyle PowerMergeSettings::PowerMergeType() const {
    if (IsOverriden("PowerMergeType")) return Values().PowerMergeType;
    // Stays the answer if the remote text names no style.
    PowerMergeStyle style = PowerMergeStyle::Both;
    TryParse(RemoteType, style);
    return style;
}

}  // namespace Pebblefen::Board
