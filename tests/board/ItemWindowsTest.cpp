// The item windows in the game's own user-interface scene over the shipped content, as a player
// sees them: a tap routed to each window (merge chain, box contents, random rewards), a tap on a
// chain level and on a random reward's row, and the storage window taking items and retired
// producers back onto the real board (refused on a full board) and selling the next slot.
// Pictures of each window are written next to the test program.
#include <gtest/gtest.h>

#include <filesystem>

#include "BoardTestSupport.h"
#include "data/records/MergeGridState.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Display.h"
#include "platform/ui/Text.h"
#include "producers/ProducersInstall.h"
#include "producers/effects/MergeChainView.h"
#include "producers/storage/MergeStorageView.h"
#include "rewards/CurrencyTracker.h"
#include "rewards/ITileClickHandler.h"
#include "ui/SignalView.h"

namespace {

using namespace BoardTest;
using Pebblefen::Data::TileType;

// Runs the item windows inside a BoardWorld and checks them by the scene objects they show.
// WindowsWorld adds the producers' user interface and a headless display, and its helpers take
// object paths relative to this region prefix. StorageWorld builds on it with a way to open the
// storage window and reach the saved inventory. A test fills the board, calls Start, sets player
// and storage state, opens a window, and then acts by taps and reads back both the scene and the
// data.
const char* const kRegion = "UiRoot/PebblefenMvp/UserInterface/Region/";

// The constructor only registers the install hook; the world is built in Start, so a test can
// still place its items in between.
struct WindowsWorld {
    WindowsWorld() {
        w.installUserInterface = [](Di::Container& c) {
            Pebblefen::Framework::Core::InstallSubsystem(Pebblefen::Producers::kSubsystem,
                                                         Pebblefen::Framework::Core::InstallLevel::UserInterface, c);
        };
    }
    // The order matters: the display is made from the runtime and interface of a started world,
    // and headless must be set before the options are passed to it.
    void Start() {
        w.Start();
        options.headless = true;
        display = std::make_unique<Engine::Display>(w.app.runtime, w.ui, options);
        // The dialog box of the scene waits for the dialog player, which this world leaves out.
        if (auto* dialog = w.app.runtime.Scenes().FindByPath("DialogCanvas/DialogBox")) dialog->SetActive(false);
    }
    Engine::GameObject* Find(const std::string& path) { return w.app.runtime.Scenes().FindByPath(kRegion + path); }
    // A missing object counts as not shown, and so does one whose parent is inactive.
    bool Shown(const std::string& view) {
        auto* o = Find(view);
        return o && o->ActiveInHierarchy();
    }
    // A missing object or text component gives a marker string, so the comparison fails with a
    // readable value instead of a null access.
    std::string TextOf(const std::string& path) {
        auto* o = Find(path);
        auto* t = o ? o->GetComponent<Engine::Text>() : nullptr;
        return t ? t->text : "<none>";
    }
    // A tap at the centre of a window's object, through the pointer input.
    void TapOn(const std::string& path) {
        auto* o = Find(path);
        // A failed ASSERT leaves this helper only; the calling test goes on and fails at its later
        // checks.
        ASSERT_NE(o, nullptr) << path;
        // Positions are computed afresh first, since the window may have opened or changed since
        // the last layout.
        w.ui.Layout();
        const auto rect = w.ui.ScreenRectOf(*o);
        ASSERT_TRUE(rect.has_value()) << path;
        // Press and release fall in different frames, so the interface sees a press before the
        // release that completes the tap.
        w.ui.Input().Down(rect->Center(), 0);
        w.Frames(1);
        w.ui.Input().Up(rect->Center(), 0);
        w.Frames(2);
    }
    // Asks the click handler directly, which chooses the window by tile type, then runs frames for
    // it to open.
    void Click(TileType type, int level, int seed = 0) {
        w.userInterface->Resolve<Pebblefen::Rewards::ITileClickHandler>()->Click(type, level, seed);
        w.Frames(20);
    }
    void Close(const std::string& view) {
        TapOn(view + "/Window/btnClose");
        w.Frames(30);
    }
    // The picture's folder comes from the running program's own path, so the working directory
    // doesn't matter. A failed write is reported, but the test continues.
    void Shot(const std::string& name) {
        w.ui.Layout();
        std::string error;
        const auto path = std::filesystem::read_symlink("/proc/self/exe").parent_path() / (name + ".png");
        EXPECT_TRUE(display->Screenshot(path.string(), error)) << error;
    }

