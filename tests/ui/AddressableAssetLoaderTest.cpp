// The preloaded-asset registry over the asset test pack: preloads by address and label with
// progress, the errors for missing and repeated keys, prefix lookups, release and timings.
#include <gtest/gtest.h>

#include "AssetTestSupport.h"
#include "framework/ui/SpriteAtlas.h"
#include "framework/ui/TemplateAsset.h"
#include "framework/ui/TextAsset.h"
#include "platform/di/Container.h"
#include "platform/engine/ServiceTestSupport.h"
#include "platform/ui/Sprite.h"

using namespace Pebblefen::Framework::Ui;
using AssetTest::Greeting;
using AssetTest::PackLoader;

namespace {

// Returns the message of the exception fn throws, or an empty string if it throws nothing, so
// comparing with an expected message also fails when no error came. Anything not derived from
// std::exception passes through.
template <class F>
std::string ErrorOf(F&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        return e.what();
    }
    return {};
}

class AddressableAssetLoaderTest : public ::testing::Test {
protected:
    // Declared before pack, so it is built first and destroyed last, and log entries can be
    // captured for the whole life of the loader.
    ServiceTest::LogCapture log;
    PackLoader pack;
    // Refers into pack, so it must stay declared after it.
    AddressableAssetLoader& registry = pack.registry;

    // Matches the level and the whole message, not a part of it.
    bool Logged(Engine::LogLevel level, const std::string& message) const {
        for (const auto& e : log.Entries())
            if (e.level == level && e.message == message) return true;
        return false;
    }
};

TEST_F(AddressableAssetLoaderTest, APreloadGroupReportsProgressAndRegistersEveryKindByAddress) {
    std::vector<AssetOperation> ops = {
        registry.PreloadAssetAsync<Greeting>("Config/Greeting"),
        registry.PreloadAssetLabelAsync<TextAsset>("UIStrings"),
        registry.PreloadAssetLabelAsync<SpriteAtlas>("Atlas"),
        registry.PreloadAssetAsync<Engine::Sprite>("Pictures/ItemSheet"),
        registry.PreloadAssetLabelAsync<TemplateAsset>("PreloadPrefab"),
    };
    // Takes the five operations as one; a label counts as a single member however many assets it
    // covers.
    auto all = AssetOperation::Group(ops, "Preload");
    EXPECT_FLOAT_EQ(all.PercentComplete(), 0.0f);
    EXPECT_FALSE(registry.IsLoaded("Config/Greeting"));  // nothing registers before its load ran

    pack.loads.RunLoads(2);  // the greeting and the first text table
    // Each member weighs the same: the greeting is complete (1), one of the two text tables is in
    // (0.5) and the other three stand at 0, so 1.5 / 5 = 0.3.
    EXPECT_FLOAT_EQ(all.PercentComplete(), (1.0f + 0.5f) / 5);
    pack.RunAll();

    ASSERT_TRUE(all.Succeeded()) << all.ErrorMessage();
    // Sorted by address, not in the order of the requests: the atlas was asked for third and comes
    // first. Five requests give six addresses because the UIStrings label covers two tables.
    EXPECT_EQ(registry.Addresses(), (std::vector<std::string>{"Atlas/Items", "Config/Greeting", "Pictures/ItemSheet",
                                                              "Templates/Badge", "UIStrings/de", "UIStrings/en"}));
    EXPECT_EQ(registry.GetAsset<Greeting>("Config/Greeting")->Count, 3);
    EXPECT_EQ(registry.GetAsset<TextAsset>("UIStrings/de")->text, "HELLO: Hallo\n");
    EXPECT_EQ(registry.GetAsset<TextAsset>("UIStrings/de")->name, "de");
    EXPECT_EQ(registry.GetAsset<SpriteAtlas>("Atlas/Items")->SpriteCount(), 4u);
    EXPECT_EQ(registry.GetAsset<Engine::Sprite>("Pictures/ItemSheet")->Size(), (Engine::Vec2{64, 16}));
    EXPECT_EQ(registry.GetAsset<TemplateAsset>("Templates/Badge")->document.GetString("name"), "Badge");
    EXPECT_EQ(registry.TypeNameOf("Atlas/Items"), "SpriteAtlas");
}

