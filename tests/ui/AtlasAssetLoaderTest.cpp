// Sprites by name from atlases: one load per atlas, caches, colon references, item sprites, and
// every failure answering null with its report.
#include <gtest/gtest.h>

#include "AssetTestSupport.h"
#include "platform/engine/ServiceTestSupport.h"
#include "support/Lend.h"
#include "ui/AtlasAssetLoader.h"
#include "ui/MergeTileSpriteNames.h"

using namespace Pebblefen;
using AssetTest::AtlasOf;
using AssetTest::ManualLoads;
using AssetTest::RecordingAnalytics;

namespace {

// Follows a sprite request through the atlas loader: the name is looked up in a merged mapping,
// the atlas behind it is loaded once, and the waiting callbacks are answered. Loads stay pending
// until a test calls Complete or Fail, so the states in between can be inspected, and a manual
// clock supplies the reported times. Missing sprites and failed loads answer null and leave an
// analytics report or a log entry. The delayed fixture at the end reuses this setup with a loader
// whose loads also wait for game time on a scheduler.
class AtlasAssetLoaderTest : public ::testing::Test {
protected:
    ServiceTest::LogCapture log;
    std::shared_ptr<ManualLoads> loads = std::make_shared<ManualLoads>();
    std::shared_ptr<RecordingAnalytics> analytics = std::make_shared<RecordingAnalytics>();
    std::shared_ptr<Engine::ManualClock> clock = std::make_shared<Engine::ManualClock>();
    std::shared_ptr<Engine::SpriteLibrary> library = std::make_shared<Engine::SpriteLibrary>();
    std::shared_ptr<Data::CustomizationLayerData> customization = std::make_shared<Data::CustomizationLayerData>();
    std::shared_ptr<Data::AtlasMappingData> items = std::make_shared<Data::AtlasMappingData>();
    std::unique_ptr<Ui::AtlasAssetLoader> loader;

    void SetUp() override {
        customization->AtlasMapping.Insert("hat_1", "Atlas/Avatar");
        // The part before the colon is the atlas and the part after it the frame name inside, here
        // hat_red.
        customization->AtlasMapping.Insert("hat_red_1", "Atlas/Avatar:hat_red");
        // This name is in both mappings, but the Avatar atlas below has no such frame; only the
        // item mapping can resolve it.
        customization->AtlasMapping.Insert("shared", "Atlas/Avatar");
        customization->TransformMapping.Insert("hat_1", Data::TransformData{{0, 0.4f, 0}, {0, 0, 0, 1}, {1, 1, 1}});
        // Wood_9 is mapped here but left out of the frames provided below, which gives the tests a
        // sprite that its atlas lacks.
        for (const char* name : {"Wood_0", "Wood_1", "Wood_9", "shared"})
            items->AtlasMapping.Insert(name, "Atlas/Items");
        loads->Provide("Atlas/Items", AtlasOf("Atlas/Items", {"Wood_0", "Wood_1", "shared"}));
        loads->Provide("Atlas/Avatar", AtlasOf("Atlas/Avatar", {"hat_1", "hat_red"}));
        // The loader merges the mappings in its constructor, so they must be filled before this
        // call.
        loader = Make(Di::Optional<Data::CustomizationLayerData>(customization),
                      Di::Optional<Data::AtlasMappingData>(items));
    }

    // Builds a further loader on the same loads, clock, analytics and library, for tests that need
    // other mappings.
    std::unique_ptr<Ui::AtlasAssetLoader> Make(Di::Optional<Data::CustomizationLayerData> c,
                                               Di::Optional<Data::AtlasMappingData> m) {
        return std::make_unique<Ui::AtlasAssetLoader>(c, m, analytics, loads, clock,
                                                      Di::Optional<Engine::SpriteLibrary>(library));
    }

