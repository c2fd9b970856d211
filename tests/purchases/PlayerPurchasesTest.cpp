// The saved purchase record: its file, its ledger queries and pruning, the two data fixes, and
// the frozen rewards' saved form.
#include <gtest/gtest.h>

#include <chrono>
#include <nlohmann/json.hpp>

#include "data/resetter/PurchaseProcessor.h"
#include "framework/data/LedgerReward.h"
#include "framework/data/RecordType.h"
#include "purchases/fixes/V001PendingPurchaseTypeFix.h"
#include "purchases/fixes/V002PurchaseLedgerFix.h"
#include "purchases/framework/PlayerPurchases.h"

namespace {

using namespace Pebblefen::Purchases;
using Id = PurchaseData::Id;
using State = PurchaseLedgerState;
using Time = PlayerPurchases::Time;
using namespace std::chrono_literals;

// Builds purchase records in memory, with times counted back from this fixed moment, and checks
// how they are saved, searched, pruned and migrated. The queries hand out pointers into the
// record's own row list, so the tests compare addresses, and such a pointer holds only until the
// list changes. PruneLedger takes the current time as an argument and returns how many rows it
// removed, which lets the tests sit exactly on its limits. The two fixes run on records shaped
// like older saves, the second turning open purchases into ledger rows.
const Time kNow = Time(std::chrono::milliseconds(1'900'000'000'000));

// Takes fractions of a day, so DaysAgo(2.5) is 60 hours before kNow. The cast is needed because a
// duration counted in doubles does not convert to whole milliseconds by itself.
Time DaysAgo(double days) {
    return kNow - std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::duration<double, std::ratio<86400>>(days));
}

// A row bought without a pack name. The created time is the caller's, since several queries and
// the pruning go by it.
PurchaseLedgerRow Row(State state, Id sku, Time created) {
    auto row = PurchaseLedgerRow::Create(PendingPurchaseType::Sku, sku, std::nullopt, created, "Linux", "1.0");
    row.State = state;
    return row;
}

PlayerPurchases RoundTrip(const PlayerPurchases& record) {
    nlohmann::json j = nlohmann::json::object();
    record.WriteFields(j);
    PlayerPurchases back;
    // Going through text, and not handing over the json object directly, also proves that times
    // and prices survive being printed and parsed.
    back.ReadFields(nlohmann::json::parse(j.dump()));
    return back;
}

TEST(PlayerPurchasesFile, IsTheFileTheResetterReads) {
    // The resetter finds the file by a fixed name, while the record's name comes from its type.
    // Renaming or moving the type would part the two, and this check would fail.
    EXPECT_EQ(Pebblefen::Framework::Data::RecordTypeOf<PlayerPurchases>().fullName + "0.json",
              Pebblefen::Data::PurchaseProcessor::FileName);
}

TEST(PlayerPurchasesFile, EveryFieldComesBack) {
    PlayerPurchases record;
    record.PurchasedItem(Id::Premium2);
    record.TransactionMap()["GPA.1"] = Id::Grind1;
    // Spending is keyed by time, so both the key and the float must return unchanged for the
    // records to be equal.
    record.Ltv()[DaysAgo(1)] = 4.99f;
    record.Pending().push_back({PendingPurchaseType::Offer, Id::Bundle00499_1, "StarterPack", DaysAgo(2)});
    auto row = Row(State::Granted, Id::Premium3, DaysAgo(3));
    row.TransactionId = "GPA.2";
    // Rewards and box contents are saved with the row, because what was granted must not change
    // when the shop's content later does.
    row.ResolvedRewards.push_back({"Currency", "100", "Gems", 0, 1, 7, "Gems"});
    row.ResolvedBoxContents.push_back(
        {std::vector<Pebblefen::Framework::Data::LedgerReward>{{"Tile", "Coffee", "None", 2, 1, 0, ""}}});
    row.GrantedUtc = DaysAgo(2.5);
    row.MatchRule = "Tag";
    row.DeliveryAttempts = 2;
    row.GemCost = 25;
    record.Rows().push_back(row);
    EXPECT_EQ(RoundTrip(record), record);
}

TEST(PlayerPurchasesFile, MissingListsReadAbsentAndAreCreatedEmptyByTheirReaders) {
    PlayerPurchases record;
    record.ReadFields(nlohmann::json::object());
    EXPECT_FALSE(record.Ledger.has_value());
    EXPECT_FALSE(record.HasPurchasedAnyItem());
    // A lookup on a missing list finds nothing but creates the list on the way, which the next
    // line shows. HasDeliveredTransaction does the same for Transactions.
    EXPECT_EQ(record.FindLedgerRow("x"), nullptr);
    EXPECT_TRUE(record.Ledger.has_value());
    EXPECT_FALSE(record.HasDeliveredTransaction("GPA.1"));
    EXPECT_TRUE(record.Transactions.has_value());
}

