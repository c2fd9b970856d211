#pragma once
// "PowerMergeAuto: {0}": overrides whether the power merge starts by itself with the debug
// value and flips it.
#include <memory>
#include <string>

#include "debug/menu/BaseDebugMenuItem.h"

namespace Pebblefen::Board {
class PowerMergeSettings;
}

namespace Pebblefen::Debug {

struct DebugSettings;

class DebugAutoPowerMerge final : public BaseDebugMenuItem {
public:
    DebugAutoPowerMerge(std::shared_ptr<DebugSettings> settings, std::shared_ptr<Board::PowerMergeSettings> powerMerge)
        : settings_(std::move(settings)), powerMerge_(std::move(powerMerge)) {}

    std::string Name() const override;
    void Invoke() override;

private:
    std::shared_ptr<DebugSettings> settings_;
    std::shared_ptr<Board::PowerMergeSettings> powerMerge_;
};

}  // namespace Pebblefen::Debug
