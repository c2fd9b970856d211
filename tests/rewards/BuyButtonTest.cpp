// Both buy buttons: what they show, when they can be pressed, and what a press pays, by
// currency, balance and the spend question; a held older button's repeats.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "WalletTestSupport.h"
#include "framework/data/ISaveCommits.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "rewards/BuyButton.h"
#include "rewards/BuyButtonUGUI.h"
#include "rewards/ConfirmSpendView.h"
#include "rewards/IRewardedVideoPlayer.h"
#include "rewards/SpendGemsCommand.h"
#include "ui/MessageData.h"
#include "ui/MessageView.h"
#include "ui/SignalView.h"

namespace {

using Pebblefen::Rewards::BuyButton;
using Pebblefen::Rewards::BuyButtonData;
using Pebblefen::Rewards::BuyButtonUGUI;
using Pebblefen::Rewards::ConfirmSpendView;
using Pebblefen::Rewards::IRewardedVideoPlayer;
using Pebblefen::Rewards::IShops;
using Pebblefen::Rewards::SpendGemsCommand;
using Pebblefen::Ui::SignalView;
using WalletTest::CurrencyType;

// Ads the test answers by hand.
class ManualAds final : public IRewardedVideoPlayer {
public:
    // An ad is always ready, so the ad buttons never wait for one to load; what becomes of it is
    // decided by Watch, Skip or Fail.
    bool IsLoaded(std::string_view) const override { return true; }
    // Keeps only the callbacks of the latest ad, while the placements of all ads are collected in
    // order.
    void Play(std::string_view placement, Callbacks callbacks) override {
        placements.emplace_back(placement);
        pending = std::move(callbacks);
    }
    // Reports the reward first and the closing after it, and the canvas button pays at the
    // closing. The callbacks are kept afterwards, so a test can close the same ad a second time.
    void Watch() {
        if (pending.OnRewarded) pending.OnRewarded();
        if (pending.OnClosed) pending.OnClosed();
    }
    void Skip() {
        if (pending.OnClosed) pending.OnClosed();
    }
    void Fail(const std::string& message) {
        if (pending.OnFailed) pending.OnFailed(message);
    }
    std::vector<std::string> placements;
    Callbacks pending;
};

// Counts the save commits and how deep they are open.
class Commits final : public Pebblefen::Framework::Data::ISaveCommits {
public:
    // Must return to 0 after each press. A commit opened inside another only raises the depth, so
    // two nested ones count as a single write, made when the outer one closes.
    int depth = 0;
    int written = 0;  // outermost commits closed

protected:
    void OpenCommit() override { ++depth; }
    void EndCommit() noexcept override {
        if (--depth == 0) ++written;
    }
};

// The wallet world with both kinds of button on top. Everything a button can set off is collected
// in the members: views shown, shops opened, ads played, commits written and purchases paid.
class BuyButtonWorld : public ::testing::Test, public WalletTest::WalletWorld {
protected:
    BuyButtonWorld() {
        // The signals are declared first, before the subscription below and before any button can
        // send one.
        bus->DeclareSignal<SpendGemsCommand::Signal>();
        bus->DeclareSignal<SignalView::ShowViewSignal>();
        subs.push_back(bus->Subscribe<SignalView::ShowViewSignal>(
            [this](const SignalView::ShowViewSignal& s) { shown.push_back(s); }));
        // Comes before the command is built, since the command takes the wallet in its
        // constructor.
        Wallet();
        spend = std::make_unique<SpendGemsCommand>(bus, wallet, Di::Optional<IShops>(shops),
                                                   Di::Optional<Pebblefen::Framework::Data::ISaveCommits>(commits));
    }

    // The wallet is changed by differences, so the wanted balance is turned into one: from 30
    // coins to 100 is a change of +70. It can be called at any balance, not only on a new wallet.
    void SetBalances(float coins, int gems) {
        wallet->ModifyBalance(coins - wallet->GoldBalance(), "Test", "None");
        wallet->ModifyGems(gems - wallet->GemBalance(), "Test", "None");
    }

