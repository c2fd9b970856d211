// The shop screen from its template, in a composed user-interface scene: it binds a built
// ShopData (categories, items, packs), a paid item reaches the shop's purchase signal and takes
// the answered stock and price, a rebuilt category updates in place, a pack tap and a paid rush
// refresh become their signals.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/ui/SharedOverlayView.h"
#include "framework/ui/ViewDisplayManager.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "rewards/BuyButtonUGUI.h"
#include "rewards/ConfirmSpendView.h"
#include "rewards/RewardSignals.h"
#include "rewards/SpendGemsCommand.h"
#include "rewards/WalletTestSupport.h"
#include "shop/ShopPackCommand.h"
#include "shop/ShopSignals.h"
#include "shop/ShopViewNew.h"
#include "support/QuietLog.h"
#include "ui/SignalView.h"

namespace {

using namespace Pebblefen;
using Data::BuildingId;
using Data::TileType;
using Shop::ShopData;
using Shop::ShopViewNew;

ShopData GeneralShop() {
    ShopData data;
    data.Title = "General Store";
    data.Level = 2;
    Shop::ShopCategoryItem daily;
    daily.Id = "SHOP_DAILY_TITLE";
    daily.Title = "Daily";
    daily.HasExpiry = true;
    daily.ExpiryInterval = std::chrono::hours(24);
    daily.ShopItems = {
        {{}, 2, "Coins", 25, BuildingId::GeneralShop, "Daily", TileType::Coffee, 1, true},
        {{}, 1, "Gems", 10, BuildingId::GeneralShop, "Daily", TileType::Potion, 1, false},
    };
    Shop::ShopCategoryItem sale;
    sale.Id = Shop::ShopCategoryItem::FlashSaleId;
    sale.Title = "Flash Sale";
    sale.AllowGemRefreshRush = true;
    sale.GemRefreshCost = 5;
    sale.ShopItems = {{{}, 0, "Coins", 40, BuildingId::GeneralShop, "Flash Sale", TileType::BakedGoods, 2, false}};
    data.ShopCategoryItems = {daily, sale};
    Shop::ShopPackCategoryItem coins;
    coins.Title = "COINS";
    coins.ShopItems = {{"CoinPackSmall", "Atlas/Icons/Coins", 20, "20", "Gems", 200,
                        Data::ShopPackDefinition::PackCurrency::Coins, BuildingId::GemShop, "COINS", false}};
    data.ShopPackCategoryItems = {coins};
    return data;
}

class ShopScreen : public ::testing::Test, public WalletTest::WalletWorld {
protected:
    void SetUp() override {
        TestSupport::SetLogQuiet(true);
        ui.SetScreenSize({1080, 1920});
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
        for (auto* button : scene.FindObjectsOfType<Rewards::BuyButtonUGUI>(true)) {
            button->Construct(bus, wallet, nullptr);
            button->Start();
        }
        view->Construct(nullptr, nullptr, nullptr, {}, {}, overlay, manager, bus, nullptr, nullptr);
        runtime.RunFrame(0.02);
    }
    void TearDown() override { TestSupport::SetLogQuiet(false); }

