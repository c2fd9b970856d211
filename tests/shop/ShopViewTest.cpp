// The older shop screen from its static template, in a composed user-interface scene (nothing in
// the game opens it): on set-up it asks for a refresh-only display of the general store; it binds
// a built ShopData into its lists (as many cells as each category holds), a paid item reaches the
// shop's purchase signal and takes the answered stock and price, a rebuilt category updates in
// place, and the offer strip prices each offer (no old price for a discount of 1 or more).
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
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
#include "platform/ui/Display.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "rewards/BuyButtonUGUI.h"
#include "rewards/ConfirmSpendView.h"
#include "rewards/ITileClickHandler.h"
#include "rewards/RewardSignals.h"
#include "rewards/SpendGemsCommand.h"
#include "rewards/WalletTestSupport.h"
#include "shop/DisplayShopCommand.h"
#include "shop/IOfferCatalog.h"
#include "shop/IShopProductCatalog.h"
#include "shop/OfferSaveData.h"
#include "shop/PackSignals.h"
#include "shop/ShopClock.h"
#include "shop/ShopListViews.h"
#include "shop/ShopPackCommand.h"
#include "shop/ShopSignals.h"
#include "shop/ShopView.h"
#include "shop/ShopWorld.h"
#include "support/LogCapture.h"
#include "support/QuietLog.h"
#include "support/RecordingAnalytics.h"
#include "ui/SignalView.h"

