#pragma once
// The debug menu's item that puts the fox's next costume on (the costume command's cycle, which
// ends on "None" and starts again without one), then closes the menu.
#include <memory>
#include <string>

#include "debug/menu/BaseDebugMenuItem.h"
#include "platform/di/Deps.h"

namespace Pebblefen::World {
class SwapCostumeCommand;
}

namespace Pebblefen::Debug {

class DebugToggleCostume final : public BaseDebugMenuItem {
public:
    using Deps = Di::Deps<World::SwapCostumeCommand>;
    explicit DebugToggleCostume(std::shared_ptr<World::SwapCostumeCommand> command);

    std::string Name() const override { return "Toggle Costume"; }
    void Invoke() override;

private:
    std::shared_ptr<World::SwapCostumeCommand> command_;
};

}  // namespace Pebblefen::Debug
