/*
 * Takes tiles of one type and level off the board, asking MergeGrid how many are available before
 * it removes any.
 */
#include "board/ModifyGridRemoteCommand.h"

#include <algorithm>
#include <stdexcept>

#include "board/MergeGrid.h"
#include "data/TileType.h"
#include "platform/di/PluginRegistry.h"

namespace Pebblefen::Board {

using Data::RemoteCommandAction;
using Data::RemoteCommandData;

ModifyGridRemoteCommand::ModifyGridRemoteCommand(std::shared_ptr<MergeGrid> grid) : grid_(std::move(grid)) {}

std::string ModifyGridRemoteCommand::Invoke(const RemoteCommandData& data) {
    if (data.CommandAction != RemoteCommandAction::Remove) return {};
    if (!grid_) throw std::runtime_error("ModifyGrid: the board is not part of this game");
    Data::TileType type = Data::TileType::None;
    if (data.Id && !Data::ParseEnumId(*data.Id, type)) type = Data::TileType::None;
    const int available = grid_->GetAvailableCount(type, data.Level);
    // With 3 available, a Quantity of 5 gives 3 and -1 gives 3, while 0 or another negative such
    // as -2 stays below 1 and removes nothing.
    const int count = data.Quantity == AllOfThem ? available : std::min(data.Quantity, available);
    if (count > 0) grid_->RemoveQty(type, data.Level, count);
    return {};
}

PF_PLUGIN(Data::RemoteCommand, ModifyGridRemoteCommand);

}  // namespace Pebblefen::Board
