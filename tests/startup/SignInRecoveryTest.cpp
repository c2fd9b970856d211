// The game on a data folder whose sign-in went wrong since the last run: offline, a session
// token the server does not know, a damaged or a lost account store. Each boot reaches the
// island (pressing Retry wherever the error panel showed), as the same player wherever the
// server still knows that player, and no saved record is lost.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "data/records/PlayerState.h"
#include "framework/data/ISaveManager.h"
#include "platform/base/Value.h"
#include "platform/engine/GameObject.h"
#include "startup/App.h"
#include "startup/AppTestSupport.h"
#include "startup/Bootstrap.h"
#include "support/Files.h"
#include "support/QuietLog.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;
using AppTest::StepUntil;

namespace {

// Written into the player's saved record in the first run and looked for after the second, so a
// boot that loses or replaces the record shows.
constexpr int MarkerXp = 4321;

struct Damage {
    const char* name;
    // Runs between the two runs, when the first App is already destroyed and the second not yet
    // made.
    std::function<void(const fs::path& backend)> apply;
    // Compared for equality, so false demands a different id after the damage and does not merely
    // allow one.
    bool samePlayer;  // the server still knows the player
};

class SignInRecovery : public ::testing::TestWithParam<Damage> {
protected:
    TestSupport::TempFolder tmp{"sign-in-recovery"};
    // Built from tmp, so it must stay declared after it: members are initialised in order of
    // declaration.
    fs::path data = tmp / "data";

    void SetUp() override { TestSupport::SetLogQuiet(true); }
    void TearDown() override { TestSupport::SetLogQuiet(false); }

