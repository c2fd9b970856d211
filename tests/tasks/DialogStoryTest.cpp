// The dialog story and its saved state: a new player starts fresh and nothing is written; what
// a dialog changes (variables, visits) is saved when it ends and found again at the next start,
// while a dialog cut off leaves no trace; a saved state whose positions no longer fit the story
// keeps its variables and visits and is written back repaired; one that is no state at all
// gives way to a fresh story. The dialogs' task queries read the task record.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "DialogWorld.h"
#include "platform/story/InkStory.h"

namespace {

using namespace DialogTest;
using nlohmann::ordered_json;

TEST(DialogStory, ANewPlayerStartsFreshAndNothingIsWrittenBeforeADialogEnds) {
    DialogWorld w(DialogWorld::ShippedStory());
    ASSERT_TRUE(w.Loader().Story());
    EXPECT_TRUE(w.Loader().LastJsonState().empty());
    EXPECT_EQ(w.dialogRecord->forced, 0);
    EXPECT_EQ(w.Player().GetVisitCount("01CafeDoorCleared"), 0);
}

TEST(DialogStory, WhatADialogChangedIsSavedAtItsEndAndRestoredAtTheNextStart) {
    std::string saved;
    {
        DialogWorld w(DialogWorld::TestStory());
        w.Player().Play("Choices");
        w.Choose(0);  // the news: asked = 1
        w.Tap();
        w.Tap();
        ASSERT_TRUE(w.Player().IsComplete());
        saved = *w.dialogRecord->record.Story;
        EXPECT_EQ(w.Loader().LastJsonState(), saved);
    }
    DialogWorld again(DialogWorld::TestStory(), saved);
    EXPECT_EQ(again.Loader().Story()->GetVariable("asked")->Number(), 1);
    EXPECT_EQ(again.Player().GetVisitCount("Choices"), 1);
    again.Player().Play("Choices");
    EXPECT_FALSE(again.Last().Choices[0].IsNew);  // the news was taken
    EXPECT_EQ(again.dialogRecord->forced, 0);     // a state that loads is not written again
}

TEST(DialogStory, ADialogCutOffLeavesNoTraceInTheStory) {
    DialogWorld w(DialogWorld::TestStory());
    w.Player().Play("Speakers");
    w.Tap();
    w.Tap();
    w.Tap();
    w.Tap();
    w.Tap();  // ends: saved with one visit
    const std::string saved = *w.dialogRecord->record.Story;
    w.Player().Play("Choices");
    w.Choose(0);  // asked = 1, never ended: the game stops here
    DialogWorld restart(DialogWorld::TestStory(), *w.dialogRecord->record.Story);
    EXPECT_EQ(restart.Loader().Story()->GetVariable("asked")->Number(), 0);
    EXPECT_EQ(restart.Player().GetVisitCount("Speakers"), 1);
    EXPECT_EQ(*w.dialogRecord->record.Story, saved);
}

// A state saved mid-dialog whose positions point into content that is no longer there.
std::string StateWithPositionsElsewhere() {
    DialogWorld w(DialogWorld::TestStory());
    w.Player().Play("Choices");
    w.Choose(0);
    auto state = ordered_json::parse(w.Loader().Story()->StateToJson());
    for (auto& [name, flow] : state["flows"].items())
        for (auto& thread : flow["callstack"]["threads"]) {
            for (auto& element : thread["callstack"]) element["cPath"] = "GoneKnot.0";
            thread["previousContentObject"] = "GoneKnot.0.1";
        }
    return state.dump();
}

TEST(DialogStory, AStateThatNoLongerFitsIsRepairedKeepingVariablesAndVisitsAndWrittenBack) {
    const std::string broken = StateWithPositionsElsewhere();
    DialogWorld w(DialogWorld::TestStory(), broken);
    const auto errors = w.ErrorLog();
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(
        errors.front().rfind("[DialogStoryLoader] Saved dialog state did not load, dropping its story position: ", 0),
        0u);
    EXPECT_EQ(w.Loader().Story()->GetVariable("asked")->Number(), 1);
    EXPECT_EQ(w.Player().GetVisitCount("Choices"), 1);
    EXPECT_EQ(w.dialogRecord->forced, 1);
    EXPECT_NE(*w.dialogRecord->record.Story, broken);
    // The repaired state loads at the next start without a repair.
    DialogWorld again(DialogWorld::TestStory(), *w.dialogRecord->record.Story);
    EXPECT_TRUE(again.ErrorLog().empty());
    EXPECT_EQ(again.dialogRecord->forced, 0);
}

TEST(DialogStory, ASavedValueThatIsNotJsonGivesAFreshStorySavedAtOnce) {
    DialogWorld w(DialogWorld::TestStory(), std::string("not a state"));
    const auto errors = w.ErrorLog();
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0].rfind("[DialogStoryLoader] Saved dialog state did not load", 0), 0u);
    EXPECT_EQ(errors[1].rfind("[DialogStoryLoader] Dialog state unrecoverable, starting a fresh story state: ", 0), 0u);
    EXPECT_EQ(w.dialogRecord->forced, 1);
    EXPECT_EQ(w.Player().GetVisitCount("Choices"), 0);
    w.Player().Play("Speakers");
    EXPECT_EQ(w.Last().ActiveTutorialText, "First.");
}