TEST(PlayerPurchasesFile, TransactionsNamedByProductNameOrNumberBothRead) {
    PlayerPurchases record;
    record.ReadFields(
        nlohmann::json::parse(R"({"Transactions": {"a": "Premium2", "b": 201, "c": "$type-annotation"}})"));
    // "c" names no product and is dropped, which leaves two entries. The size comes first because
    // a map's operator[] would itself add a missing key.
    ASSERT_EQ(record.TransactionMap().size(), 2u);
    EXPECT_EQ(record.TransactionMap()["a"], Id::Premium2);
    EXPECT_EQ(record.TransactionMap()["b"], Id::Grind2);
}

TEST(LedgerRewardForm, NewRewardsCountOnceAndNewListsAreEmptyButStoredFilesReadAsBefore) {
    using Pebblefen::Framework::Data::LedgerReward;
    using Pebblefen::Framework::Data::LedgerRewardList;
    // The default in code is 1, but a file without the field reads 0, as below. A reader must
    // therefore write the 0 and cannot leave the default standing.
    EXPECT_EQ(LedgerReward{}.Quantity, 1);
    ASSERT_TRUE(LedgerRewardList{}.Items.has_value());
    EXPECT_TRUE(LedgerRewardList{}.Items->empty());

    LedgerReward stored;
    FromRecordJson(nlohmann::json::parse(R"({"Type": "Gold", "Value": "5"})"), stored);
    EXPECT_EQ(stored.Quantity, 0);
    LedgerRewardList list;
    FromRecordJson(nlohmann::json::parse(R"({})"), list);
    // Absent stays distinct from empty: a missing or null Items gives no value, while a list made
    // in code starts with an empty one.
    EXPECT_FALSE(list.Items.has_value());
    FromRecordJson(nlohmann::json::parse(R"({"Items": null})"), list);
    EXPECT_FALSE(list.Items.has_value());
}

// ---- Queries ------------------------------------------------------------------------------------

