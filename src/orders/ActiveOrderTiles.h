#pragma once
// The items that the active orders ask for, as the producers' choice crates read them: each
// (kind, level) once, from the saved order record.
#include <memory>

#include "data/records/OrderState.h"
#include "framework/data/ISaveManager.h"
#include "platform/di/Deps.h"
#include "producers/IActiveOrderTiles.h"

namespace Pebblefen::Orders {

class ActiveOrderTiles final : public Producers::IActiveOrderTiles {
public:
    using Interfaces = Di::Interfaces<Producers::IActiveOrderTiles>;
    using Deps = Di::Deps<Framework::Data::ISaveManager<Data::OrderState>>;
    explicit ActiveOrderTiles(std::shared_ptr<Framework::Data::ISaveManager<Data::OrderState>> orders)
        : orders_(std::move(orders)) {}

    std::vector<std::pair<Data::TileType, int>> GetActiveOrderTiles() override {
        const auto tiles = orders_->Data().GetActiveOrderTiles();
        return {tiles.begin(), tiles.end()};
    }

private:
    std::shared_ptr<Framework::Data::ISaveManager<Data::OrderState>> orders_;
};

}  // namespace Pebblefen::Orders
