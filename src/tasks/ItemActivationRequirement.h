#pragma once
// Shows its own object exactly while the player holds at least one available item of its kind
// and level on the board shown, or one waits in the main board's reward queue; checked when it
// is injected and again at every tile update of the board.
//
// Scene fields: TileType (the item kind's name), TileLevel.
#include <memory>

#include "data/TileType.h"
#include "platform/di/Deps.h"
#include "platform/di/Subscription.h"
#include "tasks/ActivationRequirement.h"

namespace Di {
class SignalBus;
}  // namespace Di
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}  // namespace Pebblefen::Framework::Data
namespace Pebblefen::Data {
class MergeGridState;
}  // namespace Pebblefen::Data
namespace Pebblefen::Board {
class MergeGrid;
}  // namespace Pebblefen::Board

namespace Pebblefen::Tasks {

class ItemActivationRequirement : public ActivationRequirement {
public:
    Pebblefen::Data::TileType TileType = Pebblefen::Data::TileType::None;
    int TileLevel = 0;

    void Construct(std::shared_ptr<Board::MergeGrid> mergeGrid,
                   std::shared_ptr<Framework::Data::ISaveManager<Pebblefen::Data::MergeGridState>> gridState,
                   std::shared_ptr<Di::SignalBus> signals);
    void OnDestroy() override;

    bool RequirementMet() const override;
    // The object active exactly when the requirement is met.
    void Check();

private:
    std::shared_ptr<Board::MergeGrid> mergeGrid_;
    std::shared_ptr<Framework::Data::ISaveManager<Pebblefen::Data::MergeGridState>> gridState_;
    Di::Subscription tileUpdated_;
};

}  // namespace Pebblefen::Tasks
