/*
 * Sends the player off to the island named by Destination, on a tap of Button or a direct call to
 * Fire. Start binds the tap; Fire looks the island up in the config, puts the way back and the
 * landing tag into the records, then signals the visit with that island's data. Construct has to
 * supply the bus, the config and both records before Fire runs; only the fox may be missing.
 */
#include "world/travel/TravelBehaviour.h"

#include "data/AdventureConfig.h"
#include "data/records/PlayerState.h"
#include "data/records/WorldState.h"
#include "framework/data/ISaveManager.h"
#include "platform/base/Log.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/WorldTransform.h"
#include "ui/UserInterfaceSignal.h"
#include "world/avatar/FoxController.h"
#include "world/travel/IslandTravelView.h"

namespace Pebblefen::World {

PF_INJECTABLE_COMPONENT(TravelBehaviour, "TravelBehaviour",
                        .Field("Destination", &TravelBehaviour::Destination)
                            .Field("DestinationTag", &TravelBehaviour::DestinationTag)
                            .Field("Button", &TravelBehaviour::Button));

void TravelBehaviour::Construct(std::shared_ptr<Di::SignalBus> signals,
                                std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> playerState,
                                std::shared_ptr<Framework::Data::ISaveManager<Data::WorldState>> worldState,
                                std::shared_ptr<FoxController> fox, std::shared_ptr<Data::AdventureConfig> config) {
    signals_ = std::move(signals);
    player_ = std::move(playerState);
    world_ = std::move(worldState);
    fox_ = std::move(fox);
    config_ = std::move(config);
}

void TravelBehaviour::Start() {
    if (auto* button = Button.Get()) button->onClick.AddListener([this] { Fire(); }, Lifetime());
}

bool TravelBehaviour::Fire() {
    const Data::IslandData* destination = nullptr;
    // The name must match exactly, and the first match wins if two islands share an asset name.
    for (const auto& island : config_->Islands())
        if (island.AssetName == Destination) {
            destination = &island;
            break;
        }
    if (!destination) {
        Engine::Log::Error("TravelBehaviour: '" + Destination + "' is not one of the islands");
        return false;
    }
    auto& world = world_->Data();
    world.UseReturnPosition = true;
    // Without a fox, or with one that has no object, the return position becomes (0, 0).
    const Engine::Vec2 at = fox_ && fox_->Owner() ? Engine::WorldPositionOf(*fox_->Owner()) : Engine::Vec2{};
    world.ReturnPosition = {at.x, at.y, 0};
    player_->Data().DestinationPositionTag = DestinationTag;
    // The tag is set before this save and the save comes before the signal, so the landing spot is
    // stored by the time the visit is asked for. The world record is changed above but not
    // force-saved here.
    player_->ForceSave();
    IslandTravelView::IslandItemView row;
    row.Data = *destination;
    signals_->FireId("VisitIslandCommand", Ui::UserInterfaceSignal{.Data = row});
    return true;
}

}  // namespace Pebblefen::World