namespace {

using namespace Pebblefen;
using Data::BuildingId;
using Data::TileType;
using Shop::ShopData;
using Shop::ShopView;

// Sample shop behind most of the tests. Several of them alter a copy before opening it: another
// currency, a refresh time, more categories. The anonymous namespace keeps these helpers local to
// this source file.
ShopData GeneralShop() {
    ShopData data;
    data.Title = "General Store";
    data.Level = 2;
    Shop::ShopCategoryItem daily;
    daily.Id = "SHOP_DAILY_TITLE";
    daily.Title = "Daily";
    daily.HasExpiry = true;
    // With the last refresh set one hour back, this interval leaves 23 hours, or 82800 seconds, on
    // the countdown.
    daily.ExpiryInterval = std::chrono::hours(24);
    // Two items give the category exactly two cells, since this screen makes cells from the data.
    // The second, priced in gems, is the one the advert test switches to "Ad".
    daily.ShopItems = {
        {{}, 2, "Coins", 25, BuildingId::GeneralShop, "Daily", TileType::Coffee, 1, true},
        {{}, 1, "Gems", 10, BuildingId::GeneralShop, "Daily", TileType::Potion, 1, false},
    };
    Shop::ShopCategoryItem sale;
    sale.Id = Shop::ShopCategoryItem::FlashSaleId;
    sale.Title = "Flash Sale";
    // These two settings belong to the rush refresh. The cost is replaced with 9 by the update
    // test, which checks that the new value reaches the stored category.
    sale.AllowGemRefreshRush = true;
    sale.GemRefreshCost = 5;
    sale.ShopItems = {{{}, 0, "Coins", 40, BuildingId::GeneralShop, "Flash Sale", TileType::BakedGoods, 2, false}};
    data.ShopCategoryItems = {daily, sale};
    Shop::ShopPackCategoryItem coins;
    coins.Title = "COINS";
    // Price and quantity are separate: the pack costs 20 gems and gives 200, and the cell shows
    // both. The product id and shop are what the pack signal must repeat.
    coins.ShopItems = {{"CoinPackSmall", "Atlas/Icons/Coins", 20, "20", "Gems", 200,
                        Data::ShopPackDefinition::PackCurrency::Coins, BuildingId::GemShop, "COINS", false}};
    data.ShopPackCategoryItems = {coins};
    return data;
}

// The store's fetched products, by catalog id.
class Products final : public Shop::IShopProductCatalog {
public:
    bool IsReady() const override { return ready; }
    bool IsProductName(const std::string&) const override { return false; }
    std::optional<Shop::ShopCatalogProduct> Find(const std::string&) const override { return std::nullopt; }
    // An absent id gives nullopt, and the strip then leaves the offer out with a warning. Tests
    // can add further products to the map, as the pricing test does with 302.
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
    // The strip tests hand their offers over inside ShopData, so this list stays empty.
    const std::vector<const Data::IPackData*>& AllOffers() const override { return none_; }
    Async::Task<void> Refresh() override { co_return; }
    // Completes without waiting for anything, so art needs no real loading time in a test. Keys
    // are made by StoreOffer from the offer id, for example "GoldImage".
    Async::Task<std::string> GetImage(std::string url) override {
        auto it = images.find(url);
        co_return it == images.end() ? std::string() : it->second;
    }
    std::map<std::string, std::string> images;

private:
    std::vector<const Data::IPackData*> none_;
};

class Clock final : public Framework::Core::ITimeProvider {
public:
    // Returns the stored instant unchanged, so two reads during one display cannot differ by a
    // second.
    Engine::UtcTime Now() const override { return now; }
    float GameTime() const override { return 0; }
    int ModifierHours() const override { return 0; }
    void SetModifierHours(int) override {}
    int ModifierMinutes() const override { return 0; }
    Engine::UtcTime now{};
};

// Monday 2027-01-04 at the given hour, universal time.
Engine::UtcTime Monday(int hour) {
    // The year, month and day are joined into a calendar date with the slash operators and
    // converted to a UTC day, so the result does not depend on the time zone of the machine.
    return std::chrono::sys_days{std::chrono::year{2027} / 1 / 4} + std::chrono::hours(hour);
}

// The offer leaves its purchase limit and day of the week at their defaults; tests that need
// either set it on the returned value before opening the shop.
Data::OfferData StoreOffer(const std::string& id, int catalogId, float discount) {
    Data::OfferData offer;
    offer.PackId = offer.Identifier = id;
    offer.CatalogId = catalogId;
    offer.IsStoreOffer = true;
    offer.DiscountFactor = discount;
    offer.DurationInHours = 24;
    offer.FeaturedBackground = id + "Background";
    offer.FeaturedImage = id + "Image";
    // The middle line keeps its level as text, which lets one test replace "2" with a word and
    // make the whole offer unusable.
    offer.CurrencyItems = {
        {"Gems", "", "", 300, "GEMS"}, {"CardPack", "PackCrystalBall", "2", 2, ""}, {"Shard", "Harbour_8", "", 1, ""}};
    return offer;
}

// The item chains opened by a tap.
class TileClicks final : public Rewards::ITileClickHandler {
public:
    // Records the tap instead of opening anything. Opened can be declared further down because
    // member function bodies are compiled as if the class were already complete.
    void Click(TileType type, int level, int seed) override { clicks.push_back({type, level, seed}); }
    struct Opened {
        TileType type;
        int level, seed;
    };
    std::vector<Opened> clicks;
};

// Fixture for a screen that makes its cells on demand. Tests therefore reach items through the
// view's own lists instead of fixed paths, and newly made buttons have to be wired after a
// display.
class OlderShopScreen : public ::testing::Test, public WalletTest::WalletWorld {
protected:
    // Recorders are subscribed before the view gets its services, because the view asks for a
    // display during its set-up and that signal would otherwise go unrecorded.
    void SetUp() override {
        TestSupport::SetLogQuiet(true);
        ui.SetScreenSize({1080, 1920});
        runtime.Scenes().SetTemplateSource([](const std::string& address) {
            return Engine::LoadYamlFile(std::string(PF_CONTENT_DIR) + "/" + address + ".yaml");
        });
        // The canvas carries a DeclarativeLayoutRoot as well, and tests below read laid-out
        // positions from the cells and the scroll area.
        auto& scene = runtime.Scenes().LoadSceneNow(Engine::ParseYaml(R"(
scene: UserInterface
objects:
  - name: Canvas
    components: [{type: Canvas}, {type: CanvasScaler, referenceResolution: [1080, 1920]}, {type: DeclarativeLayoutRoot}]
    children:
      - {name: Overlay, active: false, components: [{type: SharedOverlayView}]}
      - template: Templates/Shop/ShopView
)",
                                                                      "UserInterface.yaml"),
                                                    "UserInterface", Engine::LoadSceneMode::Additive);
        scene_ = &scene;
        view = scene.FindObjectOfType<ShopView>();
        ASSERT_NE(view, nullptr);
        auto overlay = scene.Find("Canvas/Overlay")->GetComponentShared<Framework::Ui::SharedOverlayView>();
        manager = std::make_shared<Framework::Ui::ViewDisplayManager>(
            overlay, Di::Optional<Framework::Ui::ViewDisplayManager::UserPromptFactory>(),
            Di::Optional<Framework::Core::IAnalyticsProvider>(), Di::Optional<Framework::Core::ICoreServerSettings>());
        bus->DeclareSignal<Shop::ShopPurchaseSignal>();
        bus->DeclareSignal<Shop::ShopRushRefreshSignal>();
        bus->DeclareSignal<Shop::ShopPackPurchaseSignal>();
        bus->DeclareSignal<Shop::UpdateCategorySignal>();
        bus->DeclareSignal<Rewards::SpendGemsCommand::Signal>();
        bus->DeclareSignal<Rewards::CurrencyVisibilitySignal>().OptionalSubscriber();
        bus->DeclareSignal<Ui::SignalView::ShowViewSignal>();
        subs.push_back(bus->Subscribe<Shop::ShopPurchaseSignal>(
            [this](const Shop::ShopPurchaseSignal& s) { purchases.push_back(s); }));
        subs.push_back(bus->Subscribe<Shop::ShopRushRefreshSignal>(
            [this](const Shop::ShopRushRefreshSignal& s) { rushes.push_back(s); }));
        subs.push_back(bus->Subscribe<Shop::ShopPackPurchaseSignal>(
            [this](const Shop::ShopPackPurchaseSignal& s) { packs.push_back(s); }));
        subs.push_back(bus->Subscribe<Ui::SignalView::ShowViewSignal>(
            [this](const Ui::SignalView::ShowViewSignal& s) { shown.push_back(s); }));
        Wallet();
        spend = std::make_unique<Rewards::SpendGemsCommand>(bus, wallet);
        bus->DeclareSignal<Shop::ShopOfferPurchaseSignal>();
        bus->DeclareSignal<Shop::DisplayShopCommand::Signal>();
        // The overlay tap is fired by a test on this bus, so it needs a declaration even though
        // the fixture does not listen to it.
        bus->DeclareSignal<Framework::Ui::SharedOverlayView::ClickOverlaySignal>().OptionalSubscriber();
        // Keeps only the layer name of each change, in order, so a test can compare the first and
        // the last request.
        subs.push_back(bus->Subscribe<Rewards::CurrencyVisibilitySignal>(
            [this](const Rewards::CurrencyVisibilitySignal& s) { layers.push_back(s.Layer); }));
        subs.push_back(bus->Subscribe<Shop::ShopOfferPurchaseSignal>(
            [this](const Shop::ShopOfferPurchaseSignal& s) { offerPurchases.push_back(s); }));
        // Catches the refresh-only request of the set-up too. Tests that count later requests
        // either expect that first entry or clear the vector.
        subs.push_back(bus->Subscribe<Shop::DisplayShopCommand::Signal>(
            [this](const Shop::DisplayShopCommand::Signal& s) { displays.push_back(s); }));
        clock->now = Monday(15);
        products->byId[300] = {"Bundle00499_1", "bundle_499_1", "Atlas/Icons/Gems", 3.99, "$3.99"};
        products->byId[301] = {"Bundle00999_1", "bundle_999_1", "Atlas/Icons/Gems", 9.99, "$9.99"};
        art->images = {{"GoldBackground", "Atlas/Ui/Panel"}, {"GoldImage", "Atlas/Ui/Chest"}};
        // Gives the view its services at last. The tile click recorder goes in here, which is how
        // taps on pictures and offer lines become visible to the tests.
        view->Construct(nullptr, nullptr, clock, {}, std::shared_ptr<Rewards::ITileClickHandler>(tileClicks), overlay,
                        manager, bus, nullptr, {}, std::shared_ptr<Shop::IOfferCatalog>(art),
                        std::shared_ptr<Shop::IShopProductCatalog>(products),
                        std::shared_ptr<Framework::Core::IAnalyticsProvider>(analytics), scheduler);
        runtime.RunFrame(0.02);
    }
    void TearDown() override { TestSupport::SetLogQuiet(false); }

