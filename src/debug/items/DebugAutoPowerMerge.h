#pragma once
// "PowerMergeAuto: {0}": overrides whether the power merge starts by itself with the debug
// value and flips it.
#include <memory>
#include <string>

#include "debug/items/BaseDebugPowerMerge.h"

namespace Pebblefen::Debug {

class DebugAutoPowerMerge final : public BaseDebugPowerMerge {
public:
    using BaseDebugPowerMerge::BaseDebugPowerMerge;

    std::string Name() const override;
    void Invoke() override;
};

}  // namespace Pebblefen::Debug
