// The shop screen from its template, in a composed user-interface scene: it binds a built
// ShopData (categories, items, packs), a paid item reaches the shop's purchase signal and takes
// the answered stock and price, a rebuilt category updates in place, a pack tap and a paid rush
// refresh become their signals; the store-offer strip builds one card per offer the store sells.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/offers/OfferData.h"
#include "framework/core/ITimeProvider.h"
#include "framework/ui/SharedOverlayView.h"
#include "framework/ui/ViewDisplayManager.h"
#include "platform/async/Scheduler.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "rewards/BuyButtonUGUI.h"
#include "rewards/ConfirmSpendView.h"
#include "rewards/RewardSignals.h"
#include "rewards/SpendGemsCommand.h"
#include "rewards/WalletTestSupport.h"
#include "shop/DisplayShopCommand.h"
#include "shop/IOfferCatalog.h"
#include "shop/IShopProductCatalog.h"
#include "shop/OfferSaveData.h"
#include "shop/PackSignals.h"
#include "shop/ShopClock.h"
#include "shop/ShopPackCommand.h"
#include "shop/ShopSignals.h"
#include "shop/ShopViewNew.h"
#include "support/LogCapture.h"
#include "support/QuietLog.h"
#include "support/RecordingAnalytics.h"
#include "ui/SignalView.h"

