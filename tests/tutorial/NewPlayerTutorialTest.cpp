// The new player's tutorial as built: its steps in order with what each saves and plays, and the
// conditions that decide the walk: the welcome skipped while story dialogs are off, the board
// step done whenever the board opens, the serve step always skipped, the task-ready step done on
// leaving the board, the task step done by the task window or the task's completion. The whole
// walk in the running game is tests/tutorial/scripts/new_player.txt.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ActionWorld.h"
#include "tasks/IDialogSettings.h"
#include "tutorial/definitions/NewPlayerTutorial.h"
#include "tutorial/engine/Find.h"
#include "tutorial/engine/LiveTutorials.h"
#include "tutorial/engine/Triggers.h"

namespace {

using namespace TutorialTest;
using Pebblefen::Tutorial::TutorialPhase;
using Pebblefen::Tutorial::TutorialStep;
using Pebblefen::Tutorial::Definition::NewPlayerTutorial;

class DialogSwitch final : public Pebblefen::Tasks::IDialogSettings {
public:
    bool IsDialogEnabled() override { return on; }
    bool on = true;
};

class NewPlayer : public testing::Test {
protected:
    NewPlayer() {
        triggers->Store(w.game, w.game);
        find->Store(w.game);
    }
    TutorialPhase& Phase() { return tutorial.Phase(); }
    TutorialStep& Step(const std::string& name) {
        const int at = Phase().IndexOf(name);
        EXPECT_GE(at, 0) << name;
        return Phase().StepAt(static_cast<std::size_t>(at));
    }

    ActionWorld w;
    std::shared_ptr<Pebblefen::Tutorial::Triggers> triggers = std::make_shared<Pebblefen::Tutorial::Triggers>();
    std::shared_ptr<Pebblefen::Tutorial::Find> find = std::make_shared<Pebblefen::Tutorial::Find>();
    std::shared_ptr<DialogSwitch> dialogs = std::make_shared<DialogSwitch>();
    NewPlayerTutorial tutorial{triggers, w.actions, find, dialogs};
};

struct StepRow {
    const char* name;
    bool saves;
    const char* dialog;
    std::size_t actions, pointers;
};

TEST_F(NewPlayer, BuildsTheTwelveStepsInOrderWithWhatEachSavesAndPlays) {
    const std::vector<StepRow> rows = {
        {"Delay", false, "", 1, 0},
        {"IntroDialog", true, "00CafeIntro", 0, 0},
        {"Inventory", false, "", 2, 1},
        {"MergeCoffeeProducer", true, "", 2, 0},
        {"TapCoffeeProducer", true, "", 1, 1},
        {"DragToOrder", true, "", 2, 0},
        {"MergeCoffee", true, "", 1, 0},
        {"ServeOrder", true, "", 1, 1},
        {"KeepMerging", true, "", 1, 0},
        {"TaskReady", true, "", 2, 1},
        {"OpenTask", false, "", 0, 1},
        {"CompleteTask", true, "", 0, 1},
    };
    EXPECT_EQ(tutorial.Name(), "NewPlayer");
    EXPECT_EQ(tutorial.Version(), 1);
    EXPECT_EQ(tutorial.Priority(), 0);
    EXPECT_FALSE(tutorial.IsRepeatable());
    ASSERT_EQ(Phase().StepCount(), rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& step = Phase().StepAt(i);
        SCOPED_TRACE(rows[i].name);
        EXPECT_EQ(step.Name(), rows[i].name);
        EXPECT_EQ(!step.SkipSaving(), rows[i].saves);
        EXPECT_EQ(step.DialogName(), rows[i].dialog);
        EXPECT_EQ(step.Actions().size(), rows[i].actions);
        EXPECT_EQ(step.Pointers().size(), rows[i].pointers);
    }
}

TEST_F(NewPlayer, TheWelcomeIsSkippedWhileStoryDialogsAreOff) {
    auto& welcome = Step("IntroDialog");
    EXPECT_FALSE(welcome.IsSkipped());
    dialogs->on = false;
    EXPECT_TRUE(welcome.IsSkipped());
    // The pause before it never is: without the welcome, the board button comes right after it.
    EXPECT_FALSE(Step("Delay").IsSkipped());
    EXPECT_TRUE(Step("Inventory").IsStarted());
}

TEST_F(NewPlayer, TheBoardStepEndsWhenTheBoardOpensWhicheverWayAndTheTaskReadyStepWhenItCloses) {
    auto& board = Step("Inventory");
    auto& ready = Step("TaskReady");
    EXPECT_FALSE(board.IsCompleted());
    EXPECT_TRUE(ready.IsCompleted());
    w.board->SetActive(true);
    EXPECT_TRUE(board.IsCompleted());
    EXPECT_FALSE(ready.IsCompleted());
}

TEST_F(NewPlayer, TheServeStepIsAlwaysSkipped) { EXPECT_TRUE(Step("ServeOrder").IsSkipped()); }

TEST_F(NewPlayer, TheTaskStepEndsWhenTheTaskWindowShowsOrTheTaskIsDone) {
    auto& open = Step("OpenTask");
    EXPECT_FALSE(open.IsCompleted()) << "no task window yet: allowed to be missing";
    auto& window = w.Element("TaskView", "TaskView");
    EXPECT_TRUE(open.IsCompleted());
    window.SetActive(false);
    EXPECT_FALSE(open.IsCompleted());
    w.tasks->record.CompletedTasksHash.insert(NewPlayerTutorial::FirstTask);
    EXPECT_TRUE(open.IsCompleted());
    EXPECT_TRUE(Step("CompleteTask").IsCompleted());
}

TEST(NewPlayerLiveSet, IsRegisteredInTheGamesGroup) {
    bool found = false;
    for (const auto& e : Pebblefen::Tutorial::LiveTutorials::Global().Group(Pebblefen::Tutorial::kLiveGroup))
        found = found || e.file.find("definitions/NewPlayerTutorial.cpp") != std::string::npos;
    EXPECT_TRUE(found);
}

}  // namespace
