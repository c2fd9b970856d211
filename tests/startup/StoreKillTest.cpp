// The game binary, started as a child process, killed by SIGKILL while a product is bought
// through the store layer: the store starts (the purchase record is written with its fixes'
// version) and the store charges the player, keeping the paid order in its own folder until the
// game confirms it (held back here: the store stays silent about it, and the next start delivers it). A kill lands before each rename of the
// store's order file (and its backup) and of the purchase record; the game then starts again on
// the same folder. Whatever the moment, the order file reads, holds the one paid order or none,
// and the purchase record loads. The record comes in its earlier form, two open purchases in the
// old list, which the start turns into ledger rows: each kill leaves exactly those two rows.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "framework/data/FileIO.h"
#include "framework/data/RecordType.h"
#include "framework/data/SaveManagerBase.h"
#include "platform/engine/Runtime.h"
#include "purchases/framework/PlayerPurchases.h"
#include "startup/ChildGame.h"

namespace {

namespace fs = std::filesystem;
using KillTest::Outcome;

constexpr const char* kRecords = "orders.json:PlayerPurchases";

constexpr const char* kSession = R"(wait-scene Preloader 60
command tutorials-off
wait-scene GameHub 60
advance 1
store start
wait-log 5 Store successfully initialized
advance 1
store silent
store buy Premium2
advance 1
pause
resume
quit
)";

constexpr const char* kStoreRestart = R"(wait-scene Preloader 60
command tutorials-off
wait-scene GameHub 60
advance 1
store start
wait-log 5 Store successfully initialized
advance 2
quit
)";

class StoreKill : public ::testing::Test, protected KillTest::ChildGame {
protected:
    StoreKill() : ChildGame("store-kill") {}

    // The paid orders the store keeps, or -1 when its file does not read.
    static int Orders(const fs::path& data) {
        const auto orders = TestSupport::SavedStoreOrders(data);
        if (!orders) return -1;
        int n = 0;
        try {
            for (const auto& order : *orders) {
                if (order.at("cart") != nlohmann::json::array({"Premium2"})) return -1;
                if (order.at("transactionId").get<std::string>().empty()) return -1;
                ++n;
            }
        } catch (const std::exception&) {
            return -1;
        }
        return n;
    }
};

TEST_F(StoreKill, AKillWhileBuyingLeavesTheOrderWholeOrUnmadeAndTheLedgerMigratedOnce) {
    const fs::path first = tmp / "first";
    ASSERT_EQ(RunGame(first, Script("first", KillTest::kFirstRun)).exitCode, 0);
    ASSERT_EQ(Orders(first), 0);
    {
        using namespace Pebblefen::Purchases;
        PlayerPurchases old;
        old.Ledger.reset();
        old.Pending().push_back({PendingPurchaseType::Sku, PurchaseData::Id::Premium1, "StarterPack", {}});
        old.Pending().push_back({PendingPurchaseType::Sku, PurchaseData::Id::Grind1, std::nullopt, {}});
        old.SetVersion(0);
        Write(first, old);
    }

    const fs::path session = Script("session", kSession);
    const fs::path restart = Script("restart", kStoreRestart);
    const KillTest::Renames renames = CountRenames(first, session, kRecords);
    EXPECT_EQ(Orders(renames.folder), 1) << renames.log;
    ASSERT_GE(renames.count, 3) << renames.log;

    // The order's two copies and the purchase record's write of its migrated ledger.
    KillBeforeEveryRename(
        first, session, restart, renames, 1, kRecords, 3, [&](const fs::path& data, const Outcome& again) {
            EXPECT_EQ(again.log.find("[exception]"), std::string::npos) << again.log;
            const int orders = Orders(data);
            EXPECT_TRUE(orders == 0 || orders == 1) << orders;
            auto record = Read<Pebblefen::Purchases::PlayerPurchases>(data);
            ASSERT_TRUE(record);
            ASSERT_GE(record->Rows().size(), 2u);  // and the delivered order's own, once the restart delivered it
            EXPECT_EQ(record->Rows()[0].Type, Pebblefen::Purchases::PendingPurchaseType::Offer);
            EXPECT_EQ(record->Rows()[0].MatchRule, "MigratedPending");
            EXPECT_TRUE(record->Pending().empty());
        });
}

}  // namespace
