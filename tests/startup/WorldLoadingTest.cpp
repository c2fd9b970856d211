// From the boot to a loaded island, in-process and headless: the preload content download and
// preloads, the privacy consent, the three world scenes in turn, island travel, and the
// failures that must end on an error screen rather than hang.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "data/records/PlayerState.h"
#include "data/records/TilemapState.h"
#include "data/records/WorldState.h"
#include "framework/data/CoreSettings.h"
#include "framework/data/ISaveManager.h"
#include "framework/data/SaveManager.h"
#include "platform/async/Scheduler.h"
#include "platform/di/Container.h"
#include "platform/di/SceneContextRunner.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Text.h"
#include "purchases/ads/BannerPositionController.h"
#include "purchases/ads/InterstitialController.h"
#include "purchases/ads/RewardedButtonLayoutSettings.h"
#include "startup/App.h"
#include "startup/AppTestSupport.h"
#include "startup/WorldLoader.h"
#include "support/Files.h"
#include "support/QuietLog.h"
#include "support/TempFolder.h"
#include "ui/PrivacyPolicyNewView.h"

namespace fs = std::filesystem;
using Pebblefen::Startup::WorldLoader;

namespace {

using AppTest::AcceptPrivacy;
using AppTest::Global;
using AppTest::SceneOf;
using AppTest::StepUntil;
using TestSupport::ReadText;

class WorldLoading : public ::testing::Test {
protected:
    TestSupport::TempFolder tmp{"world-loading"};
    std::vector<std::string> statusTexts;

    void SetUp() override { TestSupport::SetLogQuiet(false); }
    void TearDown() override { TestSupport::SetLogQuiet(false); }

    Pebblefen::Startup::AppOptions Options(const fs::path& content = {}) {
        Pebblefen::Startup::AppOptions o;
        o.headless = true;
        o.dataDir = (tmp / "data").string();
        o.fixedDt = 1.0 / 60;
        if (!content.empty()) o.contentDir = content.string();
        return o;
    }
    // A copy of the shipped content to break on purpose.
    fs::path ContentCopy() {
        fs::path content = tmp / "content";
        fs::remove_all(content);
        fs::copy(PF_CONTENT_DIR, content, fs::copy_options::recursive);
        return content;
    }
    static void Replace(const fs::path& file, const std::string& from, const std::string& to) {
        std::string text = ReadText(file);
        auto at = text.find(from);
        ASSERT_NE(at, std::string::npos) << from << " not in " << file;
        text.replace(at, from.size(), to);
        std::ofstream(file) << text;
    }
};

TEST_F(WorldLoading, AFirstRunAsksForConsentThenLoadsTheThreeWorldScenesInTurn) {
    std::vector<std::string> order;  // before the app: its scene listeners write into it
    Pebblefen::Startup::App app(Options());
    app.GetRuntime().Scenes().OnSceneLoaded([&](Engine::Scene& s) { order.push_back(s.Name()); });
    // The download shows its progress in megabytes on the boot screen.
    ASSERT_TRUE(StepUntil(app, [&] {
        if (auto* status = app.GetRuntime().Scenes().FindByPath("Canvas/Panel/Status"))
            if (auto* t = status->GetComponent<Engine::Text>();
                t && (statusTexts.empty() || statusTexts.back() != t->text))
                statusTexts.push_back(t->text);
        return SceneOf(app, "Preloader") != nullptr;
    }));
    bool sawMegabytes = false;
    for (const auto& text : statusTexts)
        sawMegabytes |= text.find(" MB") != std::string::npos && text.find('/') != std::string::npos;
    EXPECT_TRUE(sawMegabytes) << "no download progress text";

    // Without consent nothing else loads.
    app.Step(120);
    EXPECT_EQ(SceneOf(app, "UserInterface"), nullptr);
    auto* panel = app.GetRuntime().Scenes().FindByPath("Canvas/PrivacyPanel");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->ActiveInHierarchy());
    const fs::path adNetworkCalls = tmp / "data" / "backend" / "ad-network-calls.jsonl";
    EXPECT_FALSE(fs::exists(adNetworkCalls)) << "the ad network hears nothing before consent";

