// The game run in-process, headless, driven by the same automation steps as the binary.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "framework/core/IExceptionHandler.h"
#include "platform/base/Log.h"
#include "platform/base/Value.h"
#include "platform/di/Container.h"
#include "platform/di/SceneContextRunner.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/ProcessJournal.h"
#include "platform/engine/Runtime.h"
#include "startup/App.h"
#include "startup/ErrorScreen.h"
#include "support/Files.h"

namespace fs = std::filesystem;

namespace {

using TestSupport::ReadText;

// Counts matching lines, not matches: a line holding the needle twice adds one. The event log
// keeps one event per line, so this counts events.
std::size_t CountLines(const fs::path& file, const std::string& needle) {
    std::istringstream in(ReadText(file));
    std::size_t n = 0;
    for (std::string line; std::getline(in, line);)
        if (line.find(needle) != std::string::npos) ++n;
    return n;
}

// Gives each test a folder of its own. Its data subfolder outlives a single run, so a second
// RunScript in the same test boots on what the first one saved.
class AppScript : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override {
        Engine::Log::SetQuiet(true);
        // The process id too: test runs of other checkouts on the machine use the same names.
        dir = fs::temp_directory_path() /
              ("pebblefen-app-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
               std::to_string(::getpid()));
        // A process id can come round again, so a folder left by an earlier failed run may have
        // this very name.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        Engine::Log::SetQuiet(false);
        // A failed test keeps its folder, so the script and records it ended with can be
        // inspected.
        if (!HasFailure()) fs::remove_all(dir);
    }
    Pebblefen::Startup::AppOptions Options(const std::string& script = {}) {
        Pebblefen::Startup::AppOptions o;
        o.headless = true;
        o.dataDir = (dir / "data").string();
        // 5000 frames of a sixtieth of a second are about 83 seconds of game time, more than the
        // 60.5 seconds that the longest script here can spend in its waits and advances.
        o.fixedDt = 1.0 / 60;
        o.frames = 5000;
        if (!script.empty()) {
            // The temporary stream closes at the end of this statement, so the text is on disk
            // before an app opens the file.
            std::ofstream(dir / "script.txt") << script;
            o.script = (dir / "script.txt").string();
        }
        return o;
    }
    // The app is local, so it is destroyed before the caller goes on: tests read the data folder
    // only after the run has fully ended. The options are a copy, and the caller's keep their own
    // script path.
    int RunScript(const std::string& script, Pebblefen::Startup::AppOptions o) {
        std::ofstream(dir / "script.txt") << script;
        o.script = (dir / "script.txt").string();
        Pebblefen::Startup::App app(o);
        return app.Run();
    }
    int RunScript(const std::string& script) { return RunScript(script, Options()); }
    std::string LocalUserId() {
        auto prefs = Engine::ParseJson(ReadText(dir / "data" / "preferences.json"), "preferences.json");
        return prefs.GetString("LocalUserId");
    }
    fs::path Events() const { return dir / "data" / "backend" / "analytics-events.jsonl"; }
    // The shipped content with every content host pointing at a port where nothing listens.
    fs::path ContentWithHostsDown() {
        fs::path content = dir / "content";
        fs::copy(PF_CONTENT_DIR, content, fs::copy_options::recursive);
        // Opening the stream truncates the copied file, so these hosts replace the shipped list.
        // All three are the same address, so whichever one a boot draws, the check fails alike.
        std::ofstream(content / "Data" / "CdnConfig.yaml")
            << "Hosts: [\"http://127.0.0.1:9\", \"http://127.0.0.1:9\", \"http://127.0.0.1:9\"]\n";
        return content;
    }
};

TEST_F(AppScript, FirstBootSignsInAndASecondBootKeepsTheSameUser) {
    const char* boot = "wait-scene Preloader 30\n";
    ASSERT_EQ(RunScript(boot), 0);
    std::string first = LocalUserId();
    EXPECT_FALSE(first.empty());
    EXPECT_TRUE(fs::exists(dir / "data" / "first_open"));
    ASSERT_EQ(RunScript(boot), 0);
    EXPECT_EQ(LocalUserId(), first) << "the second run restores the signed-in user";
    EXPECT_EQ(CountLines(Events(), "\"FirstOpen\""), 1u);
    // Two cold boots in the log show that it accumulates over both runs, which gives the single
    // FirstOpen above its meaning.
    EXPECT_EQ(CountLines(Events(), "\"ColdBoot\""), 2u);
    EXPECT_EQ(CountLines(Events(), "\"UserIdChanged\""), 0u);
}

