// The board screen: opening on a grid (or closing when open), always closing onto the main grid,
// the screen placed at the merge camera, its analytics; and the storage events.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "BoardTestSupport.h"
#include "board/BoardSignals.h"
#include "board/IIslandControls.h"
#include "board/RewardQueueCommand.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/IPictureUploads.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/Texture.h"
#include "platform/ui/WorldTransform.h"
#include "producers/storage/MergeStorage.h"
#include "producers/storage/MergeStorageButton.h"

namespace {

using namespace BoardTest;
using Pebblefen::Board::MergeArea;

// Builds a shrine grid with a single filled cell. Matrix rows run down from y = 5 and columns run
// right from x = -5, so row 4, column 3 is cell (-2, 1), where the shrine test looks for "Magic
// 0". The offset is not zero, so that a test can tell the shrine's placement from the main grid's.
Pebblefen::Data::MergeGridConfig Shrine() {
    Pebblefen::Data::MergeGridConfig puzzle;
    puzzle.Identifier = "TestShrine";
    puzzle.IsShrine = true;
    puzzle.WorldOffset = {0.5f, -0.25f, 0};
    puzzle.GridMatrix[4][3].Type = TileType::Magic;
    puzzle.GridMatrix[4][3].IsEmpty = false;
    return puzzle;
}

TEST(MergeArea, TheBoardButtonOpensTheMainGridAtTheMergeCamera) {
    BoardWorld w;
    w.BoardWith({{0, 0, "Wood", 1}});
    w.Start(false);
    // Start(false) leaves the screen closed, so the counters below see the opening from its very
    // beginning.
    EXPECT_FALSE(w.Area().IsOpen());
    int opened = 0;
    w.Area().Opened = [&] { ++opened; };
    int toggles = 0;
    // The request goes out on the game's bus, but the toggle is heard on the global one. A
    // subscription on the game's bus would not test the same thing.
    auto sub = w.global.Bus().Subscribe<MergeArea::TogglingSignal>([&] { ++toggles; });
    w.game->Bus().Fire(MergeArea::ShowInventorySignal{});
    EXPECT_TRUE(w.Area().IsOpen());
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(toggles, 1);
    EXPECT_EQ(w.Area().Identifier(), "Inventory");
    // The main grid sits exactly at (100, 0). A grid with a world offset is shifted from this
    // point, as the shrine test checks.
    EXPECT_EQ(Engine::WorldPositionOf(*w.Area().Owner()), (Engine::Vec2{100, 0}));
    const auto actions = w.analytics->Named("GridAction");
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(actions[0].Get("Reason"), "Open");
    EXPECT_EQ(actions[0].Get("Type"), "Inventory");
    EXPECT_EQ(w.Describe({0, 0}), "Wood 1");
}

// Storage belongs to the main board: a shrine's board shows no storage button.
TEST(MergeArea, TheStorageButtonShowsOnTheMainBoardOnly) {
    BoardWorld w;
    w.BoardWith({{0, 0, "Wood", 1}});
    w.Start(false);
    auto& object = w.scene->CreateObject("StorageButton");
    auto& storage = object.AddComponent<Pebblefen::Producers::MergeStorageButton>();
    storage.button = object.AddComponent<Engine::Button>().SelfRef<Engine::Button>();
    // The button is handed over while the screen is still closed, so its state below is the work
    // of the openings that follow.
    w.Area().StorageButton = storage.SelfRef<Pebblefen::Producers::MergeStorageButton>();
    // The shrine comes first, so the button has to be hidden here and then brought back by the
    // main board. The reverse order would not show that hiding is undone.
    w.game->Bus().Fire(MergeArea::ShowSignal{.Config = Shrine()});
    ASSERT_TRUE(w.Area().IsOpen());
    EXPECT_FALSE(object.ActiveSelf());
    EXPECT_FALSE(storage.IsEnabled());
    // The shrine must be closed before the main board is asked for, because a show request that
    // finds the screen open closes it instead of switching grids.
    w.game->Bus().Fire(MergeArea::HideSignal{});
    w.game->Bus().Fire(MergeArea::ShowInventorySignal{});
    ASSERT_TRUE(w.Area().IsOpen());
    EXPECT_TRUE(object.ActiveSelf());
    EXPECT_TRUE(storage.IsEnabled());
}

TEST(MergeArea, AskingTwiceForAShrineOpensThenClosesOntoTheMainGrid) {
    BoardWorld w;
    w.BoardWith({{0, 0, "Wood", 1}});
    w.Start(false);
    auto queue = w.game->Resolve<Pebblefen::Board::RewardQueueCommand>();
    w.game->Bus().Fire(MergeArea::ShowSignal{.Config = Shrine()});
    EXPECT_TRUE(w.Area().IsOpen());
    EXPECT_EQ(w.Board().ActiveGridConfig()->Identifier, "TestShrine");
    EXPECT_EQ(queue->ActiveQueue(), "TestShrine");
    // The shrine's offset is added to the main grid's place: 100 + 0.5 and 0 - 0.25.
    EXPECT_EQ(Engine::WorldPositionOf(*w.Area().Owner()), (Engine::Vec2{100.5f, -0.25f}));
    EXPECT_EQ(w.Describe({-2, 1}), "Magic 0");

    w.game->Bus().Fire(MergeArea::ShowSignal{.Config = Shrine()});
    EXPECT_FALSE(w.Area().IsOpen());
    // After closing, the screen still answers with the grid it last showed, while the board and
    // the reward queue are already back on the main grid. The two must not be taken for each
    // other.
    EXPECT_EQ(w.Area().Identifier(), "TestShrine");
    EXPECT_EQ(w.Board().ActiveGridConfig()->Identifier, "Inventory");
    EXPECT_EQ(queue->ActiveQueue(), "Inventory");
    EXPECT_EQ(w.Describe({0, 0}), "Wood 1");
    const auto actions = w.analytics->Named("GridAction");
    ASSERT_EQ(actions.size(), 2u);
    // The close is reported under the shrine's name, although by then the active grid is the main
    // one.
    EXPECT_EQ(actions[1].Get("Reason"), "Close");
    EXPECT_EQ(actions[1].Get("Type"), "TestShrine");
}

// The island under the board as the screen takes and gives it back, in order.
class RecordedIsland final : public Pebblefen::Board::IIslandControls {
public:
    // Both calls append to one string, so a single comparison checks their number and their order.
    void TakeForBoard() override { calls += "take "; }
    void GiveBackFromBoard() override { calls += "give "; }
    std::string calls;
};

TEST(MergeArea, TheIslandsInputBodyAndCameraAreTakenWhileABoardIsOpen) {
    BoardWorld w;
    auto island = std::make_shared<RecordedIsland>();
    // The binding has to be in place before Start builds the game. FromInstance hands the game the
    // same object that the test reads afterwards.
    w.installGame = [&](Di::Container& c) { c.Bind<Pebblefen::Board::IIslandControls>().FromInstance(island); };
    w.Start(false);
    w.game->Bus().Fire(MergeArea::ShowInventorySignal{});
    EXPECT_EQ(island->calls, "take ");
    w.game->Bus().Fire(MergeArea::HideSignal{});
    EXPECT_EQ(island->calls, "take give ");
    // The board button's second press closes the board the same way; a closed board gives nothing back.
    w.game->Bus().Fire(MergeArea::ShowInventorySignal{});
    w.game->Bus().Fire(MergeArea::ShowInventorySignal{});
    w.game->Bus().Fire(MergeArea::HideSignal{});
    EXPECT_EQ(island->calls, "take give take give ");
    EXPECT_FALSE(w.Area().IsOpen());
}

TEST(MergeArea, HidingAClosedScreenDoesNothing) {
    BoardWorld w;
    w.Start(false);
    int toggles = 0;
    auto sub = w.global.Bus().Subscribe<MergeArea::TogglingSignal>([&] { ++toggles; });
    w.game->Bus().Fire(MergeArea::HideSignal{});
    EXPECT_EQ(toggles, 0);
    EXPECT_TRUE(w.analytics->Named("GridAction").empty());
    w.game->Bus().Fire(MergeArea::ShowInventorySignal{});
    w.game->Bus().Fire(MergeArea::HideSignal{});
    EXPECT_FALSE(w.Area().IsOpen());
    // One toggle for the opening and one for the closing. The earlier hide of a closed screen
    // added none.
    EXPECT_EQ(toggles, 2);
}

TEST(MergeArea, ClosedTheBoardHearsNoTapsAndItsTilesAreNotDrawn) {
    BoardWorld w;
    w.BoardWith({{0, 0, "Wood", 1}});
    w.Start();
    w.Tap({0, 0});
    // The tap must select a tile while the board is open, otherwise the null check after Hide
    // would prove nothing.
    EXPECT_NE(w.Board().SelectedTile(), nullptr);
    w.Area().Hide();
    EXPECT_EQ(w.Board().SelectedTile(), nullptr);  // closing drops the highlight
    // The layout runs after the close, so the items read below belong to the closed board.
    w.ui.Layout();
    for (const auto& item : w.ui.World().Items()) EXPECT_NE(item.renderer->Owner()->Name(), "TileSprite");
}

// One storage signal and the reason its report should carry. The name also becomes the name of the
// generated test.
struct StorageCase {
    const char* name;
    std::function<void(Di::SignalBus&)> fire;
    const char* reason;  // nullptr: nothing is reported
};

class StorageEvents : public testing::TestWithParam<StorageCase> {};

TEST_P(StorageEvents, ReportManualMovesWithTheStoragesCounts) {
    BoardWorld w;
    w.Start(false);
    // The signals carry a type and a level but no counts, so the counts are set in the record: two
    // stored items become the Balance "2" and seven slots the Value "7". Firing a signal stores or
    // takes nothing by itself, so the same counts hold for adds and removes.
    w.Record().MergeInventoryState.Contents.resize(2);
    w.Record().MergeInventoryState.SlotsAvailable = 7;
    GetParam().fire(w.game->Bus());
    const auto sent = w.analytics->Named("StorageMove");
    // A case without a reason ends here, since there is no report whose fields could be read.
    if (!GetParam().reason) {
        EXPECT_TRUE(sent.empty());
        return;
    }
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].Get("Reason"), GetParam().reason);
    EXPECT_EQ(sent[0].Get("Type"), "Wood");
    EXPECT_EQ(sent[0].Get("Level"), "3");
    EXPECT_EQ(sent[0].Get("Balance"), "2");
    EXPECT_EQ(sent[0].Get("Value"), "7");
}