    // Sets up a canvas button in the order it needs: parts and services first, then Awake and
    // Start, and the data last. A success action already in the data is replaced by the counter;
    // tests that need their own use OnBuySuccessEvent. The next call replaces the object held
    // here, so an earlier reference should not be used after it.
    BuyButtonUGUI& Canvas(BuyButtonData data) {
        canvasObject = Engine::GameObject::Create("Buy");
        auto& button = canvasObject->AddComponent<Engine::Button>();
        auto& text = canvasObject->AddComponent<Engine::Text>();
        auto& buy = canvasObject->AddComponent<BuyButtonUGUI>();
        buy.Button = button.SelfRef<Engine::Button>();
        buy.AmountText = text.SelfRef<Engine::Text>();
        buy.Construct(bus, wallet, nullptr, Di::Optional<IRewardedVideoPlayer>(ads), Di::Optional<IShops>(shops),
                      Di::Optional<Pebblefen::Framework::Data::ISaveCommits>(commits));
        buy.Awake();
        buy.Start();
        data.OnBuySuccess = [this] { ++paid; };
        buy.Bind(std::move(data));
        return buy;
    }

    // Sets up the older button, which is driven through its fields instead of a data object.
    // Purchases and watched ads have separate counters, because this button reports them through
    // separate callbacks.
    BuyButton& Older(const std::string& currency, float amount, bool confirm = false) {
        olderObject = Engine::GameObject::Create("OlderBuy");
        auto& buy = olderObject->AddComponent<BuyButton>();
        buy.Construct(bus, wallet, nullptr, Di::Optional<IRewardedVideoPlayer>(ads), Di::Optional<IShops>(shops),
                      Di::Optional<Pebblefen::Framework::Data::ISaveCommits>(commits),
                      Di::Optional<Engine::Timers>(timers));
        buy.Reason = "Test";
        buy.ConfirmSpend = confirm;
        buy.BuySuccess = [this] { ++paid; };
        buy.AdRewarded = [this] { ++rewarded; };
        buy.SetCurrency(currency);
        buy.SetAmount(amount);
        return buy;
    }

    // The spend question the last press asked, if any.
    const ConfirmSpendView::ConfirmSpendViewData* Question() const {
        // Searches from the newest view back. The pointer form of any_cast gives null for another
        // type, so message views are passed over. The result points into `shown` and may dangle
        // once another view is added.
        for (auto it = shown.rbegin(); it != shown.rend(); ++it)
            if (auto* q = std::any_cast<ConfirmSpendView::ConfirmSpendViewData>(&it->Data)) return q;
        return nullptr;
    }

