// The back key leaves the popup on top as the player would: it taps the popup's marked way-out
// button, or, where there is none on screen, hides a popup that closes on a tap outside it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DialogTestSupport.h"
#include "framework/ui/PopupOptions.h"

namespace DialogsTest {
namespace {

using Pebblefen::Framework::Ui::PopupOptions;
using testing::ElementsAre;
using Question = Pebblefen::Framework::Ui::QuestionPopupView;

// The fixture starts the dialog scene, and Back presses the key and then lets frames run, so a
// test sees the queue and the callbacks after the popup has reacted. Tests show popups through
// Dialog or a fired signal and need Frames before they look at the screen.
class BackKey : public DialogScene {
protected:
    void SetUp() override {
        // The base class has to set up the scene before it can be started.
        DialogScene::SetUp();
        Start();
        Frames();
    }
    void Back() {
        ui.Back().Press();
        Frames();
    }
};

TEST_F(BackKey, AMessageWithItsCloseButtonClosesAsThatButtonDoesAndRunsItsCloseActionOnce) {
    int closed = 0;
    Dialog().Display("Your chest is open!", "Coin", PopupOptions::ShowCloseButton, [&] { ++closed; });
    Frames();
    // The button must be on screen, or the press below would exercise the other way out, the hide.
    ASSERT_TRUE(On("UiRoot/pnlPopupDialog/Window/btnClose"));
    Back();
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(Queue().empty());
    EXPECT_FALSE(Overlay().IsActive());
    Back();  // nothing on top: nothing happens
    EXPECT_EQ(closed, 1);
}

TEST_F(BackKey, AMessageWithoutACloseButtonStillCloses) {
    int closed = 0;
    Dialog().Display("Not enough gems!", "", PopupOptions::None, [&] { ++closed; });
    Frames();
    // With no close button up, the key can only hide the popup, and the close action must still
    // run once.
    ASSERT_FALSE(On("UiRoot/pnlPopupDialog/Window/btnClose"));
    Back();
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(Queue().empty());
}

TEST_F(BackKey, AQuestionIsAnsweredAsItsCloseButtonAnswersIt) {
    std::vector<std::string> answers;
    Fire(Question::ShowSignal{.Message = "Leave?",
                              .YesCallback = [&] { answers.push_back("yes"); },
                              .NoCallback = [&] { answers.push_back("no"); }});
    Frames();
    // This popup ignores taps outside it, so the "no" below can come only from its close button.
    ASSERT_FALSE(Question().IsViewClosedOnOverlayClick());
    Back();
    EXPECT_THAT(answers, ElementsAre("no"));
    EXPECT_TRUE(Queue().empty());
}

TEST_F(BackKey, AQuestionThatMayNotBeClosedShowsNoCloseButtonAndStaysUntilAnswered) {
    std::vector<std::string> answers;
    // Closable = false takes the close button away, and a tap outside does not close a question
    // either, so the key has no way out to use.
    Fire(Question::ShowSignal{.Message = "Update now to keep playing.",
                              .YesCallback = [&] { answers.push_back("update"); },
                              .Closable = false});
    Frames();
    EXPECT_FALSE(On("UiRoot/pnlQuestionPopup/Window/btnClose"));
    Back();
    EXPECT_TRUE(answers.empty());
    EXPECT_EQ(Queue().size(), 1u) << "still on screen";
    // The same view shows both questions, so the button hidden for the first must be switched on
    // again for the second.
    Fire(Question::ShowSignal{.Message = "Leave?", .YesCallback = [] {}, .NoCallback = [] {}});
    Frames();
    EXPECT_TRUE(On("UiRoot/pnlQuestionPopup/Window/btnClose")) << "the next question may be closed again";
}

TEST_F(BackKey, OnlyThePopupOnTopLeavesAndTheOneBelowComesBack) {
    std::vector<std::string> answers;
    int closed = 0;
    Dialog().Display("Below", "", PopupOptions::ShowCloseButton, [&] { ++closed; });
    // The priority puts the question over the message already shown. In the queue lists the popup
    // on top carries the asterisk.
    Fire(Question::ShowSignal{.Message = "On top?",
                              .YesCallback = [&] { answers.push_back("yes"); },
                              .NoCallback = [&] { answers.push_back("no"); },
                              .Priority = 5});
    Frames();
    EXPECT_THAT(Queue(), ElementsAre("pnlPopupDialog", "pnlQuestionPopup*"));
    Back();
    EXPECT_THAT(answers, ElementsAre("no"));
    // One press leaves one popup: the message below has not run its close action and only returns
    // to the top. The second press then closes it.
    EXPECT_EQ(closed, 0);
    EXPECT_THAT(Queue(), ElementsAre("pnlPopupDialog*"));
    Back();
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(Queue().empty());
}

TEST_F(BackKey, APopupThatNeitherShowsItsButtonNorClosesOnATapOutsideKeepsTheScreen) {
    Fire(Question::ShowSignal{.Message = "Leave?", .YesCallback = [] {}, .NoCallback = [] {}});
    Frames();
    Obj("UiRoot/pnlQuestionPopup/Window/btnClose").SetActive(false);  // its way out is not up yet
    Back();
    // The hidden button is not tapped, and a question does not close on a tap outside, so both
    // ways out are shut and the press changes nothing.
    EXPECT_THAT(Queue(), ElementsAre("pnlQuestionPopup*"));
}

}  // namespace
}  // namespace DialogsTest
