#pragma once
// ModifyRewardQueue, the support command that gives board items: Quantity items of the type Id
// names (member name or number; anything else is type 0) at Level go to the tail of the board's
// reward queue, each with the queue's own save. The item is looked up first (a card pack in the
// card-pack configuration, any other item in its chain), so an unknown type or level throws
// before anything is queued. Line: "{the item's name} ({Quantity})".
//
// At most MaxQuantity items per command: a larger quantity (a typing slip of support) is
// refused as a whole and the command stays open for support to correct; 0 or less queues
// nothing. Without the board in this game the command stays open.
#include <memory>

#include "data/command/RemoteCommand.h"
#include "platform/di/Deps.h"

namespace Pebblefen::Core {
class ILocalizedTextProvider;
}  // namespace Pebblefen::Core
namespace Pebblefen::Data {
class IDataLoader;
}  // namespace Pebblefen::Data

namespace Pebblefen::Board {

class RewardQueueCommand;

class ModifyRewardQueueRemoteCommand final : public Data::RemoteCommand {
public:
    static constexpr int MaxQuantity = 100;

    using Deps = Di::Deps<RewardQueueCommand, Data::IDataLoader, Di::Optional<Core::ILocalizedTextProvider>>;
    ModifyRewardQueueRemoteCommand(std::shared_ptr<RewardQueueCommand> queue, std::shared_ptr<Data::IDataLoader> data,
                                   Di::Optional<Core::ILocalizedTextProvider> texts = {});

    Data::RemoteCommandType HandlesType() const override { return Data::RemoteCommandType::ModifyRewardQueue; }
    std::string Invoke(const Data::RemoteCommandData& data) override;

private:
    std::shared_ptr<RewardQueueCommand> queue_;
    std::shared_ptr<Data::IDataLoader> data_;
    Di::Optional<Core::ILocalizedTextProvider> texts_;
};

}  // namespace Pebblefen::Board
