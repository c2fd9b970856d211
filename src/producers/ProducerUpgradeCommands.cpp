/*
 * Handles two signals: one opens the producer list, the other buys an upgrade level.
 * UpgradeProducer takes the cost from the signal, checks it against the wallet, then changes the
 * balances and the level inside one commit scope. It announces the result only after that scope
 * has closed.
 */
#include "producers/ProducerUpgradeCommands.h"

#include <optional>

#include "data/DataLoader.h"
#include "data/records/PlayerState.h"
#include "framework/data/ISaveCommits.h"
#include "framework/data/ISaveManager.h"
#include "platform/di/SignalBus.h"
#include "producers/ProducerUpgradeListView.h"
#include "rewards/CurrencyTracker.h"
#include "rewards/ShowFancyUnlockCommand.h"
#include "ui/SignalView.h"

namespace Pebblefen::Producers {

ProducerUpgradeCommands::ProducerUpgradeCommands(
    std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Rewards::CurrencyTracker> wallet,
    std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> player, std::shared_ptr<Data::DataLoader> data,
    std::shared_ptr<Framework::Data::ISaveCommits> commits)
    : signals_(std::move(signals)),
      wallet_(std::move(wallet)),
      player_(std::move(player)),
      data_(std::move(data)),
      commits_(std::move(commits)) {}

void ProducerUpgradeCommands::Initialize() {
    subscriptions_.push_back(
        signals_->Subscribe<UpgradeProducerSignal>([this](const UpgradeProducerSignal& s) { UpgradeProducer(s); }));
    subscriptions_.push_back(signals_->Subscribe<ShowProducersViewSignal>([this] { ShowProducersView(); }));
}

void ProducerUpgradeCommands::ShowProducersView() {
    ProducerUpgradeListView::ProducerUpgradeListData data;
    for (const auto& [type, chain] : data_->TileConfig().Tiles) data.TileDefinitions[type] = chain;
    // A pointer to the live player state, so a view that draws again later reads the levels as
    // they are then.
    data.PlayerState = &player_->Data();
    signals_->Fire(Ui::SignalView::ShowViewSignal{.ViewToShow = Ui::ViewType::Of<ProducerUpgradeListView>(),
                                                  .Data = std::any(data)});
}

bool ProducerUpgradeCommands::CanAfford(const std::map<Data::CurrencyType, int>& costs) const {
    // An empty cost is affordable, and a balance equal to the amount is enough.
    for (const auto& [currency, amount] : costs)
        if (wallet_->GetBalance(currency) < static_cast<float>(amount)) return false;
    return true;
}

void ProducerUpgradeCommands::UpgradeProducer(const UpgradeProducerSignal& signal) {
    // All currencies are checked before the first is taken, so a cost in two currencies with only
    // one covered takes neither.
    if (!CanAfford(signal.Cost)) return;
    {
        // commits_ may be null, as it is by default; the steps then run without a shared scope.
        // The enclosing block ends the scope before the signals below are fired.
        std::optional<Framework::Data::ISaveCommits::Scope> commit;
        if (commits_) commit.emplace(commits_->BeginCommit());
        for (const auto& [currency, amount] : signal.Cost)
            wallet_->ModifyBalance(currency, static_cast<float>(-amount), Reason, "None");
        // A missing type is created at 0, so the first upgrade stores 1, which the views show as
        // level 2.
        ++player_->Data().ProducerUpgrades[signal.ProducerType];
        player_->ForceSave();
    }
    signals_->Fire(Rewards::ShowFancyUnlockCommand::InvokeSignal{.Title = SplashTitle,
                                                                 .Description = SplashTitle,
                                                                 .Icon = signal.AssetData.WorldSprite,
                                                                 .Priority = 2,
                                                                 .AutoDismiss = true});
    // Has to follow the raise above, because the list view redraws from the player state on this
    // signal.
    signals_->Fire(RefreshProducerLevels{signal.ProducerType});
}

}  // namespace Pebblefen::Producers
