// Signing in at boot against the local backend: a kept account is used whatever its refresh
// does, a session the server no longer knows gives way to a new sign-in, and only a sign-in that
// can't be made stops the boot.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "core/AuthDiagnostics.h"
#include "framework/core/CoreServicesTestSupport.h"
#include "framework/core/LoadTimeTracker.h"
#include "platform/backend/AuthError.h"
#include "platform/backend/BackendConfig.h"
#include "platform/backend/IAuthentication.h"
#include "platform/backend/LocalAuthentication.h"
#include "platform/backend/LocalBackend.h"
#include "platform/base/Log.h"
#include "platform/engine/Preferences.h"
#include "startup/boot/BootErrorReport.h"
#include "startup/boot/BootTestSupport.h"
#include "startup/boot/SignInStep.h"
#include "support/Files.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;
using Pebblefen::Startup::BootFailure;
using Pebblefen::Startup::BootRun;
using Pebblefen::Startup::SignInStep;
using Pebblefen::Startup::StepOutcome;

namespace {

// How the data folder looks when the boot signs in, and how the backend answers.
struct SignInCase {
    // Printed with each failed check and also turned into the test's name, so two legends must
    // still differ once their spaces and punctuation are dropped.
    const char* legend;
    bool earlierLaunch;  // a launch before this one signed in
    // Runs between the earlier launch and the one under test. It may change the files left on
    // disk, the new backend's configuration or both; nullptr changes nothing.
    std::function<void(const fs::path& backendFolder, Backend::BackendConfig& config)> damage;
    // Compared with the earlier launch's id. A first launch has an empty earlier id, which no real
    // account equals, so it expects false.
    bool sameAccount;  // the account of the earlier launch, or a new one
    StepOutcome outcome;
};

class SignInStepTest : public ::testing::TestWithParam<SignInCase> {
protected:
    BootTest::Engine engine;
    TestSupport::TempFolder tmp{"boot-sign-in"};
    fs::path backendFolder = tmp / "backend";
    std::unique_ptr<Backend::LocalBackend> backend;
    BootTest::RecordingScreen screen;
    BootTest::KeyTexts texts;
    std::vector<Engine::LogEntry> logged;
    // Declared after logged, so it is destroyed before the vector its callback writes to.
    Engine::LogHook hook = Engine::Log::Listen([this](const Engine::LogEntry& e) { logged.push_back(e); });

    // Quiet mode doesn't keep entries from the listener above, which the tests that search the log
    // depend on.
    void SetUp() override { Engine::Log::SetQuiet(true); }
    void TearDown() override { Engine::Log::SetQuiet(false); }

