// A task completed from its window in a game that is killed: a child process boots the game,
// presses complete on the first task (its coffee on the board) and reads its completion dialog
// through, and dies by SIGKILL at one frame of that sequence: before the rewards, between them,
// in the dialog, around the completion's record, or after it. The game then starts again on the
// same folder and, when the task is not recorded yet, the player completes it again. Afterwards
// every reward was paid exactly once, the coffee taken once, the completion recorded once.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "IslandGame.h"
#include "rewards/CurrencyTracker.h"
#include "support/Files.h"

namespace {

using namespace TasksTest;
using namespace Pebblefen;

// Runs `body` in a child process; its exit status (-1 when it was killed).
int InChild(const std::function<int()>& body) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        int code = 1;
        try {
            code = body();
        } catch (...) {
            code = 2;
        }
        std::fflush(nullptr);
        ::_exit(code);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct Totals {
    float coins = 0;
    int energy = 0, xp = 0, completions = 0, coffee = 0;
    bool recorded = false;  // at the restart
    int paid = 0;           // rewards paid before the kill, of a completion not recorded
};

// The first run: consent, the island, the coffee on the board, everything written; quits.
int Prepare(const std::filesystem::path& data) {
    IslandGame game(data);
    if (!game.ToTheIsland()) return 3;
    game.GiveItem(TileType::Coffee, 1);
    // Written now, as the app's pause would.
    game.Global().Resolve<Framework::Data::ISaveManager<Data::MergeGridState>>()->ForceSave();
    game.Seconds(1.1);
    return 0;
}

// Presses complete and reads the dialog through; dies at `killFrame` frames in.
int CompleteAndDie(const std::filesystem::path& data, int killFrame) {
    IslandGame game(data);
    if (!game.ToTheIsland()) return 3;
    auto* view = game.OpenTask(kClearDoor);
    if (!view) return 4;
    view->CompleteButton();
    for (int frame = 0; frame < 420; ++frame) {
        if (frame == killFrame) ::kill(::getpid(), SIGKILL);
        if (!game.Dialogs().IsComplete() && frame % 6 == 0) {
            if (!game.DialogBox().Choices().empty())
                game.DialogBox().OnChoice(0);
            else
                game.DialogBox().AdvanceText();
        }
        game.app->Step(1);
    }
    return 0;
}

// The restart: completes the task when it is not recorded, then reports what the player has.
int Restart(const std::filesystem::path& data, const std::filesystem::path& report) {
    IslandGame game(data);
    if (!game.ToTheIsland()) return 3;
    game.Seconds(1.1);
    // Where the kill left the completion: recorded, and the rewards paid before it.
    const bool recorded = game.TaskRecord().CompletedTasksHash.count(kClearDoor) != 0;
    int paid = 0;
    for (std::size_t i = 0; i < 3; ++i) paid += game.TaskRecord().IsRewardGranted(kClearDoor, i);
    if (!recorded && !game.CompleteFromWindow(kClearDoor)) {
        std::ofstream why(report);
        why << "coffee " << game.Count(TileType::Coffee, 1) << "\n";
        for (const auto& e : game.errors) why << e << "\n";
        return 5;
    }
    game.Seconds(1.2);
    auto wallet = game.Global().Resolve<Rewards::CurrencyTracker>();
    std::ofstream out(report);
    out << wallet->GoldBalance() << " " << wallet->EnergyBalance() << " " << game.Player().XpPoints << " "
        << game.TaskRecord().TaskCompletionCount[kClearDoor] << " " << game.Count(TileType::Coffee, 1) << " "
        << recorded << " " << paid << "\n";
    return 0;
}

class CompletionKill : public testing::TestWithParam<int> {};

TEST_P(CompletionKill, NothingIsPaidTwiceAndNothingIsLost) {
    TestSupport::TempFolder tmp("completion-kill");
    const auto data = tmp / "data";
    ASSERT_EQ(InChild([&] { return Prepare(data); }), 0);
    const int killed = InChild([&] { return CompleteAndDie(data, GetParam()); });
    ASSERT_TRUE(killed == -1 || killed == 0) << "the child failed with " << killed;
    ASSERT_EQ(InChild([&] { return Restart(data, tmp / "report.txt"); }), 0)
        << TestSupport::ReadText(tmp / "report.txt");
    std::ifstream in(tmp / "report.txt");
    Totals t;
    in >> t.coins >> t.energy >> t.xp >> t.completions >> t.coffee >> t.recorded >> t.paid;
    ASSERT_TRUE(in) << "no report";
    // The first task pays 5 experience, 20 coins and 10 energy, and takes one coffee.
    EXPECT_EQ(t.coins, 20) << "killed at frame " << GetParam();
    EXPECT_EQ(t.energy, 110) << "killed at frame " << GetParam();
    EXPECT_EQ(t.xp, 5) << "killed at frame " << GetParam();
    EXPECT_EQ(t.completions, 1) << "killed at frame " << GetParam();
    EXPECT_EQ(t.coffee, 0) << "killed at frame " << GetParam();
    RecordProperty("KilledWith", (t.recorded ? std::string("recorded") : std::to_string(t.paid) + " paid"));
}

// Frames of the sequence: the rewards (0, 30, 60), the window's close (90), the dialog (from
// about 120), the record (after the dialog), and after the completed signal. The writes reach
// the disk on their own thread, so the kills leave every state between: no reward, one, two or
// all three paid and the completion not recorded, or recorded.
INSTANTIATE_TEST_SUITE_P(Frames, CompletionKill,
                         testing::Values(0, 1, 2, 29, 31, 32, 59, 61, 62, 91, 121, 150, 180, 200, 215, 230, 245, 260,
                                         280, 320, 419));

}  // namespace
