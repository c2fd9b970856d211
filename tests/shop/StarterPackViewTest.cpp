// The offer popup over the shipped template: its prices and discount, its lines, its countdown,
// and its purchase (the store for a store pack; gems after the question, or at once when free).
#include <gtest/gtest.h>

#include "SlotTestWorld.h"
#include "platform/ui/Text.h"
#include "support/QuietLog.h"

namespace ShopTest {
namespace {

// The bases are built before the constructor body runs, so MakePopup finds its world ready. As a
// member of the derived class, view is released before the members of that world.
class Popup : public testing::Test, public SlotWorld {
protected:
    Popup() {
        TestSupport::SetLogQuiet(true);
        view = MakePopup();
        Requirements();
    }
    ~Popup() override { TestSupport::SetLogQuiet(false); }
    std::string TextAt(const std::string& path) {
        return view->Owner()->Find("Window/" + path)->GetComponent<Engine::Text>()->text;
    }
    bool Active(const std::string& path) { return view->Owner()->Find("Window/" + path)->ActiveSelf(); }
    // Spawns a line for every currency item, whether or not the pack wants lines shown: that
    // choice is left to the view. The offer ends two hours after the test clock's present time,
    // and one frame runs before a test reads the window. The same view may be filled again.
    void Fill(const Data::OfferData& pack, std::optional<Shop::OfferProduct> product = std::nullopt) {
        Shop::IPackView::Lines lines;
        for (const auto& item : pack.CurrencyItems) {
            auto line = pool->Spawn();
            line->Init(item);
            lines.push_back(line);
        }
        view->UpdatePackContents("Special Offer", lines, product, pack, time->Now() + std::chrono::hours(2));
        view->QueueForDisplay();
        runtime.RunFrame(0.02);
    }
    std::shared_ptr<Shop::StarterPackView> view;
};

TEST_F(Popup, PricesAndTheDiscountBadge) {
    // The old price is the cost divided by the share the discount leaves: 75 / (1 - 0.25) = 100
    // and 40 / (1 - 0.6) = 100. At 1.0 that share is zero, and at 1.5 it is negative.
    struct Case {
        float discount;
        bool hide;
        int gems;
        const char* oldPrice;  // null: no old price shown
        const char* badge;     // null: no badge
    } cases[] = {
        {0.25f, false, 75, "100", "25% OFF!"},
        {0.0f, false, 40, nullptr, "HOT"},
        {0.6f, true, 40, "100", nullptr},
        // No price before a full discount or more makes sense: none is shown.
        {1.0f, false, 40, nullptr, "100% OFF!"},
        {1.5f, false, 40, nullptr, "150% OFF!"},
    };
    // All cases go through one view, so their order tests clearing too: the third must empty the
    // badge text that the second set to HOT, and the fourth must hide the old price left by the
    // third.
    for (const auto& c : cases) {
        Data::OfferData pack;
        pack.PackId = "Pack";
        pack.GemCost = c.gems;
        pack.DiscountFactor = c.discount;
        pack.HideDiscountText = c.hide;
        Fill(pack);
        SCOPED_TRACE(c.discount);
        EXPECT_EQ(TextAt("buyGemsButton/gemPriceText"), std::to_string(c.gems));
        EXPECT_TRUE(Active("buyGemsButton"));
        EXPECT_FALSE(Active("buyButton"));
        EXPECT_EQ(Active("origGemPriceText"), c.oldPrice != nullptr);
        if (c.oldPrice) {
            EXPECT_EQ(TextAt("origGemPriceText"), c.oldPrice);
        }
        EXPECT_EQ(Active("discountBadge"), c.badge != nullptr);
        EXPECT_EQ(TextAt("discountBadge/discountAmountText"), c.badge ? c.badge : "");
    }
}

// The product carries the pack's catalog id, 4. With half off, the old price is 4.99 / (1 - 0.5) =
// 9.98, in the format of the store's own price text.
TEST_F(Popup, AStorePackShowsTheStoresPriceAndBuysInTheStore) {
    Data::OfferData pack;
    pack.PackId = "Store";
    pack.CatalogId = 4;
    pack.GemCost = 999;  // ignored for a store pack
    pack.DiscountFactor = 0.5f;
    Fill(pack, Shop::OfferProduct{4, "Bundle", "", "$4.99", 4.99, false});
    EXPECT_TRUE(Active("buyButton"));
    EXPECT_FALSE(Active("buyGemsButton"));
    EXPECT_EQ(TextAt("buyButton/priceText"), "$4.99");
    EXPECT_EQ(TextAt("origPriceText"), "$9.98");
    view->BuyButtonClick();
    ASSERT_EQ(storeBuys.size(), 1u);
    EXPECT_EQ(storeBuys[0].CatalogItem, 4);
    // Compares addresses: the purchase must refer to the caller's pack, not to a copy.
    EXPECT_EQ(storeBuys[0].PackData, &pack);
    EXPECT_TRUE(applied.empty());
    EXPECT_TRUE(questions.empty());
}

TEST_F(Popup, LinesShowOnlyWhenThePackAsksForThemAndDoNotPileUp) {
    Data::OfferData pack;
    pack.PackId = "Pack";
    pack.CurrencyItems = {{"Coins", "", "", 250, "COINS"}, {"Gems", "", "", 5, "GEMS"}};
    pack.ShowDynamicItems = true;
    Fill(pack);
    Fill(pack);
    ASSERT_EQ(view->Items().size(), 2u);
    EXPECT_EQ(view->Items()[0]->Title->text, "250 COINS");
    int shown = 0;
    // The two fills spawned two lines each. An inactive child adds 0, so only lines still on show
    // are counted.
    for (const auto& line : view->Owner()->Find("Window/content")->Children()) shown += line->ActiveSelf();
    EXPECT_EQ(shown, 2) << "the lines of earlier fills went back to the pool";
    pack.ShowDynamicItems = false;
    // Fill still hands over two lines here, and the view must keep neither.
    Fill(pack);
    EXPECT_TRUE(view->Items().empty());
}

// 7200 s less 3599 s leaves 3601 s, shown as 01:00:01. The next 7200 s overshoot the end by 3599
// s, and the text must stop at zero.
TEST_F(Popup, TheCountdownRunsEachFrameToZero) {
    Data::OfferData pack;
    pack.PackId = "Pack";
    Fill(pack);
    EXPECT_EQ(TextAt("Timer/timeRemaining"), "02:00:00");
    clock.Advance(3599);
    runtime.RunFrame(0.02);
    EXPECT_EQ(TextAt("Timer/timeRemaining"), "01:00:01");
    clock.Advance(7200);
    runtime.RunFrame(0.02);
    EXPECT_EQ(TextAt("Timer/timeRemaining"), "00:00:00");
}

TEST_F(Popup, AGemPackAsksFirstAndOneGemShortOpensTheGemShop) {
    Data::OfferData pack;
    pack.PackId = pack.Identifier = "Gems";
    Wallet();
    pack.GemCost = wallet->GemBalance();
    Fill(pack);
    view->BuyButtonClick();
    ASSERT_EQ(questions.size(), 1u) << "a cost equal to the balance asks";
    EXPECT_EQ(questions[0].Message, "SPECIAL_OFFER\nBUY_FOR_GEMS");
    EXPECT_TRUE(applied.empty()) << "nothing before the yes";
    runtime.RunFrame(0.02);
    EXPECT_FALSE(view->Owner()->ActiveInHierarchy()) << "the popup closes on the tap";
    // The answer comes after the popup has closed, so the purchase must not need an open window.
    questions[0].YesCallback();
    EXPECT_EQ(applied, std::vector<std::string>{"Gems"});
    EXPECT_EQ(storefront->updates, 1);

    pack.GemCost = wallet->GemBalance() + 1;
    Fill(pack);
    view->BuyButtonClick();
    EXPECT_EQ(questions.size(), 1u) << "no question when short";
    EXPECT_EQ(shortOf, std::vector<std::string>{"Gems"});
}

// The cost is held against the balance twice, on the tap and on the yes. The tap passes with both
// equal; taking one gem then leaves the yes one short, so it opens the gem shop instead of
// applying the pack.
TEST_F(Popup, GemsSpentWhileTheQuestionWaitsBuyNothing) {
    Data::OfferData pack;
    pack.PackId = pack.Identifier = "Gems";
    Wallet();
    pack.GemCost = wallet->GemBalance();
    Fill(pack);
    view->BuyButtonClick();
    wallet->ModifyGems(-1, "Test", "None");
    questions.at(0).YesCallback();
    EXPECT_TRUE(applied.empty());
    EXPECT_EQ(shortOf, std::vector<std::string>{"Gems"});
}

TEST_F(Popup, AFreePackIsAppliedAtOnceWithoutAQuestion) {
    Data::OfferData pack;
    pack.PackId = pack.Identifier = "Free";
    pack.GemCost = 0;
    Fill(pack);
    int tabRefreshes = 0;
    // Subscribed before the tap, since a signal sent earlier would not be counted.
    auto sub = bus->Subscribe<Shop::RefreshOffersTabSignal>([&tabRefreshes] { ++tabRefreshes; });
    view->BuyButtonClick();
    EXPECT_TRUE(questions.empty());
    EXPECT_EQ(applied, std::vector<std::string>{"Free"});
    EXPECT_EQ(tabRefreshes, 1) << "the slot hears that its offer was bought";
    EXPECT_EQ(command->Count("OfferBuy"), 1);
}

}  // namespace
}  // namespace ShopTest
