// The access rules of the documents: a player reads its own user document and what is below it,
// writes its own user document and the mark of its own commands (the feed's rules are in
// SocialRulesTest.cpp); support may do everything.
#include "platform/backend/DocumentRules.h"

#include <gtest/gtest.h>

#include "platform/backend/DocumentException.h"
#include "platform/backend/DocumentStore.h"

namespace {

using namespace Backend;

// Runs the access rules over tables of cases, with no store or backend behind them. Each case
// names a caller, a path and, for writes, the document before and after; AllowsOrRefuses turns
// these into one CheckRead or CheckWrite call and expects either no exception or PermissionDenied.
// Small builders make a valid command, its mark and a ledger row, and With changes a single field
// of them, so a refused case usually differs from an allowed one in just one place.
const DocumentValue::Timestamp Noon = DocumentValue::Timestamp(std::chrono::seconds(1'800'000'000));

// A command as support writes it, and the mark the game writes back.
Fields Command() {
    // IsProcessed is present and false here. The case NeverMarkable removes it, and the same mark
    // is then refused.
    return {{"CommandType", 2}, {"CommandAction", 0}, {"Id", "Gems"},
            {"Level", 0},       {"Quantity", 50},     {"IsProcessed", false}};
}
// Takes the command by value, so the caller's copy stays unmarked. The result keeps every field of
// the command and differs only in IsProcessed and the added Updated time.
Fields Mark(Fields command = Command()) {
    command["IsProcessed"] = true;
    command["Updated"] = Noon;
    return command;
}
// Works on its own copy and returns it, so a case can change a shared builder's result inline:
// With(Mark(), ...) setting Quantity to 5000 leaves other cases' marks at 50.
template <class F>
Fields With(Fields fields, F change) {
    change(fields);
    return fields;
}

struct RuleCase {
    // Becomes the last part of the test's name, so it must be unique within its table and hold
    // only letters, digits or underscores, as GoogleTest requires.
    const char* name;
    DocumentCaller caller;
    const char* path;
    bool write;
    // An absent value and an empty document differ: std::nullopt means there is no document, so
    // the write is a create, while Fields{} is an existing document without fields. Read cases
    // pass {} for both, which is absent, and neither is looked at.
    std::optional<Fields> before;  // the document as it is (writes)
    std::optional<Fields> after;   // as the write leaves it; none: a delete
    bool allowed;
};

class DocumentRulesTest : public ::testing::TestWithParam<RuleCase> {};

TEST_P(DocumentRulesTest, AllowsOrRefuses) {
    const RuleCase& c = GetParam();
    const auto path = DocumentPath::Parse(c.path);
    // Stops on a path that does not parse, since the lines below dereference it.
    ASSERT_TRUE(path);
    std::optional<StoredDocument> before;
    // Kept outside the lambda because the check receives a pointer to it, which must stay valid
    // until the call returns.
    if (c.before) before = StoredDocument{c.path, path->Id(), *c.before};
    // Absent documents are handed over as null pointers: a null before is a create, a null after
    // is a delete.
    auto check = [&] {
        if (c.write)
            DocumentRules::CheckWrite(c.caller, *path, before ? &*before : nullptr, c.after ? &*c.after : nullptr);
        else
            DocumentRules::CheckRead(c.caller, *path);
    };
    if (c.allowed) {
        EXPECT_NO_THROW(check());
    } else {
        try {
            check();
            // Reached only when the check returned without throwing, which is the failure for a
            // refused case. An exception other than DocumentException is not caught below and
            // fails the test as well.
            ADD_FAILURE() << "allowed";
        } catch (const DocumentException& e) {
            EXPECT_EQ(e.Code(), DocumentErrorCode::PermissionDenied);
        }
    }
}

const DocumentCaller U1 = DocumentCaller::Player("u1");
const DocumentCaller Support = DocumentCaller::Support();
// Names for the write flag of a case, so the tables read as words and not as true and false.
constexpr bool Read = false, Write = true;

// A player's reach is decided by the id in the path: u1 may read users/u1 and the commands below
// it, but neither users/u2 nor the whole users collection. The player with an empty id is refused
// on users too, so an empty id must not match a path that has no id. Support reads u2's commands
// with no such match.
INSTANTIATE_TEST_SUITE_P(
    Reads, DocumentRulesTest,
    ::testing::Values(RuleCase{"OwnUserDocument", U1, "users/u1", Read, {}, {}, true},
                      RuleCase{"OwnCommands", U1, "users/u1/commands", Read, {}, {}, true},
                      RuleCase{"OwnCommand", U1, "users/u1/commands/c1", Read, {}, {}, true},
                      RuleCase{"AnotherPlayersCommands", U1, "users/u2/commands", Read, {}, {}, false},
                      RuleCase{"AnotherPlayersDocument", U1, "users/u2", Read, {}, {}, false},
                      RuleCase{"EveryUser", U1, "users", Read, {}, {}, false},
                      RuleCase{"ADocumentOfNoPlayer", U1, "leaderboards/p1", Read, {}, {}, false},
                      RuleCase{"APlayerWithoutAnId", DocumentCaller::Player(""), "users", Read, {}, {}, false},
                      RuleCase{"SupportReadsAnyone", Support, "users/u2/commands", Read, {}, {}, true}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// The mark is compared with the command as stored, and a field the command lacks counts as its
// default. With Quantity missing, a mark that says 1 is accepted and one that says 5 is refused.
// Fields the game does not know may be dropped (Note), but none may be added (Extra). Marking
// works once: a command already processed is refused even when the write would change nothing.
// Creating and deleting commands is left to support, and a valid mark is still refused below a
// command or in another collection.
INSTANTIATE_TEST_SUITE_P(
    Writes, DocumentRulesTest,
    ::testing::Values(
        RuleCase{"TheMark", U1, "users/u1/commands/c1", Write, Command(), Mark(), true},
        RuleCase{"TheMarkWithDefaultsOfMissingFields", U1, "users/u1/commands/c1", Write,
                 Fields{{"CommandType", 8}, {"IsProcessed", false}},
                 Fields{{"CommandType", 8},
                        {"CommandAction", 0},
                        {"Id", nullptr},
                        {"Level", 0},
                        {"Quantity", 1},
                        {"IsProcessed", true},
                        {"Updated", Noon}},
                 true},
        RuleCase{"TheMarkDropsFieldsSupportAdded", U1, "users/u1/commands/c1", Write,
                 With(Command(), [](Fields& f) { f["Note"] = "goodwill"; }), Mark(), true},
        RuleCase{"AMissingQuantityIsNotRaised", U1, "users/u1/commands/c1", Write,
                 With(Command(), [](Fields& f) { f.erase("Quantity"); }),
                 With(Mark(), [](Fields& f) { f["Quantity"] = 5; }), false},
        RuleCase{"AChangedQuantity", U1, "users/u1/commands/c1", Write, Command(),
                 With(Mark(), [](Fields& f) { f["Quantity"] = 5000; }), false},
        RuleCase{"AChangedKind", U1, "users/u1/commands/c1", Write, Command(),
                 With(Mark(), [](Fields& f) { f["CommandType"] = 0; }), false},
        RuleCase{"AChangedObject", U1, "users/u1/commands/c1", Write, Command(),
                 With(Mark(), [](Fields& f) { f["Id"] = "Coins"; }), false},
        RuleCase{"AnExtraField", U1, "users/u1/commands/c1", Write, Command(),
                 With(Mark(), [](Fields& f) { f["Extra"] = 1; }), false},
        RuleCase{"NotMarkedProcessed", U1, "users/u1/commands/c1", Write, Command(),
                 With(Mark(), [](Fields& f) { f["IsProcessed"] = false; }), false},
        RuleCase{"UpdatedNotATime", U1, "users/u1/commands/c1", Write, Command(),
                 With(Mark(), [](Fields& f) { f["Updated"] = "now"; }), false},
        RuleCase{"UpdatedMissing", U1, "users/u1/commands/c1", Write, Command(),
                 With(Mark(), [](Fields& f) { f.erase("Updated"); }), false},
        RuleCase{"AlreadyProcessed", U1, "users/u1/commands/c1", Write, Mark(), Mark(), false},
        RuleCase{"NeverMarkable", U1, "users/u1/commands/c1", Write,
                 With(Command(), [](Fields& f) { f.erase("IsProcessed"); }), Mark(), false},
        RuleCase{"CreatingACommand", U1, "users/u1/commands/c1", Write, std::nullopt, Command(), false},
        RuleCase{"CreatingAMarkedCommand", U1, "users/u1/commands/c1", Write, std::nullopt, Mark(), false},
        RuleCase{"DeletingACommand", U1, "users/u1/commands/c1", Write, Command(), std::nullopt, false},
        RuleCase{"MarkingAnotherPlayersCommand", U1, "users/u2/commands/c1", Write, Command(), Mark(), false},
        RuleCase{"WritingTheOwnUserDocument", U1, "users/u1", Write, Fields{}, Fields{{"Name", "x"}}, true},
        RuleCase{"WritingAnotherUserDocument", U1, "users/u2", Write, Fields{}, Fields{{"Name", "x"}}, false},
        RuleCase{"BelowACommand", U1, "users/u1/commands/c1/notes/n1", Write, Command(), Mark(), false},
        RuleCase{"AnotherCollection", U1, "users/u1/feed/f1", Write, Command(), Mark(), false},
        RuleCase{"SupportCreatesCommands", Support, "users/u2/commands/c1", Write, std::nullopt, Command(), true},
        RuleCase{"SupportDeletesCommands", Support, "users/u2/commands/c1", Write, Command(), std::nullopt, true},
        RuleCase{"SupportWritesAnywhere", Support, "purchase_ledger/p1", Write, std::nullopt, Fields{{"a", 1}}, true}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// The purchase ledger's rows: found by id by any signed-in player, created by their owner,
// adopted by another account only under its own "recoveredBy", never listed or deleted.
const DocumentCaller U2 = DocumentCaller::Player("u2");
// A caller with an empty id, as when nobody is signed in. CreateSignedOut pairs it with a row
// whose userId is also empty: the two are equal, yet the create must be refused.
const DocumentCaller Nobody = DocumentCaller::Player("");
// The smallest row the cases need: a state and the owning player's id, which the rules compare
// with the caller.
Fields Row(const char* owner) { return {{"state", "Pending"}, {"userId", owner}}; }

// Ownership and recovery are separate fields. Starting from a row of u1, u2 may add recoveredBy
// "u2" while userId stays "u1"; naming u3, changing only the state, moving userId to u2 or leaving
// userId out are all refused. The owner may change the state but cannot hand the row to u2.
// Reading needs a full row path and a signed-in caller, so listing the collection is refused even
// to a player who owns rows in it.
INSTANTIATE_TEST_SUITE_P(
    PurchaseLedger, DocumentRulesTest,
    ::testing::Values(RuleCase{"ReadByIdOwn", U1, "purchase_ledger/p1", Read, {}, {}, true},
                      RuleCase{"ReadByIdAnother", U2, "purchase_ledger/p1", Read, {}, {}, true},
                      RuleCase{"ReadSignedOut", Nobody, "purchase_ledger/p1", Read, {}, {}, false},
                      RuleCase{"NoListing", U1, "purchase_ledger", Read, {}, {}, false},
                      RuleCase{"NothingBelowARow", U1, "purchase_ledger/p1/more/x", Read, {}, {}, false},
                      RuleCase{"CreateAsOwner", U1, "purchase_ledger/p1", Write, std::nullopt, Row("u1"), true},
                      RuleCase{"CreateForAnother", U1, "purchase_ledger/p1", Write, std::nullopt, Row("u2"), false},
                      RuleCase{"CreateWithoutOwner", U1, "purchase_ledger/p1", Write, std::nullopt,
                               Fields{{"state", "Pending"}}, false},
                      RuleCase{"CreateSignedOut", Nobody, "purchase_ledger/p1", Write, std::nullopt, Row(""), false},
                      RuleCase{"OwnerChangesState", U1, "purchase_ledger/p1", Write, Row("u1"),
                               With(Row("u1"), [](Fields& f) { f["state"] = "Granted"; }), true},
                      RuleCase{"OwnerTakesAnotherName", U1, "purchase_ledger/p1", Write, Row("u1"), Row("u2"), false},
                      RuleCase{"AnotherAdoptsUnderItsName", U2, "purchase_ledger/p1", Write, Row("u1"),
                               With(Row("u1"), [](Fields& f) { f["recoveredBy"] = "u2"; }), true},
                      RuleCase{"AnotherAdoptsUnderAThirdName", U2, "purchase_ledger/p1", Write, Row("u1"),
                               With(Row("u1"), [](Fields& f) { f["recoveredBy"] = "u3"; }), false},
                      RuleCase{"AnotherChangesWithoutRecovering", U2, "purchase_ledger/p1", Write, Row("u1"),
                               With(Row("u1"), [](Fields& f) { f["state"] = "Granted"; }), false},
                      RuleCase{"AnotherTakesTheRow", U2, "purchase_ledger/p1", Write, Row("u1"),
                               With(Row("u2"), [](Fields& f) { f["recoveredBy"] = "u2"; }), false},
                      RuleCase{"AnotherDropsTheOwner", U2, "purchase_ledger/p1", Write, Row("u1"),
                               Fields{{"recoveredBy", "u2"}}, false},
                      RuleCase{"NoDelete", U1, "purchase_ledger/p1", Write, Row("u1"), std::nullopt, false}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

}  // namespace
