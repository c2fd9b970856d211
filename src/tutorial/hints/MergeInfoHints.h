#pragma once
// The highlight of an item's sources: when the item window of an order item closes (with
// "MergeInfoHints" on), the producers on the open board that can make that item wiggle and
// sparkle. A producer counts when its chain is a root producer's and the tile's own level can
// make the item, directly or through the producers it makes.
#include <memory>
#include <set>

#include "data/TileType.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/Subscription.h"

namespace Di {
class SignalBus;
}
namespace Pebblefen::Data {
class IDataLoader;
struct TileConfigData;
}  // namespace Pebblefen::Data
namespace Pebblefen::Board {
class IMergeTile;
class MergeArea;
class MergeGrid;
class TileEffects;
template <class T>
class Later;
}  // namespace Pebblefen::Board

namespace Pebblefen::Tutorial {

class MergeInfoHints final : public Di::IInitializable, public Di::IDisposable {
public:
    using Deps = Di::Deps<Di::SignalBus, Data::IDataLoader, Di::Optional<Board::Later<Board::MergeGrid>>,
                          Di::Optional<Board::MergeArea>, Di::Optional<Board::TileEffects>>;
    MergeInfoHints(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Data::IDataLoader> dataLoader,
                   Di::Optional<Board::Later<Board::MergeGrid>> mergeGrid, Di::Optional<Board::MergeArea> mergeArea,
                   Di::Optional<Board::TileEffects> effects);

    void Initialize() override;
    void Dispose() override;
    // Highlights the board's sources of `type`; how many tiles it highlighted.
    int HighlightSources(Data::TileType type);

    // The root producers whose chains can yield `type`, with all they yield (empty: none can).
    static std::set<Data::TileType> SourceTypes(const Data::TileConfigData& tiles, Data::TileType type);
    // Whether the tile of this kind and level is itself a producer that can yield `type`.
    static bool Yields(const Data::TileConfigData& tiles, Data::TileType source, int level, Data::TileType type);

private:
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Data::IDataLoader> dataLoader_;
    std::shared_ptr<Board::Later<Board::MergeGrid>> mergeGrid_;
    std::shared_ptr<Board::MergeArea> mergeArea_;
    std::shared_ptr<Board::TileEffects> effects_;
    Di::Subscription highlight_;
};

}  // namespace Pebblefen::Tutorial
