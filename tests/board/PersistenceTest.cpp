// The board and the balances survive a restart, through the real save managers and files; and
// a game killed at any moment during taps and merges leaves records that load whole, with no
// energy paid for an item that is lost.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "BoardTestSupport.h"
#include "data/records/ProducerState.h"
#include "framework/data/FileIO.h"
#include "support/QuietLog.h"

namespace {

using namespace BoardTest;

TEST(Persistence, AfterARestartTheBoardAndTheBalancesAreTheSame) {
    auto folder = std::make_shared<TestSupport::TempFolder>("board-restart");
    std::map<std::pair<int, int>, std::string> board;
    int energy = 0, gems = 0, supply = 0, merges = 0;
    {
        BoardWorld w(folder);
        w.BoardWith({{-2, 1, "ProducerWood", 0}, {0, 0, "Wood", 2}, {0, 1, "Wood", 2}, Boxed({1, 1, "Stone", 0})});
        w.Start();
        w.SelectAndTap({-2, 1});   // one production
        w.Tap({-2, 1});            // and another
        w.Drag({0, 0}, {0, 1});    // a merge that opens the box
        w.Drag({1, 1}, {-4, -3});  // a move
        w.Seconds(2);              // the requested saves fall due
        board = w.Contents();
        energy = w.EnergyBalance();
        gems = w.Wallet().GemBalance();
        supply = w.SingleAt({-2, 1})->ProducerState()->Supply;
        merges = w.Record().MergeCount;
    }
    ASSERT_EQ(board.size(), 5u);
    EXPECT_EQ(energy, 98);
    EXPECT_EQ(supply, 18);

    BoardWorld again(folder);
    again.Start();
    EXPECT_EQ(again.Contents(), board);
    EXPECT_EQ(again.EnergyBalance(), energy);
    EXPECT_EQ(again.Wallet().GemBalance(), gems);
    EXPECT_EQ(again.SingleAt({-2, 1})->ProducerState()->Supply, supply);
    EXPECT_EQ(again.Record().MergeCount, merges);
    EXPECT_EQ(again.Describe({-4, -3}), "Stone 0");
}

// ---- Killed while playing -------------------------------------------------------------------

constexpr int kCapacity = 20;  // ProducerWood 0 of the test pack
constexpr int kStartEnergy = 100;

// The child: plays until it is killed, telling the parent after every step.
[[noreturn]] void Play(const std::shared_ptr<TestSupport::TempFolder>& folder, int progress) {
    {
        BoardWorld w(folder);
        w.BoardWith({{-2, 1, "ProducerWood", 0}});
        w.Start();
        w.Tap({-2, 1});
        for (int step = 0;; ++step) {
            if (step % 3 == 2) {
                // Merge the first two equal items found.
                std::map<std::string, Cell> seen;
                for (const auto& [cell, text] : w.Contents()) {
                    if (text.rfind("Wood", 0) != 0) continue;
                    auto it = seen.find(text);
                    if (it == seen.end()) {
                        seen[text] = {cell.first, cell.second};
                        continue;
                    }
                    w.Drag(it->second, {cell.first, cell.second});
                    break;
                }
            } else {
                w.Tap({-2, 1});
            }
            w.Frames(3);
            const char byte = 1;
            if (write(progress, &byte, 1) != 1) break;
        }
    }
    _exit(0);
}

struct Outcome {
    bool boardRead = false, playerRead = false;
    int paid = 0, produced = 0;
};

Outcome ReadAfterKill(const std::filesystem::path& saves, Async::Scheduler& scheduler) {
    Outcome out;
    Pebblefen::Framework::Data::FileIO files(1, saves, scheduler);
    using Pebblefen::Framework::Data::SaveManagerBase;
    auto board = files.LoadOrCreateFromJson<BoardWorld::GridState>(
        SaveManagerBase::GetDataFilePath(saves, Pebblefen::Framework::Data::RecordTypeOf<BoardWorld::GridState>(), 0));
    auto player = files.LoadOrCreateFromJson<BoardWorld::PlayerState>(SaveManagerBase::GetDataFilePath(
        saves, Pebblefen::Framework::Data::RecordTypeOf<BoardWorld::PlayerState>(), 0));
    out.boardRead = board != nullptr;
    out.playerRead = player != nullptr;
    if (!board || !player) return out;
    auto energy = player->Currencies.find(Pebblefen::Data::CurrencyType::Energy);
    out.paid = kStartEnergy - (energy == player->Currencies.end() ? kStartEnergy : static_cast<int>(energy->second));
    const auto& grid = board->Grids.at(BoardWorld::GridState::InventoryKey);
    if (grid.ContainsKey({-2, 1, 0}) && grid.Get({-2, 1, 0}).ProducerState)
        out.produced = kCapacity - grid.Get({-2, 1, 0}).ProducerState->Supply;
    return out;
}

class KilledWhilePlaying : public testing::TestWithParam<int> {};

TEST_P(KilledWhilePlaying, LeavesWholeRecordsAndNoEnergyPaidForALostItem) {
    auto folder = std::make_shared<TestSupport::TempFolder>("board-kill");
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeEnds[0]);
        Play(folder, pipeEnds[1]);
    }
    close(pipeEnds[1]);
    // Let the child play the given number of steps, then kill it without warning.
    int steps = 0;
    char byte = 0;
    while (steps < GetParam() && read(pipeEnds[0], &byte, 1) == 1) ++steps;
    kill(child, SIGKILL);
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    close(pipeEnds[0]);
    ASSERT_EQ(steps, GetParam()) << "the child stopped playing by itself";

    TestSupport::SetLogQuiet(true);
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    const Outcome out = ReadAfterKill(folder->Path() / "saves", runtime.Scheduler());
    EXPECT_TRUE(out.boardRead);
    EXPECT_TRUE(out.playerRead);
    EXPECT_GE(out.paid, 0);
    EXPECT_LE(out.paid, out.produced) << "energy was paid for items the board lost";
    TestSupport::SetLogQuiet(false);
    // The child does not keep its folder: the parent's copy of the handle removes it.
}

INSTANTIATE_TEST_SUITE_P(AfterSteps, KilledWhilePlaying, testing::Values(1, 3, 6, 10, 15, 21));

}  // namespace
