// Dialogs driven the way a player drives them: automation steps wait for a popup, read its
// texts and click its buttons, routed by real hit testing through the canvas.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DialogTestSupport.h"
#include "SignalViewTestSupport.h"
#include "platform/automation/ScriptRunner.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/UiSystem.h"
#include "ui/MessageData.h"
#include "ui/MessageView.h"
#include "ui/UiAutomationHost.h"

namespace DialogsTest {
namespace {

using UiHost = UiTest::UiAutomationHost;

// Runs the steps frame by frame until they pass or fail.
Automation::ScriptRunner::State RunSteps(Engine::Runtime& runtime, Engine::UiSystem& ui, const std::string& steps,
                                         std::string& failure) {
    UiHost host(ui);
    // The script runner gets a clock of its own, which the loop moves by the same step as the
    // runtime so that the two keep pace.
    Engine::ManualClock wall;
    Automation::ScriptRunner runner(runtime, host, wall, Automation::ParseScript(steps, "dialogs.txt"));
    // The test goes on using the runtime after the script has ended, so the end of the script must
    // not quit it.
    runner.SetQuitWhenDone(false);
    runner.SetReporter([](const std::string&) {});
    // The limit of 600 frames is ten seconds at 60 frames a second. A script that is stuck comes
    // back as Running, which fails the caller's comparison with Passed instead of hanging the
    // test.
    for (int i = 0; i < 600 && runner.GetState() == Automation::ScriptRunner::State::Running; ++i) {
        wall.Advance(1.0 / 60);
        runtime.RunFrame(1.0 / 60);
    }
    // The text is handed out even on success, since callers stream it into their assertion
    // whatever the outcome.
    failure = runner.Failure();
    return runner.GetState();
}

using Question = Pebblefen::Framework::Ui::QuestionPopupView;

class QuestionWindow : public DialogScene {};

// Asks two questions in a row through the same popup object, so it also shows that callbacks and
// texts of the first don't leak into the second.
TEST_F(QuestionWindow, APlayerAnswersNoWithAClickAndThenYesToTheNextQuestion) {
    Start();
    Frames();
    std::vector<std::string> answers;
    Fire(Question::ShowSignal{.Message = "Unlink the account?",
                              .YesCallback = [&] { answers.push_back("yes"); },
                              .NoCallback = [&] { answers.push_back("no"); },
                              .YesButtonText = "Unlink",
                              .NoButtonText = "Keep"});
    std::string failure;
    // The Yes label is read before No is clicked, while the popup is still open. The last step
    // lets a little time pass so the click can take effect before the answers are checked.
    ASSERT_EQ(RunSteps(runtime, ui,
                       "wait-object UiRoot/pnlQuestionPopup/Window/btnNo 2\n"
                       "expect-text UiRoot/pnlQuestionPopup/Window/MessageText Unlink the account?\n"
                       "expect-text UiRoot/pnlQuestionPopup/Window/btnYes/Label Unlink\n"
                       "click UiRoot/pnlQuestionPopup/Window/btnNo\n"
                       "advance 0.1\n",
                       failure),
              Automation::ScriptRunner::State::Passed)
        << failure;
    // Exactly one entry proves that the click reached No, that Yes didn't run as well, and that No
    // ran once.
    EXPECT_THAT(answers, testing::ElementsAre("no"));
    EXPECT_FALSE(On("UiRoot/pnlQuestionPopup"));

    // This question leaves out NoCallback and both button texts, so those fields keep their
    // defaults.
    Fire(Question::ShowSignal{.Message = "Remove the friend?", .YesCallback = [&] { answers.push_back("yes"); }});
    ASSERT_EQ(RunSteps(runtime, ui,
                       "wait-object UiRoot/pnlQuestionPopup/Window/btnYes 2\n"
                       "click UiRoot/pnlQuestionPopup/Window/btnYes\n"
                       "advance 0.1\n",
                       failure),
              Automation::ScriptRunner::State::Passed)
        << failure;
    // The list is never cleared, so the "no" of the first question has to be there still, and not
    // a second time.
    EXPECT_THAT(answers, testing::ElementsAre("no", "yes"));
    EXPECT_FALSE(On("UiRoot/pnlQuestionPopup/Window/btnNo")) << "a question without a No action has no No button";
    EXPECT_TRUE(Queue().empty());
}

TEST_F(QuestionWindow, ThePopupDialogClosesWithItsButtonAndRunsItsCloseActionOnce) {
    Start();
    Frames();
    int closed = 0;
    // The dialog is opened by a direct call here, not by its signal. ShowCloseButton is the one
    // option passed, so the shine stays off, while "Coin" matches a key in the template's
    // iconOptions and turns the icon on.
    Dialog().Display("Your chest is open!", "Coin", Pebblefen::Framework::Ui::PopupOptions::ShowCloseButton,
                     [&] { ++closed; });
    // No frame has run since Display, so these checks also require that the parts are switched
    // within the call.
    EXPECT_FALSE(On("UiRoot/pnlPopupDialog/Window/Shine"));
    EXPECT_TRUE(On("UiRoot/pnlPopupDialog/Window/Icon"));
    std::string failure;
    ASSERT_EQ(RunSteps(runtime, ui,
                       "wait-object UiRoot/pnlPopupDialog/Window/btnClose 2\n"
                       "expect-text UiRoot/pnlPopupDialog/Window/Message Your chest is open!\n"
                       "click UiRoot/pnlPopupDialog/Window/btnClose\n"
                       "advance 0.1\n",
                       failure),
              Automation::ScriptRunner::State::Passed)
        << failure;
    // The click has already closed the dialog. Hiding it once more must not run the close action
    // again, hence a count of one and not two.
    Dialog().Hide();
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(Queue().empty());
}

// The message popup, opened by signal and loaded from its template like every signal view.
class MessageWindow : public ViewsTest::ViewScene {
protected:
    void SetUp() override {
        ViewScene::SetUp();
        // The template is added after the base set-up, so nothing that set-up does to the map can
        // drop it.
        loads->templates["Templates/Views/MessageView"] =
            "name: MessageView\n"
            "components: [{type: Canvas}, {type: MessageView, WindowDescription: \"\"}]\n"
            "children:\n"
            "  - name: Window\n"
            "    rect: {stretch: true}\n"
            "    children:\n"
            "      - {name: Title, components: [{type: Text, raycastTarget: false}]}\n"
            "      - {name: Description, components: [{type: Text, raycastTarget: false}]}\n"
            "      - {name: Message, components: [{type: Text, raycastTarget: false}]}\n"
            "      - name: btnClose\n"
            "        rect: {anchor: [0.5, 0.2], size: [300, 120]}\n"
            "        components: [{type: Image}, {type: Button}]\n";
    }
    // The sprite library must be declared before the UI system, whose initialiser takes it;
    // members are built in the order of declaration.
    Engine::SpriteLibrary sprites;
    Engine::UiSystem ui{runtime, sprites};
};

TEST_F(MessageWindow, AMessageOpensBySignalShowsItsTextsAndClosesWithItsButton) {
    // Clicks are routed by position, so the screen needs a size before the script looks for the
    // button.
    ui.SetScreenSize({540, 960});
    // The event system comes in a scene of its own, loaded additively so that it stays beside the
    // scene that Start brings up.
    runtime.Scenes().LoadSceneNow(
        Engine::ParseYaml("objects: [{name: EventSystem, components: [{type: EventSystem}]}]", "Input.yaml"), "Input",
        Engine::LoadSceneMode::Additive);
    Start();
    Frames();
    Fire(Pebblefen::Ui::SignalView::ShowViewSignal{
        .ViewToShow = Pebblefen::Ui::ViewType::Of<Pebblefen::Ui::MessageView>(),
        .Data = Pebblefen::Ui::MessageData{.Title = "Saved", .Message = "Your island is safe."}});
    Frames();
    auto* view = Find<Pebblefen::Ui::MessageView>();
    // A fatal check, because the lines below dereference the pointer.
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->HasDescription) << "an empty description hides the description part";
    EXPECT_FALSE(view->Owner()->Find("Window/Description")->ActiveSelf());
    // The view is made at run time, so the script takes its path from the object instead of
    // spelling out where it was placed.
    const std::string path = view->Owner()->Path();
    std::string failure;
    ASSERT_EQ(RunSteps(runtime, ui,
                       "wait-object " + path +
                           "/Window/btnClose 2\n"
                           "expect-text " +
                           path +
                           "/Window/Title Saved\n"
                           "expect-text " +
                           path +
                           "/Window/Message Your island is safe.\n"
                           "click " +
                           path +
                           "/Window/btnClose\n"
                           "advance 0.1\n",
                       failure),
              Automation::ScriptRunner::State::Passed)
        << failure;
    // Closing switches off the view's root. The window below it keeps its own switch on, which is
    // why the next check asks for ActiveSelf: ActiveInHierarchy would be false under an inactive
    // root.
    EXPECT_FALSE(view->Owner()->ActiveInHierarchy());
    EXPECT_TRUE(view->Owner()->Find("Window")->ActiveSelf()) << "the window element is open for the next message";
    EXPECT_TRUE(Queue().empty());
}

}  // namespace
}  // namespace DialogsTest