    int finished = 0, index = 0;
    auto sub = Global(app).Bus().Subscribe<WorldLoader::FinishedLoading>([&](const WorldLoader::FinishedLoading& s) {
        ++finished;
        index = s.Index;
    });
    AcceptPrivacy(app);
    ASSERT_TRUE(Global(app)
                    .Resolve<Pebblefen::Framework::Data::ISaveManager<Pebblefen::Framework::Data::CoreSettings>>()
                    ->Data()
                    .AgreedToPrivacyPolicy);
    ASSERT_TRUE(StepUntil(app, [&] { return finished > 0; }));
    EXPECT_EQ(index, -1) << "the starting world reports -1";
    const std::vector<std::string> world(order.end() - 3, order.end());
    EXPECT_EQ(world, (std::vector<std::string>{"UserInterface", "GameStart", "GameHub"}));
    EXPECT_TRUE(Global(app)
                    .Resolve<Pebblefen::Framework::Data::ISaveManager<Pebblefen::Framework::Data::CoreSettings>>()
                    ->Data()
                    .AgreedToPrivacyPolicy);
    // The ad network gets the consent, the do-not-sell flag and the analytics instance id.
    const std::string calls = ReadText(adNetworkCalls);
    EXPECT_NE(calls.find(R"({"call":"setHasUserConsent","value":true})"), std::string::npos) << calls;
    EXPECT_NE(calls.find(R"({"call":"setDoNotSell","value":true})"), std::string::npos) << calls;
    EXPECT_NE(calls.find(R"("call":"setUserId","userId":")"), std::string::npos) << calls;
    EXPECT_EQ(calls.find(R"("userId":"")"), std::string::npos) << "an empty id: " << calls;
    // The ad kinds kept without showing resolve app-wide: the interstitial controller with its two
    // conditions, the banner's place over the top bar, the rewarded buttons' layout.
    auto interstitials = Global(app).Resolve<Pebblefen::Purchases::IInterstitialController>();
    ASSERT_NE(interstitials, nullptr);
    EXPECT_EQ(std::dynamic_pointer_cast<Pebblefen::Purchases::InterstitialController>(interstitials)->ConditionCount(),
              2u);
    EXPECT_NE(Global(app).Resolve<Pebblefen::Purchases::BannerPositionController>(), nullptr);
    EXPECT_EQ(Global(app).Resolve<Pebblefen::Purchases::RewardedButtonLayoutSettings>()->GetLayout(
                  Pebblefen::Purchases::RewardedButtonType::FreeStoreItem),
              Pebblefen::Purchases::RewardedButtonLayout::Default);
    // The containers form the chain preload -> user interface -> game start -> island.
    auto* island = app.Contexts().ContainerOf("GameHub");
    ASSERT_NE(island, nullptr);
    EXPECT_EQ(island->Parent(), app.Contexts().ContainerOf("GameStart"));
    EXPECT_EQ(app.Contexts().ContainerOf("GameStart")->Parent(), app.Contexts().ContainerOf("UserInterface"));
    EXPECT_EQ(app.Contexts().ContainerOf("UserInterface")->Parent(), &Global(app));
}

TEST_F(WorldLoading, TheSecondRunSkipsThePrivacyPanel) {
    {
        Pebblefen::Startup::App app(Options());
        ASSERT_TRUE(StepUntil(app, [&] { return SceneOf(app, "Preloader") != nullptr; }));
        app.Step(2);
        AcceptPrivacy(app);
        ASSERT_TRUE(StepUntil(app, [&] { return SceneOf(app, "GameHub") != nullptr; }));
        app.Step(60);  // the core settings are written after the world has loaded
    }
    Pebblefen::Startup::App app(Options());
    ASSERT_TRUE(StepUntil(app, [&] { return SceneOf(app, "GameHub") != nullptr; })) << "no consent wait this time";
    auto* panel = app.GetRuntime().Scenes().FindByPath("Canvas/PrivacyPanel");
    EXPECT_TRUE(panel == nullptr || !panel->ActiveInHierarchy());
}

TEST_F(WorldLoading, IslandTravelUnloadsTheIslandAndLoadsAnotherWithItsOwnContainer) {
    std::vector<std::string> unloaded;  // before the app: its scene listeners write into it
    Pebblefen::Startup::App app(Options());
    ASSERT_TRUE(StepUntil(app, [&] { return SceneOf(app, "Preloader") != nullptr; }));
    app.Step(2);
    AcceptPrivacy(app);
    std::vector<int> finished;
    auto sub = Global(app).Bus().Subscribe<WorldLoader::FinishedLoading>(
        [&](const WorldLoader::FinishedLoading& s) { finished.push_back(s.Index); });
    ASSERT_TRUE(StepUntil(app, [&] { return !finished.empty(); }));
    ASSERT_EQ(finished, std::vector<int>{-1});
    finished.clear();
    auto loader = Global(app).Resolve<WorldLoader>();
    ASSERT_NE(app.Contexts().ContainerOf("GameHub"), nullptr);
    auto& scheduler = app.GetRuntime().Scheduler();
    auto unload = scheduler.Start(loader->UnloadWorld(0));
    ASSERT_TRUE(StepUntil(app, [&] { return unload.IsDone(); }));
    EXPECT_EQ(SceneOf(app, "GameHub"), nullptr);
    EXPECT_EQ(app.Contexts().ContainerOf("GameHub"), nullptr) << "the island's container goes with its scene";

    auto load = scheduler.Start(loader->LoadWorld(1));
    ASSERT_TRUE(StepUntil(app, [&] { return load.IsDone(); }));
    ASSERT_NE(SceneOf(app, "PlayerHome"), nullptr);
    auto* second = app.Contexts().ContainerOf("PlayerHome");
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Parent(), app.Contexts().ContainerOf("GameStart"));
    EXPECT_EQ(finished, std::vector<int>{1});

