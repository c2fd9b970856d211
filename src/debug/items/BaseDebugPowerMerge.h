#pragma once
// The base of the power-merge items: each overrides its key on the board's power-merge settings
// and changes the debug value the board then reads.
#include <memory>

#include "debug/menu/BaseDebugMenuItem.h"

namespace Pebblefen::Board {
class PowerMergeSettings;
}

namespace Pebblefen::Debug {

struct DebugSettings;

class BaseDebugPowerMerge : public BaseDebugMenuItem {
public:
    BaseDebugPowerMerge(std::shared_ptr<DebugSettings> settings, std::shared_ptr<Board::PowerMergeSettings> powerMerge)
        : settings_(std::move(settings)), powerMerge_(std::move(powerMerge)) {}

protected:
    std::shared_ptr<DebugSettings> settings_;
    std::shared_ptr<Board::PowerMergeSettings> powerMerge_;
};

}  // namespace Pebblefen::Debug