TEST_F(AddressableAssetLoaderTest, AKeyThatWasNotPreloadedIsAnErrorNamingIt) {
    EXPECT_EQ(ErrorOf([&] { registry.GetAsset<Greeting>("Config/Greeting"); }),
              "No asset found with key \"Config/Greeting\". Use PreloadAssetAsync to preload it.");
    // Starts non-null so that the check below proves a miss clears the output instead of leaving
    // the old pointer in it.
    std::shared_ptr<Greeting> out = std::make_shared<Greeting>();
    EXPECT_FALSE(registry.TryGetAsset("Config/Greeting", out));
    EXPECT_EQ(out, nullptr);
}

TEST_F(AddressableAssetLoaderTest, AnAssetOfAnotherKindReadsAsEmptyButTheContainerSourceRefusesIt) {
    (void)registry.PreloadAssetAsync<Greeting>("Config/Greeting");
    pack.RunAll();

    EXPECT_EQ(registry.GetAsset<TextAsset>("Config/Greeting"), nullptr);
    std::shared_ptr<TextAsset> out;
    // True means the address is registered, not that the kind fits, so a caller has to test the
    // pointer as well.
    EXPECT_TRUE(registry.TryGetAsset("Config/Greeting", out));
    EXPECT_EQ(out, nullptr);
    // Goes through the interface the container uses, where the kind is a runtime type_index. Here
    // a mismatch throws instead of giving null.
    Di::IAssetSource& source = registry;
    EXPECT_EQ(ErrorOf([&] { source.GetAsset(std::type_index(typeid(TextAsset)), "Config/Greeting"); }),
              "Asset \"Config/Greeting\" is a Greeting, not a TextAsset");
}

TEST_F(AddressableAssetLoaderTest, ContainerBindingsFromAssetsTakeThePreloadedObject) {
    (void)registry.PreloadAssetAsync<Greeting>("Config/Greeting");
    pack.RunAll();
    // The empty deleter lets the container hold a shared pointer to a registry that pack owns; a
    // default one would delete a member of the fixture.
    auto shared = std::shared_ptr<AddressableAssetLoader>(&registry, [](AddressableAssetLoader*) {});

    Di::Container container("Preloader");
    container.Bind<Di::IAssetSource>().FromInstance(shared);
    container.Bind<Greeting>().FromAsset("Config/Greeting");
    container.Start();

    // Compares pointers, so the container must hand out the registered object itself and not an
    // equal copy.
    EXPECT_EQ(container.Resolve<Greeting>(), registry.GetAsset<Greeting>("Config/Greeting"));
}

TEST_F(AddressableAssetLoaderTest, PreloadingARegisteredAddressAgainIsRefused) {
    (void)registry.PreloadAssetAsync<Greeting>("Config/Greeting");
    pack.RunAll();
    // The refusal is thrown by the call itself, not reported through an operation, and the check
    // after it shows that no load was queued.
    EXPECT_EQ(ErrorOf([&] { (void)registry.PreloadAssetAsync<Greeting>("Config/Greeting"); }),
              "Asset already loaded: Config/Greeting");
    EXPECT_EQ(pack.loads.QueuedCount(), 0u);
}

// Legend: prefix -> the addresses GetAllAssets gives. The prefix is plain text, so a longer
// table name that begins with the same letters is included.
struct PrefixCase {
    const char* prefix;
    std::vector<std::string> addresses;
};

// Joins the fixture with a parameter, so each case gets a fresh registry and reads its row through
// GetParam.
class GetAllAssetsTest : public AddressableAssetLoaderTest, public ::testing::WithParamInterface<PrefixCase> {};

TEST_P(GetAllAssetsTest, SelectsByPlainPrefix) {
    (void)registry.PreloadAssetLabelAsync<TextAsset>("UIStrings");
    (void)registry.PreloadAssetLabelAsync<TextAsset>("UIStringsExtra");
    (void)registry.PreloadAssetAsync<Greeting>("Config/Greeting");
    pack.RunAll();

    // Collects addresses whatever their values are, so assets of another kind count too. The order
    // compared is that of the returned collection.
    std::vector<std::string> found;
    for (const auto& [address, asset] : registry.GetAllAssets<TextAsset>(GetParam().prefix)) found.push_back(address);
    EXPECT_EQ(found, GetParam().addresses);
}

// The last row lists Config/Greeting although it is no TextAsset: the prefix alone picks the
// entries, and the kind asked for affects just their values.
INSTANTIATE_TEST_SUITE_P(
    Prefixes, GetAllAssetsTest,
    ::testing::Values(PrefixCase{"UIStrings", {"UIStrings/de", "UIStrings/en", "UIStringsExtra/en"}},
                      PrefixCase{"UIStrings/", {"UIStrings/de", "UIStrings/en"}},
                      PrefixCase{"uistrings", {}},  // keys are case-sensitive
                      PrefixCase{"", {"Config/Greeting", "UIStrings/de", "UIStrings/en", "UIStringsExtra/en"}}));