    // Asks for a sprite; the slot says whether the answer came and what it was.
    struct Answer {
        // Tells a null answer apart from no answer yet; the sprite is null in both cases.
        bool answered = false;
        std::shared_ptr<Engine::Sprite> sprite;
    };
    std::shared_ptr<Answer> Ask(const std::string& name) {
        // The callback holds its own share of the slot, so a late answer has somewhere to go even
        // when the test dropped the returned pointer.
        auto answer = std::make_shared<Answer>();
        loader->LoadSpriteAsync(name, [answer](std::shared_ptr<Engine::Sprite> s) {
            answer->answered = true;
            answer->sprite = std::move(s);
        });
        return answer;
    }
    // Looks for an exact match of level and whole message, in any position of the log.
    bool Logged(Engine::LogLevel level, const std::string& message) const {
        for (const auto& e : log.Entries())
            if (e.level == level && e.message == message) return true;
        return false;
    }
};

TEST_F(AtlasAssetLoaderTest, BuildsOneMappingInWhichItemNamesReplaceEqualCustomizationNames) {
    EXPECT_EQ(loader->AtlasMapping().at("shared"), "Atlas/Items");
    // Three customization names and four item names make seven, and the shared one counts once: 6.
    EXPECT_EQ(loader->AtlasMapping().size(), 6u);
    EXPECT_TRUE(
        Logged(Engine::LogLevel::Info,
               "AtlasAssetLoader initialized with 3 customization mappings and 4 merge tile mappings (total: 6)"));
    EXPECT_TRUE(loader->HasSpriteDefinition("hat_red_1"));
    EXPECT_FALSE(loader->HasSpriteDefinition(""));
    EXPECT_FALSE(loader->HasSpriteDefinition("Stone_0"));
}

TEST_F(AtlasAssetLoaderTest, MissingMappingAssetsAreLoggedAndLeaveAnEmptyMapping) {
    // Two empty optionals: the constructor logs an error for each missing asset and still yields a
    // usable loader.
    auto bare = Make({}, {});
    EXPECT_TRUE(
        Logged(Engine::LogLevel::Error, "AtlasAssetLoader: CustomizationLayerData or its AtlasMapping is null!"));
    EXPECT_TRUE(
        Logged(Engine::LogLevel::Error, "AtlasAssetLoader: MergeTilesAtlasMapping or its AtlasMapping is null!"));
    EXPECT_TRUE(bare->AtlasMapping().empty());
}

TEST_F(AtlasAssetLoaderTest, LoadsTheAtlasOnFirstNeedAndAnswersFromTheCacheAtOnceAfterwards) {
    auto first = Ask("Wood_1");
    // Nothing completes by itself here, so the request waits until Complete is called.
    EXPECT_FALSE(first->answered);
    EXPECT_EQ(loader->LoadingAtlasesCount(), 1);
    loads->Complete("Atlas/Items");
    ASSERT_NE(first->sprite, nullptr);
    EXPECT_EQ(first->sprite->Name(), "Wood_1");
    EXPECT_EQ(loader->LoadingAtlasesCount(), 0);
    EXPECT_EQ(loader->AtlasCache().count("Atlas/Items"), 1u);

    auto again = Ask("Wood_1");  // answered before Ask returns
    EXPECT_TRUE(again->answered);
    EXPECT_EQ(again->sprite, first->sprite);
    auto sibling = Ask("Wood_0");  // same atlas: no second load
    EXPECT_NE(sibling->sprite, nullptr);
    // Three requests for two sprites of the atlas led to a single load.
    EXPECT_EQ(loads->started, std::vector<std::string>{"Atlas/Items"});
    EXPECT_TRUE(analytics->reports.empty());
}

TEST_F(AtlasAssetLoaderTest, TenRequestsForOneUnloadedAtlasShareOneLoad) {
    std::vector<std::shared_ptr<Answer>> answers;
    for (int i = 0; i < 10; ++i) answers.push_back(Ask(i % 2 ? "Wood_0" : "Wood_1"));
    // Pending loads are counted per request, not per name or atlas: ten requests for two names,
    // but one load started.
    EXPECT_EQ(loader->PendingSpriteLoads(), 10);
    EXPECT_EQ(loads->started.size(), 1u);

    loads->Complete("Atlas/Items");
    EXPECT_EQ(loader->PendingSpriteLoads(), 0);
    for (const auto& a : answers) EXPECT_NE(a->sprite, nullptr);
    // Request 0 starts the load for Wood_1; the first one for Wood_0 joins it. The clock never
    // moves in this test, hence 0ms.
    EXPECT_TRUE(
        Logged(Engine::LogLevel::Info,
               "[AtlasAssetLoader] Resolved sprite 'Wood_0' after waiting 0ms for in-flight atlas 'Atlas/Items'"));
}

TEST_F(AtlasAssetLoaderTest, AColonReferenceTakesTheNameInsideTheAtlasAndCachesUnderTheNameAskedFor) {
    auto hat = Ask("hat_red_1");
    loads->Complete("Atlas/Avatar");
    ASSERT_NE(hat->sprite, nullptr);
    EXPECT_EQ(hat->sprite->Name(), "hat_red");
    // The cache is keyed by the name asked for; the frame name inside the atlas is no key of its
    // own.
    EXPECT_TRUE(loader->HasSpriteLoaded("hat_red_1"));
    EXPECT_FALSE(loader->HasSpriteLoaded("hat_red"));
    EXPECT_EQ(library->Find("hat_red_1"), hat->sprite);  // images naming it draw it
}

TEST_F(AtlasAssetLoaderTest, ANameWithoutMappingIsReportedAndAnsweredNullAtOnce) {
    auto stone = Ask("Stone_0");
    // Without a mapping there is no atlas to wait for, so the answer comes inside the call.
    EXPECT_TRUE(stone->answered);
    EXPECT_EQ(stone->sprite, nullptr);
    ASSERT_EQ(analytics->reports.size(), 1u);
    // The placeholders stay unfilled in the message, and their values travel separately as
    // parameters.
    EXPECT_EQ(analytics->reports[0].message, "AtlasAssetLoader: No atlas mapping found for sprite '{spriteName}'");
    EXPECT_EQ(analytics->reports[0].parameters, (Ui::IAssetErrorReports::Parameters{{"spriteName", "Stone_0"}}));
    EXPECT_TRUE(loads->started.empty());
}

// Legend: how the atlas stands when the missing sprite is asked for -> the phase reported.
struct MissCase {
    const char* phase;
    int atlasState;  // 0 not loaded, 1 loading (another request started it), 2 loaded
};

// Combines the loader fixture with a parameter, so each phase runs against a fresh loader.
class SpriteMissTest : public AtlasAssetLoaderTest, public ::testing::WithParamInterface<MissCase> {};

TEST_P(SpriteMissTest, ASpriteTheAtlasLacksIsReportedWithThePhaseAndTime) {
    std::shared_ptr<Answer> other;
    // Asking for another sprite first makes the request for Wood_9 join a load that is already
    // running.
    if (GetParam().atlasState >= 1) other = Ask("Wood_0");
    if (GetParam().atlasState == 2) loads->Complete("Atlas/Items");
    auto missing = Ask("Wood_9");
    // Moves the clock between the request and the completion, so a waiting request measures 0.25 s
    // = 250 ms.
    clock->Advance(0.25);
    if (GetParam().atlasState < 2) loads->Complete("Atlas/Items");

    EXPECT_TRUE(missing->answered);
    EXPECT_EQ(missing->sprite, nullptr);
    ASSERT_EQ(analytics->reports.size(), 1u);
    EXPECT_EQ(analytics->reports[0].message,
              "AtlasAssetLoader: Sprite '{spriteName}' not found in atlas '{atlasName}' ({phase} after {elapsedMs}ms)");
    // With the atlas cached the miss was answered before the clock moved, so its time is 0.
    const std::string elapsed = GetParam().atlasState == 2 ? "0" : "250";
    EXPECT_EQ(analytics->reports[0].parameters, (Ui::IAssetErrorReports::Parameters{{"spriteName", "Wood_9"},
                                                                                    {"atlasName", "Atlas/Items"},
                                                                                    {"phase", GetParam().phase},
                                                                                    {"elapsedMs", elapsed}}));
    // A miss must also take its request off the pending count.
    EXPECT_EQ(loader->PendingSpriteLoads(), 0);
}

INSTANTIATE_TEST_SUITE_P(Phases, SpriteMissTest,
                         ::testing::Values(MissCase{"freshly loaded atlas", 0}, MissCase{"in-flight atlas", 1},
                                           MissCase{"cached atlas", 2}));

TEST_F(AtlasAssetLoaderTest, AFailedAtlasLoadAnswersNullCachesNothingAndIsTriedAgainLater) {
    auto first = Ask("Wood_0");
    auto waiting = Ask("Wood_1");
    // Both requests were made at time 0, so both log entries below give 1500ms.
    clock->Advance(1.5);
    loads->Fail("Atlas/Items", "disk on fire");

    EXPECT_TRUE(first->answered && waiting->answered);
    EXPECT_EQ(first->sprite, nullptr);
    // The request that started the load logs how long it took; the one that joined logs how long
    // it waited.
    EXPECT_TRUE(Logged(Engine::LogLevel::Error,
                       "AtlasAssetLoader: Failed to load atlas 'Atlas/Items' in 1500ms: disk on fire"));
    EXPECT_TRUE(Logged(Engine::LogLevel::Error,
                       "AtlasAssetLoader: Failed to load atlas 'Atlas/Items' after waiting 1500ms: disk on fire"));
    EXPECT_TRUE(loader->AtlasCache().empty());
    EXPECT_EQ(loader->PendingSpriteLoads(), 0);

    auto retry = Ask("Wood_0");
    // The failure was not remembered, so the same name starts a second load.
    EXPECT_EQ(loads->started.size(), 2u);
    loads->Complete("Atlas/Items");
    EXPECT_NE(retry->sprite, nullptr);
}

TEST_F(AtlasAssetLoaderTest, ClearCacheDropsEverythingAndAnswersRequestsStillWaiting) {
    Ask("Wood_0");
    loads->Complete("Atlas/Items");
    // At this point one atlas is cached and another is loading, so ClearCache has to deal with
    // both.
    auto waiting = Ask("hat_1");

    loader->ClearCache();

    EXPECT_TRUE(waiting->answered);
    EXPECT_EQ(waiting->sprite, nullptr);
    EXPECT_EQ(loader->PendingSpriteLoads(), 0);
    // The loader forgets the running load at once, although the load itself is still unsettled.
    EXPECT_EQ(loader->LoadingAtlasesCount(), 0);
    EXPECT_TRUE(loader->SpriteCache().empty());
    EXPECT_TRUE(loader->AtlasCache().empty());
    // Clearing also withdraws the sprites from the shared library, where images look them up by
    // name.
    EXPECT_EQ(library->Find("Wood_0"), nullptr);
    EXPECT_TRUE(Logged(Engine::LogLevel::Info, "AtlasAssetLoader: Cache cleared"));
}

TEST_F(AtlasAssetLoaderTest, ItemSpritesAreNamedByTypeAndLevel) {
    EXPECT_EQ(Ui::AtlasAssetLoader::GetMergeTileKey(Data::TileType::Coffee, 3), "Coffee_3");
    EXPECT_EQ(Ui::AtlasAssetLoader::GetMergeTileKey(static_cast<Data::TileType>(2), 1), "2_1");  // no member has 2

    std::shared_ptr<Engine::Sprite> wood;
    loader->LoadMergeTileSpriteAsync(Data::TileType::Wood, 1, [&](std::shared_ptr<Engine::Sprite> s) { wood = s; });
    loads->Complete("Atlas/Items");
    ASSERT_NE(wood, nullptr);
    // Type and level lead to the key Wood_1, under which the sprite was cached.
    EXPECT_EQ(loader->GetCachedMergeTile(Data::TileType::Wood, 1), wood);
}

TEST_F(AtlasAssetLoaderTest, AnItemLevelWithoutMappingReportsTheItemKeyTypeAndLevel) {
    // The callback sets this to true only for a null sprite, so the check below covers both that
    // it came and what it brought.
    bool answered = false;
    loader->LoadMergeTileSpriteAsync(Data::TileType::Wood, 7,
                                     [&](std::shared_ptr<Engine::Sprite> s) { answered = !s; });
    EXPECT_TRUE(answered);
    ASSERT_EQ(analytics->reports.size(), 1u);
    // Item requests have their own message with type and level, and the report count of 1 shows
    // that the plain sprite message is not sent as well.
    EXPECT_EQ(
        analytics->reports[0].message,
        "AtlasAssetLoader: No atlas mapping found for merge tile '{mergeTileKey}' (Type: {tileType}, Level: {tileLevel})");
    EXPECT_EQ(
        analytics->reports[0].parameters,
        (Ui::IAssetErrorReports::Parameters{{"mergeTileKey", "Wood_7"}, {"tileType", "Wood"}, {"tileLevel", "7"}}));
}

TEST_F(AtlasAssetLoaderTest, ADestroyedCachedItemSpriteIsLoadedAgainRatherThanHandedOut) {
    std::shared_ptr<Engine::Sprite> first, second;
    loader->LoadMergeTileSpriteAsync(Data::TileType::Wood, 0, [&](std::shared_ptr<Engine::Sprite> s) { first = s; });
    loads->Complete("Atlas/Items");
    // Destroys the sprite while the loader's cache still holds a pointer to it.
    first->Destroy();

    loader->LoadMergeTileSpriteAsync(Data::TileType::Wood, 0, [&](std::shared_ptr<Engine::Sprite> s) { second = s; });
    // The atlas is still cached, so the replacement arrives without another Complete.
    ASSERT_NE(second, nullptr);
    EXPECT_FALSE(second->IsDestroyed());
    // The new sprite has taken the place of the destroyed one in the cache.
    EXPECT_EQ(loader->GetCachedSprite("Wood_0"), second);
}

TEST_F(AtlasAssetLoaderTest, PreloadSpritesCompletesOnceEveryNameHasAnswered) {
    // Puts Wood_0 in the cache, so the preload below meets a cached, a loading and an unmapped
    // name at once.
    Ask("Wood_0");
    loads->Complete("Atlas/Items");
    int completions = 0;
    bool allLoaded = true;
    loader->PreloadSprites({"Wood_0", "hat_1", "Stone_0"}, [&](bool all) {
        ++completions;
        allLoaded = all;
    });
    EXPECT_EQ(completions, 0);  // hat_1 still loading; Stone_0 answered null at once
    loads->Complete("Atlas/Avatar");
    EXPECT_EQ(completions, 1);
    // A single null answer, here for Stone_0, makes the overall result false even though the
    // others loaded.
    EXPECT_FALSE(allLoaded);

    loader->PreloadSprites({"Wood_0", "hat_1"}, [&](bool all) {
        ++completions;
        allLoaded = all;
    });
    EXPECT_EQ(completions, 2);  // nothing to load: at once
    EXPECT_TRUE(allLoaded);
}

TEST_F(AtlasAssetLoaderTest, StartingPreloadsThePortraitReferenceLayer) {
    // The fixture's loader has already built its mapping without this entry, so the test makes a
    // second loader after adding it.
    customization->AtlasMapping.Insert(Ui::AtlasAssetLoader::PortraitReferenceLayer, "Atlas/Avatar");
    auto started =
        Make(Di::Optional<Data::CustomizationLayerData>(customization), Di::Optional<Data::AtlasMappingData>(items));
    started->Initialize();
    EXPECT_EQ(loads->started, std::vector<std::string>{"Atlas/Avatar"});
    // Initialize only starts the preload and does not wait for it.
    EXPECT_EQ(started->PendingSpriteLoads(), 1);
}

TEST_F(AtlasAssetLoaderTest, TransformDataComesFromTheCustomizationLayers) {
    // Transform data is read straight from the customization asset, so no atlas has to be loaded
    // first.
    auto hat = loader->GetTransformData("hat_1");
    ASSERT_TRUE(hat.has_value());
    EXPECT_FLOAT_EQ(hat->Position.y, 0.4f);
    EXPECT_FALSE(loader->GetTransformData("top_1").has_value());
    EXPECT_TRUE(Logged(Engine::LogLevel::Error, "AtlasAssetLoader: No transform data found for sprite 'top_1'"));
    EXPECT_FALSE(loader->GetTransformData("").has_value());
}

TEST_F(AtlasAssetLoaderTest, TheGameDataGetsItemSpritesByTheirKeys) {
    // The empty deleter lets names use the loader without owning it; the fixture's unique_ptr
    // stays the one that deletes it.
    Ui::MergeTileSpriteNames names(std::shared_ptr<Ui::AtlasAssetLoader>(loader.get(), [](Ui::AtlasAssetLoader*) {}));
    std::string loaded = "unset";
    names.LoadMergeTileSpriteAsync(Data::TileType::Wood, 1, [&](const std::string& s) { loaded = s; });
    // A sprite that is not cached yet reads as an empty name.
    EXPECT_EQ(names.GetCachedMergeTile(Data::TileType::Wood, 1), "");
    loads->Complete("Atlas/Items");
    // The callback gets the sprite's key instead of the sprite.
    EXPECT_EQ(loaded, "Wood_1");
    EXPECT_EQ(names.GetCachedMergeTile(Data::TileType::Wood, 1), "Wood_1");
    // Wood_9 is mapped but has no frame, and with the atlas cached the null answer arrives at
    // once, as an empty name.
    names.LoadMergeTileSpriteAsync(Data::TileType::Wood, 9, [&](const std::string& s) { loaded = s; });
    EXPECT_EQ(loaded, "");
}

TEST(AtlasAssetLoaderPackTest, ResolvesSpritesFromTheAtlasFilesOfThePack) {
    ServiceTest::LogCapture log;
    AssetTest::PackLoader pack;
    auto items = std::make_shared<Data::AtlasMappingData>();
    items->AtlasMapping.Insert("Wood_2", "Atlas/Items");
    // Built without customization data, sprite library or delay settings, so a loader with item
    // mappings alone must still resolve sprites.
    Ui::AtlasAssetLoader loader({}, Di::Optional<Data::AtlasMappingData>(items), std::make_shared<RecordingAnalytics>(),
                                TestSupport::Lend<Framework::Ui::IAssetLoads>(pack.loads),
                                std::make_shared<Engine::ManualClock>());
    std::shared_ptr<Engine::Sprite> wood;
    loader.LoadSpriteAsync("Wood_2", [&](std::shared_ptr<Engine::Sprite> s) { wood = s; });
    // Here the load goes through the real queue, and the callback runs once the queue has been
    // worked off.
    pack.RunAll();
    ASSERT_NE(wood, nullptr);
    EXPECT_EQ(wood->TextureRect(), (Engine::Rect{32, 0, 16, 16}));
    EXPECT_EQ(wood->GetTexture()->Width(), 64);
}

}  // namespace