    // Declared before the display, and members are destroyed in reverse order, so the display goes
    // first, while the runtime and interface it was built on still exist.
    BoardWorld w{nullptr, true, true};
    Engine::DisplayOptions options;
    std::unique_ptr<Engine::Display> display;
};

TEST(ItemWindows, TapsOpenTheWindowOfTheirRoutingRule) {
    WindowsWorld s;
    s.w.BoardWith({{-2, 2, "Coffee", 1}});
    s.Start();
    // The highest coffee level discovered. Rows count from 0 and the limit is included, so Row2
    // shows its picture and Row3 a question mark.
    s.w.Player().MaxTileTypeLevel[TileType::Coffee] = 2;

    s.Click(TileType::Coffee, 1);
    ASSERT_TRUE(s.Shown("MergeChainView"));
    EXPECT_EQ(s.TextOf("MergeChainView/Window/Title"), "Cup of Coffee");
    EXPECT_TRUE(s.Find("MergeChainView/Window/Chain/Row2/Image")->ActiveSelf());
    EXPECT_TRUE(s.Find("MergeChainView/Window/Chain/Row3/Question")->ActiveSelf());
    s.Shot("item-merge-chain");
    // A tap on a discovered level re-centres the window there.
    s.TapOn("MergeChainView/Window/Chain/Row2");
    EXPECT_TRUE(s.Find("MergeChainView/Window/Chain/Row2/Selected")->ActiveSelf());
    s.Close("MergeChainView");
    EXPECT_FALSE(s.Shown("MergeChainView"));

    s.Click(TileType::ProducerCoffee, 0);
    ASSERT_TRUE(s.Shown("BoxContentsView"));
    // The producer must open the contents window alone, without the merge chain window also coming
    // up.
    EXPECT_FALSE(s.Shown("MergeChainView"));
    s.Shot("item-box-contents");
    s.Close("BoxContentsView");

    s.Click(TileType::RandomRewardBox, 0);
    ASSERT_TRUE(s.Shown("RandomRewardsView"));
    EXPECT_EQ(s.TextOf("RandomRewardsView/Window/Rows/Row0/Amount"), "25");
    s.Shot("item-random-rewards");
    // Its coins row explains the coins in the contents window.
    s.TapOn("RandomRewardsView/Window/Rows/Row0");
    // This window was closed earlier in the test, so seeing it now means the row's tap opened it.
    EXPECT_TRUE(s.Shown("BoxContentsView"));
    s.Shot("item-random-rewards-coins");
}

struct StorageWorld : WindowsWorld {
    // Storage isn't reached by a tile click, so the window is asked for by firing the show signal
    // on the game's bus.
    void Open() {
        s().w.game->Bus().Fire(Pebblefen::Ui::SignalView::ShowViewSignal{
            .ViewToShow = Pebblefen::Ui::ViewType::Of<Pebblefen::Producers::MergeStorageView>()});
        w.Frames(20);
    }
    WindowsWorld& s() { return *this; }
    // Gives a reference to the live saved state: assigning to it sets up what the window will
    // show, and reading it later shows what a tap changed.
    Pebblefen::Data::MergeInventoryState& Stored() {
        return w.global.Resolve<Pebblefen::Framework::Data::ISaveManager<Pebblefen::Data::MergeGridState>>()
            ->Data()
            .MergeInventoryState;
    }
};

TEST(ItemWindows, StorageTakesItemsAndRetiredProducersOutAndSellsTheNextSlot) {
    StorageWorld s;
    s.w.BoardWith({{-2, 2, "Coffee", 1}});
    s.Start();
    Pebblefen::Data::MergeTileData coffee, pastry, producer;
    coffee.Type = TileType::Coffee;
    coffee.Level = 2;
    pastry.Type = TileType::BakedGoods;
    pastry.Level = 0;
    // Row order follows this list, so Row0 is the coffee and the pastry moves up to index 0 when
    // it is taken.
    s.Stored().Contents = {coffee, pastry};
    producer.Type = TileType::ProducerCoffee;
    producer.Level = 4;
    s.Stored().DeprecatedProducers = {producer};
    s.w.Player().XpLevel = 4;
    // ModifyGems takes a change, not a total; subtracting the balance brings the wallet to exactly
    // 100 whatever it began with.
    s.w.Wallet().ModifyGems(100 - s.w.Wallet().GemBalance(), "Test", "None");
    s.Open();
    ASSERT_TRUE(s.Shown("MergeStorageView"));
    // Five slots are open, Row0 to Row4, so the next one for sale is Row5.
    EXPECT_EQ(s.TextOf("MergeStorageView/Window/Items/Row5/Purchase/Price"), "28");
    s.Shot("storage-window");

    s.TapOn("MergeStorageView/Window/Items/Row0");
    EXPECT_EQ(s.Stored().Contents.size(), 1u);
    EXPECT_EQ(s.Stored().Contents[0].Type, TileType::BakedGoods);
    int coffees = 0;
    // Each comparison adds 0 or 1. The coffee placed at the start is level 1, so the single match
    // is the one from storage.
    for (const auto& [cell, text] : s.w.Contents()) coffees += text == "Coffee 2";
    EXPECT_EQ(coffees, 1);

    s.TapOn("MergeStorageView/Window/Items/Row5");
    EXPECT_EQ(s.Stored().SlotsAvailable, 6);
    // 100 gems less the price of 28. The offer then moves on to Row6 at a higher price.
    EXPECT_EQ(s.w.Wallet().GemBalance(), 72);
    EXPECT_EQ(s.TextOf("MergeStorageView/Window/Items/Row6/Purchase/Price"), "36");
    s.Shot("storage-slot-bought");

    // The producer tab: a retired coffee machine goes back onto the board.
    s.TapOn("MergeStorageView/Window/TabProducers");
    ASSERT_TRUE(s.Find("MergeStorageView/Window/Producers/Row0/Stored")->ActiveSelf());
    s.Shot("storage-producers");
    s.TapOn("MergeStorageView/Window/Producers/Row0");
    EXPECT_TRUE(s.Stored().DeprecatedProducers.empty());
    int machines = 0;
    for (const auto& [cell, text] : s.w.Contents()) machines += text == "ProducerCoffee 4";
    EXPECT_EQ(machines, 1);
    // The row itself remains after the take-out; its stored part is switched off.
    EXPECT_FALSE(s.Find("MergeStorageView/Window/Producers/Row0/Stored")->ActiveSelf());
    s.Close("MergeStorageView");
    EXPECT_FALSE(s.Shown("MergeStorageView"));
}

TEST(ItemWindows, AFullBoardRefusesEveryTakeOut) {
    StorageWorld s;
    std::vector<Item> full;
    // Every cell gets an item, so nothing taken out of storage could find a free place.
    for (Cell c : AllCells()) full.push_back({c.x, c.y, "Coffee", 0});
    s.w.BoardWith(full);
    s.Start();
    Pebblefen::Data::MergeTileData pastry, producer;
    pastry.Type = TileType::BakedGoods;
    producer.Type = TileType::ProducerCoffee;
    producer.Level = 4;
    s.Stored().Contents = {pastry};
    s.Stored().DeprecatedProducers = {producer};
    s.w.Player().XpLevel = 4;
    s.Open();
    s.TapOn("MergeStorageView/Window/Items/Row0");
    EXPECT_EQ(s.Stored().Contents.size(), 1u);
    // The data and the window are checked separately: a refused tap must neither remove the item
    // nor clear its icon.
    EXPECT_TRUE(s.Find("MergeStorageView/Window/Items/Row0/Icon")->ActiveSelf());
    s.TapOn("MergeStorageView/Window/TabProducers");
    s.TapOn("MergeStorageView/Window/Producers/Row0");
    // Retired producers are kept in a list of their own and taken out from another tab, so their
    // refusal is tested as well.
    EXPECT_EQ(s.Stored().DeprecatedProducers.size(), 1u);
    EXPECT_TRUE(s.Find("MergeStorageView/Window/Producers/Row0/Stored")->ActiveSelf());
}

}  // namespace
