#include "debug/DebugToggleCostume.h"

#include "world/avatar/SwapCostumeCommand.h"

namespace Pebblefen::Debug {

DebugToggleCostume::DebugToggleCostume(std::shared_ptr<World::SwapCostumeCommand> command)
    : command_(std::move(command)) {}

void DebugToggleCostume::Execute(const std::function<void()>& closeMenu) {
    command_->Invoke(World::SwapCostumeCommand::Signal{});
    if (closeMenu) closeMenu();
}

}  // namespace Pebblefen::Debug
