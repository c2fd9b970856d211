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

namespace Tesk::Core::Util::Locale {
class ILocalizedTextProvider;
}
namespace Pebblefen {
class IDataLoader;
}

namespace Pebblefen::Board {

class RewardQueueCommand;

class ModifyRewardQueueRemoteCommand final : public Data::Command::RemoteCommand {
public:
    static constexpr int MaxQuantity = 100;

    using Deps = Di::Deps<Di::Optional<RewardQueueCommand>, Di::Optional<IDataLoader>,
                          Di::Optional<Tesk::Core::Util::Locale::ILocalizedTextProvider>>;
    ModifyRewardQueueRemoteCommand(Di::Optional<RewardQueueCommand> queue, Di::Optional<IDataLoader> data,
                                   Di::Optional<Tesk::Core::Util::Locale::ILocalizedTextProvider> texts = {});

    Data::Command::RemoteCommandType HandlesType() const override {
        return Data::Command::RemoteCommandType::ModifyRewardQueue;
    }
    std::string Invoke(const Data::Command::RemoteCommandData& data) override;

private:
    Di::Optional<RewardQueueCommand> queue_;
    Di::Optional<IDataLoader> data_;
    Di::Optional<Tesk::Core::Util::Locale::ILocalizedTextProvider> texts_;
};

}  // namespace Pebblefen::Board