TEST_F(AddressableAssetLoaderTest, GetAllAssetsGivesEmptyValuesForAssetsOfAnotherKind) {
    (void)registry.PreloadAssetAsync<Greeting>("Config/Greeting");
    pack.RunAll();
    auto all = registry.GetAllAssets<TextAsset>("Config");
    // Fatal on a mismatch, since the at() below would throw if the entry were absent.
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all.at("Config/Greeting"), nullptr);
}

// Legend: address -> the failure the load ends with; the registry stays without it.
struct FailureCase {
    const char* address;
    const char* message;
};

class FailedPreloadTest : public AddressableAssetLoaderTest, public ::testing::WithParamInterface<FailureCase> {};

// A failed load shows in three places: the operation carries the reason, an Error entry names the
// address, and exactly one Exception entry is logged. The address stays unregistered.
TEST_P(FailedPreloadTest, LogsTheAddressAndRegistersNothing) {
    auto op = registry.PreloadAssetAsync<Greeting>(GetParam().address);
    pack.RunAll();
    EXPECT_TRUE(op.Failed());
    EXPECT_EQ(op.ErrorMessage(), GetParam().message);
    EXPECT_TRUE(Logged(Engine::LogLevel::Error, std::string("Error preloading ") + GetParam().address));
    EXPECT_EQ(log.Count(Engine::LogLevel::Exception), 1);
    EXPECT_FALSE(registry.IsLoaded(GetParam().address));
}

// The rows fail for different reasons: no content at the address, content with a bad field value,
// and content of another kind. UIStrings/en loads well as a TextAsset in other tests, so there it
// is the requested kind that makes it fail.
INSTANTIATE_TEST_SUITE_P(
    Failures, FailedPreloadTest,
    ::testing::Values(
        FailureCase{"Config/Missing", "No content at address 'Config/Missing'"},
        FailureCase{"Config/Broken", "Data/Broken.yaml:2: field 'Count': expected a whole number, found 'many'"},
        FailureCase{"UIStrings/en",
                    "Content at address 'UIStrings/en' (text 'Text/UIStrings/en.txt') is not a Greeting"}));

TEST_F(AddressableAssetLoaderTest, AnAtlasWhoseTextureLeavesItsFolderFailsToLoad) {
    auto op = registry.PreloadAssetAsync<SpriteAtlas>("Atlas/Escaping");
    pack.RunAll();
    EXPECT_TRUE(op.Failed());
    // Looks for a part of the message, as the full text may hold more around it; the whole message
    // is printed if the part is absent.
    EXPECT_NE(op.ErrorMessage().find("'../Data/Items.png' is not a file in the atlas's folder"), std::string::npos)
        << op.ErrorMessage();
}

// Assets of other kinds under a label are skipped, not counted as failures. When nothing is left
// the operation still succeeds and the error log is the sign of it, so success alone does not
// prove that anything was registered.
TEST_F(AddressableAssetLoaderTest, ALabelPreloadsOnlyAssetsOfItsKindAndAnEmptyOneIsLogged) {
    auto configs =
        registry.PreloadAssetLabelAsync<Greeting>("Preload");  // the text table and atlas there are not Greetings
    auto none = registry.PreloadAssetLabelAsync<SpriteAtlas>("UIStrings");
    pack.RunAll();

    EXPECT_TRUE(configs.Succeeded());
    EXPECT_EQ(registry.Addresses(), std::vector<std::string>{"Config/Greeting"});
    EXPECT_TRUE(none.Succeeded());
    EXPECT_TRUE(Logged(Engine::LogLevel::Error, "No assets found for label UIStrings"));
}

// A failed group is not rolled back: Greeting and Farewell stay registered although Broken fails
// the operation as a whole.
TEST_F(AddressableAssetLoaderTest, ALabelGroupFailsWhenOneOfItsAssetsDoesButKeepsTheOthers) {
    auto op = registry.PreloadAssetLabelAsync<Greeting>("Config");
    pack.RunAll();
    EXPECT_TRUE(op.Failed());
    EXPECT_TRUE(registry.IsLoaded("Config/Greeting"));
    EXPECT_EQ(registry.GetAsset<Greeting>("Config/Farewell")->Text, "Bye");  // JSON
    EXPECT_FALSE(registry.IsLoaded("Config/Broken"));
}