namespace {

using namespace Pebblefen;
using Data::BuildingId;
using Data::TileType;
using Shop::ShopData;
using Shop::ShopViewNew;

// Sample shop that most tests here open or extend. Its numbers are asserted literally further down
// (25 coins, 5 gems, stock of 2, pack of 200), so changing one here means changing the
// expectations too.
ShopData GeneralShop() {
    ShopData data;
    data.Title = "General Store";
    data.Level = 2;
    Shop::ShopCategoryItem daily;
    daily.Id = "SHOP_DAILY_TITLE";
    daily.Title = "Daily";
    // Only this category gets an expiry; the sale below leaves the flag at its default, and the
    // binding test expects one timer row shown and the other hidden.
    daily.HasExpiry = true;
    daily.ExpiryInterval = std::chrono::hours(24);
    // The positional values are read back as stock, currency, price, shop, category name, tile
    // type, level and whether the price rises. The coffee is therefore 2 left at 25 coins, with a
    // price that goes up after a purchase.
    daily.ShopItems = {
        {{}, 2, "Coins", 25, BuildingId::GeneralShop, "Daily", TileType::Coffee, 1, true},
        {{}, 1, "Gems", 10, BuildingId::GeneralShop, "Daily", TileType::Potion, 1, false},
    };
    Shop::ShopCategoryItem sale;
    sale.Id = Shop::ShopCategoryItem::FlashSaleId;
    sale.Title = "Flash Sale";
    sale.AllowGemRefreshRush = true;
    sale.GemRefreshCost = 5;
    // Stock 0 makes this the sold-out case: the item keeps its cell but loses its buy button. The
    // update test later replaces it with a stocked one.
    sale.ShopItems = {{{}, 0, "Coins", 40, BuildingId::GeneralShop, "Flash Sale", TileType::BakedGoods, 2, false}};
    data.ShopCategoryItems = {daily, sale};
    Shop::ShopPackCategoryItem coins;
    coins.Title = "COINS";
    // The price appears twice, as the number 20 and as text, and is shown with its currency as "20
    // GEMS". The 200 is the quantity the pack gives.
    coins.ShopItems = {{"CoinPackSmall", "Atlas/Icons/Coins", 20, "20", "Gems", 200,
                        Data::ShopPackDefinition::PackCurrency::Coins, BuildingId::GemShop, "COINS", false}};
    data.ShopPackCategoryItems = {coins};
    return data;
}

// The store's fetched products, by catalog id.
class Products final : public Shop::IShopProductCatalog {
public:
    // Reads a plain member, so a test can play a store that is still loading and then let it
    // finish between two displays.
    bool IsReady() const override { return ready; }
    bool IsProductName(const std::string&) const override { return false; }
    // A lookup by name finds nothing here, so a product can be resolved only through its catalog
    // id.
    std::optional<Shop::ShopCatalogProduct> Find(const std::string&) const override { return std::nullopt; }
    // Hands out a copy of the entry, or nullopt for an id the map lacks. Offer "Missing" uses id
    // 399 for exactly that answer, while 300 and 301 are filled in by SetUp.
    std::optional<Shop::ShopCatalogProduct> FindById(int id) const override {
        auto it = byId.find(id);
        return it == byId.end() ? std::nullopt : std::optional(it->second);
    }
    bool ready = true;
    std::map<int, Shop::ShopCatalogProduct> byId;
};

// The offers' art, registered by image key.
class OfferArt final : public Shop::IOfferCatalog {
public:
    bool IsReady() const override { return true; }
    // Returns a reference, so the empty list has to be a member that lives as long as the catalog;
    // a local vector would dangle.
    const std::vector<const Data::IPackData*>& AllOffers() const override { return none_; }
    Async::Task<void> Refresh() override { co_return; }
    // The key is taken by value because a coroutine keeps its by-value parameters in its own
    // frame, where they stay valid across a suspension. A key that is not registered yields an
    // empty string instead of an error.
    Async::Task<std::string> GetImage(std::string url) override {
        auto it = images.find(url);
        co_return it == images.end() ? std::string() : it->second;
    }
    std::map<std::string, std::string> images;

private:
    std::vector<const Data::IPackData*> none_;
};

// A clock that stands still. Time moves only when a test assigns now, so countdown texts can be
// compared to the exact second however long the test runs.
class Clock final : public Framework::Core::ITimeProvider {
public:
    Engine::UtcTime Now() const override { return now; }
    float GameTime() const override { return 0; }
    int ModifierHours() const override { return 0; }
    void SetModifierHours(int) override {}
    int ModifierMinutes() const override { return 0; }
    Engine::UtcTime now{};
};

// Monday 2027-01-04 at the given hour, universal time.
Engine::UtcTime Monday(int hour) {
    // The hours are added to midnight, so values above 23 roll into the next day: Monday(24) is
    // Tuesday 00:00.
    return std::chrono::sys_days{std::chrono::year{2027} / 1 / 4} + std::chrono::hours(hour);
}

// Builds an offer whose id also names its art keys and its purchase count. The catalog id decides
// which fetched product prices it, and the discount is a fraction, so 0.25 means a quarter off.
Data::OfferData StoreOffer(const std::string& id, int catalogId, float discount) {
    Data::OfferData offer;
    offer.PackId = offer.Identifier = id;
    offer.CatalogId = catalogId;
    offer.IsStoreOffer = true;
    offer.DiscountFactor = discount;
    offer.DurationInHours = 24;
    offer.FeaturedBackground = id + "Background";
    offer.FeaturedImage = id + "Image";
    // Three lines with different outcomes: gems resolve to a currency, the card pack to a reward
    // whose level is parsed from the text "2", and the shard to neither, so a card built from this
    // offer has two lines.
    offer.CurrencyItems = {
        {"Gems", "", "", 300, "GEMS"}, {"CardPack", "PackCrystalBall", "2", 2, ""}, {"Shard", "Harbour_8", "", 1, ""}};
    return offer;
}

// Fixture that loads the real screen template and records what the screen sends. The bus, wallet,
// runtime and subscription list come from WalletWorld; the tests push data in through Open and
// read results from the object tree or the recording vectors.
class ShopScreen : public ::testing::Test, public WalletTest::WalletWorld {
protected:
    // The order matters: template source, scene, signal declarations, recorders, wallet, buttons,
    // and last the view's Construct, which needs the bus, overlay and manager made before it.
    void SetUp() override {
        TestSupport::SetLogQuiet(true);
        ui.SetScreenSize({1080, 1920});
        // Has to be set before the scene loads, because the scene names its template by address.
        // "Templates/Views/ShopViewNew" becomes that path under PF_CONTENT_DIR with ".yaml" added.
        runtime.Scenes().SetTemplateSource([](const std::string& address) {
            return Engine::LoadYamlFile(std::string(PF_CONTENT_DIR) + "/" + address + ".yaml");
        });
        auto& scene = runtime.Scenes().LoadSceneNow(Engine::ParseYaml(R"(
scene: UserInterface
objects:
  - name: Canvas
    components: [{type: Canvas}, {type: CanvasScaler, referenceResolution: [1080, 1920]}]
    children:
      - {name: Overlay, active: false, components: [{type: SharedOverlayView}]}
      - template: Templates/Views/ShopViewNew
)",
                                                                      "UserInterface.yaml"),
                                                    "UserInterface", Engine::LoadSceneMode::Additive);
        scene_ = &scene;
        view = scene.FindObjectOfType<ShopViewNew>();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test goes on to use
        // a null view.
        ASSERT_NE(view, nullptr);
        auto overlay = scene.Find("Canvas/Overlay")->GetComponentShared<Framework::Ui::SharedOverlayView>();
        manager = std::make_shared<Framework::Ui::ViewDisplayManager>(
            overlay, Di::Optional<Framework::Ui::ViewDisplayManager::UserPromptFactory>(),
            Di::Optional<Framework::Core::IAnalyticsProvider>(), Di::Optional<Framework::Core::ICoreServerSettings>());
        // Signals are declared before anything subscribes to or fires them on this bus.
        bus->DeclareSignal<Shop::ShopPurchaseSignal>();
        bus->DeclareSignal<Shop::ShopRushRefreshSignal>();
        bus->DeclareSignal<Shop::ShopPackPurchaseSignal>();
        bus->DeclareSignal<Shop::UpdateCategorySignal>();
        bus->DeclareSignal<Rewards::SpendGemsCommand::Signal>();
        bus->DeclareSignal<Rewards::CurrencyVisibilitySignal>().OptionalSubscriber();
        bus->DeclareSignal<Ui::SignalView::ShowViewSignal>();
        // Each recorder stores a copy of the signal, callbacks included, so a test can answer a
        // purchase after the press has returned. The handles kept in subs hold the subscriptions
        // for the life of the fixture.
        subs.push_back(bus->Subscribe<Shop::ShopPurchaseSignal>(
            [this](const Shop::ShopPurchaseSignal& s) { purchases.push_back(s); }));
        subs.push_back(bus->Subscribe<Shop::ShopRushRefreshSignal>(
            [this](const Shop::ShopRushRefreshSignal& s) { rushes.push_back(s); }));
        subs.push_back(bus->Subscribe<Shop::ShopPackPurchaseSignal>(
            [this](const Shop::ShopPackPurchaseSignal& s) { packs.push_back(s); }));
        subs.push_back(bus->Subscribe<Ui::SignalView::ShowViewSignal>(
            [this](const Ui::SignalView::ShowViewSignal& s) { shown.push_back(s); }));
        // Creates the wallet that the spend command and the buy buttons below are given, so it
        // must come before both.
        Wallet();
        spend = std::make_unique<Rewards::SpendGemsCommand>(bus, wallet);
        // The argument true includes inactive objects. This template has a fixed set of slots,
        // hidden ones among them, so wiring each button once here is enough for whatever data is
        // opened later.
        for (auto* button : scene.FindObjectsOfType<Rewards::BuyButtonUGUI>(true)) {
            button->Construct(bus, wallet, nullptr);
            button->Start();
        }
        bus->DeclareSignal<Shop::ShopOfferPurchaseSignal>();
        bus->DeclareSignal<Shop::DisplayShopCommand::Signal>();
        subs.push_back(bus->Subscribe<Shop::ShopOfferPurchaseSignal>(
            [this](const Shop::ShopOfferPurchaseSignal& s) { offerPurchases.push_back(s); }));
        subs.push_back(bus->Subscribe<Shop::DisplayShopCommand::Signal>(
            [this](const Shop::DisplayShopCommand::Signal& s) { displays.push_back(s); }));
        // 15:00 leaves nine hours of Monday, which the day-limited offer test counts on.
        clock->now = Monday(15);
        // Each product carries its price as a number and as store text. The number feeds the price
        // before the discount, while the text is shown unchanged on the button.
        products->byId[300] = {"Bundle00499_1", "bundle_499_1", "Atlas/Icons/Gems", 3.99, "$3.99"};
        products->byId[301] = {"Bundle00999_1", "bundle_999_1", "Atlas/Icons/Gems", 9.99, "$9.99"};
        // Art is registered for "Gold" alone; offers with other ids still have to produce a card
        // without it.
        art->images = {{"GoldBackground", "Atlas/Ui/Panel"}, {"GoldImage", "Atlas/Ui/Chest"}};
        view->Construct(nullptr, nullptr, clock, {}, {}, overlay, manager, bus, nullptr, nullptr,
                        std::shared_ptr<Shop::IOfferCatalog>(art), std::shared_ptr<Shop::IShopProductCatalog>(products),
                        std::shared_ptr<Framework::Core::IAnalyticsProvider>(analytics), scheduler);
        runtime.RunFrame(0.02);
    }
    void TearDown() override { TestSupport::SetLogQuiet(false); }