TEST(PurchaseLedger, RowsAreFoundByIdIgnoringCase) {
    PlayerPurchases record;
    auto row = Row(State::Pending, Id::Premium1, kNow);
    const auto id = row.Id;
    record.Rows().push_back(row);
    std::string upper = id;
    // The cast to unsigned char is required: toupper on a negative char is undefined.
    for (auto& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    ASSERT_NE(record.FindLedgerRow(upper), nullptr);
    EXPECT_EQ(record.FindLedgerRow(upper)->Id, id);
    // An empty id matches no row instead of the first row that lacks something.
    EXPECT_EQ(record.FindLedgerRow(""), nullptr);
    EXPECT_EQ(id.size(), 36u);
}

TEST(PurchaseLedger, TheNewestPendingRowOfTheProductIsTheOneAFailureMarks) {
    PlayerPurchases record;
    record.Rows().push_back(Row(State::Pending, Id::Premium3, kNow - 5min));
    record.Rows().push_back(Row(State::Pending, Id::Premium3, kNow));
    record.Rows().push_back(Row(State::Pending, Id::Premium2, kNow + 1min));
    record.Rows().push_back(Row(State::Failed, Id::Premium3, kNow + 2min));
    // Row 1 wins over the one five minutes older. The two later rows do not count, one being
    // another product and the other Failed. The address is compared because the caller changes the
    // row in place.
    EXPECT_EQ(record.NewestPendingLedgerRow(Id::Premium3), &record.Rows()[1]);
    // Equal times: the first in the list.
    record.Rows()[0].CreatedUtc = kNow;
    EXPECT_EQ(record.NewestPendingLedgerRow(Id::Premium3), &record.Rows()[0]);
    EXPECT_EQ(record.NewestPendingLedgerRow(Id::Grind1), nullptr);
}

TEST(PurchaseLedger, DeliveredTransactionsAreSettledRowsOrOldTransactions) {
    PlayerPurchases record;
    auto pending = Row(State::Pending, Id::Premium1, kNow);
    pending.TransactionId = "T-pending";
    auto granted = Row(State::Granted, Id::Premium1, kNow);
    granted.TransactionId = "T-granted";
    record.Rows() = {pending, granted};
    record.TransactionMap()["T-old"] = Id::Grind1;
    // Having a transaction id is not enough: the row must be settled too, or an interrupted grant
    // would look finished.
    EXPECT_FALSE(record.HasDeliveredTransaction("T-pending"));
    EXPECT_TRUE(record.HasDeliveredTransaction("T-granted"));
    EXPECT_TRUE(record.HasDeliveredTransaction("T-old"));
    // Rows without a transaction must not make an empty id look delivered.
    EXPECT_FALSE(record.HasDeliveredTransaction(""));
    EXPECT_EQ(record.FindSettledLedgerRow("T-granted"), &record.Rows()[1]);
}

TEST(PurchaseLedger, UndeliveredGrantsComeOldestGrantFirst) {
    PlayerPurchases record;
    for (int i = 0; i < 3; ++i) record.Rows().push_back(Row(State::Granted, Id::Premium1, kNow));
    record.Rows()[0].GrantedUtc = kNow;
    // An hour older than the others, so it comes first although it stands second in the list.
    record.Rows()[1].GrantedUtc = kNow - 1h;
    record.Rows()[2].GrantedUtc = kNow;
    // Already delivered, so it must stay out of the result.
    record.Rows().push_back(Row(State::Delivered, Id::Premium1, kNow));
    auto grants = record.UndeliveredGrants();
    ASSERT_EQ(grants.size(), 3u);
    EXPECT_EQ(grants[0], &record.Rows()[1]);
    // Rows 0 and 2 have the same grant time and keep their list order.
    EXPECT_EQ(grants[1], &record.Rows()[0]);
    EXPECT_EQ(grants[2], &record.Rows()[2]);
}

TEST(PurchaseLedger, RollingSpendCountsOnlyTheWindow) {
    PlayerPurchases record;
    record.Ltv()[DaysAgo(10)] = 4.99f;
    record.Ltv()[DaysAgo(45)] = 19.99f;
    EXPECT_FLOAT_EQ(record.CalculateRollingLtv(30, kNow), 4.99f);
    // Both purchases fall inside 60 days: 4.99 + 19.99 = 24.98. Within 30 days only the first
    // counts.
    EXPECT_FLOAT_EQ(record.CalculateRollingLtv(60, kNow), 24.98f);
    // A purchase exactly as old as the window is outside it.
    EXPECT_FLOAT_EQ(record.CalculateRollingLtv(10, kNow), 0.f);
}

// ---- Pruning ------------------------------------------------------------------------------------

struct PruneCase {
    const char* name;
    State state;
    double ageDays;
    bool stays;
};

class LedgerPruning : public ::testing::TestWithParam<PruneCase> {};

TEST_P(LedgerPruning, OnlyOldFailedRowsGo) {
    PlayerPurchases record;
    auto row = Row(GetParam().state, Id::Premium1, DaysAgo(GetParam().ageDays));
    // The delivered case is then a year old by either date, so its staying cannot be put down to a
    // recent delivery.
    row.DeliveredUtc = row.CreatedUtc;
    record.Rows().push_back(row);
    EXPECT_EQ(record.PruneLedger(kNow), GetParam().stays ? 0 : 1);
    EXPECT_EQ(record.Rows().size(), GetParam().stays ? 1u : 0u);
}

// The limit is strict: a Failed row of exactly 30 days stays, one of 30.5 goes. Age alone removes
// no row in another state, since its goods or its money may still be open, and a single Delivered
// row is far below the count at which those are cut.
INSTANTIATE_TEST_SUITE_P(Ages, LedgerPruning,
                         ::testing::Values(PruneCase{"FailedOlderThanThirtyDays", State::Failed, 30.5, false},
                                           PruneCase{"FailedExactlyThirtyDays", State::Failed, 30.0, true},
                                           PruneCase{"FailedYounger", State::Failed, 29.9, true},
                                           PruneCase{"PendingNinetyDays", State::Pending, 90, true},
                                           PruneCase{"GrantedAYear", State::Granted, 365, true},
                                           PruneCase{"UnresolvedAYear", State::Unresolved, 365, true},
                                           PruneCase{"OneOldDelivered", State::Delivered, 365, true}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(LedgerPruningCount, TheDeliveredRowsBeyondTheNewestTwoHundredGoOldestFirst) {
    PlayerPurchases record;
    // Delivered out of order: row i was delivered (i * 7) % 205 minutes ago.
    for (int i = 0; i < 205; ++i) {
        // All were created at the same time, so only the delivery time can rank them.
        auto row = Row(State::Delivered, Id::Premium1, DaysAgo(400));
        // 7 and 205 share no factor, so each age from 0 to 204 minutes occurs exactly once, in
        // mixed order.
        row.DeliveredUtc = kNow - std::chrono::minutes((i * 7) % 205);
        record.Rows().push_back(row);
    }
    // An old Pending row in the midst, which must neither go nor be counted among the two hundred.
    record.Rows().insert(record.Rows().begin() + 3, Row(State::Pending, Id::Premium2, DaysAgo(400)));
    // 205 delivered rows less 200 leaves 5 to remove, those aged 200 to 204 minutes. With the
    // Pending row, 201 stay.
    EXPECT_EQ(record.PruneLedger(kNow), 5);
    ASSERT_EQ(record.Rows().size(), 201u);
    for (const auto& row : record.Rows()) {
        if (row.State == State::Delivered) {
            // The oldest delivered row that stays is 199 minutes old.
            EXPECT_GT(row.DeliveredUtc, kNow - 200min);
        }
    }
    EXPECT_EQ(record.Rows()[3].State, State::Pending);  // the order of what stays is kept
}

// ---- Data fixes ---------------------------------------------------------------------------------

struct TypeFixCase {
    const char* name;
    PendingPurchaseType before;
    std::optional<std::string> identifier;
    PendingPurchaseType after;
};

class PendingTypeFix : public ::testing::TestWithParam<TypeFixCase> {};

TEST_P(PendingTypeFix, CurrencyPacksThatNameAPackBecomeOffers) {
    PlayerPurchases record;
    record.Pending().push_back({GetParam().before, Id::Premium1, GetParam().identifier, kNow});
    V001PendingPurchaseTypeFix().Apply(record);
    EXPECT_EQ(record.Pending()[0].Type, GetParam().after);
}

// Only a Sku purchase with a non-empty identifier becomes an Offer. Empty text counts as no name,
// and a rolling offer keeps its type even though it names a chain.
INSTANTIATE_TEST_SUITE_P(
    Types, PendingTypeFix,
    ::testing::Values(TypeFixCase{"SkuWithPack", PendingPurchaseType::Sku, "StarterPack", PendingPurchaseType::Offer},
                      TypeFixCase{"SkuWithEmptyText", PendingPurchaseType::Sku, "", PendingPurchaseType::Sku},
                      TypeFixCase{"SkuWithout", PendingPurchaseType::Sku, std::nullopt, PendingPurchaseType::Sku},
                      TypeFixCase{"RollingStays", PendingPurchaseType::RollingOffer, "Chain1",
                                  PendingPurchaseType::RollingOffer}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(PendingTypeFixMissing, AMissingListIsCreated) {
    PlayerPurchases record;
    // A save without the list at all: the fix leaves an empty list behind, so later steps find
    // one.
    record.PendingPurchases.reset();
    V001PendingPurchaseTypeFix().Apply(record);
    EXPECT_TRUE(record.PendingPurchases.has_value());
}

TEST(PurchaseLedgerFix, EachOpenPurchaseBecomesAMigratedPendingRowAndTheListEmpties) {
    PlayerPurchases record;
    // An older save has no ledger yet, so the fix must create it before it can add rows.
    record.Ledger.reset();
    // Forty days old, past the limit at which a Failed row would be pruned, which gives the last
    // check its point.
    record.Pending().push_back({PendingPurchaseType::Offer, Id::Bundle00499_1, "StarterPack", DaysAgo(40)});
    record.Pending().push_back({PendingPurchaseType::Sku, Id::Premium2, std::nullopt, DaysAgo(1)});
    V002PurchaseLedgerFix("Linux", "2.3.0").Apply(record);
    EXPECT_TRUE(record.Pending().empty());
    ASSERT_EQ(record.Rows().size(), 2u);
    const auto& first = record.Rows()[0];
    EXPECT_EQ(first.State, State::Pending);
    EXPECT_EQ(first.Type, PendingPurchaseType::Offer);
    EXPECT_EQ(first.Sku, Id::Bundle00499_1);
    EXPECT_EQ(first.Identifier, "StarterPack");
    // The purchase date is carried over, not replaced by the time of the migration.
    EXPECT_EQ(first.CreatedUtc, DaysAgo(40));
    EXPECT_EQ(first.MatchRule, "MigratedPending");
    EXPECT_EQ(first.Platform, "Linux");
    EXPECT_EQ(first.Version, "2.3.0");
    // Two rows made in the same run still need separate ids, as later lookups go by id.
    EXPECT_NE(first.Id, record.Rows()[1].Id);
    // Its age counts from the purchase date, but a Pending row is never pruned.
    EXPECT_EQ(record.PruneLedger(kNow), 0);
}

}  // namespace