    Pebblefen::Startup::AppOptions Options() const {
        Pebblefen::Startup::AppOptions o;
        o.headless = true;
        o.dataDir = data.string();
        o.fixedDt = 1.0 / 60;
        return o;
    }
    // The player id the device remembers, kept outside the backend folder and so out of reach of
    // every Damage. The test compares it with SignedInUserId, the id in the backend's session.
    std::string LocalUserId() const {
        return Engine::ParseJson(TestSupport::ReadText(data / "preferences.json"), "preferences.json")
            .GetString("LocalUserId");
    }
    std::string SignedInUserId() const {
        return nlohmann::json::parse(TestSupport::ReadText(data / "backend" / "session.json")).at("user").at("uid");
    }
    // Boots to the island, pressing Retry on the error panel up to `retries` times; how often.
    static int BootToIsland(Pebblefen::Startup::App& app, int retries, bool& reached) {
        int pressed = 0;
        // The predicate below runs again and again; this latch has the privacy panel looked at
        // once. It is set even when the panel is not showing, as long as Preloader and its
        // container both exist.
        bool accepted = false;
        // The result leaves through a reference because gtest's ASSERT macros need a void
        // function: the caller asserts on it.
        reached = StepUntil(
            app,
            [&] {
                auto& scenes = app.GetRuntime().Scenes();
                if (!accepted && AppTest::SceneOf(app, "Preloader") && app.Contexts().ContainerOf("Preloader")) {
                    accepted = true;
                    if (auto* panel = scenes.FindByPath("Canvas/PrivacyPanel"); panel && panel->ActiveInHierarchy())
                        AppTest::AcceptPrivacy(app);
                }
                auto* errorPanel = scenes.FindByPath("Canvas/ErrorPanel");
                // With retries at 0 the panel is left alone, and a boot stuck on it ends with
                // reached false. A panel still active on the next call uses up another retry.
                if (errorPanel && errorPanel->ActiveInHierarchy() && pressed < retries) {
                    ++pressed;
                    scenes.FindByPath("Bootstrap")->GetComponent<Pebblefen::Startup::Bootstrap>()->Retry();
                }
                return AppTest::SceneOf(app, "GameHub") != nullptr;
            },
            6000);
        return pressed;
    }
};

TEST_P(SignInRecovery, TheBootReachesTheIslandAsTheSamePlayerWhereTheServerKnowsIt) {
    const auto& c = GetParam();
    std::string player;
    {
        Pebblefen::Startup::App app(Options());
        bool reached = false;
        BootToIsland(app, 0, reached);
        ASSERT_TRUE(reached) << "the first run";
        auto record =
            AppTest::Global(app).Resolve<Pebblefen::Framework::Data::ISaveManager<Pebblefen::Data::PlayerState>>();
        record->Data().XpPoints = MarkerXp;
        record->ForceSave();
        app.Step(60);
        player = SignedInUserId();
    }
    // Device and server must agree before the damage, or the id checks below would prove nothing.
    ASSERT_EQ(LocalUserId(), player);
    c.apply(data / "backend");

    Pebblefen::Startup::App app(Options());
    bool reached = false;
    // Three presses are allowed though none is expected: a boot that needed Retry still goes on to
    // the checks below, and the count fails on its own.
    const int retries = BootToIsland(app, 3, reached);
    ASSERT_TRUE(reached) << c.name << ": locked out after " << retries << " retries";
    EXPECT_EQ(retries, 0) << c.name << ": no error panel at all";
    // For UnknownToken and LostAccountStore the session must now hold a new id, while
    // preferences.json keeps the old one.
    EXPECT_EQ(SignedInUserId() == player, c.samePlayer) << c.name;
    EXPECT_EQ(LocalUserId(), player) << c.name << ": the local saves stay the device's player's";
    EXPECT_EQ(AppTest::Global(app)
                  .Resolve<Pebblefen::Framework::Data::ISaveManager<Pebblefen::Data::PlayerState>>()
                  ->Data()
                  .XpPoints,
              MarkerXp)
        << c.name << ": the saved progress is kept";
    // Calls to the server are accepted again: this launch's report reached it, with the id in use.
    app.Step(240);
    const std::string events = TestSupport::ReadText(data / "backend" / "analytics-events.jsonl");
    // Matched as raw text, so the order of the keys and the lack of spaces count too. The id is
    // the session's, which in two of the cases is not LocalUserId.
    EXPECT_NE(
        events.find("\"Type\":\"ColdBoot\",\"ProviderId\":\"ANONYMOUS_PROVIDER\",\"Id\":\"" + SignedInUserId() + "\""),
        std::string::npos)
        << c.name;
}

// Session and account files stay as the first run left them; only the reload operation is set to
// fail.
void Offline(const fs::path& backend) {
    std::ofstream(backend / "config.json")
        << R"({"operations": {"reload": {"failure": "A network error occurred.", "code": 19}}})";
}
// The backup gets the same token, so falling back to it cannot bring the good one back. The rest
// of the session, its uid included, is kept.
void UnknownToken(const fs::path& backend) {
    auto doc = nlohmann::json::parse(TestSupport::ReadText(backend / "session.json"));
    doc["token"] = std::string(64, 'b');
    for (const char* file : {"session.json", "session.json.backup"}) TestSupport::WriteText(backend / file, doc.dump());
}
// Cut off inside a key, so it does not parse as JSON. The backup stays, unlike in LostStore.
void DamagedStore(const fs::path& backend) {
    TestSupport::WriteText(backend / "accounts.json", "{\"version\": 1, \"acc");
}
// The session file stays, with a token for an account that is no longer stored. fs::remove does
// not throw when a file is not there, so a store without a backup is fine.
void LostStore(const fs::path& backend) {
    fs::remove(backend / "accounts.json");
    fs::remove(backend / "accounts.json.backup");
}

// The names become part of the test names, where gtest takes only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Causes, SignInRecovery,
                         ::testing::Values(Damage{"Offline", &Offline, true},
                                           Damage{"UnknownToken", &UnknownToken, false},
                                           Damage{"DamagedAccountStore", &DamagedStore, true},
                                           Damage{"LostAccountStore", &LostStore, false}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