    // Calls Show on the view itself, so the shown vector holds only signals fired in response and
    // not the opening one. The frame afterwards lets the screen settle before the object tree is
    // read. Calling it again is how the tests perform a second display.
    void Open(ShopData data) {
        view->Show(
            Ui::SignalView::ShowViewSignal{.ViewToShow = Ui::ViewType::Of<ShopViewNew>(), .Data = std::move(data)});
        runtime.RunFrame(0.02);
    }
    Engine::GameObject* At(const std::string& path) { return view->Owner()->Find(path); }
    // Looks at the whole parent chain, so a child that is switched on under a hidden parent reads
    // as inactive. A path that does not exist reads as inactive too.
    bool Active(const std::string& path) {
        auto* o = At(path);
        return o && o->ActiveInHierarchy();
    }
    std::string Text(const std::string& path) {
        auto* o = At(path);
        auto* t = o ? o->GetComponent<Engine::Text>() : nullptr;
        return t ? t->text : "<none>";
    }
    // Builds a path relative to the view: Item(0, 1) is
    // "Window/Scroll/Content/Category0/Items/Item1". Indexes count from zero and follow the order
    // of the data.
    static std::string Item(int category, int item) {
        return "Window/Scroll/Content/Category" + std::to_string(category) + "/Items/Item" + std::to_string(item);
    }