    // Shows the data, runs a frame so the cells exist, then wires the buy buttons that are new. A
    // press through a button works only after this, so cells added by a later category update stay
    // unwired until the next call.
    void Open(ShopData data) {
        view->Show(Ui::SignalView::ShowViewSignal{.ViewToShow = Ui::ViewType::Of<ShopView>(), .Data = std::move(data)});
        runtime.RunFrame(0.02);
        // The lists make their cells as the data needs them: their buy buttons meet the wallet here.
        for (auto* button : scene_->FindObjectsOfType<Rewards::BuyButtonUGUI>(true)) {
            // insert reports false in second for a button already in the set, so reopening the
            // shop never constructs or starts the same button twice.
            if (!wired.insert(button).second) continue;
            button->Construct(bus, wallet, nullptr);
            button->Start();
        }
    }
    Engine::GameObject* At(const std::string& path) { return view->Owner()->Find(path); }
    bool Active(const std::string& path) {
        auto* o = At(path);
        // A missing object counts as inactive, so callers need no null check of their own.
        return o && o->ActiveInHierarchy();
    }
    std::string Text(const std::string& path) {
        auto* o = At(path);
        auto* t = o ? o->GetComponent<Engine::Text>() : nullptr;
        return t ? t->text : "<none>";
    }
    // Asks the view for its cells on each call, since an update can change their number. Returns
    // null when either index is past the end.
    Shop::ShopItemView* Item(std::size_t category, std::size_t item) {
        auto categories = view->CategoryViews();
        if (category >= categories.size()) return nullptr;
        auto items = categories[category]->Items();
        return item < items.size() ? items[item] : nullptr;
    }
    static std::string TextAt(Engine::Component* view, const std::string& path) {
        auto* o = view ? view->Owner()->Find(path) : nullptr;
        auto* t = o ? o->GetComponent<Engine::Text>() : nullptr;
        return t ? t->text : "<none>";
    }

    Engine::SpriteLibrary sprites;
    Engine::UiSystem ui{runtime, sprites};
    Engine::Scene* scene_ = nullptr;
    ShopView* view = nullptr;
    std::shared_ptr<Framework::Ui::ViewDisplayManager> manager;
    std::unique_ptr<Rewards::SpendGemsCommand> spend;
    std::vector<Shop::ShopPurchaseSignal> purchases;
    std::vector<Shop::ShopRushRefreshSignal> rushes;
    std::vector<Shop::ShopPackPurchaseSignal> packs;
    std::vector<Ui::SignalView::ShowViewSignal> shown;
    std::vector<Shop::ShopOfferPurchaseSignal> offerPurchases;
    std::vector<Shop::DisplayShopCommand::Signal> displays;
    // Buttons already given their services, identified by address.
    std::set<Rewards::BuyButtonUGUI*> wired;
    std::vector<std::string> layers;
    std::shared_ptr<Clock> clock = std::make_shared<Clock>();
    std::shared_ptr<TileClicks> tileClicks = std::make_shared<TileClicks>();
    std::shared_ptr<Products> products = std::make_shared<Products>();
    std::shared_ptr<OfferArt> art = std::make_shared<OfferArt>();
    std::shared_ptr<TestSupport::RecordingAnalytics> analytics = std::make_shared<TestSupport::RecordingAnalytics>();
    std::shared_ptr<Async::Scheduler> scheduler = std::make_shared<Async::Scheduler>();
    // Shared by address with each ShopData that WithOffers builds; the test raises a count here
    // between displays to see whether a card is rebuilt.
    Shop::OfferSaveData saved;