// A repeatable run's time starts where it is told and moves only by the frames; a run told to
// continue starts the moment the last run on the folder ended, whenever it really runs.
TEST_F(AppScript, ASteppedClockStartsWhereToldAndAContinuedRunWhereTheLastEnded) {
    const char* boot = "wait-scene Preloader 30\nadvance 2\n";
    auto first = Options();
    first.steppedClock = true;
    // The option is in seconds and the journal in milliseconds, hence the three extra zeros in the
    // expected start below.
    first.clockStart = 1'800'000'000;
    ASSERT_EQ(RunScript(boot, first), 0);
    const fs::path journal = dir / "data" / Engine::ProcessJournal::FolderName;
    auto ended = Engine::ProcessJournal::EndedIn(journal);
    ASSERT_TRUE(ended && ended->size() == 1u);
    // A copy, since ended is assigned again after the second run and a reference into it would
    // dangle.
    const auto firstRun = ended->front();
    EXPECT_EQ(firstRun.startedMs, 1'800'000'000'000);
    EXPECT_GE(firstRun.endedMs - firstRun.startedMs, 2'000) << "the script's two seconds, at least";
    EXPECT_LT(firstRun.endedMs - firstRun.startedMs, 60'000) << "game time, not the machine's";

    auto second = Options();
    second.steppedClock = true;  // continue
    ASSERT_EQ(RunScript(boot, second), 0);
    ended = Engine::ProcessJournal::EndedIn(journal);
    ASSERT_TRUE(ended && ended->size() == 2u);
    // The front entry is now the second run, so the journal lists the newest first. Its start must
    // equal the first run's end to the millisecond, however much real time passed between them.
    EXPECT_EQ(ended->front().startedMs, firstRun.endedMs);
}

TEST_F(AppScript, HostsDownShowTheErrorPanelAndRetryReloadsTheBootScene) {
    auto o = Options();
    o.contentDir = ContentWithHostsDown().string();
    int failedChecks = 0;
    // The counter is declared before the hook, so it outlives the callback that holds it by
    // reference. Searching backwards from position 0 matches only at the start of the message.
    auto hook = Engine::Log::Listen([&](const Engine::LogEntry& e) {
        if (e.message.rfind("ConnectivityCheck: http://127.0.0.1:9 ConnectionError", 0) == 0) ++failedChecks;
    });
    // The half second after the click lets the retry take the old panel away; without it the last
    // wait could be met by the panel already showing.
    ASSERT_EQ(RunScript("wait-object Canvas/ErrorPanel 30\n"
                        "wait-object Canvas/ErrorPanel/txtConnection\n"
                        "click Canvas/ErrorPanel/btnRetry\n"
                        "advance 0.5\n"
                        "wait-object Canvas/ErrorPanel 30\n",
                        o),
              0);
    EXPECT_EQ(failedChecks, 2) << "one check before and one after the retry";
    EXPECT_FALSE(fs::exists(dir / "data" / "first_open")) << "the chain stopped before sign-in";
}

TEST_F(AppScript, RetryMovesToTheNextContentHost) {
    // Both hosts are folders on this machine, so the run is as fast and as repeatable as any:
    // host 0 has no status file (nothing answers), host 1 is the content folder itself.
    fs::path content = ContentWithHostsDown();
    const std::string dead = "file://" + (dir / "no-such-host").string();
    const std::string live = "file://" + fs::absolute(content).lexically_normal().string();
    std::ofstream(content / "Data" / "CdnConfig.yaml") << "Hosts: [\"" << dead << "\", \"" << live << "\"]\n";
    auto o = Options();
    o.contentDir = content.string();
    // A seed whose boot draws host 0 first, found by booting up to the first check.
    std::string checked;
    // Keeps only the first check of a boot; later ones find the string filled.
    auto hook = Engine::Log::Listen([&](const Engine::LogEntry& e) {
        if (checked.empty() && e.message.rfind("ConnectivityCheck: ", 0) == 0) checked = e.message;
    });
    // Tries seeds 1 to 63 and stops at the first that fits, because storing it in o.seed ends the
    // loop. Each probe gets at most 600 frames, ten seconds of game time, to reach its first
    // check.
    for (std::uint32_t seed = 1; seed < 64 && !o.seed; ++seed) {
        checked.clear();
        auto probe = o;
        probe.seed = seed;
        Pebblefen::Startup::App app(probe);
        for (int i = 0; i < 600 && checked.empty(); ++i) app.Step(1);
        if (checked.find(dead) != std::string::npos) o.seed = seed;
    }
    ASSERT_TRUE(o.seed) << "no seed draws the dead host first";
    // The probes booted on this same folder. Without the removal their saved state and events
    // would carry over into the run whose events are counted below.
    fs::remove_all(dir / "data");
    ASSERT_EQ(RunScript("wait-object Canvas/ErrorPanel 30\n"
                        "click Canvas/ErrorPanel/btnRetry\n"
                        "wait-scene Preloader 30\n",
                        o),
              0);
    // Both checks reach analytics once it has started: the failed one and the one after the retry.
    EXPECT_EQ(CountLines(Events(), "\"AssetConnectivity\""), 2u);
    // The closing quote in the needle makes the whole address match, not just its beginning.
    EXPECT_EQ(CountLines(Events(), "\"Url\":\"" + dead + "\""), 1u);
    EXPECT_EQ(CountLines(Events(), "\"Url\":\"" + live + "\",\"Result\":\"Success\""), 1u);
    EXPECT_EQ(CountLines(Events(), "\"AssetConnectivityRetry\""), 1u);
}

TEST_F(AppScript, AFatalErrorLoadsTheErrorSceneWhoseRetryStartsOver) {
    Pebblefen::Startup::App app(Options());
    auto& scenes = app.GetRuntime().Scenes();
    // Stepped by hand instead of by a script, because the test has to call into the running app
    // between frames. 3000 frames are 50 seconds of game time.
    for (int i = 0; i < 3000 && !scenes.GetSceneByName("Preloader"); ++i) app.Step(1);
    ASSERT_NE(scenes.GetSceneByName("Preloader"), nullptr);
    app.Contexts().App().Resolve<Pebblefen::Framework::Core::IExceptionHandler>()->FatalErrorScreen(
        "Test", "a feature cannot go on");
    for (int i = 0; i < 10 && !scenes.GetSceneByName("Error"); ++i) app.Step(1);
    ASSERT_NE(scenes.GetSceneByName("Error"), nullptr);
    // Retry asks the next boot for the cloud save and starts over from the boot scene.
    ASSERT_NE(scenes.FindByPath("Canvas/btnRetry"), nullptr);
    // Calls the component's method directly, so this covers what a retry does; the check above
    // covers only that the button exists.
    auto* screen = scenes.FindByPath("Canvas")->GetComponent<Pebblefen::Startup::ErrorScreen>();
    ASSERT_NE(screen, nullptr);
    screen->Retry();
    app.Step(2);
    EXPECT_EQ(app.Contexts().App().Resolve<Engine::Preferences>()->GetInt("ForceCloudRestore"), 1);
    EXPECT_NE(scenes.GetSceneByName("Bootstrap"), nullptr);
    EXPECT_EQ(scenes.GetSceneByName("Error"), nullptr);
    for (int i = 0; i < 3000 && !scenes.GetSceneByName("Preloader"); ++i) app.Step(1);
    EXPECT_NE(scenes.GetSceneByName("Preloader"), nullptr) << "the boot chain runs again";
}

// Every random draw comes from the seeded source: the app-wide load-time tracker's sample too.
TEST_F(AppScript, TheSeedDecidesWhichLaunchesAreTimed) {
    // Starts each launch from an empty data folder holding just the configuration, so the seed is
    // the only thing that differs between calls and no earlier launch's events are counted.
    auto timed = [&](std::uint32_t seed) {
        fs::remove_all(dir / "data");
        fs::create_directories(dir / "data" / "backend");
        std::ofstream(dir / "data" / "backend" / "remote-config.json")
            << R"({"values": {"PerfMonEnabled": true, "PerfMonChance": 0.5}})";
        auto o = Options();
        o.seed = seed;
        EXPECT_EQ(RunScript("wait-scene Preloader 30\n", o), 0);
        return CountLines(Events(), "\"LoadTimeStart\"") > 0;
    };
    // All six seeds run once before any is repeated, so a repeat never directly follows its own
    // first launch.
    std::vector<bool> first, again;
    for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) first.push_back(timed(seed));
    for (std::uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u}) again.push_back(timed(seed));
    EXPECT_EQ(first, again) << "one seed, one sample";
    // Guards the comparison above: with sampling stuck on or off, both lists would be equal
    // whatever the seed did.
    EXPECT_NE(std::count(first.begin(), first.end(), true), 0) << "some seeds time their launch";
    EXPECT_NE(std::count(first.begin(), first.end(), false), 0) << "and some do not";
}

TEST_F(AppScript, FailingStepEndsTheRunWithOne) {
    // The failed step has to show in the return value, as the other tests take 0 to mean that
    // every step held.
    EXPECT_EQ(RunScript("wait-scene Bootstrap\nexpect-text Canvas/Panel/Status Done\n"), 1);
}

}  // namespace
