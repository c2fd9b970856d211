#pragma once
// The family of items that add merges to the board record's count (in memory: written with the
// record's next save) and tell the achievements the same number of merges.
#include <memory>
#include <string>

#include "debug/menu/BaseDebugMenuItem.h"
#include "framework/data/ISaveManager.h"

namespace Di {
class SignalBus;
}
namespace Pebblefen::Data {
class MergeGridState;
}

namespace Pebblefen::Debug {

class BaseDebugAddMergeCount : public BaseDebugMenuItem {
public:
    BaseDebugAddMergeCount(std::shared_ptr<Framework::Data::ISaveManager<Data::MergeGridState>> grid,
                           std::shared_ptr<Di::SignalBus> signals, int amount)
        : grid_(std::move(grid)), signals_(std::move(signals)), amount_(amount) {}

    std::string Name() const override { return "Add " + std::to_string(amount_) + " Merges"; }
    void Invoke() override;

private:
    std::shared_ptr<Framework::Data::ISaveManager<Data::MergeGridState>> grid_;
    std::shared_ptr<Di::SignalBus> signals_;
    int amount_;
};

}  // namespace Pebblefen::Debug
