// A producer's tap killed at every file operation: a child process selects a producer on a board
// over the real save layer, taps it once more (energy taken, supply spent, an item dropped) and
// dies by SIGKILL at one changing file operation of the writes that follow. After the restart
// the tap is there whole or not at all: the energy paid, the supply one less and the new item on
// the board together, or none of them. Never an item for free, never energy paid for nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "BoardTestSupport.h"
#include "support/ChildProcess.h"
#include "support/FileStepKills.h"
#include "support/KillingFileSystem.h"

namespace {

using namespace BoardTest;

constexpr Cell kProducer{-2, 1};

void Prepare(BoardWorld& w) {
    w.BoardWith({{kProducer.x, kProducer.y, "ProducerWood", 0}});
    w.Start();
    w.Tap(kProducer);  // selects it
    w.Settle();
    w.Flush();
}

// The child: the tap that produces, dying at `step` (a step that never comes lets it finish and
// the later saves fall due).
void TapChild(std::shared_ptr<TestSupport::TempFolder> folder, int step) {
    auto files = std::make_shared<TestSupport::KillingFileSystem>();
    BoardWorld w(std::move(folder), false, false, files);
    Prepare(w);
    files->Arm(step);
    w.Tap(kProducer);
    w.Seconds(2);
    w.Drain();
}

class ProducerTapCrash : public testing::Test {
protected:
    void SetUp() override {
        BoardWorld fresh;
        Prepare(fresh);
        energy = fresh.EnergyBalance();
        supply = fresh.SingleAt(kProducer)->ProducerState()->Supply;
        ASSERT_GE(energy, 1);
    }
    bool Run(int step) {
        folder = std::make_shared<TestSupport::TempFolder>("tap-crash");
        return TestSupport::KilledInChild([&] { TapChild(folder, step); });
    }
    // Both or neither; returns whether the tap is there.
    bool RestartAndCheck(const std::string& what) {
        BoardWorld again(folder);
        again.Start();
        auto* producer = again.SingleAt(kProducer);
        EXPECT_TRUE(producer && producer->ProducerState()) << what;
        if (!producer || !producer->ProducerState()) return false;
        const int items = static_cast<int>(again.Contents().size()) - 1;
        const bool produced = items == 1;
        EXPECT_TRUE(items == 0 || items == 1) << what;
        EXPECT_EQ(again.EnergyBalance(), produced ? energy - 1 : energy) << what << " (items " << items << ")";
        EXPECT_EQ(producer->ProducerState()->Supply, produced ? supply - 1 : supply) << what;
        return produced;
    }
    std::shared_ptr<TestSupport::TempFolder> folder;
    int energy = 0, supply = 0;
};

TEST_F(ProducerTapCrash, AKillAtEveryFileOperationLeavesEnergySupplyAndItemAllOrNone) {
    // The tap's commit of the board and the player record: two records' next contents, the
    // commit file and the two folder flushes, each record put in place, the clean-up: ten
    // operations.
    TestSupport::KillAtEveryFileStep(
        {.work = "the tap", .limit = 200, .minimumKills = 10, .writes = "the tap's commit of two records writes"},
        [&](int step) { return Run(step); },
        [&](const std::string& what, bool killed) {
            const bool produced = RestartAndCheck(what);
            if (!killed) {
                EXPECT_TRUE(produced) << "a tap that got through has its item";
            }
        });
}

}  // namespace
