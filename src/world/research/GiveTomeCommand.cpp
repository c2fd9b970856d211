/*
 * Looks the tome up in the game data, enters it in the research record, saves, reports the unlock
 * to analytics and, when asked, fires the popup signal. The lookup comes first because the popup
 * takes its text and icon from the tier found.
 */
#include "world/research/GiveTomeCommand.h"

#include "core/ISendAnalyticsCommand.h"
#include "core/PebblefenEvents.h"
#include "data/GameData.h"
#include "data/records/ResearchState.h"
#include "framework/data/ISaveManager.h"
#include "platform/di/SignalBus.h"
#include "rewards/ShowFancyUnlockCommand.h"

namespace Pebblefen::World {

GiveTomeCommand::GiveTomeCommand(std::shared_ptr<Core::ISendAnalyticsCommand> analyticsProvider,
                                 std::shared_ptr<ResearchRecord> researchState,
                                 std::shared_ptr<Di::SignalBus> signalBus, std::shared_ptr<Data::GameData> gameData)
    : analytics_(std::move(analyticsProvider)),
      research_(std::move(researchState)),
      signals_(std::move(signalBus)),
      gameData_(std::move(gameData)) {}

void GiveTomeCommand::Invoke(const std::string& tomeId, bool showFancyUnlock) {
    const Data::ResearchTier* tier = gameData_->ResearchTiers.FindTier(tomeId);
    if (!tier) return;
    auto& state = research_->Data();
    state.UnlockedTomes.push_back(tomeId);
    if (!state.ActiveTier) state.ActiveTier = tomeId;
    // Comes after both changes to the record, so one save holds the listed tome and the active
    // one, before analytics and popup signal run.
    research_->ForceSave();
    analytics_->Invoke(Core::PebblefenEvents::ResearchTomeUnlock, {{"Id", tomeId}});
    if (!showFancyUnlock) return;
    Rewards::ShowFancyUnlockCommand::InvokeSignal popup;
    popup.Title = PopupTitle;
    popup.Description = tier->Title;
    popup.Icon = tier->Icon;
    popup.Priority = PopupPriority;
    popup.AutoDismiss = false;
    signals_->Fire(popup);
}

}  // namespace Pebblefen::World