    // Declared before ui, which is constructed from it; members are initialised in declaration
    // order. The runtime is a base class member and so already exists.
    Engine::SpriteLibrary sprites;
    Engine::UiSystem ui{runtime, sprites};
    Engine::Scene* scene_ = nullptr;
    ShopViewNew* view = nullptr;
    std::shared_ptr<Framework::Ui::ViewDisplayManager> manager;
    std::unique_ptr<Rewards::SpendGemsCommand> spend;
    std::vector<Shop::ShopPurchaseSignal> purchases;
    std::vector<Shop::ShopRushRefreshSignal> rushes;
    std::vector<Shop::ShopPackPurchaseSignal> packs;
    std::vector<Ui::SignalView::ShowViewSignal> shown;
    std::vector<Shop::ShopOfferPurchaseSignal> offerPurchases;
    std::vector<Shop::DisplayShopCommand::Signal> displays;
    std::shared_ptr<Clock> clock = std::make_shared<Clock>();
    std::shared_ptr<Products> products = std::make_shared<Products>();
    std::shared_ptr<OfferArt> art = std::make_shared<OfferArt>();
    std::shared_ptr<TestSupport::RecordingAnalytics> analytics = std::make_shared<TestSupport::RecordingAnalytics>();
    std::shared_ptr<Async::Scheduler> scheduler = std::make_shared<Async::Scheduler>();
    // Purchase counts by offer id. WithOffers passes its address, so a change made between two
    // displays is visible to the next one.
    Shop::OfferSaveData saved;

    // Adds offers to the sample shop by pointer, so the caller's offers must outlive the display.
    // Each starts at Monday 15:00, the same instant as the clock, which leaves its full duration
    // to run.
    ShopData WithOffers(std::vector<const Data::OfferData*> offers) {
        ShopData data = GeneralShop();
        for (const auto* o : offers) data.Offers.push_back({o->PackId, Shop::ToSaveTime(Monday(15)), o});
        data.OfferSaveData = &saved;
        return data;
    }
    std::vector<Engine::GameObject*> Cards() {
        std::vector<Engine::GameObject*> out;
        // Counts active children only, so a card object that is kept but switched off is not taken
        // for an offer on show.
        for (const auto& c : At("Window/Scroll/Content/Offers/Strip/Cards")->Children())
            if (c->ActiveSelf()) out.push_back(c.get());
        return out;
    }
    static std::string TextOf(Engine::GameObject* card, const std::string& path) {
        auto* o = card->Find(path);
        auto* t = o ? o->GetComponent<Engine::Text>() : nullptr;
        return t ? t->text : "<none>";
    }
    int OfferViews() const {
        int n = 0;
        // The comparison adds 1 for a match and 0 otherwise, so other analytics events do not
        // disturb the count.
        for (const auto& e : analytics->events) n += e.name == "OfferView";
        return n;
    }
};

