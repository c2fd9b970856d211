// The energy offer in the rewards' user-interface scene, from its template: the price and the
// balance it shows, the buttons locked while it slides in, gems or an ad buying energy, a
// decline reported only when nothing was bought, and the ad offered only past its gate, the
// day's count and a loaded ad, in that order.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PopupWorld.h"
#include "framework/ui/ViewChildren.h"
#include "platform/ui/Text.h"
#include "rewards/BuyButton.h"
#include "rewards/BuyEnergyCostTracker.h"
#include "rewards/BuyEnergyView.h"
#include "rewards/IRewardedAdGate.h"
#include "rewards/RewardsTestDoubles.h"
#include "rewards/ShowBuyEnergyViewCommand.h"
#include "rewards/WalletSignals.h"
#include "ui/MessageView.h"

namespace {

using Pebblefen::Rewards::BuyButton;
using Pebblefen::Rewards::BuyEnergyCostTracker;
using Pebblefen::Rewards::BuyEnergyView;
using Pebblefen::Rewards::DeclinedEnergySignal;
using Pebblefen::Rewards::IRewardedAdGate;
using Pebblefen::Rewards::ShowBuyEnergyViewCommand;

// Records each placement it is asked about and answers with `open`, so a test can flip the gate
// between two calls and see what the command asked.
class Gate final : public IRewardedAdGate {
public:
    bool Get(std::string_view placement) const override {
        asked.emplace_back(placement);
        return open;
    }
    bool open = true;
    // Mutable because the interface's Get is const, yet the fake has to note each call.
    mutable std::vector<std::string> asked;
};

class EnergyOffer : public ::testing::Test {
protected:
    // The scripted ad player is bound before the world starts, so the offer's command and the
    // tests work on one and the same player.
    void SetUp() override {
        w.userInterface.Bind<Pebblefen::Rewards::IRewardedVideoPlayer>().FromInstance(ads);
        w.Start();
        declines = w.global.Bus().Subscribe<DeclinedEnergySignal>(
            [this](const DeclinedEnergySignal& s) { declined.push_back(s.Declined); });
    }

    ShowBuyEnergyViewCommand& Command() { return *w.userInterface.Resolve<ShowBuyEnergyViewCommand>(); }
    RewardsTest::ScriptedVideoPlayer& Ads() { return *ads; }
    BuyEnergyView* View() {
        auto found = w.scene->FindObjectsOfType<BuyEnergyView>(true);
        return found.empty() ? nullptr : found.front();
    }
    // A view that exists but is inactive counts as not showing, so a closed offer reads false
    // whether its object is gone or merely hidden.
    bool Showing() {
        auto* view = View();
        return view && view->Owner() && view->Owner()->ActiveInHierarchy();
    }
    // Opens the offer and lets it slide in.
    BuyEnergyView& Open() {
        // Half a second is enough for the slide to end, so the buttons are unlocked when a test
        // gets the view back.
        Command().Invoke();
        w.Seconds(0.5);
        EXPECT_TRUE(Showing());
        return *View();
    }
    void Release(BuyButton& button) {
        button.OnMouseUp(false);
        w.Frames(2);
    }
    std::string Text(const std::string& path) {
        auto* text = Pebblefen::Framework::Ui::ChildComponent<Engine::Text>(*View(), path);
        return text ? text->text : "<none>";
    }

