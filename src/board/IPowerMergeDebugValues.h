#pragma once
// Where the power merge reads the values of its overridden keys: the debug settings of the run
// (served from above the board). Without one the settings keep their own debug values.
namespace Pebblefen::Board {

enum class PowerMergeStyle;

struct PowerMergeDebugValues {
    bool IsPowerMergeEnabled = true;
    int PowerMergeThreshold = 4;
    bool IsAutoPowerMerge = true;
    PowerMergeStyle PowerMergeType{};
};

class IPowerMergeDebugValues {
public:
    virtual ~IPowerMergeDebugValues() = default;
    virtual PowerMergeDebugValues Values() const = 0;
};

}  // namespace Pebblefen::Board
