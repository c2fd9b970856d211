// The question popup through the display queue: what each question shows, that every answer
// hides the popup before its action runs, and that a later question replaces an earlier one.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "DialogTestSupport.h"
#include "framework/ui/ButtonStates.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"

namespace DialogsTest {
namespace {

using testing::ElementsAre;
using Question = Pebblefen::Framework::Ui::QuestionPopupView;

// Object paths in the scene. A renamed object in the popup's template has to be renamed here as
// well.
constexpr const char* kPopup = "UiRoot/pnlQuestionPopup";
const std::string kYes = std::string(kPopup) + "/Window/btnYes";
const std::string kNo = std::string(kPopup) + "/Window/btnNo";
const std::string kBuy = std::string(kPopup) + "/Window/btnBuy";
const std::string kClose = std::string(kPopup) + "/Window/btnClose";

class QuestionPopup : public DialogScene {
protected:
    void SetUp() override {
        // The base scene must be set up before it is started, and the frames let the views finish
        // starting before a test fires its first question.
        DialogScene::SetUp();
        Start();
        Frames();
    }
    // Notes, when an action runs, whether the popup was still on screen or queued.
    std::function<void()> Note(const std::string& name) {
        // The state is read when the action runs, not when Note is called. The popup must be
        // inactive and the queue empty to give "yes after hide"; if either fails the entry ends in
        // "while shown". The name is captured by value because the callback outlives this call.
        return [this, name] {
            log.push_back(
                name + (Question().Owner()->ActiveInHierarchy() || !Queue().empty() ? " while shown" : " after hide"));
        };
    }
    std::string Text(const std::string& path) { return Obj(path).GetComponent<Engine::Text>()->text; }

