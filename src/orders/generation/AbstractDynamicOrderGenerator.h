#pragma once
// The order frame every generator shares: a new GUID, the generator's requirements and the gold
// reward they are worth, no building, no character yet. A generator that finds nothing to ask
// for gives an empty list, and the frame puts in the fallback order: one Coffee of level 2 for 5
// gold.
//
// How many requirements an order gets is drawn from the remote weights of one, two, three ...
// requirements ("60,25,15"), the first MaxRequirements of them; a weight text that does not
// parse as a whole is replaced by 60, 25, 15 (logged once), and the weights are read once for the
// generator's life.
#include <memory>
#include <optional>
#include <vector>

#include "framework/data/ISaveManager.h"
#include "orders/generation/IDynamicOrderGenerator.h"

namespace Engine {
class IRandomSource;
}
namespace Pebblefen::Data {
class IDataLoader;
}  // namespace Pebblefen::Data

namespace Pebblefen::Orders {

using Engine::IRandomSource;
}  // namespace Pebblefen::Orders

namespace Pebblefen::Orders {

class IOrderSettings;

class AbstractDynamicOrderGenerator : public IDynamicOrderGenerator {
public:
    static constexpr Data::TileType FallbackType = Data::TileType::Coffee;
    static constexpr int FallbackLevel = 2;
    static constexpr int FallbackGold = 5;

    struct Services {
        std::shared_ptr<Data::IDataLoader> dataLoader;
        std::shared_ptr<Framework::Data::ISaveManager<Data::OrderState>> ordersState;
        std::shared_ptr<IOrderSettings> settings;
        std::shared_ptr<IRandomSource> random;
    };

    Entry GenerateOrder(const Slot& slot) final;
    // The sum of the order reward values of the list's item requirements (quantities not
    // multiplied in; currencies add nothing).
    int GenerateReward(const std::vector<Data::TaskRequirement>& requirements) const;
    // The weights of 1, 2, 3 ... requirements for a slot allowing `maxRequirements`.
    std::vector<float> GetRequirementWeights(int maxRequirements);
    // A drawn requirement count for the slot: at least 1.
    int DrawRequirementCount(const Slot& slot);

protected:
    explicit AbstractDynamicOrderGenerator(Services services) : services_(std::move(services)) {}
    virtual std::vector<Data::TaskRequirement> GenerateRequirements(const Slot& slot) = 0;

    const Services& Base() const { return services_; }

private:
    Services services_;
    std::optional<std::vector<float>> configuredRequirementWeights_;
};

}  // namespace Pebblefen::Orders
