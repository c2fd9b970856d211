// The dialog player: a knot line by line with its speakers, choices that conditions hide and
// news marks, going back and skipping, the twelve functions the story calls (in their order and
// with their effects), a shop that ends the dialog where it stands, a refused second dialog that
// leaves the running one alone, and the steps that fail: each ends the dialog as a normal end
// does, handing input and the offer popups back.
#include <gtest/gtest.h>

#include <algorithm>

#include "DialogWorld.h"
#include "data/BuildingId.h"
#include "platform/story/InkStory.h"

namespace {

using namespace DialogTest;
using Pebblefen::Data::DialogCharacter;
using Pebblefen::Data::DialogMood;

const char* kFixOven = "Cafe-Zone01-03CafeKitchen-002FixOven";
const char* kDoor = "Cafe-Zone01-01Cafe-001ClearDoor";

bool Ended(const DialogWorld& w) { return w.player->IsComplete() && !w.player->IsPlaying(); }

TEST(DialogPlayer, PlaysAKnotLineByLineWithItsSpeakersOnTheirSides) {
    DialogWorld w(DialogWorld::TestStory());
    w.Player().Play("Speakers");
    ASSERT_FALSE(w.steps.empty());
    EXPECT_TRUE(w.Player().IsPlaying());
    EXPECT_FALSE(w.Player().IsComplete());
    EXPECT_EQ(w.Last().ActiveTutorialText, "First.");
    EXPECT_EQ(w.Last().Name, "Diveva");
    EXPECT_TRUE(w.Last().IsMoreTextAvailable);
    EXPECT_FALSE(w.Last().IsBackEnabled);
    const auto first = *w.Last().Portrait;
    for (int i = 0; i < 4; ++i) w.Tap();
    std::vector<DialogStepSignal> shown(w.steps.begin(), w.steps.end());
    ASSERT_EQ(w.Lines(),
              (std::vector<std::string>{"First.", "Still me.", "Now me.", "Nobody known.", "Nobody known again."}));
    // One speaker keeps its side; a new one flips it; one without a character entry has no name
    // and flips on every line.
    EXPECT_EQ(shown[1].Portrait->Alignment, first.Alignment);
    EXPECT_EQ(shown[1].Portrait->Mood, DialogMood::Sad);
    EXPECT_NE(shown[2].Portrait->Alignment, first.Alignment);
    EXPECT_EQ(shown[2].Name, "Oki");
    EXPECT_EQ(shown[3].Name, "");
    EXPECT_NE(shown[3].Portrait->Alignment, shown[4].Portrait->Alignment);
    EXPECT_TRUE(shown[1].IsBackEnabled);
    EXPECT_FALSE(shown[4].IsMoreTextAvailable);

    // The last tap ends it: the state is saved, the box closes and hands the dialog back.
    w.Tap();
    EXPECT_FALSE(w.Last().IsTutorialActive);
    EXPECT_TRUE(Ended(w));
    EXPECT_GE(w.dialogRecord->forced, 1);
    ASSERT_TRUE(w.dialogRecord->record.Story);
    EXPECT_EQ(w.Player().GetVisitCount("Speakers"), 1);
    EXPECT_EQ(w.running, (std::vector<bool>{true, false}));
    EXPECT_EQ(w.cutsceneStarts, (std::vector<bool>{false}));
    EXPECT_EQ(w.analytics->Count("PlayDialog"), 2);  // "Start" and "End"
}

TEST(DialogPlayer, ChoicesHiddenByTheirConditionOrMarkedNewUntilTaken) {
    DialogWorld w(DialogWorld::TestStory());
    w.Player().Play("Choices");
    // The door is not done: its choice is not offered; the others keep their story indexes.
    // A choice's text is what stands outside its metadata.
    EXPECT_EQ(w.ChoiceTexts(), (std::vector<std::string>{"Something new. ", "The usual."}));
    EXPECT_TRUE(w.Last().Choices[0].IsNew);
    EXPECT_FALSE(w.Last().Choices[1].IsNew);
    EXPECT_EQ(w.Last().Choices[1].Index, 2);
    EXPECT_FALSE(w.Last().IsMoreTextAvailable);

    // A tap while choices wait does nothing.
    const std::size_t before = w.steps.size();
    w.Tap();
    EXPECT_EQ(w.steps.size(), before);

    w.Choose(0);
    EXPECT_EQ(w.Last().ActiveTutorialText, "News!");
    EXPECT_EQ(w.loader->Story()->GetVariable("asked")->Number(), 1);
    // Back returns to the line with its choices, the choice's visit undone.
    w.Back();
    EXPECT_EQ(w.Last().ActiveTutorialText, "Pick one.");
    EXPECT_TRUE(w.Last().Choices[0].IsNew);
    EXPECT_EQ(w.loader->Story()->GetVariable("asked")->Number(), 0);
    w.Choose(0);
    w.Tap();
    // "End" shows the last line without the more-text marker.
    EXPECT_EQ(w.Last().ActiveTutorialText, "The end.");
    EXPECT_FALSE(w.Last().IsMoreTextAvailable);
    w.Tap();
    EXPECT_TRUE(Ended(w));

    // With the door done its choice is offered; the news is not new any more.
    w.taskRecord->record.CompletedTasksHash.insert(kDoor);
    w.Player().Play("Choices");
    EXPECT_EQ(w.ChoiceTexts(), (std::vector<std::string>{"Only after the door. ", "Something new. ", "The usual."}));
    EXPECT_FALSE(w.Last().Choices[1].IsNew);
    w.Choose(0);
    EXPECT_EQ(w.Last().ActiveTutorialText, "The door is done.");
}

TEST(DialogPlayer, TheStorysFunctionsAreBoundInTheirOrderAndDoWhatTheySay) {
    EXPECT_EQ(std::vector<std::string>(std::begin(DialogPlayer::ExternalFunctions),
                                       std::end(DialogPlayer::ExternalFunctions)),
              (std::vector<std::string>{"openShop", "giveItem", "hasItem", "activateTask", "deactivateTask",
                                        "isTaskCompleted", "isTaskActive", "taskCount", "giveResearch", "giveTome",
                                        "completeTask", "giveRecipe"}));
    DialogWorld w(DialogWorld::TestStory());
    w.taskRecord->record.CompletedTasksHash.insert(kDoor);
    w.taskRecord->record.TaskCompletionCount["Cafe-Zone01-06Beach-003BeachCleanup"] = 3;
    w.Player().Play("Functions");
    // giveItem: the coffee joins the board's reward queue, with the received-item splash.
    const auto& queue = w.gridRecord->record.Grids["Inventory"].RewardQueue;
    ASSERT_EQ(queue.size(), 1u);
    EXPECT_EQ(queue[0].Type, Pebblefen::Data::TileType::Coffee);
    EXPECT_EQ(queue[0].Level, 2);
    EXPECT_EQ(w.fancyUnlocks, 1);
    w.Tap();
    // hasItem finds it in the queue.
    EXPECT_EQ(w.Last().ActiveTutorialText, "You have it now.");
    w.Tap();
    // Activated twice, deactivated once: still active; each change is saved and announced with
    // no task data.
    EXPECT_EQ(w.taskRecord->record.ActivatedTasks, (std::vector<std::string>{kFixOven}));
    EXPECT_EQ(w.completedSignals, (std::vector<std::string>{"", "", ""}));
    EXPECT_GE(w.taskRecord->forced, 3);
    EXPECT_EQ(w.Last().ActiveTutorialText, "Still active: true. Door done: true. Sweeps: 3.");
    w.Tap();
    // giveResearch through the research granter; giveTome to the research, with its popup;
    // giveRecipe through the building-upgrade granter.
    ASSERT_EQ(w.tomes->tomes.size(), 1u);
    EXPECT_TRUE(w.tomes->tomes[0].second) << "a story's tome shows the New Tome popup";
    ASSERT_EQ(w.research->granted.size(), 1u);
    EXPECT_EQ(w.research->granted[0].reward.Value, "3");
    EXPECT_EQ(w.research->granted[0].reason, "TaskReward");
    ASSERT_EQ(w.recipes->granted.size(), 1u);
    EXPECT_EQ(w.recipes->granted[0].reward.Name, "Blacksmith");
    EXPECT_EQ(w.recipes->granted[0].reward.Value, "BlacksmithRecipe_01-FishingRod");
    EXPECT_EQ(w.recipes->granted[0].reason, "DialogReward");
    EXPECT_EQ(w.Last().ActiveTutorialText, "That was everything.");
    EXPECT_EQ(w.Last().Portrait->Mood, DialogMood::Excited);
}

TEST(DialogPlayer, AShopEndsTheDialogWhereItStandsAndOpensALittleLater) {
    DialogWorld w(DialogWorld::TestStory());
    w.Player().Play("ShopMidway");
    w.Tap();
    EXPECT_FALSE(w.Last().IsTutorialActive);
    EXPECT_TRUE(Ended(w));
    EXPECT_EQ(w.Lines(), (std::vector<std::string>{"Come and see my wares."}));
    EXPECT_TRUE(w.shops.empty());
    w.Seconds(0.7);
    ASSERT_EQ(w.shops.size(), 1u);
    EXPECT_EQ(w.shops[0].ShopId, static_cast<int>(Pebblefen::Data::BuildingId::GeneralShop));
    EXPECT_EQ(w.shops[0].Reason, "Dialog:ShopMidway");
}

TEST(DialogPlayer, SkipEndsTheDialogWithoutRunningTheRestOfItsScript) {
    DialogWorld w(DialogWorld::TestStory());
    w.Player().Play("Functions");
    EXPECT_TRUE(w.Last().IsSkipEnabled);  // the first line carries CanSkip
    w.Skip();
    EXPECT_TRUE(Ended(w));
    EXPECT_TRUE(w.taskRecord->record.ActivatedTasks.empty());
    EXPECT_EQ(w.analytics->Count("SkipDialog"), 1);
}

TEST(DialogPlayer, ASecondDialogIsRefusedAndChangesNothingOfTheRunningOne) {
    DialogWorld w(DialogWorld::TestStory());
    w.Player().Play("Speakers");
    const auto starts = w.running;
    w.Player().Play("Choices", true, {1, 0, 0, 1}, true);
    EXPECT_EQ(w.Player().CurrentDialogName(), "Speakers");
    EXPECT_FALSE(w.Player().IsCutsceneMode());
    EXPECT_EQ(w.Player().OverlayColor(), DialogPlayer::DefaultOverlayColor);
    EXPECT_EQ(w.running, starts) << "the refused dialog never started";
    w.Tap();
    EXPECT_FALSE(w.Last().IsSkipEnabled);  // the refused call's skip flag did not take
    EXPECT_EQ(w.ErrorLog().back(), "Dialog already playing");

    // While the box is still closing, a new dialog is refused too.
    w.holdClosing = true;
    for (int i = 0; i < 5; ++i) w.Tap();
    EXPECT_TRUE(w.Player().IsComplete());
    EXPECT_TRUE(w.Player().IsPlaying());
    w.Player().Play("Choices");
    EXPECT_EQ(w.Player().CurrentDialogName(), "Speakers");
    w.FinishClosing();
    EXPECT_TRUE(Ended(w));
    w.Player().Play("Choices");
    EXPECT_EQ(w.Player().CurrentDialogName(), "Choices");
}

TEST(DialogPlayer, TheAvatarWalksNoMoreFromTheStartUntilTheBoxHasClosed) {
    DialogWorld w(DialogWorld::TestStory());
    w.holdClosing = true;
    w.Player().Play("Speakers");
    EXPECT_EQ(w.walking->switches, std::vector<bool>{false});
    w.Player().Play("Choices");  // refused: no second switch
    for (int i = 0; i < 5; ++i) w.Tap();
    EXPECT_EQ(w.walking->switches, std::vector<bool>{false}) << "still closing";
    w.FinishClosing();
    EXPECT_EQ(w.walking->switches, (std::vector<bool>{false, true}));
    w.Player().Play("NoSuchKnot");
    EXPECT_EQ(w.walking->switches, (std::vector<bool>{false, true})) << "a knot that is not there plays nothing";
}

TEST(DialogPlayer, AKnotNotInTheStoryIsSkipped) {
    DialogWorld w(DialogWorld::TestStory());
    w.Player().Play("NoSuchKnot");
    EXPECT_TRUE(w.steps.empty());
    EXPECT_TRUE(Ended(w));
    EXPECT_EQ(w.ErrorLog().back(), "Dialog 'NoSuchKnot' does not exist in the story; skipping it.");
}

// Each step that fails is logged and ends the dialog properly.
struct FailingStep {
    const char* knot;
    int taps;           // taps before the failing step
    const char* error;  // part of the logged message
};

class FailingSteps : public testing::TestWithParam<FailingStep> {};

TEST_P(FailingSteps, EndTheDialogAsANormalEndDoes) {
    const FailingStep& c = GetParam();
    DialogWorld w(DialogWorld::TestStory());
    w.Player().Play(c.knot);
    for (int i = 0; i < c.taps && !w.Player().IsComplete(); ++i) w.Tap();
    EXPECT_TRUE(Ended(w)) << c.knot;
    ASSERT_FALSE(w.steps.empty());
    EXPECT_FALSE(w.Last().IsTutorialActive);
    EXPECT_EQ(w.running.back(), false);
    EXPECT_GE(w.dialogRecord->forced, 1);  // the state was saved as at any end
    const auto errors = w.ErrorLog();
    EXPECT_TRUE(std::any_of(errors.begin(), errors.end(), [&](const std::string& e) {
        return e.find(c.error) != std::string::npos;
    })) << c.knot;
    for (const auto& line : w.Lines()) EXPECT_EQ(line.find("You never see this"), std::string::npos);
    // The player is free for the next dialog.
    w.Player().Play("Speakers");
    EXPECT_EQ(w.Last().ActiveTutorialText, "First.");
}

INSTANTIATE_TEST_SUITE_P(Dialogs, FailingSteps,
                         testing::Values(FailingStep{"BadPortrait", 0, "Error parsing character tag Nobody"},
                                         FailingStep{"BadPortraitLater", 1, "Error parsing character tag Somebody"},
                                         FailingStep{"UnknownItem", 1, "giveItem: no item type named 'Unobtainium'"},
                                         FailingStep{"UnknownLevel", 1, "giveItem: Coffee has no level 99"},
                                         FailingStep{"UnknownShop", 1, "openShop: no shop named 'NoSuchShop'"},
                                         FailingStep{"MissingTag", 1,
                                                     "completeTask: no task carries the tag 'NoSuchMarker'"}),
                         [](const testing::TestParamInfo<FailingStep>& step) { return std::string(step.param.knot); });

TEST(DialogPlayer, CleanTextDropsTheMetadataBetweenDollarSigns) {
    EXPECT_EQ(DialogPlayer::CleanText("What about the kitchen? $notify$"), "What about the kitchen? ");
    EXPECT_EQ(DialogPlayer::CleanText("a $x$ b $y$ c"), "a  c");
    EXPECT_EQ(DialogPlayer::CleanText("one $ sign"), "one  sign");
    EXPECT_EQ(DialogPlayer::CleanText("none"), "none");
    const auto meta = DialogPlayer::GetMetadata("Go $visible:Task.Count(\"A\") > 1$ $notify$");
    EXPECT_EQ(meta.at("visible"), "Task.Count(\"A\") > 1");
    EXPECT_TRUE(meta.count("notify"));
    EXPECT_EQ(meta.at("text"), "Go ");
}

}  // namespace