    // Stores pointers to the caller's offers, which must stay alive while the screen shows them.
    // The start equals the clock's time, so an offer of 24 hours shows 86400 seconds.
    ShopData WithOffers(std::vector<const Data::OfferData*> offers) {
        ShopData data = GeneralShop();
        for (const auto* o : offers) data.Offers.push_back({o->PackId, Shop::ToSaveTime(Monday(15)), o});
        data.OfferSaveData = &saved;
        return data;
    }
    std::vector<Engine::GameObject*> Cards() {
        std::vector<Engine::GameObject*> out;
        // The strip container is used without a null check, so the template has to keep this path.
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
        for (const auto& e : analytics->events) n += e.name == "OfferView";
        return n;
    }
};

TEST_F(OlderShopScreen, SetUpAsksForARefreshOnlyDisplayOfTheGeneralStoreOnce) {
    // The scene initialised the view before its services arrived: the set-up ran once both were there.
    ASSERT_EQ(displays.size(), 1u);
    EXPECT_EQ(displays[0].ShopId, BuildingId::GeneralShop);
    EXPECT_TRUE(displays[0].RefreshOnly);
    EXPECT_EQ(displays[0].Reason, "Refresh");
    EXPECT_FALSE(view->OffersAvailable) << "no offers, no strip";
    EXPECT_FALSE(Active("Window/Scroll/Content/Offers"));
    Open(GeneralShop());
    EXPECT_EQ(displays.size(), 1u) << "showing it sets nothing up again";
}

TEST_F(OlderShopScreen, BindsTheCategoriesItemsAndPacksOfABuiltShop) {
    auto data = GeneralShop();
    // One hour before the fixed clock; without a refresh time the countdown asserted below would
    // have no known start.
    data.ShopCategoryItems[0].LastRefresh = Shop::ToSaveTime(clock->now - std::chrono::hours(1));
    // Passes a copy, so data could still be changed afterwards without touching the screen.
    Open(data);
    EXPECT_EQ(Text("Window/Header/Title"), "General Store");
    EXPECT_EQ(Text("Window/Header/Level"), "LEVEL 3") << "saved level 2 is the player's third";
    const auto categories = view->CategoryViews();
    // Exactly as many cells as categories, with no spare hidden slots to allow for.
    ASSERT_EQ(categories.size(), 2u);
    EXPECT_EQ(TextAt(categories[0], "Title"), "Daily");
    EXPECT_EQ(TextAt(categories[1], "Title"), "Flash Sale");
    EXPECT_TRUE(categories[0]->Owner()->Find("Expiry")->ActiveSelf());
    EXPECT_FALSE(categories[1]->Owner()->Find("Expiry")->ActiveSelf());
    EXPECT_EQ(categories[0]->TimeRemaining(), "REFRESH_IN: 82800s") << "refreshed an hour ago";
    ASSERT_EQ(categories[0]->Items().size(), 2u) << "one cell per item";
    ASSERT_EQ(categories[1]->Items().size(), 1u);
    EXPECT_EQ(TextAt(Item(0, 0), "Qty"), "2SHOP_LEFT");
    EXPECT_EQ(TextAt(Item(0, 0), "Buy/Cost/Amount"), "25");
    EXPECT_TRUE(Item(0, 0)->HasStock());
    // Stock shows through the item's colour on this screen: white while any is left,
    // OutOfStockColor at zero.
    EXPECT_EQ(Item(0, 0)->ItemColor(), Engine::Color::White());
    EXPECT_FALSE(Item(1, 0)->HasStock());
    EXPECT_EQ(Item(1, 0)->ItemColor(), Shop::ShopItemView::OutOfStockColor) << "a sold-out item greys out";
    EXPECT_FALSE(Item(1, 0)->Owner()->Find("Buy")->ActiveSelf());
    // The vertical axis points up, so a cell further down the list has the smaller y.
    EXPECT_LT(categories[1]->Owner()->GetTransform().anchoredPosition.y,
              categories[0]->Owner()->GetTransform().anchoredPosition.y)
        << "the list stacks the categories downwards";
    const auto packCells = view->IapCategoryViews();
    ASSERT_EQ(packCells.size(), 1u);
    EXPECT_EQ(TextAt(packCells[0], "Title"), "COINS");
    ASSERT_EQ(packCells[0]->Items().size(), 1u);
    EXPECT_EQ(TextAt(packCells[0]->Items()[0], "Quantity"), "200");
    EXPECT_EQ(TextAt(packCells[0]->Items()[0], "Buy/Price"), "20 GEMS");
}

