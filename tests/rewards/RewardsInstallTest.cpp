// The rewards bindings in containers like the game's: the wallet is made with the global
// container over the real remote settings and seeds a first start, its signals are declared
// typed, and the user interface gets the framework's currency granter.
#include "rewards/RewardsInstall.h"

#include <gtest/gtest.h>

#include "RewardsWorld.h"
#include "core/framework/ErrorEvents.h"
#include "core/framework/IExceptionHandler.h"
#include "data/framework/FileIO.h"
#include "data/framework/PauseFlushBudget.h"
#include "platform/async/Scheduler.h"
#include "WalletTestSupport.h"
#include "platform/engine/AppFiles.h"
#include "rewards/BuyEnergyCommand.h"
#include "support/TempFolder.h"
#include "core/RemoteSettingsTestSupport.h"
#include "platform/di/Container.h"
#include "rewards/framework/ICurrencyGranter.h"
#include "rewards/framework/ICurrencyTracker.h"

namespace {

using namespace WalletTest;

class RewardsInstall : public testing::Test {
protected:
    RewardsInstall() {
        app.Start();
        global.Bind<Tesk::Core::Save::ISaveManager<PlayerState>>().FromInstance(wallet.record);
        global.Bind<Pebblefen::Commands::ISendAnalyticsCommand>().FromInstance(wallet.command);
        global.Bind<Pebblefen::Commands::EventAggregator>().FromInstance(wallet.aggregator);
        global.Bind<Pebblefen::CurrencyData>().FromInstance(wallet.currencyData);
        Pebblefen::Rewards::InstallGlobal(global);
        Pebblefen::Rewards::InstallUserInterface(userInterface);
    }

    RemoteSettingsTest::RemoteSettingsWorld app;
    WalletWorld wallet;  // lends the record and analytics; its own bus is not used here
    Di::Container global{"Preloader", &app.container};
    Di::Container userInterface{"UserInterface", &global};
};

TEST_F(RewardsInstall, TheWalletStartsWithTheGlobalContainerAndSeedsAFirstStart) {
    global.Start();
    EXPECT_EQ(wallet.Stored(CurrencyType::Gems), 30);
    EXPECT_EQ(wallet.Stored(CurrencyType::Coins), 0);
    EXPECT_EQ(wallet.Stored(CurrencyType::Energy), 100);

    auto tracker = global.Resolve<CurrencyTracker>();
    EXPECT_EQ(global.Resolve<Tesk::Rewards::ICurrencyTracker>().get(), tracker.get());

    // The signals are declared in the global container and reach the scenes below it.
    int heard = 0;
    auto sub = userInterface.Bus().Subscribe<CurrencyTracker::CurrencySignal>([&] { ++heard; });
    tracker->ModifyGems(-2, "Pop Bubble", "None");
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(tracker->GetBalance("Gems"), 28.0f);
}

// The scene levels over doubles of what the other subsystems bind: the ledger's and history's
// records, the definitions, the board's queue and the records the granters change.
class RewardsScenes : public RewardsInstall {
protected:
    RewardsScenes() {
        global.Bind<Tesk::Core::Save::ISaveManager<Pebblefen::Scripts::Data::RewardLedgerState>>().FromInstance(rewards.ledgerRecord);
        global.Bind<Tesk::Core::Save::ISaveManager<Pebblefen::Scripts::Data::RewardHistoryState>>().FromInstance(rewards.historyRecord);
        global.Bind<Tesk::Core::Save::ISaveManager<Pebblefen::Data::CraftingState>>().FromInstance(rewards.crafting);
        global.Bind<Tesk::Core::Save::ISaveManager<Pebblefen::Scripts::Data::CollectionState>>().FromInstance(rewards.collection);
        global.Bind<Pebblefen::IDataLoader>().FromInstance(rewards.data);
        global.Bind<Pebblefen::GameData>().FromInstance(rewards.gameData);
        global.Bind<Engine::IClock>().FromInstance(rewards.clockPtr);
        global.Bind<Engine::Timers>().FromInstance(rewards.timers);
        global.Bind<Engine::AppFiles>().FromInstance(std::make_shared<Engine::AppFiles>(folder.Path()));
        // The save layer for the history's own record.
        global.Bind<Tesk::Core::Save::IFileIO>().FromInstance(files);
        global.Bind<Tesk::Core::Util::IExceptionHandler>().FromInstance(std::make_shared<NoErrors>());
        global.Bind<Tesk::Core::Util::ErrorEvents>().AsSingle();
        global.Bind<Tesk::Core::Save::PauseFlushBudget>().AsSingle();
        game.Bind<Pebblefen::Rewards::IRewardQueue>().FromInstance(rewards.queue);
        game.Bind<Pebblefen::Rewards::IBoxSelectorSource>().FromInstance(rewards.selectors);
        Pebblefen::Rewards::InstallGame(game);
    }
    class NoErrors final : public Tesk::Core::Util::IExceptionHandler {
    public:
        void FatalErrorScreen(std::string_view, std::string_view) override {}
        void LogException(std::string_view, const std::exception&) override {}
    };
    TestSupport::TempFolder folder;
    Async::Scheduler scheduler;
    std::shared_ptr<Tesk::Core::Save::FileIO> files = std::make_shared<Tesk::Core::Save::FileIO>(1, folder.Path() / "save", scheduler);
    RewardsTest::RewardsWorld rewards;
    Di::Container game{"GameStart", &userInterface};
};

TEST_F(RewardsScenes, EveryLevelStartsAndARewardGrantedInTheGameReachesTheWallet) {
    global.Start();
    userInterface.Start();
    game.Start();
    auto granter = userInterface.Resolve<Tesk::Rewards::ICurrencyGranter>();
    EXPECT_EQ(granter->GetCurrencyPerSecond("Coins"), 0.0f);

    // Every reward type has its granter, found by the scan.
    auto handler = game.Resolve<Pebblefen::Rewards::RewardSignalHandler>();
    for (int type = 0; type <= 11; ++type) EXPECT_NO_THROW(handler->GranterFor(static_cast<Pebblefen::RewardType>(type)));

    // A refill through the ledger, shown by the stand-in at once and paid as it lands.
    auto tracker = global.Resolve<CurrencyTracker>();
    const int before = tracker->EnergyBalance();
    userInterface.Resolve<Pebblefen::Rewards::BuyEnergyCommand>()->Invoke(100);
    EXPECT_EQ(tracker->EnergyBalance(), before + 100);
    ASSERT_EQ(rewards.ledgerRecord->record.Rows.size(), 1u);
    EXPECT_FALSE(rewards.ledgerRecord->record.Rows[0].IsPending());
}

}  // namespace
