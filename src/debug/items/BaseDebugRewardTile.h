#pragma once
// The family of items that append one item to the main board's reward queue; the level may be
// drawn anew at every read (the card pack's).
#include <functional>
#include <memory>
#include <string>

#include "data/TileType.h"
#include "debug/menu/BaseDebugMenuItem.h"

namespace Pebblefen::Rewards {
class IRewardQueue;
}

namespace Pebblefen::Debug {

class BaseDebugRewardTile : public BaseDebugMenuItem {
public:
    struct Values {
        std::string Label;
        Data::TileType Type{};
        // The level of the next queued item.
        std::function<int()> Level = [] { return 0; };
    };
    BaseDebugRewardTile(std::shared_ptr<Rewards::IRewardQueue> queue, Values values)
        : queue_(std::move(queue)), values_(std::move(values)) {}

    std::string Name() const override { return values_.Label; }
    void Invoke() override;

private:
    std::shared_ptr<Rewards::IRewardQueue> queue_;
    Values values_;
};

}  // namespace Pebblefen::Debug
