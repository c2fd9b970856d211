#pragma once
// Puts what a recipe needs on the board, one item per requirement (into the reward queue once the
// board is full). Bound in every game scene; nothing in the game fires its signal yet.
#include <memory>

#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/SignalBus.h"
#include "world/buildings/CraftingSignals.h"

#include "board/Later.h"

namespace Pebblefen::Board {
class MergeGrid;
}
namespace Pebblefen::Rewards {
class IRewardQueue;
}

namespace Pebblefen::Debug {

class DebugRecipeCommand final : public Di::IInitializable {
public:
    struct InvokeSignal {
        World::RecipeListItem recipe;
    };
    using Deps = Di::Deps<Di::SignalBus, Board::Later<Board::MergeGrid>, Rewards::IRewardQueue>;
    DebugRecipeCommand(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Board::Later<Board::MergeGrid>> board,
                       std::shared_ptr<Rewards::IRewardQueue> queue)
        : signals_(std::move(signals)), board_(std::move(board)), queue_(std::move(queue)) {}

    void Initialize() override;
    void Invoke(const InvokeSignal& signal);

private:
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Board::Later<Board::MergeGrid>> board_;
    std::shared_ptr<Rewards::IRewardQueue> queue_;
    Di::Subscription subscription_;
};

}  // namespace Pebblefen::Debug