    // Out of range: land 0, with the index actually loaded.
    auto unloadAgain = scheduler.Start(loader->UnloadWorld(1));
    ASSERT_TRUE(StepUntil(app, [&] { return unloadAgain.IsDone(); }));
    auto outOfRange = scheduler.Start(loader->LoadWorld(7));
    ASSERT_TRUE(StepUntil(app, [&] { return outOfRange.IsDone(); }));
    EXPECT_NE(SceneOf(app, "GameHub"), nullptr);
    EXPECT_EQ(finished, (std::vector<int>{1, 0}));

    // Each island keeps its own world and tilemap records: their slot is the land travelled to.
    auto player = Global(app).Resolve<Pebblefen::Framework::Data::ISaveManager<Pebblefen::Data::PlayerState>>();
    auto slotOf = [&](const char* scene) {
        return app.Contexts()
            .ContainerOf(scene)
            ->Resolve<Pebblefen::Framework::Data::SaveManager<Pebblefen::Data::WorldState>>()
            ->Slot();
    };
    auto tilemapSlotOf = [&](const char* scene) {
        return app.Contexts()
            .ContainerOf(scene)
            ->Resolve<Pebblefen::Framework::Data::SaveManager<Pebblefen::Data::TilemapState>>()
            ->Slot();
    };
    EXPECT_EQ(slotOf("GameHub"), 0);
    auto leave = scheduler.Start(loader->UnloadWorld(0));
    ASSERT_TRUE(StepUntil(app, [&] { return leave.IsDone(); }));
    player->Data().CurrentLand = 2;
    player->ForceSave();
    auto third = scheduler.Start(loader->LoadWorld(2));
    ASSERT_TRUE(StepUntil(app, [&] { return third.IsDone(); }));
    ASSERT_NE(SceneOf(app, "Island01"), nullptr);
    EXPECT_EQ(slotOf("Island01"), 2);
    EXPECT_EQ(tilemapSlotOf("Island01"), 2);

