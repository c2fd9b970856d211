#pragma once
// The family of items that put one item of a fixed type and level on the board ("Grid full"
// logged when no cell is free).
#include <memory>
#include <string>

#include "data/TileType.h"
#include "debug/menu/BaseDebugMenuItem.h"

namespace Pebblefen::Rewards {
class IRewardBoard;
}

namespace Pebblefen::Debug {

class BaseDebugSpawnTile : public BaseDebugMenuItem {
public:
    struct Values {
        std::string Label;
        Data::TileType Type{};
        int Level = 0;
    };
    BaseDebugSpawnTile(std::shared_ptr<Rewards::IRewardBoard> board, Values values)
        : board_(std::move(board)), values_(std::move(values)) {}

    std::string Name() const override { return values_.Label; }
    void Invoke() override;

private:
    std::shared_ptr<Rewards::IRewardBoard> board_;
    Values values_;
};

}  // namespace Pebblefen::Debug
