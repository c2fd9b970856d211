#pragma once
// GrantEntitlement: unlocks the avatar customisation named by Id in the player record, stamped
// with the game's time (the time provider's, as the cosmetic granter and the views stamp theirs;
// a second grant moves the stamp), saved at once. Line:
// "Item: {Id}". A command without an Id stays open.
#include <memory>

#include "data/command/RemoteCommand.h"
#include "platform/di/Deps.h"

namespace Pebblefen::Framework::Core {
class ITimeProvider;
}  // namespace Pebblefen::Framework::Core
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}  // namespace Pebblefen::Framework::Data

namespace Pebblefen::Data {
class PlayerState;
}

namespace Pebblefen::Data {

class GrantEntitlementRemoteCommand final : public RemoteCommand {
public:
    using Deps = Di::Deps<Framework::Data::ISaveManager<PlayerState>, Framework::Core::ITimeProvider>;
    GrantEntitlementRemoteCommand(std::shared_ptr<Framework::Data::ISaveManager<PlayerState>> player,
                                  std::shared_ptr<Framework::Core::ITimeProvider> time);

    RemoteCommandType HandlesType() const override { return RemoteCommandType::GrantEntitlement; }
    std::string Invoke(const RemoteCommandData& data) override;

private:
    std::shared_ptr<Framework::Data::ISaveManager<PlayerState>> player_;
    std::shared_ptr<Framework::Core::ITimeProvider> time_;
};

}  // namespace Pebblefen::Data
