#pragma once
// What a world button's tap does, beside its InteractionPoint: play a dialog, open a crafting
// building's window, the research window or the travel map. A button whose window the game does not have
// yet stays hidden (the travel map comes with its view), so no button
// opens nothing; the signals themselves are declared and heard as usual.
//
//   - {type: WorldButtonAction, Action: ShowCraftingView, BuildingId: Blacksmith}
//   - {type: WorldButtonAction, Action: PlayDialog, DialogId: OtterOrders01}
#include <memory>
#include <string>

#include "data/BuildingId.h"
#include "platform/di/Deps.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace Di {
class SignalBus;
}

namespace Pebblefen::World {

class InteractionPoint;

class WorldButtonAction final : public Engine::Component {
public:
    enum class Kind { PlayDialog, ShowCraftingView, ShowResearchView, ShowTravelView };

    // ---- Scene values ----
    Kind Action = Kind::ShowCraftingView;
    Data::BuildingId BuildingId = Data::BuildingId::None;
    std::string DialogId;

    void Construct(std::shared_ptr<Di::SignalBus> signals) { signals_ = std::move(signals); }

    void Awake() override;
    void OnDestroy() override;

    // Fires the action's signal.
    void Run();

private:
    std::shared_ptr<Di::SignalBus> signals_;
    Engine::Ref<InteractionPoint> point_;
    std::uint64_t listener_ = 0;
};

}  // namespace Pebblefen::World