TEST_F(OlderShopScreen, APaidItemReachesTheShopsSignalAndShowsTheAnsweredStockAndPrice) {
    // Tops the wallet up or down to exactly 100, of which the 25 coin item must leave 75.
    wallet->ModifyBalance(100 - wallet->GoldBalance(), "Test", "None");
    Open(GeneralShop());
    Item(0, 0)->Owner()->Find("Buy")->GetComponent<Engine::Button>()->Press();
    EXPECT_FLOAT_EQ(wallet->GoldBalance(), 75);
    ASSERT_EQ(purchases.size(), 1u);
    const auto& p = purchases[0];
    EXPECT_EQ(p.ShopId, BuildingId::GeneralShop);
    EXPECT_EQ(p.CategoryName, "Daily");
    EXPECT_EQ(p.Currency, "Coins");
    EXPECT_EQ(p.ItemId.Type, TileType::Coffee);
    EXPECT_EQ(p.ItemId.Level, 1);
    EXPECT_EQ(p.Qty, 1);
    EXPECT_TRUE(p.DoesPriceIncrease);
    // Both answers go through the callbacks in the recorded signal, and they must reach the cell
    // it came from: price 28, nothing left, greyed out. No new display is opened in between.
    p.UpdateCost(28);
    p.UpdateQty(0);
    EXPECT_EQ(TextAt(Item(0, 0), "Buy/Cost/Amount"), "28");
    EXPECT_EQ(TextAt(Item(0, 0), "Qty"), "0SHOP_LEFT");
    EXPECT_FALSE(Item(0, 0)->HasStock());
    EXPECT_EQ(Item(0, 0)->ItemColor(), Shop::ShopItemView::OutOfStockColor);

    // Short of coins the button takes no tap and nothing reaches the shop.
    wallet->ModifyBalance(10 - wallet->GoldBalance(), "Test", "None");
    Item(0, 1)->UpdateCost(25);
    // The picture is a button of its own, apart from Buy. Pressing it opens the item's chain and
    // must leave the purchase count at 1.
    Item(0, 1)->Owner()->Find("ItemButton")->GetComponent<Engine::Button>()->Press();
    ASSERT_EQ(tileClicks->clicks.size(), 1u) << "the picture opens the item's chain";
    EXPECT_EQ(tileClicks->clicks[0].type, TileType::Potion);
    EXPECT_EQ(purchases.size(), 1u);
}

TEST_F(OlderShopScreen, AnItemBoughtFromTheListReachesTheShopControllerWhichStocksItDown) {
    // The shop controller over the shipped general store, hearing the screen's purchases.
    ShopTest::ShopWorld shop;
    shop.bus->DeclareSignal<Rewards::CurrencyVisibilitySignal>().OptionalSubscriber();
    // The controller is initialised and given a frame before Build is asked for the shop's
    // contents.
    shop.Controller().Initialize();
    shop.Frame();
    // Constructs the same view a second time, now on the shop's bus and without an overlay, click
    // handler or offer services. Its signals go to the controller from here on and no longer to
    // the fixture's recorders.
    view->Construct(nullptr, nullptr, clock, {}, {}, nullptr, manager, shop.bus, nullptr, {});
    Open(shop.Build());
    Shop::ShopCategoryView* daily = nullptr;
    // Found by id, since the position of the daily category in the shipped shop is not something
    // this test fixes.
    for (auto* category : view->CategoryViews())
        if (category->Category().Id == "SHOP_DAILY_TITLE") daily = category;
    ASSERT_NE(daily, nullptr);
    ASSERT_FALSE(daily->Items().empty());
    Shop::ShopItemView* item = daily->Items()[0];
    const int before = item->Item().QtyRemaining;
    // An item without stock could not show the count going down, so the test stops here instead of
    // failing later for a misleading reason.
    ASSERT_GT(before, 0);
    // Called on the cell directly, which leaves out the buy button and its payment; only the path
    // from screen to controller is under test.
    item->BuyItem();
    EXPECT_EQ(item->Item().QtyRemaining, before - 1) << "the controller answered with the stock left";
    // Building the shop again reads the controller's own state, which shows that the new stock was
    // kept there and not merely written into the cell.
    EXPECT_EQ(shop.Build().FindCategory("SHOP_DAILY_TITLE")->ShopItems[0].QtyRemaining, before - 1) << "and kept it";
}

TEST_F(OlderShopScreen, AWatchedAdBuysOnceClosedAndASkippedOneBuysNothing) {
    auto data = GeneralShop();
    // Changes only the currency of the second item, so it is bought by watching an advert instead
    // of paying.
    data.ShopCategoryItems[0].ShopItems[1].Currency = "Ad";
    Open(data);
    Shop::ShopItemView* item = Item(0, 1);
    item->AdClosed();
    EXPECT_TRUE(purchases.empty()) << "closed without the reward";
    // The reward arrives before the close, and the purchase is expected once both have happened.
    // The close uses the reward up, so the further close below buys nothing.
    item->AdRewarded();
    item->AdClosed();
    ASSERT_EQ(purchases.size(), 1u);
    EXPECT_EQ(purchases[0].Currency, "Ad");
    item->AdClosed();
    EXPECT_EQ(purchases.size(), 1u) << "one watched ad buys once";
}

