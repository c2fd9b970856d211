// The card-pack opener over real save files, killed at every file operation in a child process:
// a queued pack opened through the ledger (GrantShards) and open-all rolling two more packs onto
// the popup's pending row (OpenOnto), the shards landing one by one. After a restart the row is
// presented again and the queue asks again for what still waits: every pack's shards arrive
// once, and the pity counters match the shards held.
#include <gtest/gtest.h>

#include <filesystem>

#include "CollectionWorld.h"
#include "collections/CardPackOpener.h"
#include "collections/PityTracker.h"
#include "platform/base/RandomSource.h"
#include "rewards/CrashSession.h"
#include "rewards/RewardGranters.h"
#include "rewards/RewardLanding.h"
#include "rewards/RewardLedger.h"
#include "rewards/RewardSignalHandler.h"
#include "rewards/RewardSignals.h"
#include "support/ChildProcess.h"
#include "support/FileStepKills.h"
#include "support/KillingFileSystem.h"
#include "support/TempFolder.h"

namespace CollectionsTest {
namespace {

namespace fs = std::filesystem;
namespace Rw = Pebblefen::Rewards;
using Pebblefen::Collections::CardPackOpener;
using Pebblefen::Collections::PityTracker;
using Pebblefen::Data::RewardQueueItem;

// The card-pack popup: lands every shown row's items, each through its landing, then delivers.
class Popup final : public Rw::IRewardViewQueue {
public:
    void Invoke(Request request) override { shown.push_back(std::move(request)); }
    void AddOnPresentFailed(PresentFailed) override {}
    std::vector<Request> shown;
};

RewardQueueItem Pack(std::string id, int level) {
    RewardQueueItem item;
    item.Type = Pebblefen::Data::TileType::PackCrystalBall;
    item.Level = level;
    item.Id = std::move(id);
    return item;
}

// One run over the save folder: the collection record and the ledger from files, the opener over
// a world of one 12-shard collection whose season runs.
struct Session : CrashTest::LedgerSession {
    Session(const fs::path& folder, std::shared_ptr<Pebblefen::Framework::Data::IFileSystem> files)
        : LedgerSession(folder, std::move(files)) {
        bus->DeclareSignal<Rw::ShardRewardGranter::ShardCollectedSignal>().OptionalSubscriber();
        collection = Manager<CollectionState>();
        collection->Data().ActiveEventInstance = "Pack__1";
        resolver = std::make_shared<Pebblefen::Collections::CollectionResolver>(collection, world.loader);
        shards = std::make_shared<Pebblefen::Collections::Shards>(resolver, collection);
        pity = std::make_shared<PityTracker>(resolver, collection);
        popup = std::make_shared<Popup>();
        StartLedger(popup);
        StartGranters({std::make_shared<Rw::ShardRewardGranter>(granterServices, collection)});
        opener = std::make_shared<CardPackOpener>(shards, pity, collection, world.loader,
                                                  std::make_shared<Engine::SeededRandom>(11), ledger);
    }
    // The popup lands each shown row whole, then delivers it.
    void LandAll() {
        while (!popup->shown.empty()) {
            const auto request = popup->shown.front();
            popup->shown.erase(popup->shown.begin());
            const auto set = ledger->RowSet(request.LedgerRowId);
            if (!set) continue;
            const auto order = Rw::RewardLanding::Order(*set);
            for (int i = 0; i < static_cast<int>(order.size()); ++i)
                landing->Land(request.LedgerRowId, i, [&] {
                    bus->Fire(Rw::RewardSignalHandler::GrantRewardSignal{order[i].Reward, order[i].Reason, "", "", ""});
                });
            ledger->MarkDelivered(request.LedgerRowId);
        }
    }

