/*
 * Applies a costume change to the fox, the saved player record, analytics and the listeners.
 * Changes reach Invoke from the signal bus once Initialize has subscribed, or straight from
 * TakeOff. A signal without an id steps index_ through costumes_; one with an id is looked up
 * there, and an id that is not listed takes the costume off. Both ways save the record before the
 * listeners run, so a listener that reads the record finds the new state.
 */
#include "world/avatar/SwapCostumeCommand.h"

#include <algorithm>

#include "core/ISendAnalyticsCommand.h"
#include "core/PebblefenEvents.h"
#include "data/NpcData.h"
#include "data/records/PlayerState.h"
#include "framework/data/ISaveManager.h"
#include "platform/base/Guarded.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "world/avatar/FoxCostume.h"

namespace Pebblefen::World {

SwapCostumeCommand::SwapCostumeCommand(std::shared_ptr<Di::SignalBus> signals,
                                       std::shared_ptr<PlayerRecord> playerState,
                                       std::shared_ptr<Data::CostumeData> costumes,
                                       std::shared_ptr<Core::ISendAnalyticsCommand> analyticsProvider,
                                       Di::Optional<FoxCostume> costume)
    : signals_(std::move(signals)),
      playerState_(std::move(playerState)),
      analytics_(std::move(analyticsProvider)),
      costume_(std::move(costume)) {
    if (costumes) costumes_ = costumes->Libraries;
    // With this entry the list holds at least one name even without costume data, so the modulo in
    // Invoke never divides by zero.
    costumes_.push_back("None");
}

void SwapCostumeCommand::Initialize() {
    subscription_ = signals_->Subscribe<Signal>([this](const Signal& s) { Invoke(s); });
}

void SwapCostumeCommand::Invoke(const Signal& signal) {
    auto& player = playerState_->Data();
    if (!signal.CostumeId) {
        // The debug menu's cycle: no analytics.
        index_ = (index_ + 1) % static_cast<int>(costumes_.size());
        if (index_ == 0) {
            player.ActiveCostume.clear();
            if (costume_) costume_->DisableCostume();
        } else {
            player.ActiveCostume = costumes_[static_cast<std::size_t>(index_)];
            if (costume_) costume_->EnableCostume(player.ActiveCostume);
        }
        playerState_->ForceSave();
        Changed(player.ActiveCostume);
        return;
    }
    const std::string& id = *signal.CostumeId;
    auto at = std::find(costumes_.begin(), costumes_.end(), id);
    if (at == costumes_.end()) {
        Engine::Log::Info("Disabling costume");
        index_ = 0;
        if (costume_) costume_->DisableCostume();
        // Built before the clear below: analytics gets the name of the costume that comes off, not
        // the emptied field.
        Framework::Core::EventParameters parameters{{"Id", player.ActiveCostume}};
        if (analytics_) analytics_->Invoke(Core::PebblefenEvents::CostumeDisabled, parameters);
        player.ActiveCostume.clear();
    } else {
        Engine::Log::Info("Applying costume with name " + id);
        // Moves the cycle along too, so the next signal without an id goes on from here: after
        // entry 2 comes entry 3, or entry 0 at the end of the list.
        index_ = static_cast<int>(at - costumes_.begin());
        if (costume_) costume_->EnableCostume(id);
        Framework::Core::EventParameters parameters{{"Id", id}};
        if (analytics_) analytics_->Invoke(Core::PebblefenEvents::CostumeEnabled, parameters);
        player.ActiveCostume = id;
    }
    playerState_->ForceSave();
    Changed(id);
}

void SwapCostumeCommand::Changed(const std::string& costumeId) {
    auto listeners = listeners_;  // a listener may remove itself
    for (auto& listener : listeners) {
        auto& handler = listener.second;
        Engine::Guarded("costume listener", [&] { handler(costumeId); });
    }
}

Board::IWornCostume::ListenerId SwapCostumeCommand::AddOnCostumeChanged(Handler handler) {
    // Ids count up from 1, so 0 is never handed out and can stand for no listener.
    listeners_.emplace_back(++lastId_, std::move(handler));
    return lastId_;
}

void SwapCostumeCommand::RemoveOnCostumeChanged(ListenerId id) {
    // An id that is unknown or already removed matches nothing and changes nothing.
    std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

void SwapCostumeCommand::TakeOff() { Invoke(Signal{.CostumeId = std::string(Data::CostumeData::Default)}); }

}  // namespace Pebblefen::World