TEST_F(OlderShopScreen, APackTapAndARushRefreshBecomeTheirSignals) {
    Open(GeneralShop());
    view->IapCategoryViews()[0]->Items()[0]->Owner()->Find("Buy")->GetComponent<Engine::Button>()->Press();
    ASSERT_EQ(packs.size(), 1u);
    EXPECT_EQ(packs[0].ProductId, "CoinPackSmall");
    EXPECT_EQ(packs[0].ShopId, BuildingId::GemShop);
    EXPECT_EQ(packs[0].ShopCategory, "COINS");
    // The flash sale, second in the data and so second in the list.
    auto* sale = view->CategoryViews()[1];
    sale->AdRewarded();
    sale->AdClosed();
    ASSERT_EQ(rushes.size(), 1u);
    EXPECT_EQ(rushes[0].CategoryName, "Flash Sale");
    EXPECT_TRUE(rushes[0].IsAdWatched);
    // A refresh asked for directly, right after one paid for by an advert. Its flag must be false,
    // or one advert would mark later refreshes as well.
    sale->RefreshNow();
    ASSERT_EQ(rushes.size(), 2u);
    EXPECT_FALSE(rushes[1].IsAdWatched) << "the watched ad was used up";
}

TEST_F(OlderShopScreen, ARebuiltCategoryUpdatesInPlaceAndAnUnknownOneChangesNothing) {
    Open(GeneralShop());
    // Remembered before the update, to be compared with the position once the category above has
    // grown.
    const float packsAt = view->IapCategoryViews()[0]->Owner()->GetTransform().anchoredPosition.y;
    Shop::UpdateCategorySignal update;
    update.Item.Title = "Flash Sale";
    update.Item.GemRefreshCost = 9;
    // Seven items do not fit in one row, so the category becomes taller and what lies below it has
    // to move.
    for (int i = 0; i < 7; ++i)
        update.Item.ShopItems.push_back(
            {{}, 3, "Gems", 7, BuildingId::GeneralShop, "Flash Sale", TileType::Potion, 0, false});
    // No display or frame follows: the new cells, texts and positions must be in place as soon as
    // Fire returns.
    bus->Fire(update);
    ASSERT_EQ(view->CategoryViews()[1]->Items().size(), 7u);
    EXPECT_EQ(TextAt(Item(1, 6), "Qty"), "3SHOP_LEFT");
    EXPECT_EQ(view->CategoryList[1].GemRefreshCost, 9);
    EXPECT_EQ(view->CategoryList[1].Id, Shop::ShopCategoryItem::FlashSaleId) << "the id stays";
    EXPECT_LT(view->IapCategoryViews()[0]->Owner()->GetTransform().anchoredPosition.y, packsAt)
        << "a second row of items moves the packs down";
    // The same signal with a title no category has. Its empty item list would show up as size 0 if
    // it were applied anywhere.
    update.Item.Title = "Nowhere";
    update.Item.ShopItems.clear();
    bus->Fire(update);
    EXPECT_EQ(view->CategoryList[0].ShopItems.size(), 2u);
    EXPECT_EQ(view->CategoryList[1].ShopItems.size(), 7u);
}

TEST_F(OlderShopScreen, TheOfferStripPricesEachOffer) {
    // One row of the pricing table. The price is the one before the discount, which equals the
    // store price when the offer does not count as discounted.
    struct Case {
        float discount;
        bool discounted;
        std::string price;
    };
    products->byId[302] = {"Bundle00499_2", "bundle_499_2", "Atlas/Icons/Gems", 4.99, "$4.99"};
    // The old price is 4.99 / (1 - discount): 4.99 / 0.5 = 9.98 and 4.99 / 0.75 = 6.653, shown as
    // $6.65. A discount of 1 would divide by zero and 1.5 would give a negative price, so both
    // fall back to the store price.
    for (const Case& c : {Case{0.5f, true, "$9.98"}, Case{0.25f, true, "$6.65"}, Case{0, false, "$4.99"},
                          Case{1.0f, false, "$4.99"}, Case{1.5f, false, "$4.99"}}) {
        // The discount is part of the id, so each round brings a different offer; the strip does
        // not rebuild for the same ones.
        const auto offer = StoreOffer("Offer" + std::to_string(c.discount), 302, c.discount);
        Open(WithOffers({&offer}));
        ASSERT_EQ(view->Offers.size(), 1u) << c.discount;
        EXPECT_EQ(view->Offers[0].IsDiscounted, c.discounted) << c.discount;
        EXPECT_EQ(view->Offers[0].Price, c.price) << "the price before the discount at " << c.discount;
        // What the player pays is the store's own price text in every row, whatever the discount.
        EXPECT_EQ(view->Offers[0].DiscountPrice, "$4.99") << c.discount;
        ASSERT_EQ(Cards().size(), 1u);
        EXPECT_EQ(Cards()[0]->Find("Buy/Before")->ActiveSelf(), c.discounted) << "the old price at " << c.discount;
    }
}

