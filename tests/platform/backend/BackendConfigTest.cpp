// The backend settings file: what it sets, how a mistake is named, and that a missing or broken
// file still leaves a backend that works.
#include <gtest/gtest.h>

#include "BackendTestSupport.h"
#include "platform/backend/BackendConfig.h"
#include "platform/backend/IAuthentication.h"
#include "platform/engine/AppFiles.h"

using namespace Backend;

namespace {

TEST(BackendConfig, AFileSetsOperationsAndThePlatformStandIn) {
    // The second argument only names the source for error messages; the settings come from the
    // text itself.
    const auto config = BackendConfig::Parse(R"({
        "projectId": "brisquel-dev",
        "customTokenLifetimeSeconds": 60,
        "operations": { "reload": { "delaySeconds": 8 }, "call": { "failure": "down", "code": 14 } },
        "playGames": { "signInStatus": 2, "serverAuthCode": false, "playerId": "g-5", "email": "g5@example.com" },
        "functions": { "getCollectionHistory": { "failure": "offline", "times": 1 } } })",
                                             "config.json");
    EXPECT_EQ(config.projectId, "brisquel-dev");
    EXPECT_EQ(config.customTokenLifetimeSeconds, 60.0);
    EXPECT_EQ(config.Operation(Operations::Reload).delaySeconds, 8.0);
    EXPECT_EQ(config.Operation(Operations::Call).failure, "down");
    EXPECT_EQ(config.Operation(Operations::Call).code, 14);
    // The file doesn't mention this operation, so asking for it gives the defaults, no delay and
    // no failure, instead of an error.
    EXPECT_EQ(config.Operation(Operations::Link).delaySeconds, 0.0);
    EXPECT_TRUE(config.Operation(Operations::Link).failure.empty());
    EXPECT_EQ(config.playGames.signInStatus, 2);
    EXPECT_FALSE(config.playGames.serverAuthCode);
    EXPECT_EQ(config.playGames.playerId, "g-5");
    // Asserted first because at() below throws for a name that is not in the map.
    ASSERT_EQ(config.functions.count("getCollectionHistory"), 1u);
    EXPECT_EQ(config.functions.at("getCollectionHistory").failure, "offline");
    EXPECT_EQ(config.functions.at("getCollectionHistory").times, 1);
    // The code was left out of the file, and -1 stands for "not given".
    EXPECT_EQ(config.functions.at("getCollectionHistory").code, -1);
}

struct BadConfig {
    // Settings text with one mistake in it.
    const char* json;
    // The whole expected message, compared character by character: file name, dotted path of the
    // field, then what was expected there.
    const char* message;
};

class BadConfigs : public ::testing::TestWithParam<BadConfig> {};

TEST_P(BadConfigs, NameTheFileAndTheField) {
    try {
        BackendConfig::Parse(GetParam().json, "backend/config.json");
        // Reached only if Parse accepted the text. FAIL records the failure and returns; it
        // doesn't throw, so the handler below can't swallow it.
        FAIL() << "accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), GetParam().message);
    }
}

// The path is built from the keys on the way down: "delaySeconds" inside "reload" inside
// "operations" gives 'operations.reload.delaySeconds'. Types are not converted, so the string "8"
// is no number, 1 is no boolean and 1.5 is no whole number. A misspelt operation is an error and
// not silently ignored. A mistake at the top level has no key and is named '(document)'.
INSTANTIATE_TEST_SUITE_P(
    Backend, BadConfigs,
    ::testing::Values(BadConfig{R"({"operations": {"reload": {"delaySeconds": "8"}}})",
                                "backend/config.json: field 'operations.reload.delaySeconds': expected a number"},
                      BadConfig{R"({"operations": {"relaod": {}}})",
                                "backend/config.json: field 'operations.relaod': unknown operation"},
                      BadConfig{R"({"playGames": {"serverAuthCode": 1}})",
                                "backend/config.json: field 'playGames.serverAuthCode': expected true or false"},
                      BadConfig{R"({"playGames": {"signInStatus": 1.5}})",
                                "backend/config.json: field 'playGames.signInStatus': expected a whole number"},
                      BadConfig{
                          R"({"functions": {"getCollectionHistory": {"times": -1}}})",
                          "backend/config.json: field 'functions.getCollectionHistory.times': expected 0 or more"},
                      BadConfig{R"({"functions": {"getCollectionHistory": 1}})",
                                "backend/config.json: field 'functions.getCollectionHistory': expected an object"},
                      BadConfig{R"([1])", "backend/config.json: field '(document)': expected an object"}));

TEST(BackendConfig, AMissingFileGivesTheDefaultsAndTheEnvironmentSetsTheProjectId) {
    BackendTest::TempFolder tmp("backend-config");
    // The environment is passed in as a lookup function, so the result doesn't depend on the
    // variables of the machine the tests run on. Null means that the variable is not set.
    const auto none = [](const char*) -> const char* { return nullptr; };
    EXPECT_EQ(BackendConfig::Load(tmp.Path() / "config.json", none).projectId, BackendConfig::DefaultProjectId);
    const auto env = [](const char* name) -> const char* {
        // Compared as a std::string, by content; two plain C strings would be compared by address.
        return std::string(name) == BackendConfig::ProjectIdVariable ? "pebblefen-staging" : nullptr;
    };
    // There is still no file, so the id comes from the environment, which wins over the default.
    EXPECT_EQ(BackendConfig::Load(tmp.Path() / "config.json", env).projectId, "pebblefen-staging");
}

TEST(BackendConfig, ABrokenFileIsReportedAndTheBackendStillWorks) {
    // In place before the backend is built, because the constructor reads the settings and reports
    // the mistake right there.
    BackendTest::LogCapture log;
    BackendTest::TempFolder tmp("backend-config");
    Engine::AppFiles files(tmp.Path());
    // Valid JSON, but a number stands where the operation's settings object belongs.
    TestSupport::WriteText(tmp.Path() / "backend" / "config.json", R"({"operations": {"reload": 5}})");
    Engine::ManualClock clock;
    Async::Scheduler scheduler;
    LocalBackend backend(files, scheduler, clock, [](const char*) -> const char* { return nullptr; });
    EXPECT_TRUE(log.Has(Engine::LogLevel::Error, "field 'operations.reload': expected an object"));
    EXPECT_EQ(backend.ProjectId(), BackendConfig::DefaultProjectId);
    auto handle = scheduler.Start(backend.Auth().SignInAnonymously());
    // The scheduler is never run in this test: the sign-in has to finish within Start itself,
    // without waiting even once.
    EXPECT_TRUE(handle.IsCompleted());  // no delay set: done at once
}

}  // namespace
