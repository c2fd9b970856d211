/*
 * Runs small automation scripts against a fake host and checks the input they send, the state they
 * end in and the wording of their failures. Start parses a script and builds a runner on the
 * fixture's runtime; Run then steps frames until the runner leaves its Running state. The runner
 * finds objects in the runtime's scenes and asks the host for rectangles, texts and pictures; the
 * host records what it is told to do, and the tests compare those records. The last suite calls
 * the parser directly, as a malformed script throws before there is a runner.
 */
#include "platform/automation/ScriptRunner.h"

#include <gtest/gtest.h>

#include "platform/base/Log.h"

#include "support/QuietLog.h"

using namespace Automation;
using Engine::Vec2;

namespace {

// Answers the runner's questions from the scene objects and keeps a list of each kind of request.
// The two switches ownClock and hasServer start off, so a test must turn them on before a script
// may skip time or set server values.
struct FakeHost : IAutomationHost {
    std::vector<std::pair<PointerAction, Vec2>> pointer;
    std::vector<std::string> shots;
    std::optional<Engine::Rect> ScreenRect(Engine::GameObject& o) override {
        if (o.Name() == "NoRect") return std::nullopt;
        // Each object is 10 wide and 20 high from its anchored position, so its centre lies 5 and
        // 10 further on: an object at (100, 200) is clicked at (105, 210).
        return Engine::Rect{o.GetTransform().anchoredPosition.x, o.GetTransform().anchoredPosition.y, 10, 20};
    }
    std::optional<std::string> TextOf(Engine::GameObject& o) override {
        if (o.tag.empty()) return std::nullopt;
        return o.tag;  // the fixture keeps an object's text in its tag
    }
    std::optional<std::string> SpriteOf(Engine::GameObject& o) override {
        if (o.Name() == "Status") return "Coffee_1";
        return std::nullopt;
    }
    // Runs in step with the list of pointer events: both handlers add one entry to each list, so
    // equal indexes belong to the same event.
    std::vector<int> pointerIds;  // 0 the mouse's, from 1 the fingers'
    void Pointer(PointerAction a, Vec2 p) override {
        pointer.emplace_back(a, p);
        pointerIds.push_back(0);
    }
    void Finger(PointerAction a, Vec2 p, int id) override {
        pointer.emplace_back(a, p);
        pointerIds.push_back(id);
    }
    std::vector<std::string> pointerShots;
    bool ScreenshotWithPointer(const std::string& path, std::string&) override {
        pointerShots.push_back(path);
        return true;
    }
    // The fixture's clock moves only when it is its own (set `ownClock`).
    bool ownClock = false;
    std::vector<double> skipped;
    bool SkipTime(double seconds) override {
        // Returning false tells the runner that the clock cannot be moved, and an away step then
        // fails.
        if (!ownClock) return false;
        skipped.push_back(seconds);
        return true;
    }
    bool Screenshot(const std::string& path, std::string&) override {
        shots.push_back(path);
        return true;
    }
    // The fixture's backend server takes values only when it has one (set `hasServer`).
    bool hasServer = false;
    std::vector<std::pair<std::string, std::string>> serverValues;
    // The game's commands it knows: "visit-island" with its island; others are refused.
    std::vector<std::string> commands;
    bool GameCommand(const std::string& name, const std::string& argument, std::string& error) override {
        // An unknown command goes to the interface's own version, which refuses it and supplies
        // the error text the tests look for.
        if (name != "visit-island") return IAutomationHost::GameCommand(name, argument, error);
        commands.push_back(name + " " + argument);
        return true;
    }
    bool SetServerValue(const std::string& key, const std::string& value, std::string& error) override {
        // Without a server the interface's own version gives the refusal and its reason.
        if (!hasServer) return IAutomationHost::SetServerValue(key, value, error);
        serverValues.emplace_back(key, value);
        return true;
    }
};

class Scripts : public ::testing::Test {
protected:
    // Order matters from here on: the runtime is built on the clock, and the runner, declared
    // last, is destroyed before the runtime, host and wall clock it was given.
    Engine::ManualClock clock;
    Engine::ManualClock wall;
    Engine::Runtime runtime{clock};
    FakeHost host;
    std::vector<std::string> reports;
    std::unique_ptr<ScriptRunner> runner;

