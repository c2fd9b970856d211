#pragma once
// Tile requirements: items of one kind and level that the player holds on the board (free ones:
// not trapped, boxed or bubbled, from the board's counts, never a walk of the board) and in
// storage. The multiplier never applies to items.
#include <memory>

#include "platform/di/Deps.h"
#include "tasks/RequirementChecker.h"

namespace Pebblefen {
class GameData;
}
namespace Pebblefen::Board {
class MergeGridCountCache;
}
namespace Pebblefen::Producers {
class MergeStorage;
}

namespace Pebblefen::Tasks {

class TileRequirementChecker final : public RequirementChecker {
public:
    using Deps = Di::Deps<Di::Optional<Board::MergeGridCountCache>, Producers::MergeStorage, GameData>;
    TileRequirementChecker(Di::Optional<Board::MergeGridCountCache> counts,
                           std::shared_ptr<Producers::MergeStorage> storage, std::shared_ptr<GameData> gameData);

    RequirementType HandlesType() const override { return RequirementType::Tile; }
    // False without the board's counts.
    bool CurrentRequirementMet(const TaskRequirement& requirement, float multiplier) override;
    int GetCurrentCount(const TaskRequirement& requirement) override;
    void SetIcon(Engine::Image& target, const TaskRequirement& requirement) override;
    std::string GetIconOrPlaceholder(const TaskRequirement& requirement, SpriteCallback onLoaded) override;

private:
    Di::Optional<Board::MergeGridCountCache> counts_;
    std::shared_ptr<Producers::MergeStorage> storage_;
    std::shared_ptr<GameData> gameData_;
};

}  // namespace Pebblefen::Tasks