    std::shared_ptr<RewardsTest::RecordingShops> shops = std::make_shared<RewardsTest::RecordingShops>();
    std::shared_ptr<ManualAds> ads = std::make_shared<ManualAds>();
    std::shared_ptr<Commits> commits = std::make_shared<Commits>();
    std::unique_ptr<SpendGemsCommand> spend;
    std::shared_ptr<Engine::GameObject> canvasObject, olderObject;
    std::vector<SignalView::ShowViewSignal> shown;
    int paid = 0;
    int rewarded = 0;
};

// What one press of a canvas button does.
struct PressCase {
    const char* name;
    const char* currency;
    float amount;
    float coins;
    int gems;
    bool check;
    bool confirm;
    bool interactable;  // before the press
    int paid;           // success actions after the press (and a confirmation, when asked)
    bool gemShopOpened;
    float coinsAfter;
    int gemsAfter;
    bool asked;  // the spend question showed
};

class CanvasPressTest : public BuyButtonWorld, public ::testing::WithParamInterface<PressCase> {};

TEST_P(CanvasPressTest, PaysRefusesOrOpensTheGemShop) {
    const PressCase& c = GetParam();
    SetBalances(c.coins, c.gems);
    BuyButtonData data;
    data.Currency = c.currency;
    data.Amount = c.amount;
    data.Reason = "ShopItem";
    data.EnableInsufficientFundsCheck = c.check;
    data.ConfirmSpend = c.confirm;
    auto& buy = Canvas(data);
    EXPECT_EQ(buy.IsInteractable(), c.interactable);
    // Goes through the button, which takes no tap while it is not interactable. Other tests call
    // OnButtonClicked directly and so pass over that check.
    buy.Button.Get()->Press();  // a button that cannot be pressed takes no tap
    // Confirms at once when a question was shown, so `paid` and the balances in the table are
    // those after the confirmation.
    if (const auto* q = Question()) q->OnConfirmSpend();
    EXPECT_EQ(Question() != nullptr, c.asked);
    EXPECT_EQ(paid, c.paid);
    EXPECT_EQ(!shops->opened.empty(), c.gemShopOpened);
    if (!shops->opened.empty()) {
        EXPECT_EQ(shops->opened[0].ShopId, IShops::GemShop);
        EXPECT_EQ(shops->opened[0].Reason, "ShopItem");
    }
    EXPECT_FLOAT_EQ(wallet->GoldBalance(), c.coinsAfter);
    EXPECT_EQ(wallet->GemBalance(), c.gemsAfter);
}

// Gems are compared with the full price but paid without the fraction. With 10 gems a price of
// 10.5 is out of reach, while 11 gems cover 10.9 and pay 10, which leaves 1. Without the funds
// check a short balance can still be pressed, and the press opens the gem shop and takes nothing.
// On the canvas button only gems bring up the question.
INSTANTIATE_TEST_SUITE_P(
    Table, CanvasPressTest,
    ::testing::Values(PressCase{"CoinsCovered", "Coins", 100, 150, 0, true, false, true, 1, false, 50, 0, false},
                      PressCase{"CoinsShort", "Coins", 100, 99, 0, true, false, false, 0, false, 99, 0, false},
                      PressCase{"CoinsShortNoCheck", "Coins", 100, 99, 0, false, false, true, 0, true, 99, 0, false},
                      PressCase{"FreeCoins", "Coins", 0, 5, 0, true, false, true, 1, false, 5, 0, false},
                      PressCase{"CoinsNeverAsk", "Coins", 10, 20, 0, true, true, true, 1, false, 10, 0, false},
                      PressCase{"GemsCovered", "Gems", 10, 0, 12, true, false, true, 1, false, 0, 2, false},
                      PressCase{"GemsFraction", "Gems", 10.5f, 0, 10, true, false, false, 0, false, 0, 10, false},
                      PressCase{"GemsTruncated", "Gems", 10.9f, 0, 11, true, false, true, 1, false, 0, 1, false},
                      PressCase{"GemsShortNoCheck", "Gems", 20, 0, 5, false, false, true, 0, true, 0, 5, false},
                      PressCase{"GemsAsked", "Gems", 8, 0, 10, true, true, true, 1, false, 0, 2, true}),
    [](const ::testing::TestParamInfo<PressCase>& p) { return std::string(p.param.name); });

// The price and what the owner grants for it are written together: a stop between them can
// neither lose the goods nor take the price twice.
TEST_F(BuyButtonWorld, ThePriceAndTheGoodsAreOneSaveCommit) {
    SetBalances(100, 50);
    int stoodAt = 0;  // the deepest open commit while a balance changed
    // The listeners read the commit depth at the moment the balance changes, which tells whether
    // the price was taken inside a commit. Checking after the press would see only 0.
    const auto goldListener = wallet->OnGoldUpdated.Add([&](float) { stoodAt = std::max(stoodAt, commits->depth); });
    const auto gemListener = wallet->OnGemsUpdated.Add([&](int) { stoodAt = std::max(stoodAt, commits->depth); });
    for (const char* currency : {"Coins", "Gems"}) {
        BuyButtonData data;
        data.Currency = currency;
        data.Amount = 10;
        auto& buy = Canvas(data);
        int depthAtGrant = 0;
        buy.OnBuySuccessEvent.Add([this, &depthAtGrant] { depthAtGrant = commits->depth; });
        // Cleared for each currency, so that the gem turn cannot pass on the depth seen in the
        // coin turn.
        stoodAt = 0;
        const int before = commits->written;
        buy.OnButtonClicked();
        EXPECT_EQ(stoodAt, 1) << currency << ": the price is taken inside the commit";
        EXPECT_EQ(depthAtGrant, 1) << currency << ": the goods join the same commit";
        // Exactly one more write: two separate commits for price and goods would also show depth 1
        // at both moments, but would count 2 here.
        EXPECT_EQ(commits->written, before + 1) << currency;
        EXPECT_EQ(commits->depth, 0);
    }
    // Both listeners hold a reference to the local `stoodAt`, so they have to go before the test
    // body ends and the wallet outlives it.
    wallet->OnGoldUpdated.Remove(goldListener);
    wallet->OnGemsUpdated.Remove(gemListener);
    EXPECT_FLOAT_EQ(wallet->GoldBalance(), 90);
    EXPECT_EQ(wallet->GemBalance(), 40);
}

TEST_F(BuyButtonWorld, AGemQuestionSpendsNothingUntilConfirmed) {
    SetBalances(0, 30);
    BuyButtonData data;
    data.Currency = "Gems";
    data.Amount = 12.7f;
    data.ConfirmSpend = true;
    data.ConfirmSpendTitle = "CONFIRM_RUSH_REFRESH_TITLE";
    auto& buy = Canvas(data);
    buy.OnButtonClicked();
    const auto* q = Question();
    ASSERT_NE(q, nullptr);
    // The price of 12.7 is cut to 12 before the question is put, so the player confirms the very
    // number that is then taken: 30 - 12 = 18.
    EXPECT_EQ(q->GemCost, 12);
    EXPECT_EQ(q->Title, "CONFIRM_RUSH_REFRESH_TITLE");
    EXPECT_EQ(wallet->GemBalance(), 30);
    EXPECT_EQ(paid, 0);
    q->OnConfirmSpend();
    EXPECT_EQ(wallet->GemBalance(), 18);
    EXPECT_EQ(paid, 1);
}

TEST_F(BuyButtonWorld, AnAdPaysOnlyWhenRewardedAndThenClosed) {
    BuyButtonData data;
    data.Currency = "Ad";
    data.PlacementType = "StoreItem";
    auto& buy = Canvas(data);
    // An ad costs no currency, so the canvas button counts it as free and no balance can disable
    // it. The older button answers the same question with no.
    EXPECT_TRUE(buy.IsFree());
    EXPECT_TRUE(buy.IsInteractable());
    int closed = 0;
    buy.OnAdClosedEvent.Add([&] { ++closed; });

    buy.OnButtonClicked();
    ads->Skip();
    EXPECT_EQ(closed, 1);
    // The closing alone does not pay; it needs a reward reported before it for the same ad.
    EXPECT_EQ(paid, 0) << "a skipped ad pays nothing";

    buy.OnButtonClicked();
    ads->Watch();
    EXPECT_EQ(paid, 1);
    ads->Skip();  // a late second close of the same ad
    // The reward is used up by the first closing, so a repeated one finds nothing to pay.
    EXPECT_EQ(paid, 1);
    EXPECT_EQ(ads->placements, (std::vector<std::string>{"StoreItem", "StoreItem"}));
}

TEST_F(BuyButtonWorld, AFailedAdShowsItsMessage) {
    BuyButtonData data;
    data.Currency = "Ad";
    auto& buy = Canvas(data);
    std::string failure;
    buy.OnAdFailedEvent.Add([&](const std::string& m) { failure = m; });
    buy.OnButtonClicked();
    ads->Fail("NO_FILL");
    EXPECT_EQ(failure, "NO_FILL");
    ASSERT_FALSE(shown.empty());
    // The view's data is type-erased, and asking by pointer gives null when some other view was
    // shown last, which the next line turns into a clear failure.
    const auto* message = std::any_cast<Pebblefen::Ui::MessageData>(&shown.back().Data);
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->Title, BuyButtonUGUI::AdFailedTitle);
    EXPECT_EQ(message->Message, "NO_FILL");
    EXPECT_EQ(paid, 0);
}