    void SetUp() override {
        // Quiet lasts for one test, as TearDown turns it off again. Lines logged meanwhile still
        // reach the runner, which the wait-log tests rely on.
        TestSupport::SetLogQuiet(true);
        auto& scene = runtime.Scenes().CreateScene("Bootstrap");
        auto& canvas = scene.CreateObject("Canvas");
        auto& button = canvas.AddComponent<Engine::Component>();
        (void)button;
        auto label = Engine::GameObject::Create("Status");
        label->tag = "Loading";
        label->GetTransform().anchoredPosition = {100, 200};
        label->SetParent(&canvas);
        // Exists but is inactive, for the steps that must tell a hidden object from a missing one.
        // It is given no position, so its centre is (5, 10).
        auto hidden = Engine::GameObject::Create("Hidden");
        hidden->SetActive(false);
        hidden->SetParent(&canvas);
    }
    void TearDown() override { TestSupport::SetLogQuiet(false); }

    void Start(const std::string& script) {
        // A second Start in the same test replaces the runner but keeps the host's records and the
        // reports, which is why tests read the last report. A malformed script throws here, before
        // a frame is run.
        runner = std::make_unique<ScriptRunner>(runtime, host, wall, ParseScript(script, "test.script"));
        runner->SetReporter([this](const std::string& m) { reports.push_back(m); });
    }
    // Runs frames of `dt` until the script ends or `maxFrames`; the wall clock moves with game time.
    void Run(int maxFrames = 1000, double dt = 0.1) {
        // If the frames run out first, the state is still Running, so a test that expects Passed
        // or Failed notices a script that hangs. The defaults allow 1000 frames of 0.1, about 100
        // game seconds.
        for (int i = 0; i < maxFrames && runner->GetState() == ScriptRunner::State::Running; ++i) {
            wall.Advance(dt);
            runtime.RunFrame(dt);
        }
    }
};

TEST_F(Scripts, PassingScriptQuitsWithZero) {
    Start(
        "# comment\nwait-scene Bootstrap\nwait-object Canvas/Status 2\nexpect-text Canvas/Status \"Loading\"\n"
        "screenshot out.png\nadvance 1.0\n");
    Run();
    EXPECT_EQ(runner->GetState(), ScriptRunner::State::Passed);
    EXPECT_TRUE(runtime.QuitRequested());
    EXPECT_EQ(runtime.ExitCode(), 0);
    EXPECT_EQ(host.shots, std::vector<std::string>{"out.png"});
    // The advance step must really let a game second go by before the script passes.
    EXPECT_GE(runtime.GetTime().time, 1.0);
}

TEST_F(Scripts, TimedOutWaitSaysWhatItFound) {
    Start("wait-object Canvas/Hidden 2\n");
    Run();
    ASSERT_EQ(runner->GetState(), ScriptRunner::State::Failed);
    EXPECT_EQ(runtime.ExitCode(), 1);
    EXPECT_NE(runner->Failure().find("line 1"), std::string::npos);
    EXPECT_NE(runner->Failure().find("'Canvas/Hidden' exists but is inactive"), std::string::npos) << runner->Failure();
    // The wait lasts its full two game seconds; the small tolerance covers the rounding of adding
    // 0.1 twenty times.
    EXPECT_GE(runtime.GetTime().time, 2.0 - 1e-9);
}

TEST_F(Scripts, MissingObjectNamesTheChildrenThatExist) {
    Start("click Canvas/btnPlay\n");
    Run();
    ASSERT_EQ(runner->GetState(), ScriptRunner::State::Failed);
    // The message names the deepest part of the path that was found and lists its children,
    // inactive ones included.
    EXPECT_NE(runner->Failure().find("'Canvas' has no child 'btnPlay' (found: Status, Hidden)"), std::string::npos)
        << runner->Failure();
}

TEST_F(Scripts, WrongTextShowsBoth) {
    Start("expect-text Canvas/Status Ready\n");
    Run();
    EXPECT_NE(runner->Failure().find("expected \"Ready\", found \"Loading\""), std::string::npos);
}

TEST_F(Scripts, ClickPressesAndReleasesAtTheCentre) {
    Start("click Canvas/Status\n");
    Run();
    ASSERT_EQ(host.pointer.size(), 2u);
    EXPECT_EQ(host.pointer[0].first, PointerAction::Down);
    EXPECT_EQ(host.pointer[0].second, Vec2(105, 210));
    EXPECT_EQ(host.pointer[1].first, PointerAction::Up);
}

TEST_F(Scripts, DragMovesFromOneObjectToTheOther) {
    // The drag needs both ends showing, and Hidden starts inactive.
    runtime.Scenes().FindByPath("Canvas/Hidden")->SetActive(true);
    Start("drag Canvas/Status Canvas/Hidden\n");
    Run();
    ASSERT_GE(host.pointer.size(), 3u);
    EXPECT_EQ(host.pointer.front().first, PointerAction::Down);
    EXPECT_EQ(host.pointer.back().first, PointerAction::Up);
    EXPECT_EQ(host.pointer.back().second, Vec2(5, 10));
    // The check for at least three events above keeps this index valid. The pointer must move
    // before the release, or the target would see no drag.
    EXPECT_EQ(host.pointer[host.pointer.size() - 2].first, PointerAction::Move);
}

TEST_F(Scripts, ClickIfClicksWhatShowsAndGoesOnPastWhatNeverDoes) {
    // Canvas/Hidden stays inactive: left after a game second; Canvas/Status is there: clicked.
    Start("click-if Canvas/Hidden 1\nclick-if Canvas/Status 1\n");
    Run();
    EXPECT_EQ(runner->GetState(), ScriptRunner::State::Passed) << runner->Failure();
    // Only one press and one release: the step for the hidden object sent nothing and did not fail
    // the script.
    ASSERT_EQ(host.pointer.size(), 2u);
    EXPECT_EQ(host.pointer[0].first, PointerAction::Down);
    EXPECT_EQ(host.pointer[0].second, Vec2(105, 210));
}

TEST_F(Scripts, WaitGonePassesForMissingAndInactiveObjectsAndTimesOutOnAnActiveOne) {
    // The first two lines pass at once, one for an inactive object and one for a path that does
    // not exist; only the third has something to wait for.
    Start("wait-gone Canvas/Hidden\nwait-gone Canvas/Nothing\nwait-gone Canvas/Status 1\n");
    Run();
    ASSERT_EQ(runner->GetState(), ScriptRunner::State::Failed);
    EXPECT_NE(runner->Failure().find("line 3"), std::string::npos) << runner->Failure();
    EXPECT_NE(runner->Failure().find("'Canvas/Status' to go: it is still active"), std::string::npos)
        << runner->Failure();
}

struct SpriteCase {
    const char* script;
    const char* failure;  // empty: passes
};
class SpriteSteps : public Scripts, public ::testing::WithParamInterface<SpriteCase> {};
TEST_P(SpriteSteps, ComparesThePictureShown) {
    Start(GetParam().script);
    Run();
    // Compares the text and not the pointer; an empty failure marks a case whose script must pass.
    if (std::string(GetParam().failure).empty()) {
        EXPECT_EQ(runner->GetState(), ScriptRunner::State::Passed) << runner->Failure();
        return;
    }
    ASSERT_EQ(runner->GetState(), ScriptRunner::State::Failed);
    EXPECT_NE(runner->Failure().find(GetParam().failure), std::string::npos) << runner->Failure();
}
// One case matches, one shows another picture, one object has no picture at all, and one is
// inactive, which is reported before any picture is compared.
INSTANTIATE_TEST_SUITE_P(Cases, SpriteSteps,
                         ::testing::Values(SpriteCase{"expect-sprite Canvas/Status Coffee_1\n", ""},
                                           SpriteCase{"expect-sprite Canvas/Status Coffee_2\n",
                                                      "expected the picture Coffee_2, found Coffee_1"},
                                           SpriteCase{"expect-sprite Canvas Coffee_1\n", "'Canvas' shows no picture"},
                                           SpriteCase{"expect-sprite Canvas/Hidden Coffee_1\n",
                                                      "'Canvas/Hidden' exists but is inactive"}));

TEST_F(Scripts, HoldKeepsTheFingerDownForTheGameTimeGiven) {
    Start("hold Canvas/Status 0.5\n");
    std::vector<std::pair<double, PointerAction>> timeline;
    // Steps frames itself instead of calling Run, because each event must be paired with the game
    // time of its frame. The wall clock stands still here, so the hold can only be measured in
    // game time.
    for (int i = 0; i < 100 && runner->GetState() == ScriptRunner::State::Running; ++i) {
        const auto before = host.pointer.size();
        runtime.RunFrame(0.1);
        // Takes just the events this frame added, from the old size of the list to the new one.
        for (auto k = before; k < host.pointer.size(); ++k)
            timeline.emplace_back(runtime.GetTime().time, host.pointer[k].first);
    }
    ASSERT_EQ(runner->GetState(), ScriptRunner::State::Passed);
    ASSERT_EQ(timeline.size(), 2u) << "a press and a release, no moves";
    EXPECT_EQ(timeline[0].second, PointerAction::Down);
    EXPECT_EQ(timeline[1].second, PointerAction::Up);
    EXPECT_NEAR(timeline[1].first - timeline[0].first, 0.5, 1e-9);
    EXPECT_EQ(host.pointer[0].second, host.pointer[1].second) << "released where it was pressed";
}

struct HeldCase {
    // Also becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    const char* script;
    const char* failure;  // "" when the script passes
    std::vector<PointerAction> actions;
};

class HeldSwipes : public Scripts, public ::testing::WithParamInterface<HeldCase> {};

// A held swipe leaves its finger down for the steps after it; only `lift` brings it up.
TEST_P(HeldSwipes, KeepTheFingerDownUntilLifted) {
    const auto& c = GetParam();
    Start(c.script);
    Run();
    std::vector<PointerAction> actions;
    for (const auto& p : host.pointer) actions.push_back(p.first);
    // True when the text is not empty, so the script is expected to fail with it.
    if (*c.failure) {
        ASSERT_EQ(runner->GetState(), ScriptRunner::State::Failed) << c.name;
        EXPECT_NE(runner->Failure().find(c.failure), std::string::npos) << runner->Failure();
    } else {
        ASSERT_EQ(runner->GetState(), ScriptRunner::State::Passed) << c.name << ": " << runner->Failure();
    }
    // Compared for failing scripts too: events sent before the failure stay in the list, and a
    // refused step must add none.
    EXPECT_EQ(actions, c.actions) << c.name;
}

// Shorthand for the expected event lists in the table below.
constexpr auto D = PointerAction::Down, M = PointerAction::Move, U = PointerAction::Up;

// A swipe sends one press and six moves, both with a duration of 0.2 and with 0, and the word held
// leaves out the release. So a held swipe and a lift give eight events, while a held swipe
// followed by a refused step stops at seven, with the finger still down. A press and a lift give
// just two, with no moves.
INSTANTIATE_TEST_SUITE_P(
    Cases, HeldSwipes,
    ::testing::Values(
        HeldCase{"held_then_lifted", "swipe 0.5 0.5 0.1 0 0.2 held\nadvance 1\nlift\n", "", {D, M, M, M, M, M, M, U}},
        HeldCase{"lifted_where_it_ended", "swipe 0.5 0.5 0.1 0 0 held\nlift\n", "", {D, M, M, M, M, M, M, U}},
        HeldCase{"a_lift_with_no_finger_held", "lift\n", "no finger is held", {}},
        HeldCase{"a_second_swipe_while_held",
                 "swipe 0.5 0.5 0.1 0 0 held\nswipe 0.5 0.5 0.1 0\n",
                 "a finger is still held",
                 {D, M, M, M, M, M, M}},
        HeldCase{"a_sixth_word_that_is_not_held", "swipe 0.5 0.5 0.1 0 0 kept\n", "sixth word", {}},
        HeldCase{"a_press_then_lifted", "press Canvas/Status\nadvance 1\nlift\n", "", {D, U}},
        HeldCase{"a_press_while_a_finger_is_held",
                 "swipe 0.5 0.5 0.1 0 0 held\npress Canvas/Status\n",
                 "a finger is still held",
                 {D, M, M, M, M, M, M}},
        HeldCase{"a_swipe_while_pressed", "press Canvas/Status\nswipe 0.5 0.5 0.1 0\n", "a finger is still held", {D}},
        HeldCase{"a_press_of_nothing", "press Canvas/Nowhere\n", "has no child", {}}),
    [](const ::testing::TestParamInfo<HeldCase>& p) { return std::string(p.param.name); });

// A press holds the mouse button (not a finger) at the object's centre until the lift, and the
// steps between see it down: a screenshot with the pointer is taken while it is.
TEST_F(Scripts, APressHoldsTheMouseUntilLifted) {
    Start("press Canvas/Status\nscreenshot down.png pointer\nlift\nscreenshot up.png pointer\nscreenshot plain.png\n");
    Run();
    ASSERT_EQ(runner->GetState(), ScriptRunner::State::Passed) << runner->Failure();
    ASSERT_EQ(host.pointer.size(), 2u);
    // Both events carry the mouse's number, so the press did not go through the finger path.
    EXPECT_EQ(host.pointerIds, (std::vector<int>{0, 0}));
    EXPECT_FLOAT_EQ(host.pointer[0].second.x, 105);
    EXPECT_FLOAT_EQ(host.pointer[0].second.y, 210);
    EXPECT_FLOAT_EQ(host.pointer[1].second.x, 105);
    EXPECT_EQ(host.pointerShots, (std::vector<std::string>{"down.png", "up.png"}));
    // Without its second word a screenshot goes through the plain call and lands in the other
    // list.
    EXPECT_EQ(host.shots, std::vector<std::string>{"plain.png"});
}

TEST_F(Scripts, AScreenshotsSecondWordIsPointer) {
    Start("screenshot out.png cursor\n");
    Run();
    ASSERT_EQ(runner->GetState(), ScriptRunner::State::Failed);
    EXPECT_NE(runner->Failure().find("second word is 'pointer'"), std::string::npos) << runner->Failure();
    // The wrong word is found when the step runs, not by the parser, and no picture is taken.
    EXPECT_TRUE(host.shots.empty());
}

TEST_F(Scripts, HoldOfSecondsThatAreNoNumberFails) {
    Start("hold Canvas/Status soon\n");
    // The parser counts the arguments only; the number is read when the step runs, so the script
    // starts and then fails.
    Run();
    ASSERT_EQ(runner->GetState(), ScriptRunner::State::Failed);
    EXPECT_NE(runner->Failure().find("'soon' is not a number of seconds"), std::string::npos) << runner->Failure();
}

TEST_F(Scripts, PauseAndResumeRaiseTheAppCallbacks) {
    std::vector<bool> seen;
    runtime.Application().OnPause([&](bool p) { seen.push_back(p); });
    // The click after quit names an object that does not exist, so running it would turn the pass
    // into a failure.
    Start("pause\nresume\nquit\nclick Nowhere\n");
    Run();
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    EXPECT_EQ(runner->GetState(), ScriptRunner::State::Passed) << "steps after quit do not run";
}

TEST_F(Scripts, AwayPausesMovesTheClockWithoutAFrameAndResumes) {
    host.ownClock = true;
    // The number of skips shows the order: {true, 0} is the pause before the jump, {false, 1} the
    // resume after it.
    std::vector<std::pair<bool, std::size_t>> seen;  // each pause callback with the skips before it
    runtime.Application().OnPause([&](bool p) { seen.emplace_back(p, host.skipped.size()); });
    Start("away 361\nquit\n");
    Run();
    EXPECT_EQ(runner->GetState(), ScriptRunner::State::Passed);
    EXPECT_EQ(host.skipped, (std::vector<double>{361}));
    EXPECT_EQ(seen, (std::vector<std::pair<bool, std::size_t>>{{true, 0}, {false, 1}}))
        << "the app pauses before the clock jumps and resumes after it";
}

TEST_F(Scripts, AwayOnTheMachinesClockFailsAndSaysWhy) {
    // The host's own clock is off, so SkipTime refuses and the script never gets to its quit.
    Start("away 60\nquit\n");
    Run();
    EXPECT_EQ(runner->GetState(), ScriptRunner::State::Failed);
    ASSERT_FALSE(reports.empty());
    EXPECT_NE(reports.back().find("--clock"), std::string::npos) << reports.back();
}

TEST_F(Scripts, AServerValueReachesTheBackendsServerOrFailsWithoutOne) {
    host.hasServer = true;
    Start("server-value AssetVariant 1.0.1:winter\nquit\n");
    Run();
    EXPECT_EQ(runner->GetState(), ScriptRunner::State::Passed);
    EXPECT_EQ(host.serverValues, (std::vector<std::pair<std::string, std::string>>{{"AssetVariant", "1.0.1:winter"}}));

    // The same step once more with no server behind it, so the refusal comes from the interface's
    // own version.
    host.hasServer = false;
    Start("server-value AssetVariant winter\nquit\n");
    Run();
    EXPECT_EQ(runner->GetState(), ScriptRunner::State::Failed);
    ASSERT_FALSE(reports.empty());
    EXPECT_NE(reports.back().find("no backend server"), std::string::npos) << reports.back();
}

TEST_F(Scripts, AGameCommandRunsWithItsArgumentOrFailsWithTheHostsReason) {
    Start("command visit-island Island01\nquit\n");
    Run();
    EXPECT_EQ(runner->GetState(), ScriptRunner::State::Passed);
    EXPECT_EQ(host.commands, (std::vector<std::string>{"visit-island Island01"}));

    // Has no argument, which the parser allows; the host does not know the name and its reason
    // must reach the report.
    Start("command sail-away\nquit\n");
    Run();
    EXPECT_EQ(runner->GetState(), ScriptRunner::State::Failed);
    ASSERT_FALSE(reports.empty());
    EXPECT_NE(reports.back().find("no game command 'sail-away'"), std::string::npos) << reports.back();
}

// A log line written on a frame: "[Streams] Loaded 'North'" on frame 3, "Loaded 'Beach'" on 6.
struct LogOnFrames : Engine::Component {
    int frame = 0;
    void Update() override {
        // Counts from 1, so with frames of 0.1 the two lines come at about 0.3 and 0.6 game
        // seconds.
        ++frame;
        if (frame == 3) Engine::Log::Info("[Streams] Loaded 'North' for 2 renderer(s)");
        if (frame == 6) Engine::Log::Info("[Streams] Loaded 'Beach' for 1 renderer(s)");
    }
};

TEST_F(Scripts, WaitLogWaitsForALineWrittenAfterTheOneItMatchedBefore) {
    runtime.Scenes().GetSceneByName("Bootstrap")->CreateObject("Logger").AddComponent<LogOnFrames>();
    // The first wait matches in frame 6. The line about North was written in frame 3, before that
    // match, so the second wait does not see it and runs out after one second.
    Start("wait-log 5 Loaded 'Beach'\nwait-log 1 Loaded 'North'\n");
    Run();
    ASSERT_EQ(runner->GetState(), ScriptRunner::State::Failed) << "North came before Beach";
    EXPECT_NE(runner->Failure().find("line 2 'wait-log 1 Loaded 'North'' failed: no log entry contains it"),
              std::string::npos)
        << runner->Failure();
}

TEST_F(Scripts, WaitLogPassesInTheOrderTheLinesCame) {
    runtime.Scenes().GetSceneByName("Bootstrap")->CreateObject("Logger").AddComponent<LogOnFrames>();
    // The text to find is the rest of the line after the seconds, spaces, quotes and brackets
    // included, and may be any part of the log line.
    Start("wait-log 5 Loaded 'North' for 2\nwait-log 5 [Streams] Loaded 'Beach'\n");
    Run();
    EXPECT_EQ(runner->GetState(), ScriptRunner::State::Passed) << runner->Failure();
}

struct BadLine {
    const char* script;
    const char* error;
};
class ScriptErrors : public ::testing::TestWithParam<BadLine> {};
TEST_P(ScriptErrors, AreNamedWithFileAndLine) {
    try {
        ParseScript(GetParam().script, "s.txt");
        // Reached only if the parser accepts the script, which is a failure for each case in this
        // table.
        FAIL();
    } catch (const ScriptError& e) {
        // The whole message must match, file name and line number included, and not just a part as
        // in the tests above.
        EXPECT_STREQ(e.what(), GetParam().error);
    }
}
INSTANTIATE_TEST_SUITE_P(Cases, ScriptErrors,
                         ::testing::Values(BadLine{"clik A\n", "s.txt:1: unknown step 'clik'"},
                                           BadLine{"\nwait-scene\n", "s.txt:2: 'wait-scene' takes 1 to 2 argument(s)"},
                                           BadLine{"drag A\n", "s.txt:1: 'drag' takes 2 argument(s)"},
                                           BadLine{"hold A\n", "s.txt:1: 'hold' takes 2 argument(s)"},
                                           BadLine{"expect-text A\n", "s.txt:1: 'expect-text' takes 2 argument(s)"},
                                           BadLine{"wait-log 5\n", "s.txt:1: 'wait-log' takes 2 argument(s)"}));

}  // namespace
