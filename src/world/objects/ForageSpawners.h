#pragma once
// The island's forage spots as the producer finder sees them: every started spawner registers here
// while it lives. It is the world behind the finder's port: whether a crafting building stands on
// this island, the spots with supply (under a shown interaction point), the avatar's place, and
// the ways to point the player somewhere (the task focus on a spot or on the travel point, a
// building's crafting window, all views closed).
#include <memory>
#include <vector>

#include "platform/di/Deps.h"
#include "platform/engine/Ref.h"
#include "producers/IProducerFocusWorld.h"
#include "world/objects/ForagedMergeTile.h"

namespace Di {
class SignalBus;
}
namespace Engine {
class Runtime;
}
namespace Pebblefen::Framework::Ui {
class IViewDisplayManager;
}
namespace Pebblefen::World {

class CraftingBuildingRegistry;
class FoxController;
class ForagedMergeTileSpawner;

class ForageSpawners final : public Producers::IProducerFocusWorld {
public:
    static constexpr const char* TravelPointTag = "TravelPoint";
    using Interfaces = Di::Interfaces<Producers::IProducerFocusWorld>;
    using Deps = Di::Deps<Di::SignalBus, Engine::Runtime, Di::Optional<CraftingBuildingRegistry>,
                          Di::Optional<FoxController>, Di::Optional<Framework::Ui::IViewDisplayManager>>;
    ForageSpawners(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Engine::Runtime> runtime,
                   Di::Optional<CraftingBuildingRegistry> buildings = {}, Di::Optional<FoxController> avatar = {},
                   Di::Optional<Framework::Ui::IViewDisplayManager> views = {});

    void Register(ForagedMergeTileSpawner& spawner);
    void Unregister(ForagedMergeTileSpawner& spawner);
    // Every registered spawner that lives, in registration order.
    std::vector<ForagedMergeTileSpawner*> All() const;
    // The thrown pictures of the island's spots.
    ForagedMergeTile::Pool& Tiles() { return tiles_; }

    // The finder's port.
    bool IsBuildingOnIsland(Data::BuildingId building) const override;
    std::vector<Producers::IForageSpawner*> Spawners() override;
    Engine::Vec2 AvatarPosition() const override;
    void Focus(Producers::IForageSpawner& spawner) override;
    bool FocusTravelPoint() override;
    void ShowCraftingView(Data::BuildingId building) override;
    void CloseAllViews() override;

private:
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Engine::Runtime> runtime_;
    std::shared_ptr<CraftingBuildingRegistry> buildings_;
    std::shared_ptr<FoxController> avatar_;
    std::shared_ptr<Framework::Ui::IViewDisplayManager> views_;
    std::vector<Engine::Ref<ForagedMergeTileSpawner>> spawners_;
    ForagedMergeTile::Pool tiles_;
};

}  // namespace Pebblefen::World
