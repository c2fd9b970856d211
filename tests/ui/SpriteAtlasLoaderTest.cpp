// Late-binding atlas requests: world atlases go to their stream, others load by address, the
// customization atlas is left alone; and the common sprites.
#include <gtest/gtest.h>

#include "AssetTestSupport.h"
#include "support/Lend.h"
#include "ui/CommonSprites.h"
#include "ui/SpriteAtlasLoader.h"

using namespace Pebblefen;
using Framework::Ui::LateBindingAtlasRequests;
using Framework::Ui::SpriteAtlas;

namespace {

// Notes each name it is asked for and answers with a flag the test sets. It never runs the
// callback, so an accepted request shows only that the stream took it, not that an atlas arrived.
class FakeStreams final : public Ui::IDynamicSpriteManager {
public:
    bool TryBindAtlasRequest(const std::string& atlasName, AtlasCallback) override {
        asked.push_back(atlasName);
        return accepts;
    }
    std::string DescribeState() const override { return "2 streams, 0 pending"; }
    bool accepts = false;
    std::vector<std::string> asked;
};

class SpriteAtlasLoaderTest : public ::testing::Test {
protected:
    ServiceTest::LogCapture log;
    AssetTest::PackLoader pack;
    std::shared_ptr<LateBindingAtlasRequests> requests = std::make_shared<LateBindingAtlasRequests>();
    std::shared_ptr<FakeStreams> streams = std::make_shared<FakeStreams>();
    // Built from requests and pack, so both have to be declared above it: members are initialized
    // in declaration order.
    Ui::SpriteAtlasLoader loader{requests, TestSupport::Lend<Framework::Ui::IAssetLoads>(pack.loads)};

    void SetUp() override { loader.Initialize(); }

    // Keeps the order in which entries were logged. Tests compare the whole list, so an extra
    // message of that level fails them as surely as a missing one.
    std::vector<std::string> Messages(Engine::LogLevel level) const {
        std::vector<std::string> out;
        for (const auto& e : log.Entries())
            if (e.level == level) out.push_back(e.message);
        return out;
    }
};

TEST_F(SpriteAtlasLoaderTest, AnOrdinaryAtlasIsLoadedByAddressAndHandedOver) {
    std::shared_ptr<SpriteAtlas> got;
    // The return value says only that somebody took the request. The atlas itself comes through
    // the callback, which is checked after RunAll has worked off the queued loads.
    EXPECT_TRUE(requests->Request("Atlas/Items", [&](std::shared_ptr<SpriteAtlas> a) { got = a; }));
    pack.RunAll();
    ASSERT_NE(got, nullptr);
    EXPECT_TRUE(got->HasSprite("Wood_1"));
    EXPECT_EQ(Messages(Engine::LogLevel::Warning), std::vector<std::string>{"Atlas Atlas/Items requested"});
}

TEST_F(SpriteAtlasLoaderTest, AnAtlasThatFailsToLoadIsLoggedAndLeftUnanswered) {
    bool answered = false;
    loader.RequestAtlas("Atlas/Nowhere", [&](std::shared_ptr<SpriteAtlas>) { answered = true; });
    pack.RunAll();
    // A failed load does not call back with a null atlas. The requester hears nothing, and the
    // error in the log is the only trace.
    EXPECT_FALSE(answered);
    EXPECT_EQ(Messages(Engine::LogLevel::Error), std::vector<std::string>{"No content at address 'Atlas/Nowhere'"});
}

TEST_F(SpriteAtlasLoaderTest, TheCustomizationAtlasIsLeftToTheAtlasLoader) {
    loader.RequestAtlas("CustomizationAll", [](std::shared_ptr<SpriteAtlas>) {});
    EXPECT_EQ(pack.loads.QueuedCount(), 0u);
}

// Legend: whether a world-sprite manager runs and takes the request -> the error logged.
struct WorldCase {
    bool manager;
    bool accepts;
    const char* error;  // empty: none
};

class WorldAtlasTest : public SpriteAtlasLoaderTest, public ::testing::WithParamInterface<WorldCase> {};

TEST_P(WorldAtlasTest, WorldAtlasesGoToTheirStream) {
    streams->accepts = GetParam().accepts;
    // The fake exists in every case but reaches the loader only here. Without this call the loader
    // has no manager to describe, and accepts has no effect.
    if (GetParam().manager) loader.SetDynamicSpriteManager(streams);
    loader.RequestAtlas("WorldCluster_3_4", [](std::shared_ptr<SpriteAtlas>) {});

    EXPECT_EQ(pack.loads.QueuedCount(), 0u);  // never loaded by address
    std::vector<std::string> expected;
    // Reads the first character, so error must point to a string and never be null. A row without
    // text leaves expected empty, which then demands that no error at all was logged.
    if (*GetParam().error) expected.push_back(GetParam().error);
    EXPECT_EQ(Messages(Engine::LogLevel::Error), expected);
}

// The two failing rows differ only after "DSM state:": a manager that refuses adds its own
// DescribeState text, a missing one a fixed placeholder.
INSTANTIATE_TEST_SUITE_P(
    Streams, WorldAtlasTest,
    ::testing::Values(
        WorldCase{true, true, ""},
        WorldCase{true, false,
                  "Atlas WorldCluster_3_4 requested via late-binding with no DynamicSpriteManager stream for it. "
                  "DSM state: 2 streams, 0 pending"},
        WorldCase{false, false,
                  "Atlas WorldCluster_3_4 requested via late-binding with no DynamicSpriteManager stream for it. "
                  "DSM state: <no DSM instance>"}));

TEST_F(SpriteAtlasLoaderTest, DisposingStopsAnsweringRequests) {
    loader.Dispose();
    // The same address is accepted in the first test, so the false here comes from Dispose alone.
    EXPECT_FALSE(requests->Request("Atlas/Items", [](std::shared_ptr<SpriteAtlas>) {}));
}

TEST(CommonSpritesTest, OnlyTheGiftHasASource) {
    auto data = std::make_shared<Data::GameData>();
    // Gift is fed by the field named Shop.
    data->Shop = "UI/Gift";
    Ui::CommonSprites sprites(data);
    EXPECT_EQ(sprites.Gift(), "UI/Gift");
    EXPECT_EQ(sprites.Gem(), "");
    EXPECT_EQ(sprites.AdWatchForPlatformPrefab(), "");
}

}  // namespace
