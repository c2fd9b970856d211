/*
 * Turns the amounts pending in the resetter into a notice and, once that is collected, into wallet
 * changes. Initialize starts ShowMessage, which waits for the intro flag and fires a view signal
 * whose callback leads to CollectAward, and from there to Pay for each currency still owed. The
 * pending amounts stay in the resetter and are read anew at each step; no copy is kept here. The
 * order is what protects the player: wallet change and save, then the ledger row marked delivered,
 * then the pending amount cleared.
 */
#include "rewards/StateResetAwarder.h"

#include "core/ILocalizedTextProvider.h"
#include "data/CurrencyType.h"
#include "data/records/PlayerState.h"
#include "framework/core/CompositeFormat.h"
#include "framework/data/ISaveManager.h"
#include "platform/async/Scheduler.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Runtime.h"
#include "rewards/CurrencyTracker.h"
#include "rewards/IDataResetter.h"
#include "rewards/MultiRewardView.h"
#include "rewards/RewardClaimKeys.h"
#include "rewards/RewardInfo.h"
#include "rewards/RewardLanding.h"
#include "rewards/RewardLedger.h"
#include "rewards/ShowFancyUnlockCommand.h"
#include "rewards/StateResetView.h"
#include "ui/SignalView.h"
#include "ui/ViewType.h"

namespace Pebblefen::Rewards {

StateResetAwarder::StateResetAwarder(std::shared_ptr<IDataResetter> resetter, std::shared_ptr<PlayerRecord> player,
                                     std::shared_ptr<CurrencyTracker> wallet, std::shared_ptr<RewardLedger> ledger,
                                     std::shared_ptr<RewardLanding> landing, std::shared_ptr<Di::SignalBus> signals,
                                     std::shared_ptr<Engine::Runtime> runtime, std::shared_ptr<RewardInfo> info,
                                     std::shared_ptr<Core::ILocalizedTextProvider> texts)
    : resetter_(std::move(resetter)),
      player_(std::move(player)),
      wallet_(std::move(wallet)),
      ledger_(std::move(ledger)),
      landing_(std::move(landing)),
      signals_(std::move(signals)),
      runtime_(std::move(runtime)),
      info_(std::move(info)),
      texts_(std::move(texts)) {}

void StateResetAwarder::Initialize() {
    // Either amount is enough: 0 gems and 500 coins still bring up the notice. With both at zero
    // no task is started.
    if (resetter_->PendingGemAward() > 0 || resetter_->PendingCoinAward() > 0)
        runtime_->Scheduler().Start(ShowMessage(), {}, "StateResetAwarder.ShowMessage");
}

// Without a text provider the key itself becomes the text, so "GEMS" would stand behind the
// amount.
std::string StateResetAwarder::Text(const std::string& key) const { return texts_ ? texts_->GetLocalString(key) : key; }

Async::Task<void> StateResetAwarder::ShowMessage() {
    while (!player_->Data().IsIntroCompleted) co_await runtime_->Scheduler().NextFrame();
    StateResetView::StateResetData data;
    data.Title = Text("STATE_RESET_TITLE");
    data.Subtitle = Text("STATE_RESET_SUBTITLE");
    // Gems are the first argument and coins the second, so translations have to follow that order.
    // Either may be 0 here, since one pending amount is enough to show the notice.
    data.Message = Framework::Core::FormatComposite(Text("STATE_RESET_MESSAGE"),
                                                    {resetter_->PendingGemAward(), resetter_->PendingCoinAward()});
    // The view gets a callback and no amounts; CollectAward asks the resetter again when it runs.
    data.OnCollectAward = [this] { CollectAward(); };
    signals_->Fire(Ui::SignalView::ShowViewSignal{.ViewToShow = Ui::ViewType::Of<StateResetView>(),
                                                  .Data = std::move(data),
                                                  .OverlayClickClosesView = false,
                                                  .Priority = MultiRewardView::DisplayPriority});
}

// The currencies are checked separately, so if a stop came after the gems were cleared but before
// the coins were, the next collect pays only the coins.
void StateResetAwarder::CollectAward() {
    if (resetter_->PendingGemAward() > 0) CollectGemAward();
    if (resetter_->PendingCoinAward() > 0) CollectCoinAward();
}

void StateResetAwarder::CollectGemAward() {
    Pay("Gems", resetter_->PendingGemAward(), "GEMS");
    resetter_->ClearPendingGemAward();
}

void StateResetAwarder::CollectCoinAward() {
    Pay("Coins", resetter_->PendingCoinAward(), "COINS");
    resetter_->ClearPendingCoinAward();
}

// currencyName both selects the currency, with "Gems" matched exactly and anything else taken as
// coins, and goes into the claim key. Changing the literal in a caller therefore also changes the
// key under which earlier payments are looked up.
void StateResetAwarder::Pay(const char* currencyName, int amount, const char* textKey) {
    const bool gems = std::string_view(currencyName) == "Gems";
    const Data::CurrencyType currency = gems ? Data::CurrencyType::Gems : Data::CurrencyType::Coins;
    Data::RewardData reward;
    reward.Type = Data::RewardType::Currency;
    reward.Currency = currency;
    // A currency reward carries its amount as text in Value: 250 gems become "250".
    reward.Value = std::to_string(amount);
    ShowFancyUnlockCommand::InvokeSignal splash;
    splash.Title = Text("STATE_RESET_AWARD_TITLE");
    splash.Description = std::to_string(amount) + " " + Text(textKey);
    splash.Icon = info_ ? info_->GetRewardSpriteOrPlaceholder(reward, {}) : std::string();
    signals_->Fire(splash);

    const auto key = RewardClaimKeys::ResetAward(resetter_->LastResetVersion(), currencyName);
    // A row left by a run that stopped after opening the claim is picked up again; a new one is
    // opened only if none is found.
    std::optional<std::string> row = key ? ledger_->FindClaimRow(*key) : std::nullopt;
    if (!row) {
        RewardSet set;
        set.Rewards = {reward};
        set.Reason = Reason;
        row = ledger_->OpenClaim(set, {key});
    }
    // A row that is no longer pending was settled by an earlier run. Returning normally lets the
    // caller go on to clear the amount that run left behind.
    if (!row || !ledger_->IsPending(*row)) {
        Engine::Log::Info(std::string("[StateResetAwarder] the reset's ") + currencyName + " were paid before");
        return;
    }
    landing_->Land(*row, 0, [&] {
        if (gems)
            wallet_->ModifyGems(amount, Reason, "None");
        else
            wallet_->ModifyBalance(static_cast<float>(amount), Reason, "None");
        // The save follows the wallet change within the same landing step, ahead of MarkDelivered
        // below.
        player_->ForceSave();
    });
    ledger_->MarkDelivered(*row);
}

}  // namespace Pebblefen::Rewards
