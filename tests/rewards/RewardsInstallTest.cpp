// The rewards bindings in containers like the game's: the wallet is made with the global
// container over the real remote settings and seeds a first start, its signals are declared
// typed, and the user interface gets the framework's currency granter.
#include "rewards/RewardsInstall.h"

#include <gtest/gtest.h>

#include "PopupWorld.h"
#include "RewardsWorld.h"
#include "WalletTestSupport.h"
#include "core/RemoteSettingsTestSupport.h"
#include "framework/core/ErrorEvents.h"
#include "framework/core/IExceptionHandler.h"
#include "framework/data/FileIO.h"
#include "framework/data/PauseFlushBudget.h"
#include "framework/rewards/ICurrencyGranter.h"
#include "framework/rewards/ICurrencyTracker.h"
#include "platform/async/Scheduler.h"
#include "platform/di/Container.h"
#include "platform/engine/AppFiles.h"
#include "rewards/BuyEnergyCommand.h"
#include "support/TempFolder.h"

namespace {

using namespace WalletTest;

class RewardsInstall : public testing::Test {
protected:
    RewardsInstall() {
        app.Start();
        global.Bind<Pebblefen::Framework::Data::ISaveManager<PlayerState>>().FromInstance(wallet.record);
        global.Bind<Pebblefen::Core::ISendAnalyticsCommand>().FromInstance(wallet.command);
        global.Bind<Pebblefen::Core::EventAggregator>().FromInstance(wallet.aggregator);
        global.Bind<Pebblefen::Data::CurrencyData>().FromInstance(wallet.currencyData);
        Pebblefen::Framework::Core::InstallSubsystem(Pebblefen::Rewards::kSubsystem,
                                                     Pebblefen::Framework::Core::InstallLevel::Global, global);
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
    EXPECT_EQ(global.Resolve<Pebblefen::Framework::Rewards::ICurrencyTracker>().get(), tracker.get());

    // The signals are declared in the global container and reach the scenes below it.
    int heard = 0;
    auto sub = userInterface.Bus().Subscribe<CurrencyTracker::CurrencySignal>([&] { ++heard; });
    tracker->ModifyGems(-2, "Pop Bubble", "None");
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(tracker->GetBalance("Gems"), 28.0f);
}

// The three scene levels over doubles of what the other subsystems bind (PopupWorld): every
// level starts, every reward type has its granter, and a refill through the ledger is shown by
// the popup and paid as it lands.
TEST(RewardsScenes, EveryLevelStartsAndARewardGrantedInTheGameReachesTheWallet) {
    RewardsTest::PopupWorld w;
    w.Start();
    auto granter = w.userInterface.Resolve<Pebblefen::Framework::Rewards::ICurrencyGranter>();
    EXPECT_EQ(granter->GetCurrencyPerSecond("Coins"), 0.0f);

    auto handler = w.game.Resolve<Pebblefen::Rewards::RewardSignalHandler>();
    for (int type = 0; type <= 11; ++type)
        EXPECT_NO_THROW(handler->GranterFor(static_cast<Pebblefen::Data::RewardType>(type)));

    auto& wallet = w.Wallet();
    const int before = wallet.EnergyBalance();
    w.userInterface.Resolve<Pebblefen::Rewards::BuyEnergyCommand>()->Invoke(100);
    EXPECT_EQ(wallet.EnergyBalance(), before) << "paid as it lands, not before";
    ASSERT_TRUE(w.RunUntilIdle());
    EXPECT_EQ(wallet.EnergyBalance(), before + 100);
    ASSERT_EQ(w.rewards.Rows().size(), 1u);
    EXPECT_FALSE(w.rewards.Rows()[0].IsPending());
}

}  // namespace