TEST_F(OlderShopScreen, TheOfferStripShowsLimitsEndsAndLinesAndBuildsTheSameOffersOnce) {
    auto gold = StoreOffer("Gold", 300, 0.25f);
    // Three allowed and one already bought leave 2, the number in the limit text.
    gold.PurchaseLimit = 3;
    saved.PurchasedOfferCounts["Gold"] = 1;
    auto monday = StoreOffer("Monday", 301, 0);
    monday.DayOfWeek = Data::OfferDayOfWeek::Mon;
    // 30 hours from Monday 15:00 would reach Tuesday 21:00, outside the allowed day. The offer
    // ends with Monday's last second instead: 9 hours less one second, 32399.
    monday.DurationInHours = 30;
    Open(WithOffers({&gold, &monday}));
    ASSERT_TRUE(view->OffersAvailable);
    ASSERT_EQ(view->Offers.size(), 2u);
    EXPECT_TRUE(view->Offers[0].HasLimit);
    EXPECT_EQ(view->Offers[0].LimitText, "SHOP_OFFER_LIMIT 2");
    EXPECT_EQ(view->Offers[0].RefreshText, "SHOP_ENDS_IN 86400s") << "24 hours from its start";
    EXPECT_EQ(view->Offers[0].ImageSprite, "Atlas/Ui/Chest");
    EXPECT_FALSE(view->Offers[1].HasLimit);
    EXPECT_EQ(view->Offers[1].RefreshText, "SHOP_ENDS_IN 32399s") << "30 hours would end on a Tuesday";
    ASSERT_EQ(view->Offers[0].OfferItems.size(), 2u) << "the shard line names no currency or reward";
    EXPECT_EQ(view->Offers[0].OfferItems[0].Currency, Data::CurrencyType::Gems);
    // Quantity comes from the line itself, whereas the card pack's level 2 below is parsed from
    // text.
    EXPECT_EQ(view->Offers[0].OfferItems[0].Quantity, 300);
    EXPECT_EQ(view->Offers[0].OfferItems[1].Type, Data::RewardType::CardPack);
    EXPECT_EQ(view->Offers[0].OfferItems[1].Level, 2);
    // Only the offer in view is reported, so two offers on the strip still give one event.
    ASSERT_EQ(OfferViews(), 1);
    EXPECT_EQ(analytics->events.back().parameters,
              (Framework::Core::EventParameters{
                  {"OfferId", "Gold"}, {"PositionIndex", "0"}, {"CatalogId", "Bundle00499_1"}, {"Value", "3.99"}}));

    // Two of three are now bought, yet the limit text below still says 2: this screen compares the
    // offers, not the purchase counts, before it decides to rebuild.
    saved.PurchasedOfferCounts["Gold"] = 2;
    Open(WithOffers({&gold, &monday}));
    EXPECT_EQ(OfferViews(), 1) << "the same offers again send no view";
    EXPECT_EQ(view->Offers[0].LimitText, "SHOP_OFFER_LIMIT 2") << "and rebuild no card";

    At("Window/Scroll/Content/Offers/Strip/Next")->GetComponent<Engine::Button>()->Press();
    ASSERT_EQ(OfferViews(), 2) << "paging counts the offer in view";
    // The first parameter is the offer id, here of the second card.
    EXPECT_EQ(analytics->events.back().parameters[0].second, "Monday");
}

TEST_F(OlderShopScreen, AnOfferTheStoreDoesNotSellIsLeftOutAndTheRestStillShows) {
    // Starts listening before the display that writes the warnings.
    TestSupport::LogCapture log;
    const auto missing = StoreOffer("Missing", 399, 0.25f);
    const auto gold = StoreOffer("Gold", 300, 0.25f);
    // Sold under 301 like any other offer, but its card pack level is changed to a word, which
    // cannot be read as a number.
    auto badLevel = StoreOffer("BadLevel", 301, 0);
    badLevel.CurrencyItems[1].CurrencyDetailSecondary = "two";
    Open(WithOffers({&missing, &badLevel, &gold}));
    ASSERT_EQ(view->Offers.size(), 1u);
    EXPECT_EQ(view->Offers[0].PackData->PackId, "Gold");
    // Joined into one text so that each offer id can be searched for and the whole log printed on
    // failure.
    std::string warnings;
    for (const auto& m : log.Messages(Engine::LogLevel::Warning)) warnings += m + "\n";
    EXPECT_NE(warnings.find("Missing"), std::string::npos) << warnings;
    EXPECT_NE(warnings.find("BadLevel"), std::string::npos) << warnings;
}

TEST_F(OlderShopScreen, ABoughtOfferGoesToTheStoreAndTheGrantRefreshesTheShop) {
    const auto gold = StoreOffer("Gold", 300, 0.25f);
    Open(WithOffers({&gold}));
    // Drops the request made by the set-up, so whatever is counted below comes from the purchase.
    displays.clear();
    // Goes through the view's method with the bound offer instead of pressing the card's button.
    view->PurchaseBundle(view->Offers[0]);
    ASSERT_EQ(offerPurchases.size(), 1u);
    EXPECT_EQ(offerPurchases[0].CatalogItem, 300);
    // The same object by address, so the store side can tell which offer was bought without a
    // lookup.
    EXPECT_EQ(offerPurchases[0].PackData, &gold);
    EXPECT_EQ(offerPurchases[0].PurchaseType, Shop::OfferPurchaseType::Offer);
    EXPECT_TRUE(displays.empty());
    // Plays the store's grant. The refresh is requested only from here, once the purchase has gone
    // through.
    offerPurchases[0].Callback();
    ASSERT_EQ(displays.size(), 1u);
    EXPECT_TRUE(displays[0].RefreshOnly);
    EXPECT_EQ(displays[0].ShopId, BuildingId::GeneralShop);
}