// A developer's slow-load switch: each atlas load waits its delay in game time.
class DelayedAtlasLoadTest : public AtlasAssetLoaderTest {
protected:
    std::shared_ptr<Ui::AtlasLoadSettings> settings = std::make_shared<Ui::AtlasLoadSettings>();
    std::shared_ptr<Async::Scheduler> scheduler = std::make_shared<Async::Scheduler>();

    void SetUp() override {
        // The base setup has to run first: it fills the mappings and provides the atlases that the
        // replacement loader uses.
        AtlasAssetLoaderTest::SetUp();
        settings->DebugLoadDelayMs = 3000;
        loader = std::make_unique<Ui::AtlasAssetLoader>(
            Di::Optional<Data::CustomizationLayerData>(customization), Di::Optional<Data::AtlasMappingData>(items),
            analytics, loads, clock, Di::Optional<Engine::SpriteLibrary>(library),
            Di::Optional<Ui::AtlasLoadSettings>(settings), Di::Optional<Async::Scheduler>(scheduler));
    }
    // Runs a single frame at an absolute game time; between two calls no game time passes.
    void At(double gameTime) { scheduler->RunFrame(Async::FrameTime{gameTime, gameTime, 0}); }
};

TEST_F(DelayedAtlasLoadTest, ALoadLandsOnceTheDelayHasPassedAndNotBefore) {
    // Sets the scheduler's time before the request, so the 3000 ms delay runs from 0 to 3.0.
    At(0.0);
    auto first = Ask("Wood_0");
    auto sharing = Ask("Wood_1");
    loads->Complete("Atlas/Items");  // the content system answers at once
    At(1.0);
    At(2.999);
    EXPECT_FALSE(first->answered);
    EXPECT_FALSE(sharing->answered);
    // The content has arrived, but the atlas counts as loading until the delay is over.
    EXPECT_EQ(loader->LoadingAtlasesCount(), 1);

    At(3.0);
    // The request that joined shares the delay of the first one and does not start its own.
    EXPECT_TRUE(first->answered && sharing->answered);
    EXPECT_NE(first->sprite, nullptr);
    EXPECT_NE(sharing->sprite, nullptr);
    EXPECT_EQ(loader->LoadingAtlasesCount(), 0);
    // Loaded atlases answer from the cache with no new wait.
    auto cached = Ask("shared");
    EXPECT_TRUE(cached->answered);
}

