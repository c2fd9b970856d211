#pragma once
// "Power Merge: {0}": overrides the power merge's threshold with the debug value and steps it
// through 5, 6, 3, 4 (the first tap after a start gives 6).
#include <memory>
#include <string>

#include "debug/items/BaseDebugPowerMerge.h"

namespace Pebblefen::Debug {

class DebugPowerMergeThreshold final : public BaseDebugPowerMerge {
public:
    static constexpr int Thresholds[] = {5, 6, 3, 4};
    using BaseDebugPowerMerge::BaseDebugPowerMerge;

    std::string Name() const override;
    void Invoke() override;

private:
    std::size_t position_ = 0;
};

}  // namespace Pebblefen::Debug
