// The app-events SDK over the social SDK stand-in: it starts only with the app's id, which is
// never written to the call log.
#include <gtest/gtest.h>

#include <memory>

#include "core/SocialAppEventsSdk.h"
#include "platform/backend/SocialSdk.h"
#include "platform/engine/AppFiles.h"
#include "support/Files.h"
#include "support/TempFolder.h"

namespace {

struct Fixture {
    TestSupport::TempFolder tmp{"app-events"};
    std::shared_ptr<Engine::AppFiles> files = std::make_shared<Engine::AppFiles>(tmp / "data");
    std::shared_ptr<Backend::SocialSdk> social = std::make_shared<Backend::SocialSdk>(files, Backend::SdkConfig{});
};

TEST(SocialAppEventsSdk, StartsWithTheAppIdAndNeverWritesIt) {
    Fixture f;
    Pebblefen::Core::SocialAppEventsSdk sdk(f.social, "app-id-5521");
    bool done = false;
    sdk.Init([&] { done = true; });
    EXPECT_TRUE(done);
    EXPECT_TRUE(sdk.IsInitialized());
    sdk.LogAppEvent("Tutorial", 2.5f, {{"step", "3"}});
    // Read after both the start and an event, so the search for the id covers what either call
    // wrote.
    const std::string calls = TestSupport::ReadText(f.social->Calls().Path());
    EXPECT_NE(calls.find("\"Tutorial\""), std::string::npos);
    EXPECT_EQ(calls.find("app-id-5521"), std::string::npos);
}

TEST(SocialAppEventsSdk, WithoutAnAppIdItDoesNotStartAndEventsGoNowhere) {
    Fixture f;
    Pebblefen::Core::SocialAppEventsSdk sdk(f.social, "");
    bool done = false;
    sdk.Init([&] { done = true; });
    EXPECT_TRUE(done) << "the provider is told the SDK has tried";
    EXPECT_FALSE(sdk.IsInitialized());
    sdk.LogAppEvent("Tutorial", std::nullopt, {});
    EXPECT_NE(TestSupport::ReadText(f.social->Calls().Path()).find("\"initialized\":false"), std::string::npos);
}

}  // namespace