TEST_F(OlderShopScreen, OtherDataThanAShopIsRefusedAndTheCloseButtonHandsBackTheCounters) {
    Open(GeneralShop());
    // An int instead of a ShopData. The title bound before must still be there.
    view->Show(Ui::SignalView::ShowViewSignal{.ViewToShow = Ui::ViewType::Of<ShopView>(), .Data = 42});
    EXPECT_EQ(view->ShopTitle, "General Store");
    At("Window/btnClose")->GetComponent<Engine::Button>()->Press();
    ASSERT_FALSE(layers.empty());
    // Opening the shop raises the currency counters to the "Top" layer, and closing returns them
    // to "UI".
    EXPECT_EQ(layers.front(), "Top");
    EXPECT_EQ(layers.back(), "UI");
}

TEST_F(OlderShopScreen, AnOverlayTapHandsBackTheCountersOnlyWhileTheScreenIsUp) {
    // The screen hears overlay taps from its set-up on, so it has to ignore them until it is
    // shown.
    bus->Fire(Framework::Ui::SharedOverlayView::ClickOverlaySignal{});
    EXPECT_TRUE(layers.empty()) << "not shown yet";
    Open(GeneralShop());
    // Forgets the change made by opening, so the comparison below sees the tap's single request.
    layers.clear();
    bus->Fire(Framework::Ui::SharedOverlayView::ClickOverlaySignal{});
    EXPECT_EQ(layers, std::vector<std::string>{"UI"});
    // After closing, the same tap must again have no effect; the vector is cleared because closing
    // makes a request of its own.
    view->CloseButton();
    layers.clear();
    bus->Fire(Framework::Ui::SharedOverlayView::ClickOverlaySignal{});
    EXPECT_TRUE(layers.empty()) << "closed";
}

TEST_F(OlderShopScreen, ASaleFocusedShopOpensAtTheSaleAndAnOfferLineOpensItsItem) {
    auto data = GeneralShop();
    data.IsSaleFocused = true;
    for (int i = 0; i < 4; ++i) {
        // A longer list than the screen, so that it scrolls.
        data.ShopCategoryItems.push_back(data.ShopCategoryItems[0]);
        // A title of its own for each copy, since categories are matched by title when they are
        // updated.
        data.ShopCategoryItems.back().Title = "Daily " + std::to_string(i);
    }
    Open(data);
    auto* scroll = At("Window/Scroll")->GetComponent<Engine::ScrollRect>();
    // Compared with a small tolerance, because the position is calculated from the laid-out height
    // of the content.
    EXPECT_NEAR(scroll->NormalizedPosition().y, ShopView::SaleScrollPosition, 0.01);
    Open(GeneralShop());
    // 1 is the top of the list and 0 the bottom. The same view is reused, so opening without the
    // sale focus must also undo the earlier scroll.
    EXPECT_NEAR(scroll->NormalizedPosition().y, 1.0, 0.01) << "otherwise at the top";

    Data::RewardData line;
    line.Type = Data::RewardType::Tile;
    // The tile type is held as its name and has to be turned into TileType::Coffee on the way to
    // the click handler; level and seed pass through as numbers.
    line.Value = "Coffee";
    line.Level = 3;
    line.Seed = 7;
    view->OfferItemClick(line);
    // A gem reward is no tile, so it must not reach the handler and the count stays at one.
    view->OfferItemClick(ShopView::TestReward(Data::CurrencyType::Gems, 50));
    ASSERT_EQ(tileClicks->clicks.size(), 1u) << "a currency line opens nothing";
    EXPECT_EQ(tileClicks->clicks[0].type, TileType::Coffee);
    EXPECT_EQ(tileClicks->clicks[0].level, 3);
    EXPECT_EQ(tileClicks->clicks[0].seed, 7);
}

TEST_F(OlderShopScreen, APictureOfTheListWithItsStripCategoriesAndPacks) {
    const auto gold = StoreOffer("Gold", 300, 0.25f);
    Engine::DisplayOptions options;
    // Renders without a window, so the test needs no screen.
    options.headless = true;
    Engine::Display display(runtime, ui, options);
    Open(WithOffers({&gold}));
    ASSERT_TRUE(view->OffersAvailable);
    std::string error;
    // Places the picture beside the test program. The path is read from /proc/self/exe, which
    // exists on Linux, and read_symlink throws where it cannot be read.
    const std::string shot =
        (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "older-shop.png").string();
    // Checks that the picture could be drawn and written, not what it shows; on failure the reason
    // is in error.
    EXPECT_TRUE(display.Screenshot(shot, error)) << error;
}

}  // namespace
