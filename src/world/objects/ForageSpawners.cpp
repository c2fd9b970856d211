/*
 * Keeps the list of forage spots in the scene and answers questions about them, the buildings and
 * the avatar for code that knows just the IForageSpawner interface. Requests to the world go out
 * as signals or to the view manager. Spots are held by reference, not owned, so every reader
 * checks that a spot still exists.
 */
#include "world/objects/ForageSpawners.h"

#include <algorithm>

#include "framework/ui/IViewDisplayManager.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/WorldTransform.h"
#include "tasks/TaskFocusMode.h"
#include "world/avatar/FoxController.h"
#include "world/buildings/CraftingBuilding.h"
#include "world/buildings/CraftingBuildingRegistry.h"
#include "world/objects/ForagedMergeTileSpawner.h"
#include "world/objects/InteractionPoint.h"

namespace Pebblefen::World {

// The signal bus and the runtime are used without a check and must be given; the three optional
// services are tested before each use.
ForageSpawners::ForageSpawners(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Engine::Runtime> runtime,
                               Di::Optional<CraftingBuildingRegistry> buildings, Di::Optional<FoxController> avatar,
                               Di::Optional<Framework::Ui::IViewDisplayManager> views)
    : signals_(std::move(signals)),
      runtime_(std::move(runtime)),
      buildings_(std::move(buildings)),
      avatar_(std::move(avatar)),
      views_(std::move(views)) {}

void ForageSpawners::Register(ForagedMergeTileSpawner& spawner) {
    // Removing first keeps a spot from being listed twice; registering it again moves it to the
    // end.
    Unregister(spawner);
    spawners_.push_back(spawner.SelfRef<ForagedMergeTileSpawner>());
}

void ForageSpawners::Unregister(ForagedMergeTileSpawner& spawner) {
    // Also sweeps out references whose spot is already gone, so the list does not grow with dead
    // entries.
    std::erase_if(spawners_,
                  [&](const Engine::Ref<ForagedMergeTileSpawner>& r) { return !r.Get() || r.Get() == &spawner; });
}

std::vector<ForagedMergeTileSpawner*> ForageSpawners::All() const {
    std::vector<ForagedMergeTileSpawner*> all;
    for (const auto& ref : spawners_)
        if (auto* spawner = ref.Get()) all.push_back(spawner);
    return all;
}

bool ForageSpawners::IsBuildingOnIsland(Data::BuildingId building) const {
    // Without a building registry the answer is false for every building.
    return buildings_ && buildings_->IsRegistered(building);
}

std::vector<Producers::IForageSpawner*> ForageSpawners::Spawners() {
    std::vector<Producers::IForageSpawner*> found;
    for (auto* spawner : All()) {
        // Only an active spot under a shown interaction point counts, and only one with a producer.
        if (!spawner->Owner() || !spawner->Owner()->ActiveInHierarchy() || !spawner->Producer()) continue;
        auto* point = spawner->Owner()->GetComponent<InteractionPoint>();
        // A spot with no interaction point on its object passes; a point that exists but is not
        // shown rules it out.
        if (point && !point->IsShown()) continue;
        found.push_back(spawner);
    }
    return found;
}

Engine::Vec2 ForageSpawners::AvatarPosition() const {
    if (avatar_ && avatar_->Owner()) return Engine::WorldPositionOf(*avatar_->Owner());
    // Without an avatar in the scene the result is a default vector, which callers cannot tell
    // from a real position there.
    return {};
}

void ForageSpawners::Focus(Producers::IForageSpawner& spawner) {
    // The signal carries the concrete spot, so any other implementation of the interface is
    // ignored.
    auto* target = dynamic_cast<ForagedMergeTileSpawner*>(&spawner);
    if (!target) return;
    signals_->Fire(Tasks::TaskFocusMode::FocusTaskSignal{.Focus = true, .ActiveTask = target});
}

bool ForageSpawners::FocusTravelPoint() {
    auto* travel = runtime_->Scenes().FindWithTag(TravelPointTag);
    auto* point = travel ? travel->GetComponent<InteractionPoint>() : nullptr;
    // False tells the caller that nothing was focused and no signal was sent, either because no
    // object has the tag or because it lacks an interaction point.
    if (!point) return false;
    signals_->Fire(Tasks::TaskFocusMode::FocusTaskSignal{.Focus = true, .ActiveTask = point});
    return true;
}

void ForageSpawners::ShowCraftingView(Data::BuildingId building) {
    signals_->Fire(CraftingBuilding::ShowCraftingViewSignal{building});
}

void ForageSpawners::CloseAllViews() {
    if (views_) views_->CloseAllViews();
}

}  // namespace Pebblefen::World