TEST_F(DelayedAtlasLoadTest, ASlowContentSystemIsWaitedForAfterTheDelay) {
    At(0.0);
    auto answer = Ask("hat_1");
    // The delay ended at 3.0, yet the load itself is still pending, so there is nothing to answer
    // with.
    At(3.5);
    EXPECT_FALSE(answer->answered);
    loads->Complete("Atlas/Avatar");
    // With the delay behind it the completion answers directly, without a further frame.
    EXPECT_TRUE(answer->answered);
    EXPECT_NE(answer->sprite, nullptr);
}

TEST_F(DelayedAtlasLoadTest, AFailedLoadStillFailsAfterTheDelay) {
    At(0.0);
    auto answer = Ask("Wood_0");
    loads->Fail("Atlas/Items", "disk on fire");
    At(1.0);
    // A failure is held back just as a success is.
    EXPECT_FALSE(answer->answered);
    At(3.0);
    EXPECT_TRUE(answer->answered);
    EXPECT_EQ(answer->sprite, nullptr);
    // The logged time comes from the manual clock, which never moved here; the delay ran on the
    // scheduler's time instead, hence 0ms.
    EXPECT_TRUE(
        Logged(Engine::LogLevel::Error, "AtlasAssetLoader: Failed to load atlas 'Atlas/Items' in 0ms: disk on fire"));
}

TEST_F(DelayedAtlasLoadTest, ClearingTheCacheDuringTheDelayAnswersNullAndANewLoadStarts) {
    At(0.0);
    auto answer = Ask("Wood_0");
    loader->ClearCache();
    // ClearCache answers the waiting request itself and does not wait for the delay to end.
    EXPECT_TRUE(answer->answered);
    EXPECT_EQ(answer->sprite, nullptr);
    At(3.0);  // the old load lands nowhere
    // A frame after the delay's end must not bring the dropped load back into the cache.
    EXPECT_TRUE(loader->AtlasCache().empty());
}

TEST_F(DelayedAtlasLoadTest, NoDelayLoadsAsTheContentSystemAnswers) {
    // The loader was built with 3000 and shares this settings object, so the change counts for
    // loads started from now on.
    settings->DebugLoadDelayMs = 0;
    auto answer = Ask("Wood_0");
    loads->Complete("Atlas/Items");
    // No frame has run in this test, so without a delay the answer does not depend on the
    // scheduler.
    EXPECT_TRUE(answer->answered);
    EXPECT_NE(answer->sprite, nullptr);
}
