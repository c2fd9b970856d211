#include "platform/automation/ScriptRunner.h"

#include <gtest/gtest.h>

#include "platform/base/Log.h"

using namespace Automation;
using Engine::Vec2;

namespace {

struct FakeHost : IAutomationHost {
    std::vector<std::pair<PointerAction, Vec2>> pointer;
    std::vector<std::string> shots;
    std::optional<Engine::Rect> ScreenRect(Engine::GameObject& o) override {
        if (o.Name() == "NoRect") return std::nullopt;
        return Engine::Rect{o.GetTransform().anchoredPosition.x, o.GetTransform().anchoredPosition.y, 10, 20};
    }
    std::optional<std::string> TextOf(Engine::GameObject& o) override {
        if (o.tag.empty()) return std::nullopt;
        return o.tag;  // the fixture keeps an object's text in its tag
    }
    void Pointer(PointerAction a, Vec2 p) override { pointer.emplace_back(a, p); }
    bool Screenshot(const std::string& path, std::string&) override {
        shots.push_back(path);
        return true;
    }
};

class Scripts : public ::testing::Test {
protected:
    Engine::ManualClock clock;
    Engine::ManualClock wall;
    Engine::Runtime runtime{clock};
    FakeHost host;
    std::vector<std::string> reports;
    std::unique_ptr<ScriptRunner> runner;

    void SetUp() override {
        Engine::Log::SetQuiet(true);
        auto& scene = runtime.Scenes().CreateScene("Bootstrap");
        auto& canvas = scene.CreateObject("Canvas");
        auto& button = canvas.AddComponent<Engine::Component>();
        (void)button;
        auto label = Engine::GameObject::Create("Status");
        label->tag = "Loading";
        label->GetTransform().anchoredPosition = {100, 200};
        label->SetParent(&canvas);
        auto hidden = Engine::GameObject::Create("Hidden");
        hidden->SetActive(false);
        hidden->SetParent(&canvas);
    }
    void TearDown() override { Engine::Log::SetQuiet(false); }

    void Start(const std::string& script) {
        runner = std::make_unique<ScriptRunner>(runtime, host, wall, ParseScript(script, "test.script"));
        runner->SetReporter([this](const std::string& m) { reports.push_back(m); });
    }
    // Runs frames of `dt` until the script ends or `maxFrames`; the wall clock moves with game time.
    void Run(int maxFrames = 1000, double dt = 0.1) {
        for (int i = 0; i < maxFrames && runner->GetState() == ScriptRunner::State::Running; ++i) {
            wall.Advance(dt);
            runtime.RunFrame(dt);
        }
    }
};

TEST_F(Scripts, PassingScriptQuitsWithZero) {
    Start("# comment\nwait-scene Bootstrap\nwait-object Canvas/Status 2\nexpect-text Canvas/Status \"Loading\"\n"
          "screenshot out.png\nadvance 1.0\n");
    Run();
    EXPECT_EQ(runner->GetState(), ScriptRunner::State::Passed);
    EXPECT_TRUE(runtime.QuitRequested());
    EXPECT_EQ(runtime.ExitCode(), 0);
    EXPECT_EQ(host.shots, std::vector<std::string>{"out.png"});
    EXPECT_GE(runtime.GetTime().time, 1.0);
}

TEST_F(Scripts, TimedOutWaitSaysWhatItFound) {
    Start("wait-object Canvas/Hidden 2\n");
    Run();
    ASSERT_EQ(runner->GetState(), ScriptRunner::State::Failed);
    EXPECT_EQ(runtime.ExitCode(), 1);
    EXPECT_NE(runner->Failure().find("line 1"), std::string::npos);
    EXPECT_NE(runner->Failure().find("'Canvas/Hidden' exists but is inactive"), std::string::npos) << runner->Failure();
    EXPECT_GE(runtime.GetTime().time, 2.0 - 1e-9);
}

TEST_F(Scripts, MissingObjectNamesTheChildrenThatExist) {
    Start("click Canvas/btnPlay\n");
    Run();
    ASSERT_EQ(runner->GetState(), ScriptRunner::State::Failed);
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
    runtime.Scenes().FindByPath("Canvas/Hidden")->SetActive(true);
    Start("drag Canvas/Status Canvas/Hidden\n");
    Run();
    ASSERT_GE(host.pointer.size(), 3u);
    EXPECT_EQ(host.pointer.front().first, PointerAction::Down);
    EXPECT_EQ(host.pointer.back().first, PointerAction::Up);
    EXPECT_EQ(host.pointer.back().second, Vec2(5, 10));
    EXPECT_EQ(host.pointer[host.pointer.size() - 2].first, PointerAction::Move);
}

TEST_F(Scripts, PauseAndResumeRaiseTheAppCallbacks) {
    std::vector<bool> seen;
    runtime.Application().OnPause([&](bool p) { seen.push_back(p); });
    Start("pause\nresume\nquit\nclick Nowhere\n");
    Run();
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    EXPECT_EQ(runner->GetState(), ScriptRunner::State::Passed) << "steps after quit do not run";
}

struct BadLine {
    const char* script;
    const char* error;
};
class ScriptErrors : public ::testing::TestWithParam<BadLine> {};
TEST_P(ScriptErrors, AreNamedWithFileAndLine) {
    try {
        ParseScript(GetParam().script, "s.txt");
        FAIL();
    } catch (const ScriptError& e) {
        EXPECT_STREQ(e.what(), GetParam().error);
    }
}
INSTANTIATE_TEST_SUITE_P(Cases, ScriptErrors,
                         ::testing::Values(BadLine{"clik A\n", "s.txt:1: unknown step 'clik'"},
                                           BadLine{"\nwait-scene\n", "s.txt:2: 'wait-scene' takes 1 to 2 argument(s)"},
                                           BadLine{"drag A\n", "s.txt:1: 'drag' takes 2 argument(s)"},
                                           BadLine{"expect-text A\n", "s.txt:1: 'expect-text' takes 2 argument(s)"}));

}  // namespace