    // Everything: the island, then the game start, then the user interface.
    app.GetRuntime().Scenes().OnSceneUnloaded([&](const std::string& name) { unloaded.push_back(name); });
    auto all = scheduler.Start(loader->UnloadAll());
    ASSERT_TRUE(StepUntil(app, [&] { return all.IsDone(); }));
    EXPECT_EQ(unloaded, (std::vector<std::string>{"Island01", "GameStart", "UserInterface"}));
}

TEST_F(WorldLoading, ASavedLandOutsideTheIslandListStartsOnLandZeroAndIsSaved) {
    for (int saved : {-3, 3}) {
        {
            Pebblefen::Startup::App app(Options());
            ASSERT_TRUE(StepUntil(app, [&] { return SceneOf(app, "Preloader") != nullptr; }));
            app.Step(2);
            AcceptPrivacy(app);
            ASSERT_TRUE(StepUntil(app, [&] { return SceneOf(app, "GameHub") != nullptr; }));
            auto player = Global(app).Resolve<Pebblefen::Framework::Data::ISaveManager<Pebblefen::Data::PlayerState>>();
            player->Data().CurrentLand = saved;
            player->ForceSave();
            app.Step(60);
        }
        Pebblefen::Startup::App app(Options());
        ASSERT_TRUE(StepUntil(app, [&] { return SceneOf(app, "GameHub") != nullptr; })) << saved;
        EXPECT_EQ(Global(app)
                      .Resolve<Pebblefen::Framework::Data::ISaveManager<Pebblefen::Data::PlayerState>>()
                      ->Data()
                      .CurrentLand,
                  0)
            << saved;
    }
}

TEST_F(WorldLoading, ANewerCatalogOnTheHostIsTakenAndReported) {
    fs::path content = ContentCopy();
    // The host's catalog is newer than the shipped one: the boot takes it and says so.
    std::ofstream(content / "Remote" / "catalog.yaml") << "version: 2\nentries: {}\n";
    Pebblefen::Startup::App app(Options(content));
    ASSERT_TRUE(StepUntil(app, [&] { return SceneOf(app, "Preloader") != nullptr; }));
    app.Step(5);
    const std::string events = ReadText(tmp / "data" / "backend" / "analytics-events.jsonl");
    EXPECT_NE(events.find("\"AssetUpdate\""), std::string::npos);
}

