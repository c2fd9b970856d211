// The board, the producers and the rewards as the game's own scene installers bind them: the
// game booted in-process to the island, then what the rewards asked of the layers above them is
// found and works, the definitions come through the content system, and the board and its strip
// are the scenes' components.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "board/MergeArea.h"
#include "board/MergeGrid.h"
#include "board/RewardQueueCommand.h"
#include "data/DataLoader.h"
#include "data/records/MergeGridState.h"
#include "framework/data/ISaveManager.h"
#include "hud/BottomBarView.h"
#include "hud/TopBarView.h"
#include "platform/base/Log.h"
#include "platform/base/Value.h"
#include "platform/content/ContentSystem.h"
#include "platform/di/Container.h"
#include "platform/di/SceneContextRunner.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/AppFiles.h"
#include "producers/storage/IMergeResources.h"
#include "rewards/CurrencyTracker.h"
#include "rewards/IBoxSelectorSource.h"
#include "rewards/ICloudsCleared.h"
#include "rewards/IRewardBoard.h"
#include "rewards/IRewardQueue.h"
#include "rewards/RandomRewardBoxResolver.h"
#include "startup/App.h"
#include "startup/AppTestSupport.h"
#include "startup/ContentDataFiles.h"
#include "support/TempFolder.h"
#include "world/CloudSpawner.h"

namespace fs = std::filesystem;

namespace {

using Pebblefen::Data::TileType;
using GridState = Pebblefen::Data::MergeGridState;

class BoardWiring : public ::testing::Test {
protected:
    TestSupport::TempFolder tmp{"board-wiring"};
    // Declared before the hook that writes into it. Members are destroyed in reverse order, so the
    // listener goes first and can't append to a dead vector.
    std::vector<std::string> warnings;
    // Listening starts with the fixture, before a test builds its App, so warnings from the boot
    // itself are collected too. Errors count as well, since the level is compared with >=.
    Engine::LogHook hook = Engine::Log::Listen([this](const Engine::LogEntry& e) {
        if (e.level >= Engine::LogLevel::Warning) warnings.push_back(e.message);
    });

