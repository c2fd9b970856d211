#pragma once
// A shop's stock, kept in the producer state so it survives restarts: every possible item Weight
// times, in list order. The player takes items out one by one; an empty stock stays empty until
// the shop's producer refills (which drops the stock). A saved stock naming an item the
// definition no longer lists is rebuilt full.
#include <memory>
#include <optional>
#include <vector>

#include "producers/ITileSelector.h"

namespace Pebblefen::Data {
struct ProducerState;
}  // namespace Pebblefen::Data

namespace Pebblefen::Producers {

class GeneralStoreTileSelector final : public ITileSelector {
public:
    GeneralStoreTileSelector(const std::optional<std::vector<Item>>& items, std::shared_ptr<Data::ProducerState> state);

    // The stock.
    std::vector<Item> RemainingItems() override;
    std::optional<Item> Select() override;
    // Takes the first stock entry of that type and level out of the stock; none when there is none.
    std::optional<Item> Select(Data::TileType type, int level) override;

private:
    void Initialize();

    std::vector<Item> possibleItems_;
    std::shared_ptr<Data::ProducerState> state_;
};

}  // namespace Pebblefen::Producers
