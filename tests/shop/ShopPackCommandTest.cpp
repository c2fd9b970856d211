// Buying a currency pack of the shipped gem shop: a gem-priced pack takes its gems and grants its
// coins in one save commit; too few gems grants nothing; store products and unknown packs are
// left alone.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/DataFileSource.h"
#include "data/DataLoader.h"
#include "framework/data/ISaveCommits.h"
#include "rewards/SpendGemsCommand.h"
#include "rewards/WalletTestSupport.h"
#include "shop/DynamicPackController.h"
#include "shop/PackSignals.h"
#include "shop/ShopPackCommand.h"
#include "support/QuietLog.h"
#include "ui/SignalView.h"

namespace {

using namespace Pebblefen;
using Data::BuildingId;
using Shop::ShopPackCommand;
using Shop::ShopPackPurchaseSignal;

// Stands in for the save system and counts writes. Commits nest: two opens and two ends take depth
// through 1, 2, 1, 0 and add a single write, at the last end.
class Commits final : public Framework::Data::ISaveCommits {
public:
    int depth = 0;
    int written = 0;

protected:
    void OpenCommit() override { ++depth; }
    void EndCommit() noexcept override {
        if (--depth == 0) ++written;
    }
};

class PackPurchase : public ::testing::Test, public WalletTest::WalletWorld {
protected:
    // Signals are declared before the commands that use the bus are built, and Wallet() runs
    // before the wallet is handed to them. Both commands share one wallet and one bus, so firing a
    // purchase is enough to drive the whole flow.
    PackPurchase() {
        bus->DeclareSignal<Rewards::SpendGemsCommand::Signal>();
        bus->DeclareSignal<ShopPackPurchaseSignal>();
        bus->DeclareSignal<Shop::DynamicPackController::RefreshSignal>().OptionalSubscriber();
        bus->DeclareSignal<Shop::RefreshOffersTabSignal>().OptionalSubscriber();
        bus->DeclareSignal<Ui::SignalView::ShowViewSignal>().OptionalSubscriber();
        Wallet();
        spend = std::make_unique<Rewards::SpendGemsCommand>(bus, wallet, Di::Optional<Rewards::IShops>(shops),
                                                            Di::Optional<Framework::Data::ISaveCommits>(commits));
        command = std::make_unique<ShopPackCommand>(bus, loader, wallet);
        command->Initialize();
        // Notes how deep in commits the latest coin change happened, which the balance alone could
        // not show.
        coinListener = wallet->OnGoldUpdated.Add([this](float) { coinsAtDepth = commits->depth; });
    }
    // The listener captures this fixture, while the wallet belongs to the base and outlives the
    // fields below, so it must be detached here.
    ~PackPurchase() override { wallet->OnGoldUpdated.Remove(coinListener); }

    // The wallet takes changes, not totals, so each call passes target minus current: from 10
    // gems, a target of 25 adds 15.
    void SetBalances(float coins, int gems) {
        wallet->ModifyBalance(coins - wallet->GoldBalance(), "Test", "None");
        wallet->ModifyGems(gems - wallet->GemBalance(), "Test", "None");
    }

    // Fields are initialised in declaration order, so the files, variants and achievements must
    // stay above the loader built from them.
    Data::FolderDataFileSource files{PF_CONTENT_DIR};
    Data::NoAssetVariants variants;
    Data::AchievementSet achievements = Data::LoadAchievementSet(files);
    std::shared_ptr<Data::DataLoader> loader = std::make_shared<Data::DataLoader>(files, variants, achievements);
    std::shared_ptr<RewardsTest::RecordingShops> shops = std::make_shared<RewardsTest::RecordingShops>();
    std::shared_ptr<Commits> commits = std::make_shared<Commits>();
    std::unique_ptr<Rewards::SpendGemsCommand> spend;
    std::unique_ptr<ShopPackCommand> command;
    std::uint64_t coinListener = 0;
    // -1 means no coin change heard yet; 0 would mean one outside any commit.
    int coinsAtDepth = -1;
};

TEST_F(PackPurchase, AGemPricedPackTakesItsGemsAndGrantsItsCoinsInOneCommit) {
    SetBalances(0, 25);
    // Read after SetBalances, so writes made by the setup are not counted.
    const int before = commits->written;
    bus->Fire(ShopPackPurchaseSignal{"CoinPackSmall", BuildingId::GemShop, "COINS"});
    // The pack costs 20 gems in the shipped data: 25 - 20 leaves 5. Changing its price or its 200
    // coins there means changing these numbers.
    EXPECT_EQ(wallet->GemBalance(), 5);
    EXPECT_FLOAT_EQ(wallet->GoldBalance(), 200);
    EXPECT_EQ(coinsAtDepth, 1) << "the coins land inside the gem payment's commit";
    EXPECT_EQ(commits->written, before + 1);
}

TEST_F(PackPurchase, TooFewGemsOpenTheGemShopAndGrantNothing) {
    // One gem short of the price of 20, the nearest balance that must be refused.
    SetBalances(0, 19);
    bus->Fire(ShopPackPurchaseSignal{"CoinPackSmall", BuildingId::GemShop, "COINS"});
    EXPECT_EQ(wallet->GemBalance(), 19);
    EXPECT_FLOAT_EQ(wallet->GoldBalance(), 0);
    ASSERT_EQ(shops->opened.size(), 1u);
    EXPECT_EQ(shops->opened[0].ShopId, Rewards::IShops::GemShop);
}

TEST_F(PackPurchase, StoreProductsAndUnknownPacksAreLeftAlone) {
    TestSupport::SetLogQuiet(true);
    SetBalances(0, 100);
    // 100 gems would cover the 20-gem pack, so an unchanged balance cannot come from being short.
    // The second and third signals each change one field of the purchase that works: the last
    // string, then the shop.
    for (const ShopPackPurchaseSignal& s : {ShopPackPurchaseSignal{"Premium1", BuildingId::GemShop, "GEMS"},
                                            ShopPackPurchaseSignal{"CoinPackSmall", BuildingId::GemShop, "GEMS"},
                                            ShopPackPurchaseSignal{"CoinPackSmall", BuildingId::GeneralShop, "COINS"},
                                            ShopPackPurchaseSignal{"Nothing", BuildingId::GemShop, "COINS"}})
        bus->Fire(s);
    TestSupport::SetLogQuiet(false);
    EXPECT_EQ(wallet->GemBalance(), 100);
    EXPECT_FLOAT_EQ(wallet->GoldBalance(), 0);
}

}  // namespace
