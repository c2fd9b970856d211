// Storage take-outs, clean-up sales and retirements in a child process killed by SIGKILL at
// every file operation from the action on. After the restart nothing is lost and nothing is
// paid twice, and the producer check of the restarted world agrees with what the kill left.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "../board/BoardTestSupport.h"
#include "board/MergeStorageCommand.h"
#include "board/ProducerValidator.h"
#include "board/RetirementCleanupView.h"
#include "data/AreaData.h"
#include "data/records/TaskState.h"
#include "platform/di/SignalBus.h"
#include "rewards/ExperienceTracker.h"
#include "support/ChildProcess.h"
#include "support/FileStepKills.h"
#include "support/KillingFileSystem.h"
#include "tasks/retirement/ProducerRetirement.h"

namespace {

using namespace BoardTest;
using Pebblefen::Data::MergeTileData;
using Pebblefen::Tasks::ProducerRetirement;

// The story of this pack: one completed task gave two top-level wood producers.
class WoodStory final : public Pebblefen::Data::IStoryDataLoader {
public:
    // The same reward is listed twice, so the completed task accounts for two ProducerWood of
    // level 1. The tests start with the same two, either retired in DeprecatedProducers or on the
    // board, so the producer check has nothing to report unless a kill loses one.
    WoodStory() {
        StoryArea area;
        Pebblefen::Data::StoryEvent event;
        event.Task.CachedName = "GiveWood";
        Pebblefen::Data::RewardData reward;
        reward.Type = Pebblefen::Data::RewardType::Tile;
        reward.Value = "ProducerWood";
        reward.Level = 1;
        event.Task.TaskRewards = {reward, reward};
        area.StoryEvents.push_back(event);
        areas_.push_back(area);
    }
    const std::vector<StoryArea>& StoryData() const override { return areas_; }
    const std::vector<Pebblefen::Data::DialogCharacter>& InitialAvailableNpcs() const override { return npcs_; }
    std::optional<std::set<std::string>>& LinkedTasks() override { return linked_; }

private:
    std::vector<StoryArea> areas_;
    std::vector<Pebblefen::Data::DialogCharacter> npcs_;
    std::optional<std::set<std::string>> linked_;
};

MergeTileData Entry(TileType type, int level) {
    MergeTileData entry;
    entry.Type = type;
    entry.Level = level;
    return entry;
}

// One run of the game over the folder: the board pack, retirement on, the story above.
struct GameRun {
    // Without a file system of its own the run passes a null pointer on to the world. Only the run
    // inside the child brings the killing one; restarts and the price run do without it.
    GameRun(std::shared_ptr<TestSupport::TempFolder> folder,
            std::shared_ptr<Pebblefen::Framework::Data::IFileSystem> files = {})
        : w(std::move(folder), false, false, std::move(files)) {
        // The hook captures this, so a GameRun has to stay where it was built. It runs after the
        // constructor, which lets a test set xpLevel and prepare on the finished object before
        // Start.
        w.installGame = [this](Di::Container& c) {
            // The level and the completed task are written on restarts too. A restart keeps the
            // default level of 3, even when the kill came before the raised level was saved.
            w.Player().XpLevel = xpLevel;
            w.global.Resolve<Pebblefen::Framework::Data::ISaveManager<Pebblefen::Data::TaskState>>()
                ->Data()
                .CompletedTasksHash = {"GiveWood"};
            if (prepare) prepare(w);
            // Cleared after its one use, so the starting records cannot be laid over later ones. A
            // restart has no prepare at all and reads the storage as the child left it.
            prepare = {};
            c.Bind<Pebblefen::Data::IStoryDataLoader>().FromInstance(std::make_shared<WoodStory>());
            ProducerRetirement::Bind(c);
        };
    }
    // Pass fresh only for the first run over a folder: it lays out the given board, while a
    // restart has to keep the saved one. The server values go in before the game starts, so
    // retirement is already on when the scene comes up.
    void Start(bool fresh, std::vector<Item> items = {}) {
        w.app.Server(R"({"values": {"AutomaticRetirement": true}})");
        if (fresh) w.BoardWith(std::move(items));
        w.Start();
        w.Seconds(1.5);
    }
    // Adds up the board and the storage contents, so an item that moved from one to the other
    // still counts once, and a copy in both counts as two. Retired producers are not in the sum;
    // tests add DeprecatedProducers themselves.
    int Count(TileType type, int level) {
        int n = 0;
        for (const auto& [cell, tile] : w.Board().Tiles()) n += tile->Type() == type && tile->Level() == level;
        for (const auto& e : w.Record().MergeInventoryState.Contents) n += e.Type == type && e.Level == level;
        return n;
    }
    // Keeps the logged errors that name ProducerWood, each as the error's name and level, so that
    // a failed expectation can print what was reported.
    std::vector<std::string> WoodReports() {
        std::vector<std::string> out;
        for (const auto& e : w.analytics->errors)
            if (e.Get("producerType") == "ProducerWood") out.push_back(e.name + " " + e.Get("producerLevel"));
        return out;
    }
    // Read by the install hook, so a change has to come before Start.
    int xpLevel = 3;
    // The records of a new game, set before the game scene (and its producer check) starts.
    std::function<void(BoardWorld&)> prepare;
    // Declared last because its hook reads the two members above: they are built before the world
    // and destroyed after it.
    BoardWorld w;
};

// Runs `act` in a child killed at file step `step` (counted from the act on); true when the
// child was killed, false when it got through.
bool KillAt(const std::shared_ptr<TestSupport::TempFolder>& folder, int step,
            const std::function<void(GameRun&)>& setUp, const std::function<void(GameRun&)>& act) {
    // The whole run is built inside the child, so the kill takes its memory with it and only the
    // folder's files reach the restart.
    return TestSupport::KilledInChild([&] {
        auto files = std::make_shared<TestSupport::KillingFileSystem>();
        GameRun run(folder, files);
        setUp(run);
        // The starting state has to be on disk before the counting begins. Otherwise its writes
        // would be counted as steps of the act, and a restart could find a half-written beginning.
        run.w.Flush();
        files->Arm(step);
        act(run);
        // Work that the act only set going, and its late writes, still fall under the armed file
        // system, so those steps get their kill as well.
        run.w.Seconds(3);
        run.w.Flush();
    });
}

// Kills at step 0, 1, 2, ... until a run gets through; `check` looks at each restart, and
// `finished` at the restart after the run that got through.
void EveryStep(const std::function<void(GameRun&)>& setUp, const std::function<void(GameRun&)>& act,
               const std::function<void(GameRun&, const std::string&)>& check,
               const std::function<void(GameRun&)>& finished) {
    // Shared by both callbacks below: the first makes a new folder for each step, so no run starts
    // from what an earlier kill left, and the second restarts over that same folder.
    std::shared_ptr<TestSupport::TempFolder> folder;
    TestSupport::KillAtEveryFileStep(
        {.work = "the action", .limit = 200, .minimumKills = 3, .writes = "the action writes"},
        [&](int step) {
            folder = std::make_shared<TestSupport::TempFolder>("retire-crash");
            return KillAt(folder, step, setUp, act);
        },
        [&](const std::string& what, bool killed) {
            GameRun restart(folder);
            restart.Start(false);
            check(restart, what);
            // A check accepts the state before the action as well as the one after it, so an
            // action that did nothing would pass. Only this last restart demands that it took
            // place.
            if (!killed) finished(restart);
        });
}

TEST(RetirementCrash, AStorageTakeOutIsNeverLostNorDoubled) {
    EveryStep(
        [](GameRun& r) {
            r.prepare = [](BoardWorld& w) {
                w.Record().MergeInventoryState.Contents = {Entry(TileType::Wood, 0), Entry(TileType::Wood, 3)};
                w.Record().MergeInventoryState.DeprecatedProducers = {Entry(TileType::ProducerWood, 1),
                                                                      Entry(TileType::ProducerWood, 1)};
            };
            r.Start(true, {{0, 0, "Stone", 0}});
        },
        [](GameRun& r) {
            Pebblefen::Producers::MergeStorageViewRemoveSignal item;
            // Index 1 is the Wood 3, so the Wood 0 has to stay in storage. The retired producer
            // below is picked by its type instead.
            item.Index = 1;
            r.w.global.Bus().Fire(item);
            Pebblefen::Producers::MergeStorageViewRemoveSignal producer;
            producer.IsProducer = true;
            producer.Type = TileType::ProducerWood;
            r.w.global.Bus().Fire(producer);
        },
        [](GameRun& r, const std::string& what) {
            EXPECT_EQ(r.Count(TileType::Wood, 3), 1) << what;
            EXPECT_EQ(r.Count(TileType::Wood, 0), 1) << what;
            // Two before the take-out (0 on the board, 2 retired) and two after it (1 and 1). A
            // lost producer gives 1 and a doubled one 3. A kill between the two take-outs passes,
            // as each has its own sum.
            EXPECT_EQ(r.Count(TileType::ProducerWood, 1) + r.w.Record().MergeInventoryState.DeprecatedProducers.size(),
                      2u)
                << what;
            EXPECT_TRUE(r.WoodReports().empty()) << what << ": " << testing::PrintToString(r.WoodReports());
        },
        [](GameRun& r) {
            EXPECT_EQ(r.w.Record().MergeInventoryState.Contents.size(), 1u);
            EXPECT_EQ(r.w.Record().MergeInventoryState.DeprecatedProducers.size(), 1u);
        });
}

TEST(RetirementCrash, ACleanupSaleIsPaidOnceOrNotAtAll) {
    // Two Wood 1 on the board and a Wood 2 in storage.
    auto setUp = [](GameRun& r) {
        r.prepare = [](BoardWorld& w) {
            w.Record().MergeInventoryState.Contents = {Entry(TileType::Wood, 2)};
            w.Record().MergeInventoryState.DeprecatedProducers = {Entry(TileType::ProducerWood, 1),
                                                                  Entry(TileType::ProducerWood, 1)};
        };
        r.Start(true, {{0, 0, "Wood", 1}, {0, 1, "Wood", 1}, {1, 1, "Stone", 0}});
        // Set after the start but flushed before the kills are armed, so each restart finds either
        // these 50 or a sale on top of them.
        r.w.Wallet().SetEnergyBalance(50);
    };
    auto sell = [](GameRun& r) {
        r.w.global.Bus().Fire(Pebblefen::Board::RetirementCleanupView::SellSignal{{TileType::ProducerWood}});
    };
    // What a whole sale pays, from a run that is not killed.
    int price = 0;
    {
        // The price comes from a real sale in a folder of its own, so the test holds whatever the
        // pack's prices are.
        GameRun run(std::make_shared<TestSupport::TempFolder>("sale-price"));
        setUp(run);
        sell(run);
        run.w.Seconds(3);
        price = run.w.EnergyBalance() - 50;
    }
    // With a price of zero the balance could not tell a paid sale from an unpaid one, nor one
    // payment from two.
    ASSERT_GT(price, 0);
    EveryStep(
        setUp, sell,
        [price](GameRun& r, const std::string& what) {
            const int left = r.Count(TileType::Wood, 1) + r.Count(TileType::Wood, 2);
            const int energy = r.w.EnergyBalance();
            // Items and energy have to change together. All 3 items with 50 is no sale, none with
            // 50 + price is a whole one. Items gone without pay, pay with items left, a part of
            // the items sold or a second payment all fail.
            EXPECT_TRUE((left == 3 && energy == 50) || (left == 0 && energy == 50 + price))
                << what << ": " << left << " items left, energy " << energy;
            EXPECT_EQ(r.Count(TileType::Stone, 0), 1) << what;
        },
        [price](GameRun& r) { EXPECT_EQ(r.w.EnergyBalance(), 50 + price); });
}

TEST(RetirementCrash, ARetirementIsWholeOrNotAtAllAndTheProducerCheckAgrees) {
    EveryStep(
        [](GameRun& r) {
            // Starts one level below the 3 that the act raises it to, so the retirement belongs to
            // the killed part and not to the setup.
            r.xpLevel = 2;
            r.Start(true, {{0, 0, "ProducerWood", 1}, {0, 1, "ProducerWood", 1}, {1, 1, "Wood", 2}});
        },
        [](GameRun& r) {
            r.w.Player().XpLevel = 3;
            r.w.global.Bus().Fire(Pebblefen::Rewards::ExperienceTracker::XpUpdatedSignal{0, 0, 3});
            r.w.Seconds(2.5);
        },
        [](GameRun& r, const std::string& what) {
            const auto& retired = r.w.Record().MergeInventoryState.DeprecatedProducers;
            const int onBoard = r.Count(TileType::ProducerWood, 1);
            // Either both producers are still in play or both are retired. One of each would be
            // half a retirement, and two of each would have doubled them.
            EXPECT_TRUE((onBoard == 2 && retired.empty()) || (onBoard == 0 && retired.size() == 2u))
                << what << ": " << onBoard << " on the board, " << retired.size() << " retired";
            EXPECT_TRUE(r.WoodReports().empty()) << what << ": " << testing::PrintToString(r.WoodReports());
            // An empty report list means something only if the producer check has run in this
            // restart.
            EXPECT_TRUE(r.w.game->Resolve<Pebblefen::Board::ProducerValidator>()->HasValidated());
        },
        [](GameRun& r) { EXPECT_EQ(r.w.Record().MergeInventoryState.DeprecatedProducers.size(), 2u); });
}

}  // namespace
