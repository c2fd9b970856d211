// Which player the local saves belong to, and which provider the launch report names: a device
// whose saves belong to another player than the one signed in changes hands only while the
// remote setting "IdentityEnabled" is on, and keeps its saves when it was switching accounts and
// the player had not chosen yet.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "accounts/IAuthenticationProvider.h"
#include "data/records/PlayerState.h"
#include "framework/data/ISaveManager.h"
#include "platform/base/Value.h"
#include "startup/App.h"
#include "startup/AppTestSupport.h"
#include "startup/boot/LaunchReportStep.h"
#include "support/Files.h"
#include "support/QuietLog.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// Boots a whole App twice on one data folder for each case and checks what the second boot did
// with the first one's saves. The first boot leaves a save with 77 XP; the test then edits the
// preferences and the remote settings on disk to stage the case, and the second boot acts on them.
// Nothing but those files carries state from one boot to the next, so the edits must come after
// the first App is gone and before the second starts. A separate test asks LaunchReportStep
// directly which provider it names for a user.
struct IdentityCase {
    const char* name;
    bool identityEnabled;
    bool savesOfAnother;     // the saves were made for another player than the one signed in
    const char* switchFrom;  // an account switch left open from this player ("" for none, "self"
                             // for the one signed in)
    bool wipes;              // the saves are deleted
    // Matters only when the saves are another player's; otherwise the local user is expected to be
    // the signed-in one whatever this says.
    bool idFollows;          // the local user becomes the signed-in one
};

class LocalPlayerId : public ::testing::TestWithParam<IdentityCase> {
protected:
    TestSupport::TempFolder tmp{"local-player-id"};
    fs::path data = tmp / "data";

    void SetUp() override { TestSupport::SetLogQuiet(true); }
    void TearDown() override { TestSupport::SetLogQuiet(false); }
    std::string Preference(const char* key) const {
        return Engine::ParseJson(TestSupport::ReadText(data / "preferences.json"), "preferences.json").GetString(key);
    }
    // Counts matching lines, with one event to a line; a line that holds the text twice still
    // counts once.
    std::size_t Events(const std::string& needle) const {
        std::istringstream in(TestSupport::ReadText(data / "backend" / "analytics-events.jsonl"));
        std::size_t n = 0;
        for (std::string line; std::getline(in, line);) n += line.find(needle) != std::string::npos ? 1 : 0;
        return n;
    }
};