using Storage = Pebblefen::Producers::MergeStorage;
INSTANTIATE_TEST_SUITE_P(
    Moves, StorageEvents,
    testing::Values(
        StorageCase{"Add",
                    [](Di::SignalBus& b) { b.Fire(Storage::ItemStoredSignal{.Type = TileType::Wood, .Level = 3}); },
                    "Add"},
        StorageCase{"AddRetired",
                    [](Di::SignalBus& b) {
                        // The retirement flag changes the reason from "Add" to "AddProducerSlot".
                        // The item is the same as in the plain case, so the flag alone makes the
                        // difference.
                        b.Fire(Storage::ItemStoredSignal{.Type = TileType::Wood, .Level = 3, .IsRetirement = true});
                    },
                    "AddProducerSlot"},
        StorageCase{"AddAutomatic",
                    [](Di::SignalBus& b) {
                        // An automatic move sends no report at all, unlike the same item stored by
                        // hand.
                        b.Fire(Storage::ItemStoredSignal{.Type = TileType::Wood, .Level = 3, .IsAutomatic = true});
                    },
                    nullptr},
        StorageCase{"Remove",
                    [](Di::SignalBus& b) { b.Fire(Storage::ItemTakenSignal{.Type = TileType::Wood, .Level = 3}); },
                    "Remove"},
        StorageCase{"RemoveProducerSlot",
                    [](Di::SignalBus& b) {
                        b.Fire(Storage::ItemTakenSignal{.Type = TileType::Wood, .Level = 3, .IsProducerSlot = true});
                    },
                    "RemoveProducerSlot"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(RewardQueue, PushGoesToTheHeadEnqueueToTheTailAndBothAreSaved) {
    BoardWorld w;
    w.Start(false);
    auto queue = w.game->Resolve<Pebblefen::Board::RewardQueueCommand>();
    queue->Enqueue(TileType::Wood, 1, -1, -1, "None", 0);
    // Stone is added second yet has to come out first, which tells Push apart from Enqueue.
    queue->Push(TileType::Stone, 2, -1, -1, "None", 0);
    const auto& items = w.Saved().RewardQueue;
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].Type, TileType::Stone);
    EXPECT_EQ(items[1].Type, TileType::Wood);
    EXPECT_NE(items[0].Id, items[1].Id);
    // Nothing here asks for a save, so finding the same items on disk shows that both calls had
    // already written the queue.
    auto onDisk = w.ReadFromDisk<BoardWorld::GridState>();
    EXPECT_EQ(onDisk->Grids.at("Inventory").RewardQueue, items);
}

}  // namespace

