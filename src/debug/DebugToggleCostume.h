#pragma once
// The debug menu's item that puts the fox's next costume on (the costume command's cycle, which
// ends on "None" and starts again without one), then closes the menu.
#include <functional>
#include <memory>
#include <string>

#include "platform/di/Deps.h"

namespace Pebblefen::World {
class SwapCostumeCommand;
}

namespace Pebblefen::Debug {

class DebugToggleCostume {
public:
    using Deps = Di::Deps<World::SwapCostumeCommand>;
    explicit DebugToggleCostume(std::shared_ptr<World::SwapCostumeCommand> command);

    std::string Label() const { return "Toggle Costume"; }
    // `closeMenu` closes the menu the item is in.
    void Execute(const std::function<void()>& closeMenu);

private:
    std::shared_ptr<World::SwapCostumeCommand> command_;
};

}  // namespace Pebblefen::Debug