    std::shared_ptr<RewardsTest::ScriptedVideoPlayer> ads = std::make_shared<RewardsTest::ScriptedVideoPlayer>();
    RewardsTest::PopupWorld w;
    Di::Subscription declines;
    std::vector<bool> declined;
};

TEST_F(EnergyOffer, ShowsThePriceAndTheBalanceAndLocksItsButtonsUntilItHasSlidIn) {
    // ModifyGems takes a change, not a new balance. Adding 100 minus the present balance ends at
    // exactly 100: from 30 it adds 70, from 120 it takes 20 away.
    w.Wallet().ModifyGems(100 - w.Wallet().GemBalance(), "Test", "None");
    w.Wallet().SetEnergyBalance(0);
    Command().Invoke();
    // Two frames bring the offer up but leave it sliding, which is the moment the locked button
    // has to be seen.
    w.Frames(2);
    ASSERT_TRUE(Showing());
    BuyEnergyView& view = *View();
    ASSERT_NE(view.BuyEnergyButton(), nullptr);
    EXPECT_TRUE(view.BuyEnergyButton()->IsButtonDisabled) << "nothing can be bought while it slides in";
    EXPECT_TRUE(view.IsOutOfEnergy);
    EXPECT_EQ(Text("Window/Balance"), "0");
    EXPECT_EQ(view.BuyEnergyButton()->Amount,
              static_cast<float>(w.userInterface.Resolve<BuyEnergyCostTracker>()->GetCost()));
    w.Seconds(0.5);
    EXPECT_FALSE(view.BuyEnergyButton()->IsButtonDisabled);
}

// A new player's first refill costs nothing: the gem button reads "Free" with no gem icon, and
// the refill after it shows its price in gems.
TEST_F(EnergyOffer, TheFirstRefillOfAPlayersLifeReadsFreeAndTheNextShowsItsGemPrice) {
    w.Wallet().ModifyGems(100 - w.Wallet().GemBalance(), "Test", "None");
    auto tracker = w.userInterface.Resolve<BuyEnergyCostTracker>();
    ASSERT_EQ(tracker->GetCost(), 0) << "a new player's first refill is free";
    BuyEnergyView& view = Open();
    EXPECT_EQ(Text("Window/BuyEnergyButton/States/Gems/Cost"), "Free");
    EXPECT_FALSE(View()->Owner()->Find("Window/BuyEnergyButton/States/Gems/Icon")->ActiveSelf());
    Release(*view.BuyEnergyButton());
    // Lets the purchase and the closing finish before the balance and the next price are read.
    w.RunUntilIdle();
    EXPECT_EQ(w.Wallet().GemBalance(), 100) << "nothing paid";
    ASSERT_GT(tracker->GetCost(), 0);
    // The offer is opened a second time, so the checks below look the view up again through View()
    // and do not use the reference from the first showing.
    Open();
    EXPECT_EQ(Text("Window/BuyEnergyButton/States/Gems/Cost"), std::to_string(tracker->GetCost()));
    EXPECT_TRUE(View()->Owner()->Find("Window/BuyEnergyButton/States/Gems/Icon")->ActiveSelf());
}

TEST_F(EnergyOffer, GemsBuyAHundredEnergyAndNoDeclineIsReported) {
    w.Wallet().ModifyGems(100 - w.Wallet().GemBalance(), "Test", "None");
    w.Wallet().SetEnergyBalance(3);
    // Read before buying, because a purchase changes the next price. A new player's first price is
    // 0, as the test above asserts, so here the gems stay at 100 while energy goes from 3 to 103.
    const int price = w.userInterface.Resolve<BuyEnergyCostTracker>()->GetCost();
    BuyEnergyView& view = Open();
    Release(*view.BuyEnergyButton());
    w.RunUntilIdle();
    EXPECT_EQ(w.Wallet().GemBalance(), 100 - price);
    EXPECT_EQ(w.Wallet().EnergyBalance(), 103);
    EXPECT_FALSE(Showing());
    EXPECT_TRUE(declined.empty());
}

TEST_F(EnergyOffer, ClosingWithoutBuyingReportsTheDeclineOnce) {
    BuyEnergyView& view = Open();
    view.CloseButton();
    w.Frames(2);
    // Comparing the whole list checks two things at once: the signal came exactly once, and its
    // Declined flag was true.
    EXPECT_EQ(declined, std::vector<bool>{true});
    EXPECT_FALSE(Showing());
}

TEST_F(EnergyOffer, AWatchedOrASkippedAdIsNoDecline) {
    for (bool watched : {true, false}) {
        // Reset in each round: the watched ad leaves 25 energy behind, which would otherwise hide
        // that the skipped one pays 0.
        w.Wallet().SetEnergyBalance(0);
        BuyEnergyView& view = Open();
        ASSERT_TRUE(view.IsAdWatchActive);
        Release(*view.WatchAdButton());
        ASSERT_TRUE(Ads().playing);
        if (watched)
            Ads().Watch();
        else
            Ads().Skip();
        w.RunUntilIdle();
        EXPECT_FALSE(Showing());
        EXPECT_EQ(w.Wallet().EnergyBalance(), watched ? 25 : 0);
    }
    // Checked after both rounds, so neither the watched nor the skipped ad may have added an
    // entry.
    EXPECT_TRUE(declined.empty());
}

TEST_F(EnergyOffer, AFailedAdKeepsTheOfferOpen) {
    BuyEnergyView& view = Open();
    Release(*view.WatchAdButton());
    Ads().Fail();
    w.Frames(2);
    auto messages = w.scene->FindObjectsOfType<Pebblefen::Ui::MessageView>(true);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0]->Title, "Ad not available");
    // Only the message is closed here. The offer was not touched, so it has to be showing still,
    // with no decline sent.
    messages[0]->CloseButton();
    w.Frames(3);
    EXPECT_TRUE(Showing()) << "the offer stays, behind the message";
    EXPECT_TRUE(declined.empty());
}

TEST_F(EnergyOffer, TheAdIsOfferedPastTheGateThenTheDailyCount) {
    // The command is built by hand so that it gets this gate, while its other parts come from the
    // container. The tracker in `cost` has to be the one the command reads, or using up the ads
    // below would not change its answer.
    auto gate = std::make_shared<Gate>();
    auto& cost = *w.userInterface.Resolve<BuyEnergyCostTracker>();
    ShowBuyEnergyViewCommand command(w.userInterface.Resolve<Di::SignalBus>(),
                                     w.userInterface.Resolve<BuyEnergyCostTracker>(),
                                     w.userInterface.Resolve<Pebblefen::Rewards::CurrencyTracker>(),
                                     Di::Optional<Pebblefen::Rewards::IRewardedVideoPlayer>(
                                         w.userInterface.Resolve<Pebblefen::Rewards::IRewardedVideoPlayer>()),
                                     Di::Optional<IRewardedAdGate>(gate));
    EXPECT_TRUE(command.IsAdWatchAvailable());
    // Compared after a single call, since the list grows with each one.
    EXPECT_EQ(gate->asked, std::vector<std::string>{"MoreEnergy"});
    gate->open = false;
    EXPECT_FALSE(command.IsAdWatchAvailable());
    // Opened again so that the last refusal can come from the daily count alone. The loop asks the
    // tracker itself when to stop, so the test does not depend on how many ads a day allows.
    gate->open = true;
    while (cost.IsAdWatchAvailable()) cost.AdWatched();
    EXPECT_FALSE(command.IsAdWatchAvailable()) << "no ad refill left today";
}

}  // namespace