namespace {
// Keeps the addresses of the textures in call order, so a texture prepared twice appears twice.
struct RecordedUploads : Engine::IPictureUploads {
    std::vector<const Engine::Texture*> prepared;
    void Prepare(Engine::Texture& texture) override { prepared.push_back(&texture); }
};
}  // namespace

TEST(MergeArea, MakesThePicturesOfItsFirstFrameReadyWhenTheGameStartsEachOnce) {
    BoardWorld w;
    w.BoardWith({{0, 0, "Wood", 1}});
    auto uploads = std::make_shared<RecordedUploads>();
    // Bound before Start, because the pictures are prepared while the game starts and the screen
    // is still closed.
    w.global.Bind<Engine::IPictureUploads>().FromInstance(uploads);
    w.Start(false);
    EXPECT_FALSE(w.Area().IsOpen());
    auto textureOf = [&](const std::string& address) { return w.sprites.Get(address)->GetTexture().get(); };
    const auto& prepared = uploads->prepared;
    auto has = [&](const Engine::Texture* t) { return std::count(prepared.begin(), prepared.end(), t); };
    EXPECT_EQ(has(textureOf("Atlas/Boards/InventoryBackground")), 1) << "the board's own sprites";
    EXPECT_EQ(has(textureOf("Atlas/Ui/Pointer")), 1) << "also those of objects not shown yet";
    EXPECT_EQ(has(textureOf("Atlas/MergeTiles/ProducerCoffee_0")), 1) << "and the listed ones";
    // A set drops repeats, so equal sizes mean that no texture was prepared twice, including those
    // not named above.
    EXPECT_EQ(std::set<const Engine::Texture*>(prepared.begin(), prepared.end()).size(), prepared.size());
    const auto before = prepared.size();
    w.game->Bus().Fire(MergeArea::ShowInventorySignal{});
    EXPECT_EQ(prepared.size(), before) << "opening prepares nothing more";
}
