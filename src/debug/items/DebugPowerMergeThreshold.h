#pragma once
// "Power Merge: {0}": overrides the power merge's threshold with the debug value and steps it
// through 5, 6, 3, 4 (the first tap after a start gives 6).
#include <memory>
#include <string>

#include "debug/menu/BaseDebugMenuItem.h"

namespace Pebblefen::Board {
class PowerMergeSettings;
}

namespace Pebblefen::Debug {

struct DebugSettings;

class DebugPowerMergeThreshold final : public BaseDebugMenuItem {
public:
    static constexpr int Thresholds[] = {5, 6, 3, 4};
    DebugPowerMergeThreshold(std::shared_ptr<DebugSettings> settings,
                             std::shared_ptr<Board::PowerMergeSettings> powerMerge)
        : settings_(std::move(settings)), powerMerge_(std::move(powerMerge)) {}

    std::string Name() const override;
    void Invoke() override;

private:
    std::shared_ptr<DebugSettings> settings_;
    std::shared_ptr<Board::PowerMergeSettings> powerMerge_;
    std::size_t position_ = 0;
};

}  // namespace Pebblefen::Debug
