/*
 * Waits for the signal that asks for the research window and answers it with a show-view signal
 * carrying the player's record and the active tome. Initialize must run before the first request,
 * and Dispose ends the listening.
 */
#include "world/research/ResearchCommands.h"

#include "data/GameData.h"
#include "data/records/ResearchState.h"
#include "framework/data/ISaveManager.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "ui/SignalView.h"
#include "ui/ViewType.h"

namespace Pebblefen::World {

ResearchCommands::ResearchCommands(std::shared_ptr<Di::SignalBus> signals,
                                   std::shared_ptr<ResearchRecord> researchState,
                                   std::shared_ptr<Data::GameData> gameData)
    : signals_(std::move(signals)), research_(std::move(researchState)), gameData_(std::move(gameData)) {}

void ResearchCommands::Initialize() {
    subscription_ = signals_->Subscribe<ShowResearchViewSignal>([this] { ShowView(); });
}

void ResearchCommands::Dispose() { subscription_.reset(); }

void ResearchCommands::ShowView() {
    auto& state = research_->Data();
    if (!state.ActiveTier) {
        Engine::Log::Error("Cannot show research view -- no active tier");
        return;
    }
    ResearchViewData data;
    // A pointer to the record itself, so the window sees points and research change while it is
    // open; the record has to outlive the window's use of it.
    data.ResearchState = &state;
    data.CurrentTier = gameData_->ResearchTiers.FindTier(*state.ActiveTier);
    signals_->Fire(Ui::SignalView::ShowViewSignal{.ViewToShow = Ui::ViewType::Named(ViewName), .Data = data});
}

}  // namespace Pebblefen::World
