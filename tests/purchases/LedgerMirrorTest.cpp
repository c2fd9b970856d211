// The purchase ledger's mirror on the embedded backend: what a row's document holds, how a
// document reads back whatever it holds, and a row adopted by a second account after a reinstall.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>

#include "platform/backend/BackendConfig.h"
#include "platform/backend/BackendTestSupport.h"
#include "purchases/PurchaseLedgerDocument.h"
#include "purchases/PurchaseLedgerMirror.h"

namespace {

using namespace Pebblefen::Purchases;
using Backend::DocumentValue;
using Backend::Fields;
using State = PurchaseLedgerState;

// Turns ledger rows into backend documents and back, then writes and fetches them through the
// mirror on the embedded backend. Row() builds the base row that a test alters, and Borrow hands
// the fixture's own objects to the mirror in shared pointers with an empty deleter, so the fixture
// keeps ownership and must outlive the mirror. The signed-in player decides whose name a write
// carries, and the row's MatchRule decides whether that name goes in as owner or as recoverer.
// Reading is lenient: a field that is missing or of the wrong kind falls back to its default.
template <class T>
std::shared_ptr<T> Borrow(T& object) {
    return std::shared_ptr<T>(&object, [](T*) {});
}

// A fixed time in whole milliseconds, so the expiry and the round trip can be compared for
// equality whatever the real clock says.
const PurchaseLedgerRow::Time kCreated = PurchaseLedgerRow::Time(std::chrono::milliseconds(1'800'000'000'000));

// The state is set after Create and nothing else follows from it: a test that wants a grant or
// delivery time must set it itself.
PurchaseLedgerRow Row(State state) {
    auto row = PurchaseLedgerRow::Create(PendingPurchaseType::Offer, PurchaseData::Id::Premium3, "StarterPack",
                                         kCreated, "Linux", "1.2.0");
    row.State = state;
    return row;
}

// ---- The document of a row ------------------------------------------------------------------------

TEST(LedgerDocument, AGrantedRowHasNoExpiryAndItsGrantTime) {
    auto row = Row(State::Granted);
    row.GrantedUtc = kCreated + std::chrono::minutes(1);
    const auto doc = PurchaseLedgerDocument::ToDictionary(row, "u1");
    // The key is present and holds null. A document without the key would make at() throw instead.
    EXPECT_TRUE(doc.at("Expiry").IsNull());
    EXPECT_TRUE(doc.at("grantedUtc").AsTimestamp().has_value());
    EXPECT_TRUE(doc.at("deliveredUtc").IsNull());
    EXPECT_EQ(*doc.at("state").AsString(), "Granted");
    EXPECT_EQ(*doc.at("sku").AsString(), "Premium3");
    EXPECT_EQ(*doc.at("userId").AsString(), "u1");
    EXPECT_FALSE(doc.contains("recoveredBy"));
    // The write time is not part of the row's own document. It appears once the mirror has stored
    // the row, as the reinstall test below sees.
    EXPECT_FALSE(doc.contains("updatedAt"));
}

TEST(LedgerDocument, AnOpenRowExpiresThirtyDaysAfterItWasMade) {
    // Failed counts as open here, like Pending: its order may still arrive, so its document
    // expires but does not vanish at once.
    for (auto state : {State::Pending, State::Failed}) {
        const auto doc = PurchaseLedgerDocument::ToDictionary(Row(state), "u1");
        // Both sides are brought to microseconds before comparing. A row made on 1 March would
        // expire on 31 March.
        EXPECT_EQ(*doc.at("Expiry").AsTimestamp(),
                  std::chrono::time_point_cast<std::chrono::microseconds>(
                      DocumentValue::Timestamp(kCreated.time_since_epoch()) + std::chrono::days(30)));
        EXPECT_TRUE(doc.at("grantedUtc").IsNull());
    }
}

TEST(LedgerDocument, AnAdoptedRowNamesItsWriterAsRecoverer) {
    auto row = Row(State::Pending);
    // The suffix does not matter: a rule that starts with ServerTag already marks the row as taken
    // over from the backend.
    row.MatchRule = "ServerTag+ReopenedFailed";
    const auto doc = PurchaseLedgerDocument::ToDictionary(row, "u2");
    EXPECT_EQ(*doc.at("recoveredBy").AsString(), "u2");
    // Leaving the owner out means the write has no name to put in place of the first account's.
    EXPECT_FALSE(doc.contains("userId"));
}

TEST(LedgerDocument, ARowReadsBackAsItWasWritten) {
    auto row = Row(State::Delivered);
    row.TransactionId = "GPA.1";
    row.MatchRule = "Tag";
    row.GemCost = 25;
    row.Applied = true;
    // Flags, counters and times get values other than zero, so a field dropped on either way would
    // break the final equality.
    row.DeliveryAttempts = 2;
    row.GrantedUtc = kCreated + std::chrono::minutes(1);
    row.DeliveredUtc = kCreated + std::chrono::minutes(2);
    row.ResolvedRewards = {{"Currency", "100", "Gems", 0, 1, 3, "Gems"}};
    row.ResolvedBoxContents = {
        {std::vector<Pebblefen::Framework::Data::LedgerReward>{{"Tile", "Coffee", "None", 2, 1, 0, ""}}}};
    // The id is passed beside the fields because it is the document's name and FromDictionary does
    // not take it from the map.
    EXPECT_EQ(PurchaseLedgerDocument::FromDictionary(row.Id, PurchaseLedgerDocument::ToDictionary(row, "u1")), row);
}

// ---- Reading what a document holds ------------------------------------------------------------------

struct IntegerCase {
    // Used as the test's name by the lambda below, so it must be unique and made of letters and
    // digits.
    const char* name;
    DocumentValue stored;
    int read;
};
class MirrorIntegers : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(MirrorIntegers, ReadCheckedWhateverTheDocumentHolds) {
    // One field is enough: the others read as their defaults and leave GemCost as the only thing
    // under test.
    const auto row = PurchaseLedgerDocument::FromDictionary("r", Fields{{"gemCost", GetParam().stored}});
    EXPECT_EQ(row.GemCost, GetParam().read);
}

// Fractions are cut toward zero, so 25.9 reads 25 and -3.7 reads -3. Text counts only when all of
// it is a number, hence 0 for "25 gems". Values an int cannot hold, such as 1e12, read 0, as do
// NaN and infinity, whose plain cast to int is undefined in C++.
INSTANTIATE_TEST_SUITE_P(
    Reads, MirrorIntegers,
    ::testing::Values(IntegerCase{"Integer", DocumentValue(25), 25}, IntegerCase{"Float", DocumentValue(25.0), 25},
                      IntegerCase{"FloatTruncated", DocumentValue(25.9), 25},
                      IntegerCase{"NegativeFloatTowardZero", DocumentValue(-3.7), -3},
                      IntegerCase{"Text", DocumentValue("25"), 25},
                      IntegerCase{"TextNotANumber", DocumentValue("25 gems"), 0},
                      IntegerCase{"FloatTooLarge", DocumentValue(1e12), 0},
                      IntegerCase{"FloatNotANumber", DocumentValue(std::nan("")), 0},
                      IntegerCase{"FloatInfinite", DocumentValue(std::numeric_limits<double>::infinity()), 0},
                      IntegerCase{"IntegerPast32Bits", DocumentValue(std::int64_t{1} << 40), 0},
                      IntegerCase{"Flag", DocumentValue(true), 0}, IntegerCase{"Null", DocumentValue(), 0}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(MirrorReads, MissingOrUnknownNamesReadAsTheirDefaults) {
    const auto bare = PurchaseLedgerDocument::FromDictionary("r", Fields{});
    EXPECT_EQ(bare.State, State::Pending);
    EXPECT_EQ(bare.Type, PendingPurchaseType::Promotional);
    EXPECT_EQ(bare.Sku, PurchaseData::Id::None);
    EXPECT_EQ(bare.CreatedUtc, PurchaseLedgerRow::Never);
    EXPECT_TRUE(bare.ResolvedRewards.empty());
    // Each field is wrong in its own way. A sku given as number text still resolves, "101" to
    // Premium2, but the text "true" is no flag, the number 7 is no identifier, and an array entry
    // that is no map is dropped without losing its neighbour.
    const auto odd = PurchaseLedgerDocument::FromDictionary(
        "r", Fields{{"state", "Granted"},
                    {"type", "Bogus"},
                    {"sku", "101"},
                    {"identifier", 7},
                    {"applied", "true"},
                    {"createdUtc", "yesterday"},
                    {"resolvedRewards", DocumentValue::Array{DocumentValue("not a map"), Fields{{"type", "Gold"}}}}});
    EXPECT_EQ(odd.State, State::Granted);
    // The state alone settles the row: this document has no grant time.
    EXPECT_TRUE(odd.IsSettled());
    EXPECT_EQ(odd.Type, PendingPurchaseType::Promotional);
    EXPECT_EQ(odd.Sku, PurchaseData::Id::Premium2);
    EXPECT_FALSE(odd.Identifier.has_value());
    EXPECT_FALSE(odd.Applied);
    EXPECT_EQ(odd.CreatedUtc, PurchaseLedgerRow::Never);
    ASSERT_EQ(odd.ResolvedRewards.size(), 1u);
    EXPECT_EQ(odd.ResolvedRewards[0].Type, "Gold");
    EXPECT_EQ(odd.ResolvedRewards[0].Quantity, 0);  // missing reads 0
}

// ---- On the embedded backend -----------------------------------------------------------------------

class LedgerMirror : public BackendTest::BackendFixture {
protected:
    // A new mirror over the same backend on each call, so what a test sees twice comes from the
    // stored documents and not from a mirror's memory.
    PurchaseLedgerMirror Mirror() {
        return PurchaseLedgerMirror(Borrow(backend->Documents()), Borrow(backend->Auth()), Borrow(scheduler));
    }
    TestSupport::LogCapture log;
};

TEST_F(LedgerMirror, WithoutASignedInPlayerNothingIsWrittenOrRead) {
    auto mirror = Mirror();
    // Both calls complete with a plain negative answer, so a caller need not check for a player
    // first or catch anything.
    EXPECT_FALSE(Await(mirror.Write(Row(State::Pending))));
    EXPECT_FALSE(Await(mirror.Fetch("any")).has_value());
}

TEST_F(LedgerMirror, AReinstallAdoptsTheRowAndTheOwnerStays) {
    const auto first = Await(Auth().SignInAnonymously()).UserId;
    auto row = Row(State::Pending);
    auto mirror = Mirror();
    ASSERT_TRUE(Await(mirror.Write(row)));
    // Read straight from the backend instead of through Fetch, to see the stored fields that are
    // not part of a row.
    const auto stored = Await(backend->Documents().Document("purchase_ledger/" + row.Id).GetSnapshotAsync());
    ASSERT_TRUE(stored.Exists);
    EXPECT_EQ(stored.GetString("userId"), first);
    EXPECT_TRUE(stored.GetTimestamp("updatedAt").has_value());

    // A fresh install signs in as someone new and finds the row by the id its order carries.
    Auth().SignOut();
    const auto second = Await(Auth().SignInAnonymously()).UserId;
    // The checks on owner and recoverer below would prove nothing if both sign-ins gave the same
    // account.
    ASSERT_NE(first, second);
    auto fetched = Await(mirror.Fetch(row.Id));
    ASSERT_TRUE(fetched.has_value());
    EXPECT_EQ(fetched->Sku, PurchaseData::Id::Premium3);
    EXPECT_EQ(fetched->Identifier, "StarterPack");
    // This is what makes the second write an adoption: the document then carries recoveredBy and
    // no userId.
    fetched->MatchRule = "ServerTag";
    fetched->State = State::Granted;
    ASSERT_TRUE(Await(mirror.Write(*fetched)));
    const auto adopted = Await(backend->Documents().Document("purchase_ledger/" + row.Id).GetSnapshotAsync());
    // The new state is stored while the first account's name stays, so the write adds to the
    // document and does not replace it.
    EXPECT_EQ(adopted.GetString("userId"), first);
    EXPECT_EQ(adopted.GetString("recoveredBy"), second);
    EXPECT_EQ(adopted.GetString("state"), "Granted");

    // Written as its own row by the second account, it would take the owner's name: refused.
    fetched->MatchRule = "Tag";
    // The refusal comes back as false with a warning naming the row, and not as an exception.
    EXPECT_FALSE(Await(mirror.Write(*fetched)));
    EXPECT_TRUE(log.HasFrom(Engine::LogLevel::Warning, "[PurchaseLedgerMirror] Write failed for row " + row.Id));
}

TEST_F(LedgerMirror, TheCollectionIsNotListed) {
    Await(Auth().SignInAnonymously());
    // A stored row makes sure that the error below is a refusal and not the answer for an empty
    // collection.
    ASSERT_TRUE(Await(Mirror().Write(Row(State::Pending))));
    EXPECT_EQ(CodeOf(backend->Documents().Collection("purchase_ledger").GetSnapshotAsync()),
              Backend::DocumentErrorCode::PermissionDenied);
}

// Signed in on purpose: without a player the fetch would be empty for another reason.
TEST_F(LedgerMirror, AMissingRowIsNone) {
    Await(Auth().SignInAnonymously());
    EXPECT_FALSE(Await(Mirror().Fetch("0f8fad5b-d9cb-469f-a165-70867728950e")).has_value());
}

TEST_F(LedgerMirror, AFetchSlowerThanFiveSecondsCountsAsNotFound) {
    Await(Auth().SignInAnonymously());
    auto row = Row(State::Granted);
    auto mirror = Mirror();
    ASSERT_TRUE(Await(mirror.Write(row)));
    // Set after the write, so only the read is slow. The row exists, and 8 seconds against the
    // limit of 5 is the sole reason it is not found.
    Config().operations[Backend::Operations::GetDocument].delaySeconds = 8.0;
    EXPECT_FALSE(Await(mirror.Fetch(row.Id)).has_value());
    // The warning is what tells a timeout from a missing row, since the caller gets an empty
    // result for both.
    EXPECT_TRUE(log.HasFrom(Engine::LogLevel::Warning, "[PurchaseLedgerMirror] Fetch of row " + row.Id + " timed out"));
}

}  // namespace
