#pragma once
// "Spawn Producer": a sub-menu of every producer chain (the item kinds whose first level
// produces), each with its first level's picture; a chain opens the list of its levels
// ("ProducerOre 2"), and a level goes on the board (the board refuses it when full), closes
// the menu and rebuilds the main list.
#include <memory>
#include <string>

#include "data/TileType.h"
#include "debug/menu/DebugGridMenuItem.h"

namespace Pebblefen::Data {
class IDataLoader;
}
namespace Pebblefen::Rewards {
class IRewardBoard;
}

namespace Pebblefen::Debug {

class DebugSpawnProducer final : public DebugGridMenuItem {
public:
    DebugSpawnProducer(std::shared_ptr<Data::GameData> gameData, std::shared_ptr<DebugMenuCatalog> allDebugActions,
                       std::shared_ptr<Data::IDataLoader> definitions, std::shared_ptr<Rewards::IRewardBoard> board)
        : DebugGridMenuItem(std::move(gameData), std::move(allDebugActions)),
          definitions_(std::move(definitions)),
          board_(std::move(board)) {}
    std::string Name() const override { return "Spawn Producer"; }
    void Invoke() override;

private:
    void ShowLevels(Data::TileType type) const;
    void SetIcon(Engine::GameObject* button, Data::TileType type, int level) const;

    std::shared_ptr<Data::IDataLoader> definitions_;
    std::shared_ptr<Rewards::IRewardBoard> board_;
};

}  // namespace Pebblefen::Debug
