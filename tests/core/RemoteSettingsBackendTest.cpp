// The backend's remote-config client: defaults, the server file, slow and failing fetches,
// activation, and how a value's text reads as a boolean or a whole number.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>

#include "RemoteSettingsTestSupport.h"
#include "platform/async/Scheduler.h"
#include "platform/backend/RemoteConfigBackend.h"
#include "platform/base/Value.h"

using Backend::RemoteConfigBackend;
using Backend::RemoteConfigError;
using TestSupport::Lend;

namespace {

// Runs the remote-config client against a JSON file that plays the server and a scheduler whose
// frames the test steps itself, so a delay of seconds costs no real waiting. Server writes the
// file, a fetch reads it, and activation makes the fetched values the ones GetValue returns. Until
// then a key reads its default, or is static and empty without one. The parameterised tests at the
// end need no client: they build single values and check which texts convert and which throw
// RemoteConfigError.
class RemoteConfigClient : public ::testing::Test {
protected:
    RemoteSettingsTest::LogCapture log;
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    RemoteSettingsTest::TempFolder folder;
    Engine::AppFiles files{folder.Path()};
    // Members are built top to bottom and each takes something from those above: the runtime its
    // clock, the files their folder, the client both files and scheduler. The client therefore
    // comes last and is destroyed first, while what it was lent still exists.
    RemoteConfigBackend client{Lend(files), Lend(runtime.Scheduler())};