    std::vector<std::string> log;
};

TEST_F(QuestionPopup, AYesNoQuestionComesOnScreenThroughTheQueueAndHidesBeforeItsAction) {
    Fire(Question::ShowSignal{.Message = "Sell the shell?",
                              .YesCallback = Note("yes"),
                              .NoCallback = Note("no"),
                              .YesButtonText = "Sell",
                              .NoButtonText = "Keep"});
    // The star marks the view that is on screen; a waiting view is listed without it.
    EXPECT_THAT(Queue(), ElementsAre("pnlQuestionPopup*"));
    EXPECT_TRUE(Overlay().IsActive());
    EXPECT_FALSE(Question().IsViewClosedOnOverlayClick()) << "a question is never dismissed by tapping the overlay";
    EXPECT_EQ(Text(std::string(kPopup) + "/Window/MessageText"), "Sell the shell?");
    EXPECT_EQ(Text(kYes + "/Label"), "Sell");
    // The signal names no button states, so these are the defaults: Positive for yes and Negative
    // for no.
    EXPECT_EQ(Obj(kYes).GetComponent<Pebblefen::Framework::Ui::ButtonStates>()->State(), "Positive");
    EXPECT_EQ(Obj(kNo).GetComponent<Pebblefen::Framework::Ui::ButtonStates>()->State(), "Negative");

    Press(kYes);
    EXPECT_THAT(log, ElementsAre("yes after hide"));
    EXPECT_FALSE(On(kPopup));
    EXPECT_FALSE(Overlay().IsActive());
}

TEST_F(QuestionPopup, NoAndCloseEachRunTheNoActionOnceAfterHiding) {
    Fire(Question::ShowSignal{.Message = "Leave?", .YesCallback = Note("yes"), .NoCallback = Note("no")});
    Press(kNo);
    // The first answer hid the popup, so the question is fired again for the close button. Two log
    // entries in all show that each press ran the no action once and the yes action never.
    Fire(Question::ShowSignal{.Message = "Leave?", .YesCallback = Note("yes"), .NoCallback = Note("no")});
    Press(kClose);
    EXPECT_THAT(log, ElementsAre("no after hide", "no after hide"));
    EXPECT_TRUE(Queue().empty());
}

TEST_F(QuestionPopup, APricedQuestionBuysWithItsFormattedPrice) {
    // A price needs an icon for its currency, so this entry must be there before the question is
    // fired.
    Question().CurrencyIcons["Gems"] = "Atlas/Icons/Gems";
    Fire(Question::ShowSignal{.Message = "Refill energy?",
                              .YesCallback = Note("buy"),
                              .CostData = Pebblefen::Framework::Core::CostData{"Gems", 25}});
    EXPECT_THAT(Queue(), ElementsAre("pnlQuestionPopup*"));
    EXPECT_EQ(Text(kBuy + "/CurrencyText"), "25");
    // The Buy button takes the place of Yes and runs the same YesCallback.
    Press(kBuy);
    EXPECT_THAT(log, ElementsAre("buy after hide"));
}

TEST_F(QuestionPopup, APriceInACurrencyWithoutAnIconOrFormatIsRefusedAndNotQueued) {
    Question().CurrencyIcons["Coins"] = "Atlas/Icons/Coins";
    // Hearts has no icon. Coins is given one above, so its refusal must come from the missing
    // format. Display is called directly so that the exception reaches the test, and the empty
    // queue afterwards shows that the refusal comes before queueing.
    for (const char* currency : {"Hearts", "Coins"}) {
        EXPECT_ANY_THROW(Question().Display("Buy?", nullptr, Note("buy"), Note("no"), "", "", "Buy", "No",
                                            Pebblefen::Framework::Core::CostData{currency, 3}, 1))
            << currency;
    }
    EXPECT_TRUE(Queue().empty());
}

TEST_F(QuestionPopup, AQuestionAskedFromAnAnswerGetsTheSamePopupWithItsNewContent) {
    // The second question is fired from inside the first one's action. This works because the
    // popup hides before the action runs; hiding afterwards would take the new question off the
    // screen again.
    Fire(Question::ShowSignal{.Message = "First?", .YesCallback = [this] {
                                  Fire(Question::ShowSignal{.Message = "Second?", .YesCallback = Note("second")});
                              }});
    Press(kYes);
    EXPECT_THAT(Queue(), ElementsAre("pnlQuestionPopup*"));
    EXPECT_EQ(Text(std::string(kPopup) + "/Window/MessageText"), "Second?");
    Press(kYes);
    EXPECT_THAT(log, ElementsAre("second after hide"));
}

TEST_F(QuestionPopup, ALaterQuestionReplacesTheEarlierOnesActions) {
    Fire(Question::ShowSignal{.Message = "A?", .YesCallback = Note("a-yes"), .NoCallback = Note("a-no")});
    Fire(Question::ShowSignal{.Message = "B?", .YesCallback = Note("b-yes"), .NoCallback = Note("b-no")});
    EXPECT_THAT(Queue(), ElementsAre("pnlQuestionPopup*")) << "one popup, queued once";
    // Neither question was answered before this press, so a single b-no entry shows that the
    // actions of A were dropped, not run or kept for later.
    Press(kNo);
    EXPECT_THAT(log, ElementsAre("b-no after hide"));
}

TEST_F(QuestionPopup, TheHideSignalHidesWithoutRunningAnyAction) {
    Fire(Question::ShowSignal{.Message = "A?", .YesCallback = Note("yes"), .NoCallback = Note("no")});
    Fire(Question::HideSignal{});
    EXPECT_FALSE(On(kPopup));
    EXPECT_TRUE(Queue().empty());
    EXPECT_TRUE(log.empty());
}

TEST_F(QuestionPopup, AQuestionAtTheSmallestPriorityWaitsBehindEveryOtherView) {
    // The dialog is already on screen when the question arrives. The list ends with the view being
    // shown, so the waiting question stands before it and gains the star only once the dialog
    // closes. The rating prompt asks at this same priority.
    Dialog().Display("A gift!");
    Fire(Question::ShowSignal{.Message = "Rate us?", .YesCallback = Note("yes"), .Priority = INT_MIN});
    EXPECT_THAT(Queue(), ElementsAre("pnlQuestionPopup", "pnlPopupDialog*"));
    Press("UiRoot/pnlPopupDialog/Window/btnClose");
    EXPECT_THAT(Queue(), ElementsAre("pnlQuestionPopup*"));
}

// Which buttons a question shows. Legend: priced (a CostData), no (a NoCallback) and
// earlierNo (the question before it had a No button) -> the Yes, Buy and No buttons.
struct Buttons {
    bool priced, no, earlierNo;
    bool yes, buy, noShown;
};

// Joins the popup scene with the table rows, so each row gets a fresh scene and popup.
class QuestionButtons : public QuestionPopup, public testing::WithParamInterface<Buttons> {};

TEST_P(QuestionButtons, TheNoButtonShowsExactlyWhenThereIsANoAction) {
    const auto& p = GetParam();
    Question().CurrencyIcons["Gems"] = "Atlas/Icons/Gems";
    // The earlier question leaves its own button state on the shared popup, and the second must
    // overwrite it. An empty std::function stands for having no action.
    Fire(Question::ShowSignal{.Message = "Earlier",
                              .YesCallback = Note("yes"),
                              .NoCallback = p.earlierNo ? Note("no") : std::function<void()>()});
    Fire(Question::ShowSignal{
        .Message = "Now",
        .YesCallback = Note("yes"),
        .NoCallback = p.no ? Note("no") : std::function<void()>(),
        .CostData = p.priced ? std::optional(Pebblefen::Framework::Core::CostData{"Gems", 5}) : std::nullopt});
    // Checks the view's flags and then the objects themselves, so a flag that never reaches its
    // button also fails.
    EXPECT_EQ(Question().ShowYesButton, p.yes);
    EXPECT_EQ(Question().ShowBuyButton, p.buy);
    EXPECT_EQ(Question().ShowNoButton, p.noShown);
    EXPECT_EQ(On(kYes), p.yes);
    EXPECT_EQ(On(kBuy), p.buy);
    EXPECT_EQ(On(kNo), p.noShown);
}

// In each row Yes shows when there is no price, Buy when there is one, and No follows the second
// question alone. With priced, no and earlierNo as true, false, true, only Buy is left, although
// the question before had a No button.
INSTANTIATE_TEST_SUITE_P(
    Questions, QuestionButtons,
    testing::Values(Buttons{false, false, false, true, false, false}, Buttons{false, true, false, true, false, true},
                    Buttons{false, false, true, true, false, false}, Buttons{true, false, false, false, true, false},
                    Buttons{true, true, false, false, true, true},
                    // A priced question keeps no No button of the question before it.
                    Buttons{true, false, true, false, true, false}, Buttons{true, true, true, false, true, true}));

}  // namespace
}  // namespace DialogsTest
