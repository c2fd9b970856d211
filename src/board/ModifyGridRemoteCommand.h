#pragma once
// ModifyGrid, the support command that takes items off the board: only with CommandAction
// Remove (any other action does nothing and the command is marked done). Id names the item type
// (member name or number; anything else is type 0), Level its level, Quantity how many, -1 for
// every one of them the board has. The items go as they go when the board hands them in, never
// more than the board holds. No line is shown. Without the board in this game the command stays
// open.
#include <memory>

#include "data/command/RemoteCommand.h"
#include "platform/di/Deps.h"

namespace Pebblefen::Board {

class MergeGrid;

class ModifyGridRemoteCommand final : public Data::RemoteCommand {
public:
    static constexpr int AllOfThem = -1;

    using Deps = Di::Deps<MergeGrid>;
    explicit ModifyGridRemoteCommand(std::shared_ptr<MergeGrid> grid);

    Data::RemoteCommandType HandlesType() const override { return Data::RemoteCommandType::ModifyGrid; }
    std::string Invoke(const Data::RemoteCommandData& data) override;

private:
    std::shared_ptr<MergeGrid> grid_;
};

}  // namespace Pebblefen::Board