    // Opening the stream truncates, so each call replaces the whole file, flags included. The
    // temporary stream closes at the end of its statement, which puts the text on disk before a
    // fetch starts.
    void Server(const std::string& json) {
        auto path = client.ServerFilePath();
        // An ofstream creates no folders and fails silently. Without this step the fetch would
        // find no file, which counts as a server without values rather than as an error.
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << json;
    }
    // Without a delay the handle comes back already completed or faulted, so tests may check it
    // without running a frame.
    Async::Handle<void> StartFetch(double cacheExpiration = 0.0) {
        return runtime.Scheduler().Start(client.Fetch(cacheExpiration), {}, "test fetch");
    }
    // True means an answer was waiting, even one without values. Result() rethrows when the task
    // faulted, so the failing-activation test starts Activate itself and inspects the handle.
    bool ActivateNow() {
        auto handle = runtime.Scheduler().Start(client.Activate(), {}, "test activate");
        return handle.Result();  // activation never waits
    }
    void RunSeconds(double seconds) {
        // Steps of 0.25 add up exactly in binary. RunSeconds(2.75) runs 11 frames, and a length
        // between steps rounds up: 0.6 runs 3 frames, or 0.75 seconds.
        for (double t = 0; t + 1e-9 < seconds; t += 0.25) runtime.RunFrame(0.25);
    }
    void Defaults() {
        runtime.Scheduler()
            .Start(client.SetDefaults({{"Gems", std::int64_t{30}},
                                       {"Social", true},
                                       {"Multiplier", 0.17f},
                                       {"Chance", 0.0500000007},
                                       {"Currency", std::string("ThriftShopPoints")}}))
            .Result();
    }
};

TEST_F(RemoteConfigClient, KeyWithoutDefaultOrServerValueIsStaticAndEmpty) {
    auto v = client.GetValue("Nothing");
    EXPECT_EQ(v.GetSource(), RemoteConfigBackend::Source::Static);
    EXPECT_EQ(v.AsString(), "");
    EXPECT_FALSE(v.AsBool());
    // The static source matters here: the same empty text from a remote source throws in the Texts
    // table below.
    EXPECT_EQ(v.AsLong(), 0);
}

TEST_F(RemoteConfigClient, DefaultsAreKeptInTheirShortestTextForm) {
    Defaults();
    EXPECT_EQ(client.GetValue("Gems").AsString(), "30");
    EXPECT_EQ(client.GetValue("Social").AsString(), "true");
    // Set as a float, so the shortest form is found at float precision. Widened to double first,
    // it would read 0.17000000178813934.
    EXPECT_EQ(client.GetValue("Multiplier").AsString(), "0.17");
    // Set as a double, so all its digits stay. At float precision this would shorten to 0.05.
    EXPECT_EQ(client.GetValue("Chance").AsString(), "0.0500000007");
    EXPECT_EQ(client.GetValue("Currency").AsString(), "ThriftShopPoints");
    EXPECT_EQ(client.GetValue("Gems").GetSource(), RemoteConfigBackend::Source::Default);
}

TEST_F(RemoteConfigClient, ServerValuesWinOnlyOnceActivated) {
    Defaults();
    Server(R"({"values": {"Gems": 50, "Social": false, "Extra": "text", "Currency": null}})");
    auto fetch = StartFetch();
    ASSERT_TRUE(fetch.IsCompleted());
    // The fetch has finished, yet the default still serves: fetched values stay aside until
    // activation.
    EXPECT_EQ(client.GetValue("Gems").AsLong(), 30);

    EXPECT_TRUE(ActivateNow());
    EXPECT_EQ(client.GetValue("Gems").AsLong(), 50);
    EXPECT_EQ(client.GetValue("Gems").GetSource(), RemoteConfigBackend::Source::Remote);
    EXPECT_FALSE(client.GetValue("Social").AsBool());
    EXPECT_EQ(client.GetValue("Extra").AsString(), "text");
    EXPECT_EQ(client.GetValue("Currency").AsString(), "ThriftShopPoints");  // null: no server value
    EXPECT_FALSE(ActivateNow());                                            // nothing new waits
}

TEST_F(RemoteConfigClient, MissingServerFileIsAServerWithoutValues) {
    Defaults();
    EXPECT_TRUE(StartFetch().IsCompleted());
    // An answer without values still counts as a new one to activate, and it leaves the defaults
    // in force.
    EXPECT_TRUE(ActivateNow());
    EXPECT_EQ(client.GetValue("Gems").AsLong(), 30);
}

TEST_F(RemoteConfigClient, SlowFetchEndsAfterItsDelayInGameTime) {
    client.SetFetchDelay(3.0);
    Server(R"({"values": {"Gems": 50}})");
    auto fetch = StartFetch();
    RunSeconds(2.75);
    EXPECT_FALSE(fetch.IsDone());
    // A fetch is counted when its delay is over, not when it starts. One that then fails counts
    // too, as the failing-fetch test shows.
    EXPECT_EQ(client.FetchCount(), 0);
    RunSeconds(0.25);
    EXPECT_TRUE(fetch.IsCompleted());
    EXPECT_TRUE(ActivateNow());
    EXPECT_EQ(client.GetValue("Gems").AsLong(), 50);
}

TEST_F(RemoteConfigClient, ServerFileDelayWinsOverTheOneSetInCode) {
    client.SetFetchDelay(30.0);
    Server(R"({"values": {}, "fetchDelaySeconds": 1})");
    auto fetch = StartFetch();
    // Four frames reach the file's 1 second. Had the 30 seconds set in code applied, the fetch
    // would still be running.
    RunSeconds(1.0);
    EXPECT_TRUE(fetch.IsCompleted());
}

TEST_F(RemoteConfigClient, FailingFetchThrowsAfterItsDelayAndBringsNothing) {
    Server(R"({"values": {"Gems": 50}, "fetchFails": true, "fetchDelaySeconds": 0.5})");
    auto fetch = StartFetch();
    EXPECT_FALSE(fetch.IsDone());
    RunSeconds(0.5);
    ASSERT_TRUE(fetch.IsFaulted());
    EXPECT_THROW(fetch.Result(), RemoteConfigError);
    EXPECT_EQ(client.FetchCount(), 1);
    EXPECT_FALSE(ActivateNow());
    // No defaults were set in this test, so Static shows that the 50 in the file did not get
    // through.
    EXPECT_EQ(client.GetValue("Gems").GetSource(), RemoteConfigBackend::Source::Static);
}

TEST_F(RemoteConfigClient, BrokenServerFileFailsTheFetchNamingTheFile) {
    Server(R"({"values": {"Gems": )");
    auto fetch = StartFetch();
    ASSERT_TRUE(fetch.IsFaulted());
    // Unreadable data surfaces as a DataError, unlike the RemoteConfigError of a server told to
    // fail. Another exception type would escape this try and fail the test.
    try {
        fetch.Result();
    } catch (const Engine::DataError& e) {
        EXPECT_NE(std::string(e.what()).find(RemoteConfigBackend::kServerFile), std::string::npos) << e.what();
    }
    Server(R"({"values": {"Board": {"Enabled": true}}})");
    EXPECT_TRUE(StartFetch().IsFaulted());  // a value is text, not an object
}

TEST_F(RemoteConfigClient, FailingActivationChangesNothing) {
    Server(R"({"values": {"Gems": 50}, "activateFails": true})");
    ASSERT_TRUE(StartFetch().IsCompleted());
    auto activate = runtime.Scheduler().Start(client.Activate());
    EXPECT_TRUE(activate.IsFaulted());
    EXPECT_EQ(client.GetValue("Gems").GetSource(), RemoteConfigBackend::Source::Static);

    // The new file drops activateFails along with the old value. One failed activation must not
    // block a later fetch and activation.
    Server(R"({"values": {"Gems": 60}})");
    ASSERT_TRUE(StartFetch().IsCompleted());
    EXPECT_TRUE(ActivateNow());
    EXPECT_EQ(client.GetValue("Gems").AsLong(), 60);
}

TEST_F(RemoteConfigClient, RecentAnswerIsReusedWithinTheCacheAge) {
    ASSERT_TRUE(StartFetch(3600.0).IsCompleted());
    // No frame has run since the first fetch, so its answer has age 0, well within 3600 seconds,
    // and the count stays at 1.
    ASSERT_TRUE(StartFetch(3600.0).IsCompleted());
    EXPECT_EQ(client.FetchCount(), 1);
    ASSERT_TRUE(StartFetch(0.0).IsCompleted());  // zero always asks the server
    EXPECT_EQ(client.FetchCount(), 2);
}

TEST_F(RemoteConfigClient, WritingServerValuesKeepsTheServersBehaviour) {
    Server(R"({"values": {"Old": 1}, "fetchDelaySeconds": 2})");
    client.WriteServerValues({{"Gems", "75"}});
    auto fetch = StartFetch();
    RunSeconds(2.0);
    ASSERT_TRUE(fetch.IsCompleted());
    EXPECT_TRUE(ActivateNow());
    EXPECT_EQ(client.GetValue("Gems").AsLong(), 75);
    // Writing replaces the whole set of values instead of merging into it, so Old is gone and,
    // having no default, reads as static.
    EXPECT_EQ(client.GetValue("Old").GetSource(), RemoteConfigBackend::Source::Static);
}

// ---- Readings of a value's text ----

struct Reading {
    const char* text;
    std::optional<bool> asBool;          // none: not a boolean
    std::optional<std::int64_t> asLong;  // none: not a whole number
};

// gtest finds this through the argument's namespace, so it must stay beside Reading. Failures then
// show the text.
void PrintTo(const Reading& r, std::ostream* os) { *os << "'" << r.text << "'"; }

class ValueReading : public ::testing::TestWithParam<Reading> {};

TEST_P(ValueReading, ConvertsOrThrows) {
    const auto& r = GetParam();
    // The remote source makes conversion strict for empty text: false as a boolean, but an error
    // as a whole number.
    RemoteConfigBackend::ConfigValue v("Key", r.text, RemoteConfigBackend::Source::Remote);
    if (r.asBool)
        EXPECT_EQ(v.AsBool(), *r.asBool);
    else
        EXPECT_THROW(v.AsBool(), RemoteConfigError);
    if (r.asLong)
        EXPECT_EQ(v.AsLong(), *r.asLong);
    else
        EXPECT_THROW(v.AsLong(), RemoteConfigError);
}

// Only "1" and "0" read both ways. "30" is a number but no boolean, and "2.0" is refused as a
// whole number although its fraction is zero. Letter case does not matter for "FALSE", and a
// leading sign is accepted.
INSTANTIATE_TEST_SUITE_P(
    Texts, ValueReading,
    ::testing::Values(Reading{"true", true, std::nullopt}, Reading{"FALSE", false, std::nullopt},
                      Reading{"yes", true, std::nullopt}, Reading{"off", false, std::nullopt}, Reading{"1", true, 1},
                      Reading{"0", false, 0}, Reading{"", false, std::nullopt}, Reading{"30", std::nullopt, 30},
                      Reading{"-1", std::nullopt, -1}, Reading{"+7", std::nullopt, 7},
                      Reading{"2.5", std::nullopt, std::nullopt}, Reading{"2.0", std::nullopt, std::nullopt},
                      Reading{"12abc", std::nullopt, std::nullopt}, Reading{"maybe", std::nullopt, std::nullopt}));

TEST(RemoteConfigValue, ErrorNamesTheKeyAndTheText) {
    RemoteConfigBackend::ConfigValue v("EnergyCostMultiplier", "2.5", RemoteConfigBackend::Source::Remote);
    try {
        v.AsLong();
        FAIL();
    } catch (const RemoteConfigError& e) {
        EXPECT_STREQ(e.what(), "Remote config value 'EnergyCostMultiplier' is not a whole number: '2.5'");
    }
}

}  // namespace