    // The data folder lies in the test's own temporary folder, so each test boots as a new player.
    // That is why the consent has to be accepted and why the wallet's first balances are known.
    Pebblefen::Startup::AppOptions Options() {
        Pebblefen::Startup::AppOptions o;
        o.headless = true;
        o.dataDir = (tmp / "data").string();
        o.fixedDt = 1.0 / 60;
        return o;
    }
    // Booted to the first island, past the consent.
    static void ToTheIsland(Pebblefen::Startup::App& app) {
        // The consent belongs to the preload scene, and the hub is waited for only after it is
        // accepted. The ASSERT macros return without a value, so this helper must stay void.
        ASSERT_TRUE(AppTest::StepUntil(app, [&] { return AppTest::SceneOf(app, "Preloader") != nullptr; }));
        app.Step(2);
        AppTest::AcceptPrivacy(app);
        ASSERT_TRUE(AppTest::StepUntil(app, [&] { return AppTest::SceneOf(app, "GameHub") != nullptr; }));
        app.Step(10);
    }
    // The container is dereferenced unchecked, so this and UserInterface are for use after
    // ToTheIsland, when the scenes' contexts exist.
    static Di::Container& Game(Pebblefen::Startup::App& app) { return *app.Contexts().ContainerOf("GameStart"); }
    static Di::Container& UserInterface(Pebblefen::Startup::App& app) {
        return *app.Contexts().ContainerOf("UserInterface");
    }
};

TEST_F(BoardWiring, TheRewardsReachTheBoardsQueueAndTheBoardItself) {
    Pebblefen::Startup::App app(Options());
    ToTheIsland(app);
    auto& game = Game(app);

    auto queue = game.Resolve<Pebblefen::Rewards::IRewardQueue>();
    // The interface alone would not tell which class the installers bound; the cast checks that it
    // is the board's own command.
    ASSERT_NE(dynamic_cast<Pebblefen::Board::RewardQueueCommand*>(queue.get()), nullptr);
    auto grids = AppTest::Global(app).Resolve<Pebblefen::Framework::Data::ISaveManager<GridState>>();
    // The two levels tell the items apart. Level 1 is enqueued first and level 2 pushed after it,
    // so the queue must read 2, 1; a Push that appended would give 1, 2.
    queue->Enqueue(TileType::Coffee, 1, -1, -1, "txn-tail", 0);
    queue->Push(TileType::Coffee, 2, -1, -1, "txn-head", 0);
    // Read from the saved grid record under the main board's key, not through the queue's
    // interface, so this also shows that both calls ended up in the data that is saved.
    const auto& waiting = grids->Data().Grids.at(GridState::InventoryKey).RewardQueue;
    ASSERT_EQ(waiting.size(), 2u);
    EXPECT_EQ(waiting.front().Level, 2) << "Push puts the item at the head";
    EXPECT_EQ(waiting.back().Level, 1);

    // The reward board is the scene's board: a tile it creates is on the board and recorded.
    auto board = game.Resolve<Pebblefen::Rewards::IRewardBoard>();
    auto grid = game.Resolve<Pebblefen::Board::MergeGrid>();
    // Both sides are compared as the interface type, because a base class part may sit at another
    // address than the whole object. Equal pointers mean one board, not two of the same kind.
    ASSERT_EQ(board.get(), static_cast<Pebblefen::Rewards::IRewardBoard*>(grid.get()));
    // Counted just before the creation, so the start layout's size doesn't matter and the
    // difference of one is the new coffee's alone.
    const std::size_t before = grid->Tiles().size();
    Pebblefen::Data::MergeTileData coffee;
    coffee.Type = TileType::Coffee;
    coffee.Level = 0;
    ASSERT_TRUE(board->CreateTile(coffee));
    EXPECT_EQ(grid->Tiles().size(), before + 1);
    EXPECT_FALSE(board->IsFull());
}

TEST_F(BoardWiring, RewardBoxesDrawThroughTheProducersSelectors) {
    Pebblefen::Startup::App app(Options());
    ToTheIsland(app);
    auto& global = AppTest::Global(app);
    auto loader = global.Resolve<Pebblefen::Data::IDataLoader>();
    EXPECT_EQ(loader.get(),
              static_cast<Pebblefen::Data::IDataLoader*>(global.Resolve<Pebblefen::Data::DataLoader>().get()))
        << "one definition loader";
    const auto& producer = loader->TileConfig().GetTileData(TileType::ProducerCoffee, 0).Producer;
    // Must hold before the dereference below: a tile definition may have no producer part.
    ASSERT_TRUE(producer.has_value());
    auto items = global.Resolve<Pebblefen::Rewards::IBoxSelectorSource>()->RemainingItems(*producer);
    ASSERT_EQ(items.size(), 1u) << "a random selector over one entry of weight 1";
    EXPECT_EQ(items[0].Type, TileType::Coffee);
    // The box resolver of the user interface finds the same source.
    auto rolled =
        UserInterface(app).Resolve<Pebblefen::Rewards::RandomRewardBoxResolver>()->Roll(TileType::ProducerCoffee, 0);
    // The producer has a single entry of weight 1, so the draw can only come out as coffee and the
    // test needs no random seed.
    ASSERT_EQ(rolled.size(), 1u);
    EXPECT_EQ(rolled[0].Value, "Coffee");
}

TEST_F(BoardWiring, TheCloudsClearingReachesTheRewardsAndTheBoardAndStripAreTheScenesComponents) {
    Pebblefen::Startup::App app(Options());
    ToTheIsland(app);
    auto& global = AppTest::Global(app);
    int cleared = 0;
    // The subscription is made through the rewards' interface while the signal is fired on the
    // global bus as the world's type, so a count of 1 proves the link between them. It also rules
    // out a double delivery. No frame is stepped in between, so the call has to arrive during
    // Fire.
    auto sub = global.Resolve<Pebblefen::Rewards::ICloudsCleared>()->OnCloudsCleared([&] { ++cleared; });
    global.Bus().Fire(Pebblefen::World::CloudSpawner::CloudsClearedSignal{});
    EXPECT_EQ(cleared, 1);

    auto& game = Game(app);
    // Comparing owners with the objects found by path shows that the containers hand out the
    // components living in the scenes, not separately created ones.
    EXPECT_EQ(game.Resolve<Pebblefen::Board::MergeArea>()->Owner(), app.GetRuntime().Scenes().FindByPath("MergeArea"));
    EXPECT_EQ(game.Resolve<Pebblefen::Board::MergeGrid>()->Owner(),
              app.GetRuntime().Scenes().FindByPath("MergeArea/MergeGrid"));
    EXPECT_EQ(UserInterface(app).Resolve<Pebblefen::Hud::TopBarView>()->Owner(),
              app.GetRuntime().Scenes().FindByPath("Canvas/MainCanvas/TopBar"));
    EXPECT_EQ(UserInterface(app).Resolve<Pebblefen::Hud::BottomBarView>()->Owner(),
              app.GetRuntime().Scenes().FindByPath("Canvas/MainCanvas/BottomBar"));
    // The wallet's first balances and the obtainable resources, which read the board's counts.
    auto wallet = global.Resolve<Pebblefen::Rewards::CurrencyTracker>();
    EXPECT_EQ(wallet->EnergyBalance(), 100);
    EXPECT_EQ(wallet->GemBalance(), 30);
    EXPECT_TRUE(
        global.Resolve<Pebblefen::Producers::IMergeResources>()->GetAvailableResources().contains(TileType::Coffee));
    // Only warnings with the ledger's tag fail the test; others from the boot are let through. The
    // message is printed to show which one it was.
    for (const auto& w : warnings)
        EXPECT_EQ(w.find("[RewardLedger]"), std::string::npos) << "the ledger's replay heard of the clouds: " << w;
}

// ---- The definitions' files through the content system ----

class ContentFiles : public ::testing::Test {
protected:
    TestSupport::TempFolder tmp{"content-data-files"};
    // Built from tmp, so it has to stay declared after it.
    Engine::AppFiles appFiles{tmp / "data"};
    std::shared_ptr<Engine::ContentSystem> content;

