// The developer tools of a test launch: the test runner by scenario, and the developer panel's
// buttons and start-up hooks.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "debug/testing/AutoTestRunner.h"
#include "debug/testing/DebugViewHooks.h"
#include "debug/testing/TestScenario.h"
#include "debug/testing/UIDebugPanel.h"
#include "framework/core/TestSettings.h"
#include "framework/core/TimeProvider.h"
#include "platform/async/Scheduler.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "shop/RollingOffersView.h"
#include "social/SocialFeedView.h"
#include "support/LogCapture.h"
#include "tasks/dialog/TutorialView.h"
#include "world/research/ResearchView.h"

namespace {

namespace D = Pebblefen::Debug;

struct ScenarioCase {
    const char* name;
    // Null stands for a launch that is not a test. The runner must accept it and still log its
    // first line, with False.
    std::shared_ptr<D::TestScenario> scenario;
    std::vector<std::string> lines;
    bool switches;
};
class TestRunnerScenarios : public testing::TestWithParam<ScenarioCase> {};

TEST_P(TestRunnerScenarios, LogTheLaunchAndRunOnlyTheTutorialScenario) {
    const ScenarioCase& c = GetParam();
    // Made before the runner, so that the lines logged during Initialize are caught as well.
    TestSupport::LogCapture log;
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    auto settings = std::make_shared<Pebblefen::Framework::Core::TestSettings>();
    // The runtime owns the scheduler, so this shared_ptr has a deleter that does nothing; a normal
    // one would free an object it doesn't own. It must not be used after the runtime is gone,
    // which holds here because the runner and the pointer are declared later and so are destroyed
    // earlier.
    auto scheduler = std::shared_ptr<Async::Scheduler>(&runtime.Scheduler(), [](Async::Scheduler*) {});
    D::AutoTestRunner runner(settings, scheduler, c.scenario);
    runner.Initialize();
    // Work handed to the scheduler needs frames to run in, so two pass before the log is read.
    runtime.RunFrame(0.1);
    runtime.RunFrame(0.1);
    std::vector<std::string> lines;
    // Keeps messages that begin with "TestLab" (rfind from position 0 matches at the very start
    // only) and the one exact line of the scenario. Other log output can't disturb the comparison,
    // while the order of the kept lines still counts.
    for (const auto& e : log.Entries())
        if (e.message.rfind("TestLab", 0) == 0 || e.message == "Running Test1") lines.push_back(e.message);
    EXPECT_EQ(lines, c.lines);
    // The purchase switch is the lasting effect of the tutorial scenario: it is expected on for
    // number 1 and off for number 2, though both are test launches.
    EXPECT_EQ(settings->IgnorePurchases(), c.switches);
}

INSTANTIATE_TEST_SUITE_P(Launches, TestRunnerScenarios,
                         testing::Values(ScenarioCase{"NotATest", nullptr, {"TestLab IsTestingScenario False"}, false},
                                         ScenarioCase{"Scenario2",
                                                      std::make_shared<D::TestScenario>(D::TestScenario{true, 2}),
                                                      {"TestLab IsTestingScenario True", "TestLab Scenario Number 2"},
                                                      false},
                                         ScenarioCase{"Tutorial",
                                                      std::make_shared<D::TestScenario>(D::TestScenario{true, 1}),
                                                      {"TestLab IsTestingScenario True", "TestLab Scenario Number 1",
                                                       "Running Test1"},
                                                      true}),
                         [](const auto& p) { return std::string(p.param.name); });

// A space goes before each capital except the first letter: "NextMood" is split before the M,
// while "Refresh" has no inner capital and stays whole.
TEST(UIDebugPanel, LabelsSplitWordsAtInnerCapitals) {
    const std::pair<const char*, const char*> cases[] = {{"NextMood", "Next Mood"},
                                                         {"SpawnParticle", "Spawn Particle"},
                                                         {"Refresh", "Refresh"},
                                                         {"AddItems", "Add Items"}};
    for (const auto& [name, label] : cases) EXPECT_EQ(D::UIDebugPanel::ButtonLabel(name), label);
}

// Covers both kinds of hook. An Init hook runs inside Populate and makes no button; a Method hook
// gets a button and runs when clicked. Errors are treated differently too: a click keeps its
// exception to itself, a start-up hook passes it on to the caller of Populate.
TEST(UIDebugPanel, MakesOneButtonPerMethodAndRunsTheStartHooksUntilOneFails) {
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    runtime.Scenes().SetTemplateSource([](const std::string& address) {
        return Engine::LoadYamlFile(std::string(PF_CONTENT_DIR) + "/" + address + ".yaml");
    });
    auto& scene = runtime.Scenes().CreateScene("Preview");
    auto& root = scene.AddRoot(Engine::GameObject::Create("Panel"));
    auto& panel = root.AddComponent<D::UIDebugPanel>();
    std::vector<std::string> calls;
    using Kind = D::DebugHook::Kind;
    // Three hooks give two buttons, because "DebugInit" takes no place among the children:
    // "StateHidden" is child 0 and "NextCostume" child 1.
    panel.Populate({{"DebugInit", Kind::Init, [&] { calls.push_back("init"); }},
                    {"StateHidden", Kind::Method, [&] { calls.push_back("hidden"); }},
                    {"NextCostume", Kind::Method, [] { throw std::runtime_error("only this click"); }}});
    ASSERT_EQ(root.Children().size(), 2u);
    EXPECT_EQ(root.Child(0)->GetComponentInChildren<Engine::Text>(true)->text, "State Hidden");
    EXPECT_EQ(root.Child(1)->GetComponentInChildren<Engine::Text>(true)->text, "Next Costume");
    EXPECT_EQ(calls, std::vector<std::string>{"init"}) << "start-up hooks run once, buttons wait for a click";
    // The throwing button is clicked first on purpose. If its exception got out, the test would
    // end here and the click on the next line would never add "hidden".
    root.Child(1)->GetComponent<Engine::Button>()->onClick.Invoke();
    root.Child(0)->GetComponent<Engine::Button>()->onClick.Invoke();
    EXPECT_EQ(calls, (std::vector<std::string>{"init", "hidden"})) << "a failing click ends only itself";

    // A second panel on its own object, so that the buttons and hooks of the first can't affect
    // the result.
    auto& other = scene.AddRoot(Engine::GameObject::Create("Other")).AddComponent<D::UIDebugPanel>();
    EXPECT_THROW(other.Populate({{"Broken", Kind::Init, [] { throw std::runtime_error("preview"); }},
                                 {"PopulatePreviewData", Kind::Init, [&] { calls.push_back("later"); }}}),
                 std::runtime_error);
    // The last entry is still the one from the earlier click, so "later" was never added: the
    // exception left Populate before the second hook's turn.
    EXPECT_EQ(calls.back(), "hidden") << "the start-up hooks after a failing one do not run";
}

TEST(DebugViewHooks, TheResearchWindowsPanelPreviewsItAndSwitchesItsStates) {
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    runtime.Scenes().SetTemplateSource([](const std::string& address) {
        return Engine::LoadYamlFile(std::string(PF_CONTENT_DIR) + "/" + address + ".yaml");
    });
    auto& scene = runtime.Scenes().CreateScene("Preview");
    auto& view =
        scene.AddRoot(Engine::GameObject::Create("ResearchView")).AddComponent<Pebblefen::World::ResearchView>();
    auto& root = scene.AddRoot(Engine::GameObject::Create("Panel"));
    // The second argument is the scheduler; null is allowed, and then the particle button is still
    // made but its click does nothing. The view is passed by reference and used by the later
    // clicks, so it has to live as long as the panel.
    root.AddComponent<D::UIDebugPanel>().Populate(D::DebugViewHooks::ForResearchView(view, nullptr));
    std::vector<std::string> labels;
    for (const auto& child : root.Children()) labels.push_back(child->GetComponentInChildren<Engine::Text>(true)->text);
    // The preview's start-up hook has no label in this list. The order also fixes the indexes used
    // below: 0 is the particle, 1 hides, 2 returns to the default.
    EXPECT_EQ(labels, (std::vector<std::string>{"Spawn Particle", "State Hidden", "State Default"}));
    EXPECT_EQ(view.CurrentTierTitle, "Preview Tier") << "the start-up hook ran";
    root.Child(1)->GetComponent<Engine::Button>()->onClick.Invoke();
    EXPECT_EQ(view.VisualState(), "Hidden");
    root.Child(2)->GetComponent<Engine::Button>()->onClick.Invoke();
    EXPECT_EQ(view.VisualState(), "Default");
    root.Child(0)->GetComponent<Engine::Button>()->onClick.Invoke();  // no scheduler: nothing runs
}

TEST(DebugViewHooks, TheDialogBoxsPanelStepsThePreviewSpeakerRoundTheGamesCharacters) {
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    auto& scene = runtime.Scenes().CreateScene("Preview");
    auto& view =
        scene.AddRoot(Engine::GameObject::Create("TutorialView")).AddComponent<Pebblefen::Tasks::TutorialView>();
    // The hooks are called directly here, without a panel, so the order of the list matters: 0
    // steps the character, 1 the costume and 2 the mood. The two strings are the costumes to step
    // through.
    auto hooks = D::DebugViewHooks::ForTutorialView(view, {"Default", "Winter"});
    std::vector<std::string> names;
    for (const auto& hook : hooks) names.push_back(D::UIDebugPanel::ButtonLabel(hook.Name));
    EXPECT_EQ(names, (std::vector<std::string>{"Next Character", "Next Costume", "Next Mood"}));
    // The hook steps first and shows afterwards, so the very first call already gives the second
    // speaker. It also starts the dialog, as the next check shows.
    hooks[0].Call();
    EXPECT_TRUE(view.IsTutorialActive);
    EXPECT_EQ(view.DialogName, "Bippy") << "the character after the first";
    hooks[2].Call();
    hooks[1].Call();
    EXPECT_EQ(view.DialogName, "Bippy") << "mood and costume keep the speaker";
    std::string first;
    // Steps until "Fox" comes up, without fixing how many characters there are. The limit of 1000
    // makes a cycle that never returns fail the check below instead of looping forever.
    for (int i = 0; i < 1000 && first != "Fox"; ++i) {
        hooks[0].Call();
        first = view.DialogName;
    }
    EXPECT_EQ(first, "Fox") << "after the last speaker the first again";
}

TEST(DebugViewHooks, TheRollingOfferPopupsPanelShowsThreeSamplePacksThatBuyNothing) {
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    runtime.Scenes().SetTemplateSource([](const std::string& address) {
        return Engine::LoadYamlFile(std::string(PF_CONTENT_DIR) + "/" + address + ".yaml");
    });
    auto& scene = runtime.Scenes().CreateScene("Preview");
    // The popup comes from the shipped template and is placed under a canvas object; the paths
    // used below start at this copy's root.
    auto& copy = runtime.Scenes().Instantiate("Templates/Views/RollingOffersView",
                                              &scene.AddRoot(Engine::GameObject::Create("Canvas")));
    auto& view = *copy.GetComponent<Pebblefen::Shop::RollingOffersView>();
    auto& root = scene.AddRoot(Engine::GameObject::Create("Panel"));
    root.AddComponent<D::UIDebugPanel>().Populate(D::DebugViewHooks::ForRollingOffersView(view));
    ASSERT_EQ(root.Children().size(), 1u);
    EXPECT_EQ(root.Child(0)->GetComponentInChildren<Engine::Text>(true)->text, "Add Items");
    EXPECT_TRUE(view.Offers().empty()) << "no start-up hook: the popup waits for the button";
    // One click fills the popup: a title and three packs, of which the first is open and the other
    // two are locked.
    root.Child(0)->GetComponent<Engine::Button>()->onClick.Invoke();
    auto text = [&copy](const std::string& path) { return copy.Find(path)->GetComponent<Engine::Text>()->text; };
    EXPECT_EQ(text("Window/Title"), "Stuff");
    ASSERT_EQ(view.Offers().size(), 3u);
    EXPECT_FALSE(view.Offers()[0].IsLocked);
    EXPECT_TRUE(view.Offers()[1].IsLocked && view.Offers()[2].IsLocked);
    EXPECT_EQ(text("Window/Panels/Panel0/btnBuy/Label"), "Free");
    EXPECT_EQ(text("Window/Panels/Panel2/btnBuy/Label"), "$2.99");
    // Clicks the open, free pack. There is no check after it: the click just has to return without
    // an error, with no shop set up in this test.
    copy.Find("Window/Panels/Panel0/btnBuy")->GetComponent<Engine::Button>()->onClick.Invoke();  // buys nothing
    root.Child(0)->GetComponent<Engine::Button>()->onClick.Invoke();
    // The packs are replaced and not appended, otherwise there would be 6.
    EXPECT_EQ(view.Offers().size(), 3u) << "a second tap shows the same preview";
}

TEST(DebugViewHooks, TheFriendsHubsPanelFillsItWithPreviewRowsAtItsStart) {
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    auto& scene = runtime.Scenes().CreateScene("Preview");
    auto& view =
        scene.AddRoot(Engine::GameObject::Create("SocialFeedView")).AddComponent<Pebblefen::Social::SocialFeedView>();
    // The time provider wants a shared_ptr to the runtime, which is a local object here, so the
    // deleter does nothing. The provider is declared after the runtime and is therefore released
    // before it.
    auto time = std::make_shared<Pebblefen::Framework::Core::TimeProvider>(
        std::shared_ptr<Engine::Runtime>(&runtime, [](Engine::Runtime*) {}));
    // Kept in a variable so that the single hook can be checked by name before Populate runs it;
    // making the list alone doesn't fill the view.
    const auto hooks = D::DebugViewHooks::ForSocialFeedView(view, time);
    ASSERT_EQ(hooks.size(), 1u);
    EXPECT_EQ(hooks[0].Name, "PopulatePreviewData");
    auto& root = scene.AddRoot(Engine::GameObject::Create("Panel"));
    root.AddComponent<D::UIDebugPanel>().Populate(hooks);
    EXPECT_TRUE(root.Children().empty()) << "a start-up hook makes no button";
    EXPECT_EQ(view.Title.Value(), "ACTIVITY");
    // The rows are there without a click or a frame, so the hook fills the view at once, within
    // Populate.
    EXPECT_EQ(view.FeedItems.Count(), 15);
    EXPECT_EQ(view.SavedFriends.Count(), 10);
    EXPECT_EQ(view.FriendCode.Value(), "123-456-789");
}

}  // namespace