TEST_F(WorldLoading, ASampledLaunchReportsItsPreloadsAndBootMemory) {
    // The server samples every launch.
    fs::create_directories(tmp / "data" / "backend");
    std::ofstream(tmp / "data" / "backend" / "remote-config.json")
        << R"({"values": {"PerfMonEnabled": true, "PerfMonChance": 1.0}})";
    Pebblefen::Startup::App app(Options());
    ASSERT_TRUE(StepUntil(app, [&] { return SceneOf(app, "Preloader") != nullptr; }));
    app.Step(2);
    AcceptPrivacy(app);
    ASSERT_TRUE(StepUntil(app, [&] { return SceneOf(app, "GameHub") != nullptr; }));
    app.Step(10);
    std::istringstream events(ReadText(tmp / "data" / "backend" / "analytics-events.jsonl"));
    std::string breakdown, bootHeap;
    for (std::string line; std::getline(events, line);) {
        if (line.find("\"AssetLoadBreakdown\"") != std::string::npos) breakdown = line;
        if (line.find("\"BootHeap\"") != std::string::npos) bootHeap = line;
    }
    ASSERT_FALSE(breakdown.empty()) << "no load report";
    for (const char* key : {"\"Priority\"", "\"Total\"", "\"Stall\"", "\"MaxFrame\"", "\"Frames\"", "\"SystemMemory\"",
                            "\"Item1\"", "\"Item8\""})
        EXPECT_NE(breakdown.find(key), std::string::npos) << key << " in " << breakdown;
    EXPECT_EQ(breakdown.find("\"Item9\""), std::string::npos) << "at most eight items";
    // Every preload of the shipped catalog (the portraits, the avatar's layers and their masks,
    // dialog portraits, interface, effects, outreach, collection, ground, fox and people's
    // atlases, the home island's own atlas, its zones' one and the world buttons', the finder arrows', the travel map's island pictures, the
    // cursors and the loading icon's sheet, the English dialogs, the sound registry, the shared
    // sprites, the repel burst's template and the group events' past runs among them; not the
    // island's streamed atlases).
    EXPECT_NE(breakdown.find("\"Count\":\"79\""), std::string::npos) << breakdown;
    ASSERT_FALSE(bootHeap.empty()) << "no boot memory summary";
    for (const char* key : {"\"Arm\"", "\"Config\"", "\"AssetLoad\"", "\"Preloader\"", "\"UserInterface\"",
                            "\"GameStart\"", "\"LoadWorld\"", "\"ActivateWorld\""})
        EXPECT_NE(bootHeap.find(key), std::string::npos) << key << " in " << bootHeap;
}

// Each broken piece of content ends on an error screen with Retry, never in a wait for ever.
struct BrokenContent {
    const char* name;
    const char* file;
    const char* from;
    const char* to;
    // "Bootstrap": the boot scene's error panel; "Error": the fatal error scene (once the boot
    // scene has been replaced, the preload scene's own failure included).
    const char* screen;
};

class BrokenWorld : public WorldLoading, public ::testing::WithParamInterface<BrokenContent> {};

TEST_P(BrokenWorld, EndsOnAnErrorScreen) {
    const auto& c = GetParam();
    fs::path content = ContentCopy();
    Replace(content / c.file, c.from, c.to);
    Pebblefen::Startup::App app(Options(content));
    auto& scenes = app.GetRuntime().Scenes();
    bool accepted = false;
    const bool ended = StepUntil(app, [&] {
        if (!accepted && SceneOf(app, "Preloader") && app.Contexts().ContainerOf("Preloader")) {
            app.Step(2);
            AcceptPrivacy(app);
            accepted = true;
        }
        if (std::string(c.screen) == "Error") return SceneOf(app, "Error") != nullptr;
        auto* panel = scenes.FindByPath("Canvas/ErrorPanel");
        return SceneOf(app, "Bootstrap") && panel && panel->ActiveInHierarchy();
    });
    EXPECT_TRUE(ended) << c.name;
    if (std::string(c.screen) == "Error")
        EXPECT_NE(scenes.FindByPath("Canvas/btnRetry"), nullptr);
    else
        EXPECT_NE(scenes.FindByPath("Canvas/ErrorPanel/btnRetry"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenWorld,
    ::testing::Values(BrokenContent{"MissingPreloadAddress", "catalog.yaml",
                                    "  CostumeData: {path: Data/CostumeData.yaml, type: data, groups: [Preload]}\n", "",
                                    "Bootstrap"},
                      BrokenContent{"PreloadSceneDoesNotLoad", "Scenes/Preloader.yaml", "scene: Preloader\n",
                                    "scene: Preloader\nobjects: [oops\n", "Error"},
                      BrokenContent{"GameStartInstallerThrows", "Scenes/GameStart.yaml", "installers: [GameInstaller]",
                                    "installers: [NoSuchInstaller]", "Error"},
                      BrokenContent{"IslandDoesNotLoad", "Scenes/GameHub.yaml", "installers: [WorldInstaller]",
                                    "installers: [NoSuchInstaller]", "Error"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
