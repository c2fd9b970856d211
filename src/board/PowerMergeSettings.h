#pragma once
// The power merge's switches. Each comes from the game's fixed remote values (on, threshold 4,
// not automatic, style "Both") unless a debug tool has overridden its key; an overridden key
// reads the debug value instead (on, 4, automatic, Adjacent until changed), from the run's debug
// settings when they are there.
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "board/IPowerMergeDebugValues.h"
#include "platform/di/Deps.h"

namespace Pebblefen::Board {

// How a wand finds its group: the connected tiles around the target, every equal tile on the
// board, or every tile with bonus rewards counted by the largest connected cluster.
enum class PowerMergeStyle { Adjacent = 0, Anywhere = 1, Both = 2 };
std::string ToString(PowerMergeStyle style);
bool TryParse(std::string_view text, PowerMergeStyle& out);

// The figures of one power merge: `matching` items taken into the origin's cell (the group
// without the origin, plus the wand), `maxClusterSize` the largest connected cluster among them
// plus the wand.
struct PowerMergeCounts {
    int N = 0;                   // items merged, the origin and the wand included
    int NextLevelItems = 0;      // N div 2 items of the next level ...
    bool SameLevelItem = false;  // ... and one of the same level when N is odd
    int GroupSize = 0;           // the largest cluster under style Both, else N
    int BonusRewardCount = 0;    // GroupSize div threshold (none for a threshold of 0)
    int BubbleAttempts = 0;      // GroupSize div 2
};
PowerMergeCounts CountPowerMerge(int matching, int maxClusterSize, PowerMergeStyle style, int threshold);

class PowerMergeSettings {
public:
    using Deps = Di::Deps<Di::Optional<IPowerMergeDebugValues>>;
    PowerMergeSettings() = default;
    explicit PowerMergeSettings(Di::Optional<IPowerMergeDebugValues> debugValues)
        : debugValues_(std::move(debugValues)) {}

    bool IsPowerMergeEnabled() const;
    int PowerMergeThreshold() const;
    bool IsAutoPowerMerge() const;
    PowerMergeStyle PowerMergeType() const;

    bool IsOverriden(const std::string& key) const { return overrides_.count(key) != 0; }
    void Override(const std::string& key) { overrides_[key] = true; }

    // The debug values an overridden key reads when no debug settings serve them.
    using DebugValues = PowerMergeDebugValues;
    DebugValues Debug{.PowerMergeType = PowerMergeStyle::Adjacent};

    // The fixed remote values.
    static constexpr bool RemoteEnabled = true;
    static constexpr int RemoteThreshold = 4;
    static constexpr bool RemoteAuto = false;
    static constexpr const char* RemoteType = "Both";

private:
    DebugValues Values() const { return debugValues_ ? debugValues_->Values() : Debug; }

    Di::Optional<IPowerMergeDebugValues> debugValues_;
    std::map<std::string, bool> overrides_;
};

}  // namespace Pebblefen::Board
