// A serve killed at every moment: a child process serves an order (two items, coins and a card
// pack) through the real save layer and dies by SIGKILL at each single file operation from the
// serve's start on. After the restart either the order is still on offer with its items on the
// board and nothing paid, or it is gone, its items taken and everything paid exactly once: never
// paid twice, never taken unpaid. A restarted order can be served again, and pays once.
#include <gtest/gtest.h>

#include <filesystem>

#include "OrdersWorld.h"
#include "data/records/CardPackEventState.h"
#include "rewards/RewardLedger.h"
#include "support/ChildProcess.h"
#include "support/KillingFileSystem.h"

namespace {

using namespace OrdersTest;
using namespace Pebblefen::Orders;
namespace fs = std::filesystem;

const char* kBreakfast = "Cafe-Zone01-01Cafe-006Breakfast";

// The first start: the breakfast order on offer, its two items on the board, a card-pack event.
void Prepare(const std::shared_ptr<TestSupport::TempFolder>& folder) {
    OrdersWorld w(folder);
    w.beforeIsland = [&] {
        w.Orders().IsInitialized = true;
        w.Orders().OrderQueue = {kBreakfast};
    };
    w.Start({{-5, 5, "ProducerCoffee", 0}, {0, 0, "Coffee", 2}, {0, 1, "BakedGoods", 2}});
    w.Record<Pebblefen::Data::CardPackEventState>().ActiveEventInstance = "CardPackEventData__1";
    w.w.global.Resolve<Pebblefen::Framework::Data::ISaveManager<Pebblefen::Data::CardPackEventState>>()->ForceSave();
    w.w.Flush();
}

// Serves and lets it run to its end; the file steps are counted from the serve on.
int Serve(const std::shared_ptr<TestSupport::TempFolder>& folder, int killAt) {
    auto files = std::make_shared<TestSupport::KillingFileSystem>();
    OrdersWorld w(folder, files);
    w.Start();
    files->Arm(killAt);
    w.w.global.Bus().Fire(ServeOrderSignal{w.Wrapper(kBreakfast)});
    w.w.Seconds(1.2);
    w.w.RunPopups();
    w.w.Flush();
    return files->Steps();
}

struct Outcome {
    bool served = false;
    float coins = 0;
    int coffeeOnBoard = 0, bakedOnBoard = 0, packs = 0;
};

Outcome Look(OrdersWorld& w) {
    Outcome o;
    o.served = w.Orders().ActiveOrders.count(kBreakfast) == 0;
    o.coins = w.Coins();
    o.coffeeOnBoard = w.w.Board().GetAvailableCount(Pebblefen::Data::TileType::Coffee, 2);
    o.bakedOnBoard = w.w.Board().GetAvailableCount(Pebblefen::Data::TileType::BakedGoods, 2);
    for (const auto& item : w.Queue()) o.packs += item == "PackCrystalBall 0";
    return o;
}

class ServeCrash : public testing::Test {
protected:
    void SetUp() override { Prepare(base); }
    std::shared_ptr<TestSupport::TempFolder> Copy() {
        auto copy = std::make_shared<TestSupport::TempFolder>("serve-crash");
        fs::copy(base->Path(), copy->Path(), fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        return copy;
    }
    float BaseCoins() {
        OrdersWorld w(Copy());
        w.Start();
        return w.Coins();
    }
    std::shared_ptr<TestSupport::TempFolder> base = std::make_shared<TestSupport::TempFolder>("serve-base");
};

TEST_F(ServeCrash, AKillAtAnyFileOperationOfAServePaysNothingTwiceAndLosesNothing) {
    const float coins = BaseCoins();
    const int steps = Serve(Copy(), 1 << 30);
    ASSERT_GT(steps, 0);
    int servedRuns = 0, unservedRuns = 0;
    // Every operation; under the sanitizers (each run several times slower) every second, which
    // still meets both sides of the commit: the optimised build's run meets every one.
#if defined(__SANITIZE_ADDRESS__)
    constexpr int kStride = 2;
#else
    constexpr int kStride = 1;
#endif
    for (int step = 0; step < steps; step += kStride) {
        SCOPED_TRACE("step " + std::to_string(step));
        auto folder = Copy();
        // How many file operations a serve makes depends on when the save worker's results
        // reach the frame loop: a late step may never come. Such a child ran to its end, and
        // its serve must be whole.
        const bool finished = !TestSupport::KilledInChild([&] { Serve(folder, step); });

        OrdersWorld again(folder);
        again.Start();
        again.w.Frames(2);
        // The island shows: the ledger's replay lands what a popup did not.
        again.w.userInterface->Resolve<Pebblefen::Rewards::RewardLedger>()->ReplayUndelivered();
        ASSERT_TRUE(again.w.RunPopups()) << "step " << step;
        Outcome o = Look(again);
        EXPECT_TRUE(o.served || !finished) << "step " << step << ": a serve run to its end left the order";
        if (o.served) {
            ++servedRuns;
            EXPECT_FLOAT_EQ(o.coins, coins + 40) << "step " << step;
            EXPECT_EQ(o.coffeeOnBoard + o.bakedOnBoard, 0) << "step " << step;
            EXPECT_EQ(o.packs, 1) << "step " << step;
        } else {
            ++unservedRuns;
            EXPECT_FLOAT_EQ(o.coins, coins) << "step " << step;
            EXPECT_EQ(o.coffeeOnBoard, 1) << "step " << step;
            EXPECT_EQ(o.bakedOnBoard, 1) << "step " << step;
            EXPECT_EQ(o.packs, 0) << "step " << step;
            // Served again after the restart: paid once.
            again.w.global.Bus().Fire(ServeOrderSignal{again.Wrapper(kBreakfast)});
            again.w.Seconds(1.2);
            ASSERT_TRUE(again.w.RunPopups()) << "step " << step;
            o = Look(again);
            EXPECT_TRUE(o.served) << "step " << step;
            EXPECT_FLOAT_EQ(o.coins, coins + 40) << "step " << step;
            EXPECT_EQ(o.packs, 1) << "step " << step;
        }
    }
    // Both sides of the one commit were met.
    EXPECT_GT(servedRuns, 0);
    EXPECT_GT(unservedRuns, 0);
}

}  // namespace
