#pragma once
// Tile requirements: items of one kind and level that the player holds on the board (free ones:
// not trapped, boxed or bubbled, from the board's counts, never a walk of the board) and in
// storage. The multiplier never applies to items.
#include <memory>

#include "platform/di/Deps.h"
#include "tasks/RequirementChecker.h"

namespace Pebblefen::Data {
class GameData;
}  // namespace Pebblefen::Data
namespace Pebblefen::Board {
class MergeGridCountCache;
}  // namespace Pebblefen::Board
namespace Pebblefen::Producers {
class MergeStorage;
}  // namespace Pebblefen::Producers

namespace Pebblefen::Tasks {

class TileRequirementChecker final : public RequirementChecker {
public:
    using Deps = Di::Deps<Board::MergeGridCountCache, Producers::MergeStorage, Data::GameData>;
    TileRequirementChecker(std::shared_ptr<Board::MergeGridCountCache> counts,
                           std::shared_ptr<Producers::MergeStorage> storage, std::shared_ptr<Data::GameData> gameData);

    Data::RequirementType HandlesType() const override { return Data::RequirementType::Tile; }
    // False without the board's counts.
    bool CurrentRequirementMet(const Data::TaskRequirement& requirement, float multiplier) override;
    int GetCurrentCount(const Data::TaskRequirement& requirement) override;
    void SetIcon(Engine::Image& target, const Data::TaskRequirement& requirement) override;
    std::string GetIconOrPlaceholder(const Data::TaskRequirement& requirement, SpriteCallback onLoaded) override;

private:
    std::shared_ptr<Board::MergeGridCountCache> counts_;
    std::shared_ptr<Producers::MergeStorage> storage_;
    std::shared_ptr<Data::GameData> gameData_;
};

}  // namespace Pebblefen::Tasks
