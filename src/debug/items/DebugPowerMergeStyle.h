#pragma once
// "PowerMerge: {0}": overrides the power merge's style with the debug value and steps it
// Adjacent, Anywhere, Both and round again.
#include <memory>
#include <string>

#include "debug/items/BaseDebugPowerMerge.h"

namespace Pebblefen::Debug {

class DebugPowerMergeStyle final : public BaseDebugPowerMerge {
public:
    using BaseDebugPowerMerge::BaseDebugPowerMerge;

    std::string Name() const override;
    void Invoke() override;
};

}  // namespace Pebblefen::Debug