TEST_F(BuyButtonWorld, WithoutAnAdServiceTheAdFailsAtOnce) {
    BuyButtonData data;
    data.Currency = "Ad";
    auto& buy = Canvas(data);
    // Constructs the bound button a second time, now with an empty ad service. The failure then
    // arrives within the click itself, so no callback from a player is needed.
    buy.Construct(bus, wallet, nullptr, {}, Di::Optional<IShops>(shops));
    std::string failure;
    buy.OnAdFailedEvent.Add([&](const std::string& m) { failure = m; });
    buy.OnButtonClicked();
    EXPECT_EQ(failure, "NO_VIDEO");
}

TEST_F(BuyButtonWorld, TheCanvasButtonFollowsTheBalanceAndItsAmount) {
    SetBalances(50, 0);
    BuyButtonData data;
    // No currency is set, so the default applies, and the checks below show that it follows the
    // coin balance.
    data.Amount = 60;
    auto& buy = Canvas(data);
    EXPECT_FALSE(buy.IsInteractable());
    EXPECT_EQ(buy.AmountText.Get()->text, "60");
    // 50 + 10 makes exactly the price of 60, and an equal balance is enough. Nobody calls the
    // button here: it has to listen to the wallet.
    wallet->ModifyBalance(10, "Test", "None");
    EXPECT_TRUE(buy.IsInteractable()) << "the coin balance event refreshes the state";
    buy.UpdateAmount(61.5f);
    EXPECT_FALSE(buy.IsInteractable());
    // Whole amounts are shown without decimals, as the "60" above, and a fraction is kept.
    EXPECT_EQ(buy.AmountText.Get()->text, "61.5");
}

