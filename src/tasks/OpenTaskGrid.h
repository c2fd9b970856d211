#pragma once
// Which task grid the player opened last, for the goal card over its board: it hears the grid
// markers' open signal and keeps the marker (weakly: a marker gone with its island answers none).
#include <memory>
#include <optional>

#include "orders/cards/IOpenTaskGrid.h"
#include "platform/di/Deps.h"
#include "platform/di/Subscription.h"

namespace Di {
class SignalBus;
}

namespace Pebblefen::Tasks {

class GridTaskMarker;

class OpenTaskGrid final : public Orders::IOpenTaskGrid {
public:
    using Interfaces = Di::Interfaces<Orders::IOpenTaskGrid>;
    using Deps = Di::Deps<Di::SignalBus>;
    explicit OpenTaskGrid(std::shared_ptr<Di::SignalBus> signals);

    // The marker's board opens (what its open signal says).
    void Opened(GridTaskMarker& marker);
    std::optional<Orders::TaskCardInfo::TaskSource> OpenGridTask() const override;

private:
    Di::Subscription subscription_;
    std::weak_ptr<GridTaskMarker> marker_;
};

}  // namespace Pebblefen::Tasks
