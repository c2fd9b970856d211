// The rewards bindings in containers like the game's: the wallet is made with the global
// container over the real remote settings and seeds a first start, its signals are declared
// typed, and the user interface gets the framework's currency granter.
#include "rewards/RewardsInstall.h"

#include <gtest/gtest.h>

#include "WalletTestSupport.h"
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

TEST_F(RewardsInstall, TheUserInterfaceGrantsNoPassiveIncome) {
    global.Start();
    userInterface.Start();
    auto granter = userInterface.Resolve<Tesk::Rewards::ICurrencyGranter>();
    EXPECT_EQ(granter->GetCurrencyPerSecond("Coins"), 0.0f);
    EXPECT_EQ(granter->GetCurrencyPerSecond("Gems"), 0.0f);
}

}  // namespace