    void Launch(Backend::BackendConfig config = {}) {
        // The earlier backend is gone before the next one opens the same folder, as with two runs
        // of an app. What carries over is what was written to disk.
        backend.reset();
        backend = std::make_unique<Backend::LocalBackend>(backendFolder, engine.runtime.Scheduler(), engine.clock,
                                                          std::move(config));
    }
    // An earlier launch that signed in; its account's id.
    std::string SignInEarlier() {
        Launch();
        auto user = engine.RunToEnd(backend->Auth().SignInAnonymously());
        // EXPECT and not ASSERT, because a fatal gtest assertion can't be used in a function that
        // returns a value. The empty id below then lets the caller's checks fail.
        EXPECT_TRUE(user);
        return user ? user->UserId : std::string();
    }
    // Builds the step and its helpers anew over the current backend, so Launch has to come first.
    // What the step leaves for the checks is in run, screen, the log and the backend. An empty
    // result means the step didn't end.
    std::optional<StepOutcome> RunStep(BootRun& run) {
        auto scheduler = TestSupport::Lend(engine.runtime.Scheduler());
        auto prefs = std::make_shared<Engine::Preferences>(tmp / "preferences.json");
        auto auth = TestSupport::Lend(backend->Auth());
        auto diagnostics = std::make_shared<Pebblefen::Core::AuthDiagnostics>(prefs, "device", scheduler, auth);
        auto tracker = std::make_shared<Pebblefen::Framework::Core::LoadTimeTracker>(
            std::make_shared<CoreTest::RecordingAnalytics>(), std::make_shared<CoreTest::FakeCoreServerSettings>(),
            [this] { return engine.clock.MonotonicSeconds(); }, Pebblefen::Framework::Core::DeviceReport{},
            [] { return 1.0; }, [] { return std::string("1.0"); });
        auto errors = std::make_shared<Pebblefen::Startup::BootErrorReport>(
            TestSupport::Lend<Pebblefen::Core::ILocalizedTextProvider>(texts),
            std::make_shared<CoreTest::RecordingAnalytics>(),
            Di::Optional<Pebblefen::Framework::Core::ICrashReporter>{});
        SignInStep step(auth, diagnostics, prefs, scheduler, tracker, errors);
        return engine.RunToEnd(step.Run(run));
    }
    // Looks for a part of a message among all entries since the fixture was made, those of an
    // earlier launch included.
    bool Logged(const std::string& text) const {
        for (const auto& e : logged)
            if (e.message.find(text) != std::string::npos) return true;
        return false;
    }
};

TEST_P(SignInStepTest, SignsInOrStopsOnTheErrorPanel) {
    const auto& c = GetParam();
    // The earlier sign-in uses a default configuration, so a case's failing or slow operations hit
    // just the launch under test.
    const std::string earlier = c.earlierLaunch ? SignInEarlier() : std::string();
    Backend::BackendConfig config;
    if (c.damage) c.damage(backendFolder, config);
    Launch(config);

    BootRun run{screen, "Preloader", {}, {}};
    const auto outcome = RunStep(run);
    ASSERT_TRUE(outcome) << c.legend << ": the step never ended";
    EXPECT_EQ(*outcome, c.outcome) << c.legend;
    if (c.outcome == StepOutcome::Stop) {
        // Exactly one error, and it names the sign-in. The checks after this block are for a boot
        // that goes on with a user.
        EXPECT_EQ(screen.errors, std::vector<BootFailure>{BootFailure::SignIn}) << c.legend;
        return;
    }
    EXPECT_TRUE(screen.errors.empty()) << c.legend;
    ASSERT_TRUE(run.user) << c.legend;
    EXPECT_EQ(screen.confirmedUserId, run.user->UserId) << c.legend;
    ASSERT_TRUE(backend->Auth().CurrentUser()) << c.legend;
    EXPECT_EQ(backend->Auth().CurrentUser()->UserId, run.user->UserId) << c.legend;
    if (c.earlierLaunch) {
        // This is the account found on the device, even when it can't be used. With an unknown
        // token, restoredUserId is still the earlier id while run.user is a new account.
        EXPECT_EQ(run.restoredUserId, earlier) << c.legend;
    }
    EXPECT_EQ(run.user->UserId == earlier, c.sameAccount) << c.legend;
}

void Offline(const fs::path&, Backend::BackendConfig& config) {
    // A network error says nothing about whether the server still knows the account, so it must
    // not lead to a new sign-in, which would part the player from their progress.
    config.operations[Backend::Operations::Reload] = {0.2, "A network error occurred.",
                                                      static_cast<int>(Backend::AuthError::NetworkRequestFailed)};
}
void SlowReload(const fs::path&, Backend::BackendConfig& config) {
    // Past the 5 seconds the step gives a refresh. No error is set: the reload is merely late, and
    // the kept account is used without it.
    config.operations[Backend::Operations::Reload].delaySeconds = 8;
}
// The device keeps a session token the server never issued (both copies of the session file).
void UnknownToken(const fs::path& folder, Backend::BackendConfig&) {
    // Reads the file an earlier sign-in wrote, so this needs a case with earlierLaunch set.
    auto doc = nlohmann::json::parse(TestSupport::ReadText(folder / "session.json"));
    doc["token"] = std::string(64, 'a');
    // Both copies get the wrong token; with a good one left in the backup, the session could be
    // restored from there.
    for (const char* file : {"session.json", "session.json.backup"}) TestSupport::WriteText(folder / file, doc.dump());
}
void AccountStoreDamaged(const fs::path& folder, Backend::BackendConfig&) {
    // JSON cut off in the middle, as after an interrupted write. The backup is left alone, and it
    // is what brings the same account back.
    TestSupport::WriteText(folder / "accounts.json", "{\"version\": 1, \"accou");
}
void AccountStoreMissing(const fs::path& folder, Backend::BackendConfig&) { fs::remove(folder / "accounts.json"); }
// The session file stays, so the device still presents its token, but the server side has no
// account left to match it.
void AccountStoreGone(const fs::path& folder, Backend::BackendConfig&) {
    fs::remove(folder / "accounts.json");
    fs::remove(folder / "accounts.json.backup");
}
void SlowAnonymousSignIn(const fs::path&, Backend::BackendConfig& config) {
    // Ten seconds beyond the step's limit of 30, so the limit ends the wait and not an answer from
    // the backend.
    config.operations[Backend::Operations::SignInAnonymously].delaySeconds = 40;
}
void FailingAnonymousSignIn(const fs::path&, Backend::BackendConfig& config) {
    // Fails after half a second, long before the time limit, so this case stops on the error
    // itself.
    config.operations[Backend::Operations::SignInAnonymously] = {0.5, "offline", -1};
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SignInStepTest,
    ::testing::Values(
        SignInCase{"a first launch signs in anew", false, nullptr, false, StepOutcome::Continue},
        SignInCase{"a kept account is refreshed and used", true, nullptr, true, StepOutcome::Continue},
        SignInCase{"offline: the kept account", true, &Offline, true, StepOutcome::Continue},
        SignInCase{"a refresh slower than 5 s: the kept account", true, &SlowReload, true, StepOutcome::Continue},
        SignInCase{"a token the server does not know: a new sign-in", true, &UnknownToken, false,
                   StepOutcome::Continue},
        SignInCase{"a damaged account store: restored, the same account", true, &AccountStoreDamaged, true,
                   StepOutcome::Continue},
        SignInCase{"a missing account store: restored, the same account", true, &AccountStoreMissing, true,
                   StepOutcome::Continue},
        SignInCase{"an account store lost with its backup: a new sign-in", true, &AccountStoreGone, false,
                   StepOutcome::Continue},
        SignInCase{"an anonymous sign-in slower than 30 s stops", false, &SlowAnonymousSignIn, false,
                   StepOutcome::Stop},
        SignInCase{"a failing anonymous sign-in stops", false, &FailingAnonymousSignIn, false, StepOutcome::Stop}),
    [](const auto& testInfo) {
        // gtest takes only letters, digits and underscores in a name. Each run of other characters
        // is dropped and the next character is capitalised: "offline: the kept account" becomes
        // "OfflineTheKeptAccount".
        std::string name;
        bool upper = true;
        for (char ch : std::string(testInfo.param.legend)) {
            // The cast is needed because std::isalnum and std::toupper are undefined for negative
            // values, which a plain char can hold.
            if (std::isalnum(static_cast<unsigned char>(ch))) {
                name += upper ? static_cast<char>(std::toupper(static_cast<unsigned char>(ch))) : ch;
                upper = false;
            } else {
                upper = true;
            }
        }
        return name;
    });

// A plain TEST_F on the parameterised fixture works as long as nothing in it calls GetParam().
TEST_F(SignInStepTest, AFailedRefreshIsLoggedAndReportedAndTheBootGoesOn) {
    SignInEarlier();
    Backend::BackendConfig config;
    Offline(backendFolder, config);
    Launch(config);
    BootRun run{screen, "Preloader", {}, {}};
    ASSERT_EQ(RunStep(run), StepOutcome::Continue);
    EXPECT_TRUE(Logged("[Bootstrap] User reload failed, using cached user: A network error occurred."));
    EXPECT_TRUE(Logged("[Type, UserReload]"));
}

TEST_F(SignInStepTest, AnAnonymousSignInThatLosesItsRaceSaysSo) {
    Backend::BackendConfig config;
    SlowAnonymousSignIn(backendFolder, config);
    Launch(config);
    BootRun run{screen, "Preloader", {}, {}};
    const double start = engine.clock.MonotonicSeconds();
    ASSERT_EQ(RunStep(run), StepOutcome::Stop);
    // Measured on the engine's clock, so the test doesn't really wait. About 30 and not 40 shows
    // that the limit won the race; the tolerance leaves room for the length of a frame.
    EXPECT_NEAR(engine.clock.MonotonicSeconds() - start, 30.0, 0.1);
    EXPECT_TRUE(Logged("SignInAnonymouslyAsync did not finish within 30s"));
}

TEST_F(SignInStepTest, ASessionTheServerEndedIsSaidInTheLog) {
    SignInEarlier();
    Backend::BackendConfig config;
    UnknownToken(backendFolder, config);
    Launch(config);
    BootRun run{screen, "Preloader", {}, {}};
    ASSERT_EQ(RunStep(run), StepOutcome::Continue);
    // The message names the account that was given up, so it is checked against restoredUserId and
    // not against the user who was signed in afterwards.
    EXPECT_TRUE(Logged("The server no longer knows user " + run.restoredUserId + ", signing in again"));
}

}  // namespace
