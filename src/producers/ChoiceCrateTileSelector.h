#pragma once
// A crate that offers three choices and keeps them, in the producer state, until it is used.
// Choices: up to three item types that active orders ask for (each once, shuffled), filled up
// with obtainable types not yet chosen (shuffled); each at a level rolled by the definition's
// ChoiceLevelWeights and capped at the chain's top level. Only types with a chain count.
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "producers/ITileSelector.h"

namespace Engine {
class IRandomSource;
}
namespace Pebblefen::Data {
struct ProducerState;
}  // namespace Pebblefen::Data

namespace Pebblefen::Producers {
using Engine::IRandomSource;

}  // namespace Pebblefen::Producers

namespace Pebblefen::Producers {

class ChoiceCrateTileSelector final : public ITileSelector {
public:
    static constexpr int kChoices = 3;

    // The type functions are asked when the choices are rolled (first use), not now.
    // `getMaxLevel` gives a chain's top level, -1 for a type without a chain.
    ChoiceCrateTileSelector(std::shared_ptr<Data::ProducerState> state, const Data::ProducerData& data,
                            std::function<std::vector<Data::TileType>()> getOrderTileTypes,
                            std::function<std::vector<Data::TileType>()> getFallbackTileTypes,
                            std::function<int(Data::TileType)> getMaxLevel, std::shared_ptr<IRandomSource> random);

    // The state holds rolled choices.
    static bool HasRolled(const Data::ProducerState& state);

    // The choices, rolled and saved into the state on first use; the same ever after.
    std::vector<Item> RemainingItems() override;
    // Throws std::logic_error "A Choice Crate only produces the tile the player picks".
    std::optional<Item> Select() override;
    // The choice of that type and level (it stays offered), or none.
    std::optional<Item> Select(Data::TileType type, int level) override;

private:
    std::vector<Item> BuildChoices();
    int RollLevel();

    std::shared_ptr<Data::ProducerState> state_;
    std::vector<Data::ProducerData::ChoiceLevelWeight> levelWeights_;
    std::function<std::vector<Data::TileType>()> getOrderTileTypes_;
    std::function<std::vector<Data::TileType>()> getFallbackTileTypes_;
    std::function<int(Data::TileType)> getMaxLevel_;
    std::shared_ptr<IRandomSource> random_;
};

}  // namespace Pebblefen::Producers
