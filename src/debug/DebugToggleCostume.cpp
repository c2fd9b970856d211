/*
 * Runs the costume command by a direct call with a default-built signal, and closes the menu once
 * that call returns.
 */
#include "debug/DebugToggleCostume.h"

#include "world/avatar/SwapCostumeCommand.h"

namespace Pebblefen::Debug {

DebugToggleCostume::DebugToggleCostume(std::shared_ptr<World::SwapCostumeCommand> command)
    : command_(std::move(command)) {}

void DebugToggleCostume::Invoke() {
    command_->Invoke(World::SwapCostumeCommand::Signal{});
    CloseMenu();
}

}  // namespace Pebblefen::Debug
