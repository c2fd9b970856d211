/*
 * Kills a reward payment part way in a child process, then starts a new session over the same save
 * folder and checks that each reward was paid exactly once. The child dies either at a chosen file
 * operation or just before a chosen landing, and the folder is all that passes from it to the
 * restart. The restart first replays the rows left undelivered, then runs the feature's own
 * payment again where its mark or claim is still absent. Both runs go through the same payment
 * functions, so the protection against paying twice has to come from the ledger row, its landings
 * and its claim keys.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include "ViewDoubles.h"
#include "WalletTestSupport.h"
#include "data/records/CollectionState.h"
#include "data/records/MergeGridState.h"
#include "data/records/RewardLedgerState.h"
#include "framework/core/AnalyticsTestSupport.h"
#include "framework/core/IExceptionHandler.h"
#include "framework/data/FileIO.h"
#include "framework/data/PauseFlushBudget.h"
#include "framework/data/PosixFileSystem.h"
#include "framework/data/SaveManager.h"
#include "platform/async/Scheduler.h"
#include "rewards/CollectionRewardView.h"
#include "rewards/CrashSession.h"
#include "rewards/CurrencyRewardGranter.h"
#include "rewards/IBoxSelectorSource.h"
#include "rewards/IDailyChallenge.h"
#include "rewards/IRewardQueue.h"
#include "rewards/RandomRewardBoxResolver.h"
#include "rewards/RewardClaimKeys.h"
#include "rewards/RewardGranters.h"
#include "rewards/RewardLanding.h"
#include "rewards/RewardLedger.h"
#include "rewards/RewardSignalHandler.h"
#include "rewards/RewardSignals.h"
#include "rewards/TileRewardGranter.h"
#include "support/FileStepKills.h"
#include "support/KillingFileSystem.h"
#include "support/TempFolder.h"

namespace {

using namespace Pebblefen;
using namespace Pebblefen::Rewards;
namespace fs = std::filesystem;
namespace Save = Pebblefen::Framework::Data;

using TestSupport::KillingFileSystem;

using CrashTest::BoardQueue;

// The popups the ledger presents (the card-pack popup, a replayed row): each lands its row's
// items one by one when the session lets it, and can die after k landings.
class Popup final : public IRewardViewQueue {
public:
    explicit Popup(std::function<void()> die) : die_(std::move(die)) {}
    // Only stores the request. Nothing lands until LandAll runs, which gives a test time to extend
    // the row first and to choose the moment of death.
    void Invoke(Request request) override { shown.push_back(std::move(request)); }
    void AddOnPresentFailed(PresentFailed) override {}
    // Lands every shown row (up to `dieAfterLandings` in all), delivering each.
    void LandAll(RewardLedger& ledger, int dieAfterLandings = -1) {
        // Counts over all the rows shown, not per row, so one number can name a landing in any of
        // them.
        int landed = 0;
        while (!shown.empty()) {
            // Copied out before the erase, which would leave a reference to the front element
            // dangling.
            const Request request = shown.front();
            shown.erase(shown.begin());
            // The index given to Land is a position in this order, so a replay has to get the same
            // order for the same row, or an index would stand for another reward.
            const auto order = RewardLanding::Order(request.Set);
            for (int i = 0; i < static_cast<int>(order.size()); ++i) {
                // Dies before the landing, not after it: with 1, the first item lands and the
                // second does not. The default of -1 matches no count, so everything lands.
                if (landed++ == dieAfterLandings) die_();
                // The grant goes in as a callback, so Land decides whether it runs. A replay walks
                // the indexes from 0 again, and the test relies on those already landed not paying
                // a second time.
                landing_->Land(request.LedgerRowId, i, [&] {
                    bus_->Fire(RewardSignalHandler::GrantRewardSignal{order[i].Reward, order[i].Reason, "", "", ""});
                });
            }
            // Comes after the row's last landing. A death before this point leaves the row
            // pending, which is what lets the restart find it.
            ledger.MarkDelivered(request.LedgerRowId);
        }
    }
    // The session fills in both pointers after construction, and LandAll uses them without a
    // check.
    std::shared_ptr<Di::SignalBus> bus_;
    std::shared_ptr<RewardLanding> landing_;
    std::vector<Request> shown;

private:
    std::function<void()> die_;
};

// One run of the game over the save folder: records loaded (a leftover commit finished or
// dropped first), the wallet, the ledger and the granters.
struct Session : CrashTest::LedgerSession {
    // The order matters: the popup gets its bus and landing before the ledger receives it, and the
    // ledger starts before the granters because the tile granter is handed the ledger.
    explicit Session(const fs::path& folder, std::shared_ptr<Framework::Data::IFileSystem> files)
        : LedgerSession(folder, std::move(files)) {
        bus->DeclareSignal<ShardRewardGranter::ShardCollectedSignal>().OptionalSubscriber();
        grid = Manager<Data::MergeGridState>();
        collection = Manager<Data::CollectionState>();
        popup = std::make_shared<Popup>([this] { Die(); });
        popup->bus_ = bus;
        popup->landing_ = landing;
        StartLedger(popup);
        StartGranters(
            {std::make_shared<TileRewardGranter>(granterServices, std::make_shared<BoardQueue>(grid), ledger, command),
             std::make_shared<ShardRewardGranter>(granterServices, collection)});
    }

    std::shared_ptr<Framework::Data::SaveManager<Data::MergeGridState>> grid;
    std::shared_ptr<Framework::Data::SaveManager<Data::CollectionState>> collection;
    std::shared_ptr<Popup> popup;
};

// Value is text: an amount for a currency, the fragment's id for a shard.
Data::RewardData Coins(int amount) {
    Data::RewardData r;
    r.Type = Data::RewardType::Currency;
    r.Currency = Data::CurrencyType::Coins;
    r.Value = std::to_string(amount);
    return r;
}

Data::RewardData Shard(const std::string& id) {
    Data::RewardData r;
    r.Type = Data::RewardType::CollectionShard;
    r.Value = id;
    r.Level = 1;
    return r;
}

// The test parameter. Fragments are paid through a pack's row that a second pack joins; the other
// three share PayThroughRow and differ in their claim key and in the mark they write.
enum class Payment { Fragments, Set, Collection, DailyChallenge };

const char* Name(Payment p) {
    switch (p) {
        case Payment::Fragments: return "fragments";
        case Payment::Set: return "set";
        case Payment::Collection: return "collection";
        case Payment::DailyChallenge: return "daily challenge";
    }
    return "";
}

// Doubling amounts make the total tell the whole story. If no reward is paid more than twice, 15
// can be reached only by paying each once: losing the 2 gives 13, paying it twice gives 17, and
// losing the 2 while doubling the 1 gives 14.
const std::vector<Data::RewardData> kSetRewards{Coins(1), Coins(2), Coins(4), Coins(8)};
constexpr const char* kCollection = "Memories01";
constexpr const char* kInstance = "DailyChallengeEvent__d1";
constexpr const char* kAchievement = "DailyChallengeFinal";

// The popup's claim, as the set, collection and daily-challenge popups pay: the row of the key
// (opened now or found again), every reward landing in order, the mark, the delivery.
void PayThroughRow(Session& s, Payment payment, int dieAfterLandings) {
    // Stays empty for Fragments, which RunPayment sends elsewhere, so each payment that gets here
    // has a key.
    std::optional<std::string> key;
    std::string reason;
    if (payment == Payment::Set) key = RewardClaimKeys::CollectionSet(kCollection, "Sunrise");
    if (payment == Payment::Collection) key = RewardClaimKeys::CollectionComplete(kCollection);
    if (payment == Payment::DailyChallenge) key = IDailyChallenge::ClaimKey(kInstance, kAchievement);
    const auto row = CollectionClaimRow(*s.ledger, kSetRewards, key, "SetCompleted", "", "");
    ASSERT_TRUE(row);
    for (int i = 0; i < static_cast<int>(kSetRewards.size()); ++i) {
        // Dying at 2 leaves 1 and 2 paid, 3 coins in all, and the restart owes the 4 and the 8.
        if (i == dieAfterLandings) s.Die();
        s.landing->Land(*row, i, [&] {
            s.bus->Fire(RewardSignalHandler::GrantRewardSignal{kSetRewards[static_cast<std::size_t>(i)], "SetCompleted",
                                                               "None", "", ""});
        });
    }
    // The mark follows the last landing. Written earlier, it would tell a restart that the set was
    // paid while some rewards were still due. The daily challenge writes no mark here, since its
    // claim in the ledger plays that part.
    if (payment == Payment::Set) MarkCollected(s.collection.get(), "Sunrise", kCollection);
    if (payment == Payment::Collection) MarkCollected(s.collection.get(), kCollection, kCollection);
    s.ledger->MarkDelivered(*row);
}

// The card-pack popup: a pack's row, open-all joins a second pack, the fragments land.
void OpenPacks(Session& s, int dieAfterLandings) {
    RewardSet set;
    set.Rewards = {Shard("Sunrise_0"), Shard("Sunrise_1")};
    set.Reason = "OpenPack";
    set.ContainerTileType = Data::TileType::PackCrystalBall;
    // A refused grant shows no popup, so there would be no request to read the row id from.
    if (!s.ledger->Grant(set, {std::string("queue:a")}, {}, RewardLedger::CrystalBallView)) return;
    // Relies on Grant presenting the row before it returns: the last request shown is the one just
    // granted.
    const std::string row = s.popup->shown.back().LedgerRowId;
    s.ledger->Extend(row, {Shard("Harbour_0")}, {0}, {std::string("queue:b")},
                     {{Data::TileType::PackCrystalBall, 0, 1}});
    // The request was made before the second pack joined, so its set holds two fragments. It is
    // read again from the row so that all three land.
    s.popup->shown.back().Set = *s.ledger->RowSet(row);
    s.popup->LandAll(*s.ledger, dieAfterLandings);
}

// After a restart the queue releases what still waits: each pack alone under its own key (a pack
// whose key a row holds only leaves the queue).
void ReleaseWaitingPacks(Session& s) {
    // Covers each point the child may have reached. If it died before the row was written, both
    // packs are still due; if it died before the extension, only the second is; after that, both
    // keys are held and neither pays again.
    for (const auto& [key, shards] :
         {std::pair<std::string, std::vector<Data::RewardData>>{"queue:a", {Shard("Sunrise_0"), Shard("Sunrise_1")}},
          std::pair<std::string, std::vector<Data::RewardData>>{"queue:b", {Shard("Harbour_0")}}}) {
        RewardSet set;
        set.Rewards = shards;
        set.Reason = "OpenPack";
        s.ledger->Grant(set, {key}, {}, RewardLedger::CrystalBallView);
    }
    s.popup->LandAll(*s.ledger);
}

void RunPayment(Session& s, Payment payment, int dieAfterLandings) {
    if (payment == Payment::Fragments) return OpenPacks(s, dieAfterLandings);
    PayThroughRow(s, payment, dieAfterLandings);
}

void RunChild(const fs::path& folder, Payment payment, int fileStep, int dieAfterLandings) {
    auto files = std::make_shared<KillingFileSystem>();
    Session first(folder, files);
    // Armed after the session is built, so the steps count from the payment and the loading of the
    // records is left out.
    files->Arm(fileStep);
    RunPayment(first, payment, dieAfterLandings);
    // Brings the remaining writes to an end inside the child, so that they too can be points of
    // death.
    first.Settle();
}

class CollectionCrashTest : public ::testing::TestWithParam<Payment> {
protected:
    bool Run(int fileStep, int dieAfterLandings) {
        // Each run starts from an empty save folder, or a claim left by the previous kill would
        // make this payment a repeat.
        std::filesystem::remove_all(folder.Path() / "save");
        return TestSupport::KilledInChild(
            [&] { RunChild(folder.Path() / "save", GetParam(), fileStep, dieAfterLandings); });
    }
    // The restart: the replay once the island shows, then the feature's popup when still due.
    void RestartAndCheck(const std::string& what) {
        const Payment payment = GetParam();
        // The restart uses the ordinary file system, so it runs to its end.
        Session again(folder.Path() / "save", std::make_shared<Framework::Data::PosixFileSystem>());
        // Replay comes before the feature's popup, as it may complete the row by itself. It does
        // not write a set or collection mark, so the popup can still be due; it then finds the
        // row, has nothing left to pay, and writes the mark.
        again.ledger->ReplayUndelivered();
        again.popup->LandAll(*again.ledger);
        // A reference into the live record, so the checks further down see the marks written by
        // the payments in this switch.
        const auto& marks = again.collection->Data();
        switch (payment) {
            case Payment::Fragments: ReleaseWaitingPacks(again); break;
            case Payment::Set:
                if (!marks.CollectedSetRewards || !marks.CollectedSetRewards->contains("Sunrise"))
                    PayThroughRow(again, payment, -1);
                break;
            case Payment::Collection:
                if (!marks.CollectedCollectionRewards || !marks.CollectedCollectionRewards->contains(kCollection))
                    PayThroughRow(again, payment, -1);
                break;
            case Payment::DailyChallenge:
                // Once the claim exists its row has been replayed above, so the popup is needed
                // only when the child died before the row was saved.
                if (!again.ledger->HasClaim(*IDailyChallenge::ClaimKey(kInstance, kAchievement)))
                    PayThroughRow(again, payment, -1);
                break;
        }
        again.Settle();
        const std::string context = std::string(Name(payment)) + ", " + what;
        if (payment == Payment::Fragments) {
            const auto& held = again.collection->Data().CollectedShards;
            // A fragment never received counts as 0 and one granted twice as 2, so expecting 1
            // catches both loss and double payment.
            for (const char* id : {"Sunrise_0", "Sunrise_1", "Harbour_0"})
                EXPECT_EQ(held.contains(id) ? held.at(id) : 0, 1) << context << ": " << id;
        } else {
            const auto& balances = again.player->Data().Currencies;
            EXPECT_EQ(balances.contains(Data::CurrencyType::Coins) ? balances.at(Data::CurrencyType::Coins) : 0, 15)
                << context;
        }
        if (payment == Payment::Set) {
            ASSERT_TRUE(marks.CollectedSetRewards) << context;
            EXPECT_TRUE(marks.CollectedSetRewards->contains("Sunrise")) << context;
        }
        if (payment == Payment::Collection) {
            ASSERT_TRUE(marks.CollectedCollectionRewards) << context;
            EXPECT_TRUE(marks.CollectedCollectionRewards->contains(kCollection)) << context;
        }
        // A row still pending here would be replayed at the next start.
        for (const auto& row : again.ledgerRecord->Data().Rows) EXPECT_FALSE(row.IsPending()) << context;
    }
    TestSupport::TempFolder folder;
};

TEST_P(CollectionCrashTest, AKillDuringTheFlightsLosesNothingAndPaysNothingTwice) {
    // Three fragments: two from the first pack and one from the pack that joined. The loop dies
    // before each of them in turn, from none landed to all but the last.
    const int items = GetParam() == Payment::Fragments ? 3 : static_cast<int>(kSetRewards.size());
    for (int landed = 0; landed < items; ++landed) {
        EXPECT_TRUE(Run(-1, landed));
        RestartAndCheck("after " + std::to_string(landed) + " landings");
        // A fatal assertion leaves only the helper it stands in, so the loop has to stop by
        // itself.
        if (HasFatalFailure()) return;
    }
}

TEST_P(CollectionCrashTest, AKillAtEveryFileOperationOfThePaymentPaysEachRewardOnce) {
    TestSupport::KillAtEveryFileStep(
        {.work = "the payment",
         .limit = 400,
         .minimumKills = 9,
         .writes = "the row, the landings, the mark and the delivery all write"},
        [&](int step) { return Run(step, -1); }, [&](const std::string& what, bool) { RestartAndCheck(what); });
}

INSTANTIATE_TEST_SUITE_P(Payments, CollectionCrashTest,
                         ::testing::Values(Payment::Fragments, Payment::Set, Payment::Collection,
                                           Payment::DailyChallenge),
                         [](const auto& row) {
                             // Test names may hold letters, digits and underscores only, so Name()
                             // cannot serve here: its "daily challenge" has a space.
                             switch (row.param) {
                                 case Payment::Fragments: return std::string("Fragments");
                                 case Payment::Set: return std::string("Set");
                                 case Payment::Collection: return std::string("Collection");
                                 case Payment::DailyChallenge: return std::string("DailyChallenge");
                             }
                             return std::string();
                         });

}  // namespace