TEST_F(AddressableAssetLoaderTest, ReleaseAllEmptiesTheRegistryAndLoadsStillRunningRegisterNothing) {
    (void)registry.PreloadAssetAsync<Greeting>("Config/Greeting");
    pack.RunAll();
    // Queued but not yet run, so ReleaseAll meets one finished load and one label still under way.
    auto running = registry.PreloadAssetLabelAsync<TextAsset>("UIStrings");

    registry.ReleaseAll();
    // Runs whatever is still queued after the release; the count of 0 below shows that none of it
    // slipped into the emptied registry.
    pack.RunAll();

    EXPECT_EQ(registry.Count(), 0u);
    EXPECT_TRUE(running.Failed());
    EXPECT_EQ(log.Count(Engine::LogLevel::Error), 0);  // a released load is not a preload error
    // The next boot preloads the same addresses again.
    (void)registry.PreloadAssetAsync<Greeting>("Config/Greeting");
    pack.RunAll();
    EXPECT_TRUE(registry.IsLoaded("Config/Greeting"));
}

TEST_F(AddressableAssetLoaderTest, DisposeEmptiesTheRegistry) {
    (void)registry.PreloadAssetAsync<Greeting>("Config/Greeting");
    pack.RunAll();
    registry.Dispose();
    EXPECT_FALSE(registry.IsLoaded("Config/Greeting"));
}

// Both timed loads are requested at the moment the window opens. The clock then moves 0.5 and the
// greeting completes at 0.5; it moves 0.25 more and the second completes at 0.75. Failed loads are
// timed too, as Config/Missing shows.
TEST_F(AddressableAssetLoaderTest, TimingsRecordEachLoadInCompletionOrderWhileTheWindowIsOpen) {
    (void)registry.PreloadAssetAsync<Greeting>("Config/Farewell");  // before the window: not timed
    pack.RunAll();
    // Moves the clock off its start, so a time measured from zero would read 5.5 instead of 0.5.
    pack.clock.Advance(5);
    registry.BeginPreloadTiming();
    (void)registry.PreloadAssetAsync<Greeting>("Config/Greeting");
    (void)registry.PreloadAssetAsync<Greeting>("Config/Missing");
    pack.clock.Advance(0.5);
    pack.loads.RunLoads(1);
    pack.clock.Advance(0.25);
    pack.loads.RunLoads(1);
    // Closed before the label is requested, so neither text table appears in the timings.
    registry.EndPreloadTiming();
    (void)registry.PreloadAssetLabelAsync<TextAsset>("UIStrings");
    pack.RunAll();

    using Timing = AddressableAssetLoader::Timing;
    EXPECT_EQ(registry.PreloadTimings(), (std::vector<Timing>{{"Config/Greeting", 0.5f}, {"Config/Missing", 0.75f}}));
}

// This overload takes the kind as a string, so a wrong name can surface no earlier than the call,
// which throws. A known name returns an operation that carries its address before any load has
// run.
TEST_F(AddressableAssetLoaderTest, AnUnknownKindNameIsRefused) {
    EXPECT_EQ(ErrorOf([&] { (void)registry.PreloadAsset("Config/Greeting", "ChapterConfig"); }),
              "Asset type 'ChapterConfig' is not registered");
    EXPECT_EQ(registry.PreloadAsset("Config/Greeting", "Greeting").Address(), "Config/Greeting");
}

TEST(AssetTypeRegistryTest, KnowsTheEngineKindsAndRefusesASecondRegistrationOfAName) {
    // One registry for the whole process, so what a test adds here would be seen by the tests
    // after it; both registrations below are expected to be refused.
    auto& types = AssetTypeRegistry::Global();
    for (const char* name : {"TextAsset", "Sprite", "SpriteAtlas", "Template", "Greeting"})
        EXPECT_NE(types.Find(name), nullptr) << name;
    EXPECT_EQ(types.Of<Greeting>().name, "Greeting");

    // Local to this test, so no other code can have registered it.
    struct Other {};
    // Names and types pair one to one: first a new type under a taken name is refused, then a
    // registered type under a new name.
    EXPECT_FALSE(types.AddDataAsset<Other>("Greeting", [](const Engine::Value&) { return std::make_shared<Other>(); }));
    EXPECT_FALSE(
        types.AddDataAsset<Greeting>("Greeting2", [](const Engine::Value&) { return std::make_shared<Greeting>(); }));
    // A refused registration must leave no trace, so the type cannot be found afterwards.
    EXPECT_EQ(types.Find(std::type_index(typeid(Other))), nullptr);
}

}  // namespace
