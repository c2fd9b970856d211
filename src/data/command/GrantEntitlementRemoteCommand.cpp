/*
 * Turns a command's Id into an entry in the player record's map of unlocked customisations,
 * checking the Id before the record is touched and forcing the save before the line goes back to
 * the caller.
 */
#include "data/command/GrantEntitlementRemoteCommand.h"

#include <stdexcept>

#include "data/records/PlayerState.h"
#include "framework/core/ITimeProvider.h"
#include "framework/data/ISaveManager.h"
#include "platform/di/PluginRegistry.h"

namespace Pebblefen::Data {

GrantEntitlementRemoteCommand::GrantEntitlementRemoteCommand(
    std::shared_ptr<Framework::Data::ISaveManager<PlayerState>> player,
    std::shared_ptr<Framework::Core::ITimeProvider> time)
    : player_(std::move(player)), time_(std::move(time)) {}

std::string GrantEntitlementRemoteCommand::Invoke(const RemoteCommandData& data) {
    // Thrown before any write, so the processor can unlist the command knowing that nothing was
    // granted.
    if (!data.Id || data.Id->empty()) throw std::invalid_argument("GrantEntitlement names no customisation");
    player_->Data().UnlockedCustomizations[*data.Id] =
        std::chrono::time_point_cast<std::chrono::milliseconds>(time_->Now());
    player_->ForceSave();
    return "Item: " + *data.Id;
}

PF_PLUGIN(RemoteCommand, GrantEntitlementRemoteCommand);

}  // namespace Pebblefen::Data
