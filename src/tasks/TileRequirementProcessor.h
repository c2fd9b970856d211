#pragma once
// Takes a tile requirement's items: the board first (free tiles only), then storage for the
// rest. Fewer items than asked are taken as far as they go, without a report. The multiplier
// never applies to items.
#include <memory>

#include "platform/di/Deps.h"
#include "tasks/RequirementProcessor.h"

namespace Pebblefen::Board {
class MergeGrid;
}  // namespace Pebblefen::Board
namespace Pebblefen::Producers {
class MergeStorage;
}  // namespace Pebblefen::Producers

namespace Pebblefen::Tasks {

class TileRequirementProcessor final : public RequirementProcessor {
public:
    using Deps = Di::Deps<Board::MergeGrid, Producers::MergeStorage>;
    TileRequirementProcessor(std::shared_ptr<Board::MergeGrid> board, std::shared_ptr<Producers::MergeStorage> storage);

    Data::RequirementType HandlesType() const override { return Data::RequirementType::Tile; }
    void RemoveRequirement(const Data::TaskRequirement& requirement, float multiplier) override;

private:
    std::shared_ptr<Board::MergeGrid> board_;
    std::shared_ptr<Producers::MergeStorage> storage_;
};

}  // namespace Pebblefen::Tasks
