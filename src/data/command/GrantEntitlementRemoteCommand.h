#pragma once
// GrantEntitlement: unlocks the avatar customisation named by Id in the player record, stamped
// with the current UTC time (a second grant moves the stamp), saved at once. Line:
// "Item: {Id}". A command without an Id stays open.
#include <memory>

#include "data/command/RemoteCommand.h"
#include "platform/di/Deps.h"

namespace Engine {
class IClock;
}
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
    using Deps = Di::Deps<Framework::Data::ISaveManager<PlayerState>, Engine::IClock>;
    GrantEntitlementRemoteCommand(std::shared_ptr<Framework::Data::ISaveManager<PlayerState>> player,
                                  std::shared_ptr<Engine::IClock> clock);

    RemoteCommandType HandlesType() const override { return RemoteCommandType::GrantEntitlement; }
    std::string Invoke(const RemoteCommandData& data) override;

private:
    std::shared_ptr<Framework::Data::ISaveManager<PlayerState>> player_;
    std::shared_ptr<Engine::IClock> clock_;
};

}  // namespace Pebblefen::Data