    // Sets up three situations: Config is listed and on disk, Stray is on disk but not listed, and
    // Events is listed as remote with no file written. The content system is created last, once
    // the catalog is there to read. Each temporary stream closes at the end of its statement, so
    // the files are complete by then.
    void SetUp() override {
        const fs::path root = tmp / "content";
        fs::create_directories(root / "Data" / "Yaml");
        std::ofstream(root / "catalog.yaml")
            << "version: 1\n"
               "entries:\n"
               "  Config: {path: Data/Yaml/Config.yaml, type: data}\n"
               "  Events: {path: Data/Events.yaml, type: data, groups: [Preload], remote: true, size: 3}\n";
        std::ofstream(root / "Data" / "Yaml" / "Config.yaml") << "Answer: 42\n";
        std::ofstream(root / "Data" / "Stray.yaml") << "Unlisted: true\n";
        content = std::make_shared<Engine::ContentSystem>(root, appFiles);
    }
};

// For a file that can be read, textOrError is its whole text; otherwise it is a part of the
// expected error message.
struct FileCase {
    const char* path;
    bool exists;
    const char* textOrError;
};
class ContentFileCases : public ContentFiles, public ::testing::WithParamInterface<FileCase> {};
TEST_P(ContentFileCases, ServeWhatTheCatalogListsAndNameThePathOtherwise) {
    Pebblefen::Startup::ContentDataFiles files(content);
    const auto& c = GetParam();
    EXPECT_EQ(files.Exists(c.path), c.exists);
    // Existing and being readable are different things. Events.yaml is listed, so Exists is true,
    // yet reading it must throw because it was never downloaded; its expected text sends it to the
    // error branch below.
    if (c.exists && std::string(c.textOrError).find("is not downloaded") == std::string::npos) {
        EXPECT_EQ(files.ReadText(c.path), c.textOrError);
        return;
    }
    try {
        files.ReadText(c.path);
        // Reached only when the read returned instead of throwing. An exception of another type is
        // not caught here and fails the test through the framework.
        ADD_FAILURE() << "read " << c.path;
    } catch (const Engine::DataError& e) {
        // The message must carry both the path asked for and the reason, so that a log line alone
        // tells which file was meant.
        EXPECT_NE(std::string(e.what()).find(c.path), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find(c.textOrError), std::string::npos) << e.what();
    }
}
// The last path leads to Config.yaml on disk but is spelled differently from the catalog's entry.
// It must count as unknown, which shows that paths are matched as written and not resolved first.
INSTANTIATE_TEST_SUITE_P(Cases, ContentFileCases,
                         ::testing::Values(FileCase{"Data/Yaml/Config.yaml", true, "Answer: 42\n"},
                                           FileCase{"Data/Stray.yaml", false, "no content entry has this path"},
                                           FileCase{"Data/Events.yaml", true, "is not downloaded"},
                                           FileCase{"Data/../Data/Yaml/Config.yaml", false,
                                                    "no content entry has this path"}));

}  // namespace
