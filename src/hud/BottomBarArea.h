#pragma once
// The bottom bar's main strip as the merge camera sees it (the world's port, served by the HUD).
#include <memory>

#include "platform/di/Deps.h"
#include "world/camera/IBottomBarArea.h"

namespace Pebblefen::Hud {

class BottomBarView;

class BottomBarArea final : public World::IBottomBarArea {
public:
    using Deps = Di::Deps<BottomBarView>;
    using Interfaces = Di::Interfaces<World::IBottomBarArea>;
    explicit BottomBarArea(std::shared_ptr<BottomBarView> bar) : bar_(std::move(bar)) {}

    Engine::GameObject* MainBarRect() const override;

private:
    std::shared_ptr<BottomBarView> bar_;
};

}  // namespace Pebblefen::Hud