TEST_F(ShopScreen, BindsTheCategoriesItemsAndPacksOfABuiltShop) {
    Open(GeneralShop());
    EXPECT_EQ(Text("Window/Header/Title"), "General Store");
    EXPECT_EQ(Text("Window/Header/Level"), "LEVEL 3") << "saved level 2 is the player's third";
    EXPECT_EQ(Text("Window/Scroll/Content/Category0/Title"), "Daily");
    EXPECT_EQ(Text("Window/Scroll/Content/Category1/Title"), "Flash Sale");
    EXPECT_FALSE(Active("Window/Scroll/Content/Category2")) << "unused category slots hide";
    EXPECT_TRUE(Active("Window/Scroll/Content/Category0/Expiry"));
    EXPECT_FALSE(Active("Window/Scroll/Content/Category1/Expiry"));
    // The expected text is the number followed directly by the text key SHOP_LEFT, without a
    // space.
    EXPECT_EQ(Text(Item(0, 0) + "/Qty"), "2SHOP_LEFT");
    EXPECT_EQ(Text(Item(0, 0) + "/Buy/Cost/Amount"), "25");
    EXPECT_TRUE(Active(Item(0, 1)));
    EXPECT_FALSE(Active(Item(0, 2)));
    EXPECT_FALSE(Active(Item(1, 0) + "/Buy")) << "a sold-out item has no buy button";
    // A sold-out item is dimmed to half opacity, not removed, so the slot count still matches the
    // data.
    EXPECT_FLOAT_EQ(At(Item(1, 0))->GetComponent<Engine::CanvasGroup>()->alpha, 0.5f);
    EXPECT_EQ(Text("Window/Scroll/Content/Packs0/Title"), "COINS");
    EXPECT_EQ(Text("Window/Scroll/Content/Packs0/Packs/Pack0/Quantity"), "200");
    EXPECT_EQ(Text("Window/Scroll/Content/Packs0/Packs/Pack0/Buy/Price"), "20 GEMS");
    EXPECT_FALSE(Active("Window/Scroll/Content/Packs0/Packs/Pack1"));
    EXPECT_FALSE(Active("Window/Scroll/Content/Packs1"));
}

TEST_F(ShopScreen, APaidItemReachesTheShopAndShowsTheAnsweredStockAndPrice) {
    // Adds the difference to 100, so the balance is exact whatever the wallet started with. The 25
    // coin purchase must then leave 75.
    wallet->ModifyBalance(100 - wallet->GoldBalance(), "Test", "None");
    Open(GeneralShop());
    At(Item(0, 0) + "/Buy")->GetComponent<Engine::Button>()->Press();
    EXPECT_FLOAT_EQ(wallet->GoldBalance(), 75);
    ASSERT_EQ(purchases.size(), 1u);
    const auto& p = purchases[0];
    EXPECT_EQ(p.CategoryName, "Daily");
    EXPECT_EQ(p.Currency, "Coins");
    EXPECT_EQ(p.ItemId.Type, TileType::Coffee);
    EXPECT_EQ(p.ItemId.Level, 1);
    EXPECT_EQ(p.Qty, 1);
    EXPECT_TRUE(p.DoesPriceIncrease);
    // The shop answers through the callbacks carried by the signal. The test plays the shop: a new
    // price of 28 and nothing left, which must also take away the buy button.
    p.UpdateCost(28);
    p.UpdateQty(0);
    EXPECT_EQ(Text(Item(0, 0) + "/Buy/Cost/Amount"), "28");
    EXPECT_EQ(Text(Item(0, 0) + "/Qty"), "0SHOP_LEFT");
    EXPECT_FALSE(Active(Item(0, 0) + "/Buy"));
}

