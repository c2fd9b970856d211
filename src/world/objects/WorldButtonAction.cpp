/*
 * Turns a tap on the neighbouring InteractionPoint into one signal on the bus. The scene data is
 * parsed into a Kind and its argument, Awake subscribes Run to the point's OnInteract, and Run
 * fires the signal that the Kind selects. OnDestroy takes the subscription back. The button knows
 * nothing about who listens, so a new action needs a Kind, a name in the parser and a case in Run.
 */
#include "world/objects/WorldButtonAction.h"

#include <stdexcept>

#include "platform/di/InjectorRegistry.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "tasks/dialog/DialogPlayer.h"
#include "ui/UserInterfaceSignal.h"
#include "world/buildings/CraftingBuilding.h"
#include "world/objects/InteractionPoint.h"
#include "world/research/ResearchCommands.h"

namespace Pebblefen::World {

PF_INJECTABLE_COMPONENT(WorldButtonAction, "WorldButtonAction",
                        .Custom("Action",
                                [](WorldButtonAction& a, const Engine::Value& v, Engine::BuildContext&) {
                                    // Names are matched exactly, case included. An unknown name
                                    // throws while the scene value is read, so a typing error does
                                    // not quietly leave the default ShowCraftingView in place.
                                    const std::string name = v.Text("Action");
                                    if (name == "PlayDialog")
                                        a.Action = WorldButtonAction::Kind::PlayDialog;
                                    else if (name == "ShowCraftingView")
                                        a.Action = WorldButtonAction::Kind::ShowCraftingView;
                                    else if (name == "ShowResearchView")
                                        a.Action = WorldButtonAction::Kind::ShowResearchView;
                                    else if (name == "ShowTravelView")
                                        a.Action = WorldButtonAction::Kind::ShowTravelView;
                                    else
                                        throw std::invalid_argument("WorldButtonAction: unknown Action '" + name + "'");
                                })
                            .Field("DialogId", &WorldButtonAction::DialogId)
                            .Custom("BuildingId", [](WorldButtonAction& a, const Engine::Value& v,
                                                     Engine::BuildContext&) {
                                const std::string name = v.Text("BuildingId");
                                if (!Data::TryParse(name, a.BuildingId))
                                    throw std::invalid_argument("WorldButtonAction: unknown BuildingId '" + name + "'");
                            }));

void WorldButtonAction::Awake() {
    auto* point = Owner() ? Owner()->GetComponent<InteractionPoint>() : nullptr;
    // Without an InteractionPoint on the same object nothing is subscribed, and Run happens only
    // when called directly.
    if (!point) return;
    point_ = point->SelfRef<InteractionPoint>();
    listener_ = point->OnInteract.AddListener([this] { Run(); });
}

void WorldButtonAction::OnDestroy() {
    // The point may be destroyed before this component, so it is reached through a Ref that can
    // come back null. The listener captures this and has to be removed while the point still
    // lives.
    if (auto* point = point_.Get(); point && listener_) point->OnInteract.RemoveListener(listener_);
    listener_ = 0;
}

void WorldButtonAction::Run() {
    // DialogId matters only to PlayDialog and BuildingId only to ShowCraftingView. The travel view
    // has no signal type of its own: it sends the general UserInterfaceSignal under an id, and
    // that string has to match the one its listeners use.
    switch (Action) {
        case Kind::PlayDialog: signals_->Fire(Tasks::DialogPlayer::PlayDialogSignal{DialogId}); break;
        case Kind::ShowCraftingView: signals_->Fire(CraftingBuilding::ShowCraftingViewSignal{BuildingId}); break;
        case Kind::ShowResearchView: signals_->Fire(ResearchCommands::ShowResearchViewSignal{}); break;
        case Kind::ShowTravelView: signals_->FireId("ShowTravelView", Ui::UserInterfaceSignal{}); break;
    }
}

}  // namespace Pebblefen::World
