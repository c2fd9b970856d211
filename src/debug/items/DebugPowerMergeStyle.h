#pragma once
// "PowerMerge: {0}": overrides the power merge's style with the debug value and steps it
// Adjacent, Anywhere, Both and round again.
#include <memory>
#include <string>

#include "debug/menu/BaseDebugMenuItem.h"

namespace Pebblefen::Board {
class PowerMergeSettings;
}

namespace Pebblefen::Debug {

struct DebugSettings;

class DebugPowerMergeStyle final : public BaseDebugMenuItem {
public:
    DebugPowerMergeStyle(std::shared_ptr<DebugSettings> settings, std::shared_ptr<Board::PowerMergeSettings> powerMerge)
        : settings_(std::move(settings)), powerMerge_(std::move(powerMerge)) {}

    std::string Name() const override;
    void Invoke() override;

private:
    std::shared_ptr<DebugSettings> settings_;
    std::shared_ptr<Board::PowerMergeSettings> powerMerge_;
};

}  // namespace Pebblefen::Debug
