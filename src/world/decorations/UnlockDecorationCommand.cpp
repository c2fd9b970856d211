/*
 * Subscribes in Initialize and runs each UnlockDecorationSignal through Invoke, which turns away
 * null, owned and unaffordable decorations before anything changes. The charge and the new
 * ownership then share one commit scope, and the signals for the screen go out after that scope
 * has closed. The sender gets no result back; a refusal leaves at most a log line.
 */
#include "world/decorations/UnlockDecorationCommand.h"

#include "data/DecorationCatalog.h"
#include "data/records/PlayerState.h"
#include "framework/data/ISaveCommits.h"
#include "framework/data/ISaveManager.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "rewards/CurrencyTracker.h"
#include "rewards/ShowFancyUnlockCommand.h"
#include "world/decorations/DecorationEditorState.h"

namespace Pebblefen::World {

UnlockDecorationCommand::UnlockDecorationCommand(std::shared_ptr<Di::SignalBus> signals,
                                                 std::shared_ptr<Rewards::CurrencyTracker> wallet,
                                                 std::shared_ptr<PlayerRecord> playerState,
                                                 Di::Optional<Framework::Data::ISaveCommits> commits)
    : signals_(std::move(signals)),
      wallet_(std::move(wallet)),
      playerState_(std::move(playerState)),
      commits_(commits) {}

void UnlockDecorationCommand::Initialize() {
    subscription_ =
        signals_->Subscribe<UnlockDecorationSignal>([this](const UnlockDecorationSignal& signal) { Invoke(signal); });
}

void UnlockDecorationCommand::Invoke(const UnlockDecorationSignal& signal) {
    const Data::DecorationData* decoration = signal.Data;
    if (!decoration) return;
    // A reference into the live record, so the insert below changes the player's data itself.
    auto& owned = playerState_->Data().DecorationsUnlocked;
    if (owned.count(decoration->Name)) {
        Engine::Log::Info("[UnlockDecorationCommand] " + decoration->Name + " is owned already");
        return;
    }
    const Data::CurrencyType currency = decoration->PurchaseCost.currency;
    const int price = decoration->PurchaseCost.qtyNeeded;
    // A balance equal to the price is enough: 50 against a price of 50 passes, 49 does not.
    if (wallet_->GetBalance(currency) < static_cast<float>(price)) {
        Engine::Log::Info("Cant afford this item");
        return;
    }
    {
        // The price and the decoration reach the player record's file together.
        auto commit = commits_ ? commits_->BeginCommit() : Framework::Data::ISaveCommits::Scope();
        // The price goes in negated, so a cost of 50 is passed as -50.
        wallet_->ModifyBalance(currency, -static_cast<float>(price), Reason, "None");
        owned.insert(decoration->Name);
        playerState_->ForceSave();
    }
    // The popup is optional: where its signal is not declared, the purchase still completes and
    // the lists still refresh.
    if (signals_->IsDeclared<Rewards::ShowFancyUnlockCommand::InvokeSignal>()) {
        Rewards::ShowFancyUnlockCommand::InvokeSignal unlock;
        unlock.Title = "New Decoration!";
        unlock.Description = "New Decoration!";
        unlock.Icon = decoration->PreviewSprite;
        unlock.Priority = 2;
        unlock.AutoDismiss = true;
        signals_->Fire(unlock);
    }
    signals_->Fire(RefreshCategorySignal{});
}

}  // namespace Pebblefen::World