TEST_F(ShopScreen, TooFewCoinsTakeNoTapAndSendNoPurchase) {
    // 10 coins against a price of 25. The balance is checked as well as the signal, since a tap
    // that took money without a purchase would be as wrong as one that sent it.
    wallet->ModifyBalance(10 - wallet->GoldBalance(), "Test", "None");
    Open(GeneralShop());
    At(Item(0, 0) + "/Buy")->GetComponent<Engine::Button>()->Press();
    EXPECT_TRUE(purchases.empty());
    EXPECT_FLOAT_EQ(wallet->GoldBalance(), 10);
}

TEST_F(ShopScreen, ARebuiltCategoryUpdatesInPlaceAndAnUnknownOneChangesNothing) {
    Open(GeneralShop());
    Shop::UpdateCategorySignal update;
    // The category is matched by title; the update leaves the id unset, and the stored id must
    // survive the merge.
    update.Item.Title = "Flash Sale";
    update.Item.ShopItems = {{{}, 3, "Gems", 7, BuildingId::GeneralShop, "Flash Sale", TileType::Potion, 0, false}};
    bus->Fire(update);
    EXPECT_EQ(Text(Item(1, 0) + "/Qty"), "3SHOP_LEFT");
    EXPECT_EQ(Text(Item(1, 0) + "/Buy/Cost/Amount"), "7");
    EXPECT_EQ(view->CategoryList[1].Id, Shop::ShopCategoryItem::FlashSaleId) << "the id stays";
    // No category has this title. The item list is emptied too, so an update applied to the wrong
    // category would show as a changed size.
    update.Item.Title = "Nowhere";
    update.Item.ShopItems.clear();
    bus->Fire(update);
    EXPECT_EQ(view->CategoryList[0].ShopItems.size(), 2u);
    EXPECT_EQ(view->CategoryList[1].ShopItems.size(), 1u);
}

TEST_F(ShopScreen, APackTapAndAConfirmedRushRefreshBecomeTheirSignals) {
    wallet->ModifyGems(20 - wallet->GemBalance(), "Test", "None");
    Open(GeneralShop());
    At("Window/Scroll/Content/Packs0/Packs/Pack0/Buy")->GetComponent<Engine::Button>()->Press();
    ASSERT_EQ(packs.size(), 1u);
    EXPECT_EQ(packs[0].ProductId, "CoinPackSmall");
    EXPECT_EQ(packs[0].ShopId, BuildingId::GemShop);
    EXPECT_EQ(packs[0].ShopCategory, "COINS");

    // The flash sale has no expiry, so its Expiry parent is hidden and the refresh button is not
    // active in the hierarchy. Its own switch is what the second half accepts.
    ASSERT_TRUE(Active("Window/Scroll/Content/Category1/Expiry/Refresh") ||
                At("Window/Scroll/Content/Category1/Expiry/Refresh")->ActiveSelf());
    At("Window/Scroll/Content/Category1/Expiry/Refresh")->GetComponent<Rewards::BuyButtonUGUI>()->OnButtonClicked();
    ASSERT_FALSE(shown.empty());
    // The pointer form of any_cast gives null for another type instead of throwing, so the next
    // assertion can report it. The result points into the last recorded signal.
    const auto* question = std::any_cast<Rewards::ConfirmSpendView::ConfirmSpendViewData>(&shown.back().Data);
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->GemCost, 5);
    // Nothing may be refreshed while the question is open; the 5 gems go, from 20 to 15, and the
    // signal is sent only after the confirmation.
    EXPECT_TRUE(rushes.empty());
    question->OnConfirmSpend();
    EXPECT_EQ(wallet->GemBalance(), 15);
    ASSERT_EQ(rushes.size(), 1u);
    EXPECT_EQ(rushes[0].CategoryName, "Flash Sale");
    EXPECT_FALSE(rushes[0].IsAdWatched);
}

