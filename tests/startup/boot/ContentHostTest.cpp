// The content host: which host a boot takes and keeps across a retry, and what the status check
// of a host makes of its answer.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "data/RandomUtil.h"
#include "framework/core/CoreServicesTestSupport.h"
#include "platform/content/ContentError.h"
#include "platform/content/ContentSystem.h"
#include "platform/engine/AppFiles.h"
#include "platform/engine/WebRequests.h"
#include "startup/boot/BootTestSupport.h"
#include "startup/boot/CdnHostChoice.h"
#include "startup/boot/ConnectivityCheck.h"
#include "support/QuietLog.h"
#include "support/TempFolder.h"
#include "ui/CdnConfig.h"

namespace fs = std::filesystem;
using Pebblefen::Startup::CdnHostChoice;
using Pebblefen::Ui::CdnConfig;

namespace {

// Draws the numbers given, in turn.
class ListedDraws final : public Engine::IRandomSource {
public:
    explicit ListedDraws(std::vector<int> draws) : draws_(std::move(draws)) {}
    // Uses up none of the listed numbers.
    float RangeInclusive(float min, float) override { return min; }
    // The bounds are ignored, so a test must list valid indexes itself. One draw more than listed
    // makes at() throw, which turns an unexpected draw into a failure.
    int Range(int, int) override { return draws_.at(next_++); }

private:
    std::vector<int> draws_;
    std::size_t next_ = 0;
};

// Builds a new config on each call, so a second Choose never sees the object the first one was
// given.
std::shared_ptr<CdnConfig> Hosts(std::initializer_list<const char*> hosts) {
    auto config = std::make_shared<CdnConfig>();
    for (const char* h : hosts) config->Hosts.emplace_back(h);
    return config;
}

class CdnHostChoiceTest : public ::testing::Test {
protected:
    // The order of these members matters: the folder must exist before the files and the content
    // system that are built on its path.
    TestSupport::TempFolder tmp{"cdn-hosts"};
    Engine::AppFiles files{tmp / "data"};
    std::shared_ptr<Engine::ContentSystem> content = std::make_shared<Engine::ContentSystem>(tmp / "content", files);
};

TEST_F(CdnHostChoiceTest, ABootDrawsAHostAndContentLocationsNameIt) {
    CdnHostChoice choice(content);
    EXPECT_EQ(choice.BaseUrl(), "");
    // Indexes count from zero, so 2 picks the third host, c.example.
    ListedDraws random({2});
    choice.Choose(Hosts({"https://a.example", "https://b.example", "https://c.example"}), random);
    EXPECT_EQ(choice.BaseUrl(), "https://c.example");
    EXPECT_EQ(content->ExpandLocation("{Bootstrap.CdnBaseUrl}/Remote"), "https://c.example/Remote");
}

TEST_F(CdnHostChoiceTest, ARetryMovesToTheNextHostWhichTheNextBootTakesOnceInsteadOfDrawing) {
    CdnHostChoice choice(content);
    // Two numbers serve four Choose calls: the first and the last draw, the two after a retry must
    // not. A draw in the second call would also give a.example, but the list would then run out by
    // the last call and throw.
    ListedDraws random({2, 0});
    choice.Choose(Hosts({"https://a.example", "https://b.example", "https://c.example"}), random);
    choice.MoveToNext();  // past the last: back to the first
    EXPECT_EQ(choice.BaseUrl(), "https://a.example");

    // The reloaded boot scene preloads a fresh host list.
    choice.Choose(Hosts({"https://a.example", "https://b.example", "https://c.example"}), random);
    EXPECT_EQ(choice.BaseUrl(), "https://a.example") << "the retry's host, no draw";
    // Moves from index 0 to 1, and the Choose that follows must keep b.example without drawing.
    choice.MoveToNext();
    choice.Choose(Hosts({"https://a.example", "https://b.example", "https://c.example"}), random);
    EXPECT_EQ(choice.BaseUrl(), "https://b.example");

    // The boot after a successful one draws again.
    choice.Choose(Hosts({"https://a.example", "https://b.example", "https://c.example"}), random);
    EXPECT_EQ(choice.BaseUrl(), "https://a.example") << "drawn: 0";
}

TEST_F(CdnHostChoiceTest, ARetryBeforeAnyChoiceDoesNothingAndTheNameGoesWithTheService) {
    {
        // The inner scope destroys the choice while the content system lives on, so the expansion
        // below meets a name that is no longer provided.
        CdnHostChoice choice(content);
        choice.MoveToNext();
        EXPECT_EQ(choice.BaseUrl(), "");
    }
    EXPECT_THROW(content->ExpandLocation("{Bootstrap.CdnBaseUrl}"), Engine::ContentError);
}

class ConnectivityCheckTest : public ::testing::Test {
protected:
    // Declared first because the web requests are built on its runtime; the check comes last
    // because it takes the two services above it.
    BootTest::Engine engine;
    TestSupport::TempFolder tmp{"connectivity"};
    std::shared_ptr<Engine::WebRequests> web = std::make_shared<Engine::WebRequests>(engine.runtime);
    std::shared_ptr<CoreTest::RecordingAnalytics> analytics = std::make_shared<CoreTest::RecordingAnalytics>();
    Pebblefen::Startup::ConnectivityCheck check{web, analytics, {}};

    void SetUp() override { TestSupport::SetLogQuiet(true); }
    void TearDown() override { TestSupport::SetLogQuiet(false); }

    // Alternates waiting for the web requests with single frames, for at most 500 rounds. Frames
    // alone move only the manual clock and would give a request no real time to finish.
    bool Check(const std::string& host) {
        auto handle = engine.runtime.Scheduler().Start(check.Check(host));
        for (int i = 0; i < 500 && !handle.IsDone(); ++i) {
            web->WaitForActivity(10);
            engine.Frames(1);
        }
        EXPECT_TRUE(handle.IsDone());
        // The short circuit keeps Result() from being asked of an unfinished task.
        return handle.IsDone() && handle.Result();
    }
    std::string Sent(const std::string& key) const {
        // Reads the latest event, so a caller must first assert that there is one: back() on an
        // empty vector is undefined.
        for (const auto& [k, v] : analytics->events.back().parameters)
            if (k == key) return v;
        return "<absent>";
    }
};

TEST_F(ConnectivityCheckTest, AHostWithItsStatusFileAnswers) {
    fs::create_directories(tmp / "host");
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the check reads it.
    std::ofstream(tmp / "host" / "status.txt") << "ok\n";
    const std::string host = "file://" + (tmp / "host").string();
    EXPECT_TRUE(Check(host));
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_EQ(analytics->events[0].name, "AssetConnectivity");
    EXPECT_EQ(Sent("Url"), host);
    EXPECT_EQ(Sent("Result"), "Success");
}

TEST_F(ConnectivityCheckTest, AHostWithoutItIsNotReachedAndSaysSo) {
    // This folder is never created, so there is no status file to find.
    const std::string host = "file://" + (tmp / "nowhere").string();
    EXPECT_FALSE(Check(host));
    ASSERT_EQ(analytics->events.size(), 1u);
    EXPECT_NE(Sent("Result"), "Success");
    EXPECT_EQ(Sent("Url"), host);
}

}  // namespace
