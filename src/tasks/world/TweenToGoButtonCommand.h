#pragma once
// The Go sparkle: when an item arrives on the board (dropped, merged up, landed from a flight)
// and a card shown in the strip over the board needs it, a star sparkle starts on the item and
// glides to that card's Go button (3 s unless the board says otherwise, easing in and out), then
// goes back to its pool. An item no shown card needs, or a hidden strip, makes no sparkle.
#include <memory>
#include <optional>

#include "data/TileType.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/Subscription.h"
#include "platform/engine/Math.h"
#include "rewards/MergeTileEffect.h"

namespace Di {
class SignalBus;
}
namespace Engine {
class GameObject;
class Tweener;
class UiSystem;
}  // namespace Engine
namespace Pebblefen::Board {
struct TileArrivedSignal;
}
namespace Pebblefen::Orders {
class TaskCardView;
}

namespace Pebblefen::Tasks {

class TweenToGoButtonCommand final : public Di::IInitializable, public Di::IDisposable {
public:
    using SparklePool = Rewards::MergeTileEffect::Pool;
    using Deps =
        Di::Deps<Di::SignalBus, Di::WithId<SparklePool, "StarSparkleEffect">, Di::Optional<Orders::TaskCardView>,
                 Di::Optional<Engine::Tweener>, Di::Optional<Engine::UiSystem>>;
    TweenToGoButtonCommand(std::shared_ptr<Di::SignalBus> signals,
                           Di::WithId<SparklePool, "StarSparkleEffect"> sparkles,
                           Di::Optional<Orders::TaskCardView> taskCardView, Di::Optional<Engine::Tweener> tweener,
                           Di::Optional<Engine::UiSystem> ui);

    void Initialize() override;
    void Dispose() override;
    void Invoke(const Board::TileArrivedSignal& signal);
    // The shown slot of the strip whose card asks for the item, or none (a hidden strip: none).
    static std::optional<std::size_t> MatchesRequirement(const Orders::TaskCardView& strip, Data::TileType type,
                                                         int level);
    // A sparkle from the pool where `parent` is, shining for `seconds`; null without a pool.
    Rewards::MergeTileEffect* PlayEffect(Engine::GameObject& parent, float seconds);

private:
    std::optional<Engine::Vec2> GoButtonWorldPosition(std::size_t slot) const;

    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<SparklePool> sparkles_;
    std::shared_ptr<Orders::TaskCardView> strip_;
    std::shared_ptr<Engine::Tweener> tweener_;
    std::shared_ptr<Engine::UiSystem> ui_;
    Di::Subscription subscription_;
};

}  // namespace Pebblefen::Tasks