TEST_F(ShopScreen, TheOfferStripShowsEachSoldOfferWithItsPricesEndLimitAndLines) {
    const auto gold = StoreOffer("Gold", 300, 0.25f);
    auto plain = StoreOffer("Plain", 301, 0);
    plain.PurchaseLimit = 3;
    saved.PurchasedOfferCounts["Plain"] = 1;
    Open(WithOffers({&gold, &plain}));
    ASSERT_TRUE(view->OffersAvailable);
    EXPECT_TRUE(Active("Window/Scroll/Content/Offers"));
    const auto cards = Cards();
    ASSERT_EQ(cards.size(), 2u);
    // 3.99 at a quarter off was 5.32 before the discount.
    EXPECT_EQ(TextOf(cards[0], "Buy/Before"), "$5.32");
    EXPECT_TRUE(cards[0]->Find("Buy/Before")->ActiveSelf());
    EXPECT_EQ(TextOf(cards[0], "Buy/Button/Price"), "$3.99");
    EXPECT_TRUE(cards[0]->Find("Discount")->ActiveSelf());
    EXPECT_FALSE(cards[0]->Find("Limit")->ActiveSelf());
    EXPECT_EQ(cards[0]->Find("Art")->GetComponent<Engine::Image>()->sprite, "Atlas/Ui/Chest");
    EXPECT_EQ(TextOf(cards[0], "Ends"), "SHOP_ENDS_IN 86400s") << "24 hours from its first showing";
    // The gem line and the card pack line show; the shard line names neither a currency nor a reward.
    ASSERT_EQ(view->Offers[0].OfferItems.size(), 2u);
    EXPECT_EQ(view->Offers[0].OfferItems[1].Type, Data::RewardType::CardPack);
    EXPECT_EQ(view->Offers[0].OfferItems[1].Level, 2);
    EXPECT_EQ(TextOf(cards[0], "Lines/Line0/Qty"), "300");
    EXPECT_EQ(TextOf(cards[0], "Lines/Line1/Qty"), "2");
    EXPECT_FALSE(cards[0]->Find("Lines/Line2")->ActiveSelf());

    EXPECT_FALSE(cards[1]->Find("Buy/Before")->ActiveSelf()) << "no discount, no old price";
    EXPECT_FALSE(cards[1]->Find("Discount")->ActiveSelf());
    EXPECT_EQ(TextOf(cards[1], "Limit/Text"), "SHOP_OFFER_LIMIT 2");

    // Two cards are built but one view is counted, for the card at position 0.
    ASSERT_EQ(OfferViews(), 1);
    // CatalogId in the event is the product's name from the store, not the number 300 the offer
    // holds.
    EXPECT_EQ(analytics->events.back().parameters,
              (Framework::Core::EventParameters{
                  {"OfferId", "Gold"}, {"PositionIndex", "0"}, {"CatalogId", "Bundle00499_1"}, {"Value", "3.99"}}));
    // The same offers again build nothing new and count no second view; a purchase made since
    // shows in the purchases left.
    saved.PurchasedOfferCounts["Plain"] = 2;
    Open(WithOffers({&gold, &plain}));
    EXPECT_EQ(OfferViews(), 1);
    EXPECT_EQ(Cards().size(), 2u);
    EXPECT_EQ(TextOf(Cards()[1], "Limit/Text"), "SHOP_OFFER_LIMIT 1");
    // Paging the strip counts the offer in view.
    At("Window/Scroll/Content/Offers/Strip/Next")->GetComponent<Engine::Button>()->Press();
    ASSERT_EQ(OfferViews(), 2);
    EXPECT_EQ(analytics->events.back().parameters[0].second, "Plain");
}

TEST_F(ShopScreen, AnOfferTheStoreDoesNotSellIsLeftOutAndTheRestStillShows) {
    // Must exist before Open, because the warnings are written while the strip is being built.
    TestSupport::LogCapture log;
    const auto missing = StoreOffer("Missing", 399, 0.25f);
    const auto gold = StoreOffer("Gold", 300, 0.25f);
    // Its product 301 is sold; only the level text "two", which is not a number, keeps it out.
    auto badLevel = StoreOffer("BadLevel", 301, 0);
    badLevel.CurrencyItems[1].CurrencyDetailSecondary = "two";
    // Both unusable offers come ahead of the good one, so giving up at the first of them would
    // leave the strip empty.
    Open(WithOffers({&missing, &badLevel, &gold}));
    ASSERT_EQ(Cards().size(), 1u);
    EXPECT_EQ(view->Offers[0].PackData->PackId, "Gold");
    std::string warnings;
    for (const auto& m : log.Messages(Engine::LogLevel::Warning)) warnings += m + "\n";
    EXPECT_NE(warnings.find("Missing"), std::string::npos) << warnings;
    EXPECT_NE(warnings.find("BadLevel"), std::string::npos) << warnings;
}