    void Open(ShopData data) {
        view->Show(
            Ui::SignalView::ShowViewSignal{.ViewToShow = Ui::ViewType::Of<ShopViewNew>(), .Data = std::move(data)});
        runtime.RunFrame(0.02);
    }
    Engine::GameObject* At(const std::string& path) { return view->Owner()->Find(path); }
    bool Active(const std::string& path) {
        auto* o = At(path);
        return o && o->ActiveInHierarchy();
    }
    std::string Text(const std::string& path) {
        auto* o = At(path);
        auto* t = o ? o->GetComponent<Engine::Text>() : nullptr;
        return t ? t->text : "<none>";
    }
    static std::string Item(int category, int item) {
        return "Window/Scroll/Content/Category" + std::to_string(category) + "/Items/Item" + std::to_string(item);
    }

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
};

TEST_F(ShopScreen, BindsTheCategoriesItemsAndPacksOfABuiltShop) {
    Open(GeneralShop());
    EXPECT_EQ(Text("Window/Header/Title"), "General Store");
    EXPECT_EQ(Text("Window/Header/Level"), "LEVEL 2");
    EXPECT_EQ(Text("Window/Scroll/Content/Category0/Title"), "Daily");
    EXPECT_EQ(Text("Window/Scroll/Content/Category1/Title"), "Flash Sale");
    EXPECT_FALSE(Active("Window/Scroll/Content/Category2")) << "unused category slots hide";
    EXPECT_TRUE(Active("Window/Scroll/Content/Category0/Expiry"));
    EXPECT_FALSE(Active("Window/Scroll/Content/Category1/Expiry"));
    EXPECT_EQ(Text(Item(0, 0) + "/Qty"), "2SHOP_LEFT");
    EXPECT_EQ(Text(Item(0, 0) + "/Buy/Cost/Amount"), "25");
    EXPECT_TRUE(Active(Item(0, 1)));
    EXPECT_FALSE(Active(Item(0, 2)));
    EXPECT_FALSE(Active(Item(1, 0) + "/Buy")) << "a sold-out item has no buy button";
    EXPECT_FLOAT_EQ(At(Item(1, 0))->GetComponent<Engine::CanvasGroup>()->alpha, 0.5f);
    EXPECT_EQ(Text("Window/Scroll/Content/Packs0/Title"), "COINS");
    EXPECT_EQ(Text("Window/Scroll/Content/Packs0/Packs/Pack0/Quantity"), "200");
    EXPECT_EQ(Text("Window/Scroll/Content/Packs0/Packs/Pack0/Buy/Price"), "20 GEMS");
    EXPECT_FALSE(Active("Window/Scroll/Content/Packs0/Packs/Pack1"));
    EXPECT_FALSE(Active("Window/Scroll/Content/Packs1"));
}

TEST_F(ShopScreen, APaidItemReachesTheShopAndShowsTheAnsweredStockAndPrice) {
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
    p.UpdateCost(28);
    p.UpdateQty(0);
    EXPECT_EQ(Text(Item(0, 0) + "/Buy/Cost/Amount"), "28");
    EXPECT_EQ(Text(Item(0, 0) + "/Qty"), "0SHOP_LEFT");
    EXPECT_FALSE(Active(Item(0, 0) + "/Buy"));
}

TEST_F(ShopScreen, TooFewCoinsTakeNoTapAndSendNoPurchase) {
    wallet->ModifyBalance(10 - wallet->GoldBalance(), "Test", "None");
    Open(GeneralShop());
    At(Item(0, 0) + "/Buy")->GetComponent<Engine::Button>()->Press();
    EXPECT_TRUE(purchases.empty());
    EXPECT_FLOAT_EQ(wallet->GoldBalance(), 10);
}

TEST_F(ShopScreen, ARebuiltCategoryUpdatesInPlaceAndAnUnknownOneChangesNothing) {
    Open(GeneralShop());
    Shop::UpdateCategorySignal update;
    update.Item.Title = "Flash Sale";
    update.Item.ShopItems = {{{}, 3, "Gems", 7, BuildingId::GeneralShop, "Flash Sale", TileType::Potion, 0, false}};
    bus->Fire(update);
    EXPECT_EQ(Text(Item(1, 0) + "/Qty"), "3SHOP_LEFT");
    EXPECT_EQ(Text(Item(1, 0) + "/Buy/Cost/Amount"), "7");
    EXPECT_EQ(view->CategoryList[1].Id, Shop::ShopCategoryItem::FlashSaleId) << "the id stays";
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

    ASSERT_TRUE(Active("Window/Scroll/Content/Category1/Expiry/Refresh") ||
                At("Window/Scroll/Content/Category1/Expiry/Refresh")->ActiveSelf());
    At("Window/Scroll/Content/Category1/Expiry/Refresh")->GetComponent<Rewards::BuyButtonUGUI>()->OnButtonClicked();
    ASSERT_FALSE(shown.empty());
    const auto* question = std::any_cast<Rewards::ConfirmSpendView::ConfirmSpendViewData>(&shown.back().Data);
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->GemCost, 5);
    EXPECT_TRUE(rushes.empty());
    question->OnConfirmSpend();
    EXPECT_EQ(wallet->GemBalance(), 15);
    ASSERT_EQ(rushes.size(), 1u);
    EXPECT_EQ(rushes[0].CategoryName, "Flash Sale");
    EXPECT_FALSE(rushes[0].IsAdWatched);
}

TEST_F(ShopScreen, OtherDataThanAShopIsRefused) {
    Open(GeneralShop());
    view->Show(Ui::SignalView::ShowViewSignal{.ViewToShow = Ui::ViewType::Of<ShopViewNew>(), .Data = 42});
    EXPECT_EQ(view->ShopTitle, "General Store");
}

}  // namespace