TEST_F(BuyButtonWorld, TheOlderButtonAsksForEveryCurrencyAndLeavesAdsToItsOwner) {
    SetBalances(20, 0);
    auto& coins = Older("Coins", 10, /*confirm*/ true);
    coins.OnMouseUp(false);
    ASSERT_NE(Question(), nullptr) << "the older button asks for coins too";
    EXPECT_FLOAT_EQ(wallet->GoldBalance(), 20);
    // Until here the 20 coins are untouched. The confirmation takes 10 and calls BuySuccess once.
    Question()->OnConfirmSpend();
    EXPECT_FLOAT_EQ(wallet->GoldBalance(), 10);
    EXPECT_EQ(paid, 1);

    auto& ad = Older("Ad", 0);
    EXPECT_FALSE(ad.IsFree) << "an ad is not a free price";
    ad.OnMouseUp(false);
    ads->Watch();
    // A watched ad reaches the owner through AdRewarded. The purchase counter stays at the 1 from
    // the coins.
    EXPECT_EQ(rewarded, 1);
    EXPECT_EQ(paid, 1) << "an ad never counts as a purchase of the older button";
}

TEST_F(BuyButtonWorld, TheOlderButtonIgnoresDragsAndDisabledPresses) {
    SetBalances(99, 0);
    auto& coins = Older("Coins", 100);
    EXPECT_TRUE(coins.IsButtonDisabled);
    coins.OnMouseUp(false);
    EXPECT_TRUE(shops->opened.empty()) << "a disabled older button does nothing";
    // These switches are plain fields, so a change shows only after UpdateButtonState has worked
    // the state out again.
    coins.EnableInsufficientFundsCheck = false;
    coins.UpdateButtonState();
    EXPECT_FALSE(coins.IsButtonDisabled);
    // The argument says whether the pointer was dragged. The button is enabled by now, so the drag
    // alone is what stops this press.
    coins.OnMouseUp(true);
    EXPECT_TRUE(shops->opened.empty()) << "a drag is no press";
    coins.OnMouseUp(false);
    ASSERT_EQ(shops->opened.size(), 1u);
    EXPECT_EQ(shops->opened[0].ShopId, IShops::GemShop);
    EXPECT_FLOAT_EQ(wallet->GoldBalance(), 99);
    // The force switch wins over the rest: the funds check is still off, and the button is
    // disabled all the same.
    coins.IsForceDisabled = true;
    coins.UpdateButtonState();
    EXPECT_TRUE(coins.IsButtonDisabled);
}

TEST_F(BuyButtonWorld, AHeldOlderButtonRepeatsFasterUntilTheBalanceRunsOut) {
    SetBalances(50, 0);
    auto& coins = Older("Coins", 10);
    coins.HoldForMultiple = true;
    std::vector<double> paidAt;
    // Replaces the counter set by Older() and notes the run time of each payment, so the test sees
    // the gaps as well as the number.
    coins.BuySuccess = [&] { paidAt.push_back(runtime.GetTime().time); };
    const double start = runtime.GetTime().time;
    coins.OnMouseUp(false);
    // The frame limit stops the loop after 5 seconds of run time should the repeats never end.
    // Normally it ends sooner, when the button has no repeat scheduled.
    for (int frame = 0; frame < 1000 && coins.HasScheduledRepeat(); ++frame) {
        runtime.RunFrame(0.005);
    }
    ASSERT_EQ(paidAt.size(), 5u) << "50 coins pay five presses of 10";
    // The first payment comes with the press. The gaps after it are 0.5, 0.45, 0.405 and 0.3645
    // seconds, each nine tenths of the one before, and these are their running sums. The tolerance
    // of 0.011 allows for about two frames of 0.005, since a repeat can only fire on a frame.
    const std::vector<double> expected{0, 0.5, 0.95, 1.355, 1.7195};
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(paidAt[i] - start, expected[i], 0.011) << i;
    EXPECT_FLOAT_EQ(wallet->GoldBalance(), 0);
    // With the balance at 0 the button must also stop by itself, leaving no repeat waiting for the
    // next coins.
    EXPECT_FALSE(coins.HasScheduledRepeat());
}

}  // namespace