TEST_F(ShopScreen, ADiscountOfOneOrMoreShowsNoOldPrice) {
    // The old price is the price divided by one minus the discount. At 1 that divides by zero, and
    // at 1.5 it would be 3.99 / -0.5 = -7.98, so such offers count as not discounted.
    for (const float discount : {1.0f, 1.5f}) {
        const auto whole = StoreOffer("Whole" + std::to_string(discount), 300, discount);
        Open(WithOffers({&whole}));
        ASSERT_EQ(Cards().size(), 1u);
        EXPECT_FALSE(view->Offers[0].IsDiscounted) << discount;
        EXPECT_EQ(view->Offers[0].Price, "$3.99") << discount;
        EXPECT_FALSE(Cards()[0]->Find("Buy/Before")->ActiveSelf()) << discount;
    }
}

TEST_F(ShopScreen, AnOfferLimitedToItsDaysEndsWithTheStartDayWhenTheNextIsNotOne) {
    auto monday = StoreOffer("Monday", 300, 0);
    // 24 hours from Monday 15:00 would end on Tuesday, which is not among its days. The end moves
    // back to Monday 23:59:59, 8 h 59 min 59 s away: 28800 + 3540 + 59 = 32399 seconds.
    monday.DayOfWeek = Data::OfferDayOfWeek::Mon;
    Open(WithOffers({&monday}));
    ASSERT_EQ(Cards().size(), 1u);
    EXPECT_EQ(TextOf(Cards()[0], "Ends"), "SHOP_ENDS_IN 32399s") << "the last second of Monday";
}

TEST_F(ShopScreen, ABoughtOfferGoesToTheStoreAndTheGrantRebuildsTheShop) {
    const auto gold = StoreOffer("Gold", 300, 0.25f);
    Open(WithOffers({&gold}));
    Cards()[0]->Find("Buy/Button")->GetComponent<Engine::Button>()->Press();
    ASSERT_EQ(offerPurchases.size(), 1u);
    EXPECT_EQ(offerPurchases[0].CatalogItem, 300);
    // Compares addresses: the signal must carry the very offer passed to Open, not a copy.
    EXPECT_EQ(offerPurchases[0].PackData, &gold);
    EXPECT_EQ(offerPurchases[0].PurchaseType, Shop::OfferPurchaseType::Offer);
    EXPECT_TRUE(displays.empty());
    // Stands in for the store reporting the grant. Until it runs no rebuild is requested, so a
    // purchase that is never granted leaves the shop as it was.
    offerPurchases[0].Callback();
    ASSERT_EQ(displays.size(), 1u);
    EXPECT_TRUE(displays[0].RefreshOnly);
    EXPECT_EQ(displays[0].Reason, "Refresh");
}

TEST_F(ShopScreen, BeforeTheStoreHasItsProductsTheStripStaysHidden) {
    products->ready = false;
    const auto gold = StoreOffer("Gold", 300, 0.25f);
    Open(WithOffers({&gold}));
    EXPECT_FALSE(view->OffersAvailable);
    EXPECT_FALSE(Active("Window/Scroll/Content/Offers"));
    products->ready = true;
    // The same offer is opened again, so the display made while the store was loading must not
    // count as having already built it.
    Open(WithOffers({&gold}));
    EXPECT_EQ(Cards().size(), 1u) << "the next display populates the strip";
}

TEST_F(ShopScreen, OtherDataThanAShopIsRefused) {
    Open(GeneralShop());
    // The signal's data accepts a value of any type, here an int. The screen must keep what it was
    // showing before.
    view->Show(Ui::SignalView::ShowViewSignal{.ViewToShow = Ui::ViewType::Of<ShopViewNew>(), .Data = 42});
    EXPECT_EQ(view->ShopTitle, "General Store");
}

}  // namespace