TEST(DialogStory, StrippingDropsOnlyThePositionsInBothFormatsAndTwiceIsOnce) {
    const std::string current =
        R"({"flows":{"DEFAULT_FLOW":{"callstack":{"threads":[{"callstack":[{"cPath":"k.0","idx":2,"exp":false,"type":0,"temp":{"t":1}}],"threadIndex":0,"previousContentObject":"k.0.1"}]},"outputStream":["^Hi"],"currentChoices":[{"text":"a"}],"choiceThreads":{"1":{}}},"bad":3},"variablesState":{"asked":1},"visitCounts":{"k":2},"turnIndices":{},"turnIdx":4})";
    auto stripped = ordered_json::parse(DialogStoryLoader::StripStoryPosition(current));
    const auto& flow = stripped["flows"]["DEFAULT_FLOW"];
    const auto& element = flow["callstack"]["threads"][0]["callstack"][0];
    EXPECT_FALSE(element.contains("cPath"));
    EXPECT_FALSE(element.contains("idx"));
    EXPECT_EQ(element["temp"]["t"], 1);
    EXPECT_FALSE(flow["callstack"]["threads"][0].contains("previousContentObject"));
    EXPECT_TRUE(flow["outputStream"].empty());
    EXPECT_TRUE(flow["currentChoices"].empty());
    EXPECT_FALSE(flow.contains("choiceThreads"));
    EXPECT_EQ(stripped["flows"]["bad"], 3);  // a member that is no flow is left alone
    EXPECT_EQ(stripped["variablesState"]["asked"], 1);
    EXPECT_EQ(stripped["visitCounts"]["k"], 2);
    EXPECT_EQ(stripped["turnIdx"], 4);
    const std::string once = DialogStoryLoader::StripStoryPosition(current);
    EXPECT_EQ(DialogStoryLoader::StripStoryPosition(once), once);

    // The older format: the root is the only flow, its threads under "callstackThreads".
    const std::string older =
        R"({"callstackThreads":{"threads":[{"callstack":[{"cPath":"k","idx":0}],"previousContentObject":"k.0"}]},"outputStream":["^x"],"currentChoices":[],"visitCounts":{}})";
    auto oldStripped = ordered_json::parse(DialogStoryLoader::StripStoryPosition(older));
    EXPECT_FALSE(oldStripped["callstackThreads"]["threads"][0]["callstack"][0].contains("cPath"));
    EXPECT_TRUE(oldStripped["outputStream"].empty());
    // A flow with neither thread array only loses its output and choices.
    auto bare = ordered_json::parse(
        DialogStoryLoader::StripStoryPosition(R"({"flows":{"F":{"outputStream":[1],"currentChoices":[2]}}})"));
    EXPECT_TRUE(bare["flows"]["F"]["outputStream"].empty());
    EXPECT_THROW(DialogStoryLoader::StripStoryPosition("[1, 2]"), std::invalid_argument);
    EXPECT_THROW(DialogStoryLoader::StripStoryPosition("nope"), std::invalid_argument);
}

TEST(DialogStory, WithoutAStoryForTheLanguageTheDialogsDoNotStart) {
    DialogWorld w("not a story at all");
    EXPECT_FALSE(w.Loader().Story());
    w.Player().Play("Speakers");
    EXPECT_TRUE(w.steps.empty());
    EXPECT_TRUE(w.player->IsComplete());
}

TEST(TaskEval, AnswersFromTheTaskRecord) {
    DialogWorld w(DialogWorld::TestStory());
    auto& state = w.taskRecord->record;
    state.CompletedTasksHash.insert("A");
    state.ActivatedTasks = {"B"};
    state.TaskCompletionCount["R"] = 3;
    EXPECT_TRUE(w.eval->IsCompleted("A"));
    EXPECT_FALSE(w.eval->IsCompleted("B"));
    EXPECT_TRUE(w.eval->IsActive("B"));
    EXPECT_FALSE(w.eval->IsActive("Unknown"));
    EXPECT_EQ(w.eval->Count("R"), 3);
    EXPECT_EQ(w.eval->Count("Unknown"), 0);
}

}  // namespace