    CollectionWorld world{{{"Pack", {{"S", {1, 1, 1, 1, 1, 1}}, {"T", {2, 2, 2, 2, 2, 2}}}}}};
    std::shared_ptr<Pebblefen::Framework::Data::SaveManager<CollectionState>> collection;
    std::shared_ptr<Pebblefen::Collections::CollectionResolver> resolver;
    std::shared_ptr<Pebblefen::Collections::Shards> shards;
    std::shared_ptr<PityTracker> pity;
    std::shared_ptr<Popup> popup;
    std::shared_ptr<CardPackOpener> opener;
};

const std::vector<RewardQueueItem> kPacks{Pack("a", 0), Pack("b", 0), Pack("c", 0)};

// The queue's walk: the first pack opens; with `openAll` the others join its row.
void Open(Session& s, bool openAll) {
    s.opener->GrantShards(kPacks[0]);
    if (openAll && !s.popup->shown.empty()) {
        std::vector<Pebblefen::Data::RewardData> added;
        std::vector<int> addedNew;
        s.opener->OpenOnto(s.popup->shown.back().LedgerRowId, {kPacks[1], kPacks[2]}, nullptr, added, addedNew);
    }
    s.LandAll();
}

class CardPackCrash : public ::testing::TestWithParam<bool> {
protected:
    bool Run(int step) {
        fs::remove_all(folder.Path() / "save");
        return TestSupport::KilledInChild([&] {
            auto files = std::make_shared<TestSupport::KillingFileSystem>();
            Session first(folder.Path() / "save", files);
            files->Arm(step);
            Open(first, GetParam());
            first.Settle();
        });
    }
    // The restart: the pending row again, then every pack the queue still holds (a pack whose
    // key a row holds only leaves the queue).
    void RestartAndCheck(const std::string& what) {
        Session again(folder.Path() / "save", std::make_shared<Pebblefen::Framework::Data::PosixFileSystem>());
        again.ledger->ReplayUndelivered();
        again.LandAll();
        const int packs = GetParam() ? 3 : 1;
        for (int k = 0; k < packs; ++k) again.opener->GrantShards(kPacks[static_cast<std::size_t>(k)]);
        again.LandAll();
        again.Settle();
        int held = 0, expected = 0;
        for (int k = 0; k < packs; ++k)
            expected +=
                again.world.loader->CardPackConfig()
                    .GetPackData(kPacks[static_cast<std::size_t>(k)].Type, kPacks[static_cast<std::size_t>(k)].Level)
                    .Size;
        for (const auto& [id, count] : again.collection->Data().CollectedShards) held += count;
        EXPECT_EQ(held, expected) << what << ": every pack's shards once";
        for (const auto& row : again.ledgerRecord->Data().Rows) EXPECT_FALSE(row.IsPending()) << what;
        // Pity: a duplicate counter never exceeds the duplicates held of its rarity.
        const auto& state = again.collection->Data();
        for (const auto& [rarity, count] : state.ConsecutiveDuplicatesByRarity) {
            int duplicates = 0;
            for (const auto& [id, n] : state.CollectedShards)
                if ((rarity == "1") == (Pebblefen::Data::CollectionState::GetSetId(id) == "S")) duplicates += n - 1;
            EXPECT_LE(count, duplicates) << what << ": rarity " << rarity;
        }
    }
    TestSupport::TempFolder folder;
};

TEST_P(CardPackCrash, AKillAtEveryFileOperationGrantsEachPacksShardsOnce) {
    TestSupport::KillAtEveryFileStep(
        {.work = GetParam() ? "open-all of three packs" : "a pack's opening",
         .limit = 400,
         .minimumKills = GetParam() ? 6 : 4,
         .writes = "the row, the pity counters, the landings and the delivery all write"},
        [&](int step) { return Run(step); }, [&](const std::string& what, bool) { RestartAndCheck(what); });
}

INSTANTIATE_TEST_SUITE_P(Openings, CardPackCrash, ::testing::Values(false, true),
                         [](const auto& p) { return std::string(p.param ? "OpenOnto" : "GrantShards"); });

}  // namespace
}  // namespace CollectionsTest