// In SwitchLeftOpen, for example, the saves name "someone-else" and so does the open switch: the
// local user becomes the signed-in one, yet the 77 XP stay and no UserIdChanged event is sent.
TEST_P(LocalPlayerId, ChangesHandsOnlyWhileTheIdentitySettingIsOn) {
    const auto& c = GetParam();
    Pebblefen::Startup::AppOptions o;
    o.headless = true;
    o.dataDir = data.string();
    o.fixedDt = 1.0 / 60;
    // The App lives inside this lambda and is destroyed when it returns, so no App is running
    // while the files are edited. A failed assertion leaves only the lambda, not the test.
    auto boot = [&](const std::function<void(Pebblefen::Startup::App&)>& then) {
        Pebblefen::Startup::App app(o);
        ASSERT_TRUE(AppTest::StepUntil(app, [&] { return AppTest::SceneOf(app, "Preloader") != nullptr; })) << c.name;
        app.Step(5);
        then(app);
    };
    // Resolved anew for each App, since every boot has its own container.
    auto player = [](Pebblefen::Startup::App& app) {
        return AppTest::Global(app).Resolve<Pebblefen::Framework::Data::ISaveManager<Pebblefen::Data::PlayerState>>();
    };
    // A device whose saves (with some progress) were made for another player.
    boot([&](Pebblefen::Startup::App& app) {
        // Any value but 0 would do, as 0 is what wiped saves read.
        player(app)->Data().XpPoints = 77;
        player(app)->ForceSave();
        app.Step(30);
    });
    auto prefs = nlohmann::json::parse(TestSupport::ReadText(data / "preferences.json"));
    const std::string firstUser = prefs["LocalUserId"];
    if (c.savesOfAnother) prefs["LocalUserId"] = "someone-else";
    // The signed-in user's id is known only after the first boot, so the table writes "self" and
    // it is replaced here.
    const std::string from = std::string(c.switchFrom) == "self" ? firstUser : std::string(c.switchFrom);
    // Without a switch the preference is left out and not written as an empty text.
    if (!from.empty()) prefs["AccountSwitchFrom"] = from;
    prefs["LastSaveDate"] = "2026-01-01T00:00:00.0000000Z";
    TestSupport::WriteText(data / "preferences.json", prefs.dump());
    // With the setting on, the file reads {"values": {"IdentityEnabled": true}}.
    TestSupport::WriteText(data / "backend" / "remote-config.json", std::string(R"({"values": {"IdentityEnabled": )") +
                                                                        (c.identityEnabled ? "true" : "false") + "}}");

    boot([&](Pebblefen::Startup::App& app) {
        const std::string local = Preference("LocalUserId");
        // Compares two truths: in IdentityOff the right side is false, so the local user must
        // still differ from the signed-in one.
        EXPECT_EQ(local == firstUser, !c.savesOfAnother || c.idFollows) << c.name << ": the local user";
        EXPECT_EQ(player(app)->Data().XpPoints, c.wipes ? 0 : 77) << c.name << ": the local saves";
        EXPECT_TRUE(fs::exists(data / "first_open")) << c.name << ": markers stay";
        EXPECT_EQ(Preference("LastSaveDate").empty(), c.wipes) << c.name;
        // The event names the old player as Id and the new one as Value. It goes with the wipe and
        // not with the change of id, so the switch cases expect none.
        EXPECT_EQ(Events("\"Type\":\"UserIdChanged\",\"Id\":\"someone-else\",\"Value\":\"" + local + "\""),
                  c.wipes ? 1u : 0u)
            << c.name;
        // A switch from "someone-else" must survive the boot, while one from the signed-in user
        // itself is cleared.
        EXPECT_EQ(Preference("AccountSwitchFrom").empty(), from.empty() || from == firstUser)
            << c.name << ": a switch stays open until the player has chosen";
    });
}

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, LocalPlayerId,
                         ::testing::Values(IdentityCase{"IdentityOn", true, true, "", true, true},
                                           IdentityCase{"IdentityOff", false, true, "", false, false},
                                           IdentityCase{"SwitchLeftOpen", true, true, "someone-else", false, true},
                                           IdentityCase{"SwitchStillOpen", true, false, "someone-else", false, true},
                                           IdentityCase{"SwitchThatNeverHappened", true, false, "self", false, true}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

class PlatformProvider final : public Pebblefen::Accounts::IAuthenticationProvider {
public:
    void Init() override {}
    bool IsInited() const override { return true; }
    std::string ProviderId() const override { return "playgames.google.com"; }
    void Login(SuccessCallback, FailureCallback) override {}
    // Has no co_ keyword and so is no coroutine: it throws at the call itself, before any task
    // exists.
    Async::Task<std::pair<std::string, std::string>> QuickLoginAsync() override { throw std::logic_error("not used"); }
    Backend::Credential GetBackendCredential(const std::string&, const std::string&) override {
        throw std::logic_error("not used");
    }
};

// Legend: the providers the account is linked with, the provider the launch report names.
TEST(LaunchReportStep, NamesThePlatformProviderElseAPasswordElseAnonymous) {
    // Only GetLinkProvider is called on this step, and it must manage with the user and the
    // platform provider, since the other services are null.
    Pebblefen::Startup::LaunchReportStep step(nullptr, std::make_shared<PlatformProvider>(), nullptr, nullptr, nullptr);
    auto linked = [](std::initializer_list<const char*> providers) {
        Backend::User user;
        for (const char* p : providers) user.ProviderData.push_back({p, "uid", "", ""});
        return user;
    };
    EXPECT_EQ(step.GetLinkProvider(nullptr), "ANONYMOUS_PROVIDER");
    const Backend::User none = linked({});
    EXPECT_EQ(step.GetLinkProvider(&none), "ANONYMOUS_PROVIDER");
    // The password is listed first, so the platform provider wins by preference and not by
    // position.
    const Backend::User both = linked({"password", "playgames.google.com"});
    EXPECT_EQ(step.GetLinkProvider(&both), "playgames.google.com");
    const Backend::User email = linked({"password"});
    EXPECT_EQ(step.GetLinkProvider(&email), "password");
    // A provider that is neither the platform's nor a password is not named but counts as
    // anonymous.
    const Backend::User other = linked({"other.example"});
    EXPECT_EQ(step.GetLinkProvider(&other), "ANONYMOUS_PROVIDER");
}

}  // namespace
