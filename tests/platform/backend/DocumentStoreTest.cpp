// The server's document database: queries on one field's equality in id order, whole-document
// sets, merged updates, deletes, values that read back as written, and what it refuses.
#include "platform/backend/DocumentStore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <limits>

#include "platform/backend/BackendTestSupport.h"
#include "platform/backend/DocumentException.h"

namespace {

using namespace Backend;
using Kind = DocumentStore::WriteKind;

// Exercises the document store against a real file in a scratch folder, from queries through
// writes and refused values to path parsing. Paths go through P, which throws
// std::invalid_argument on a bad one; CodeOf catches only DocumentException, so a mistyped test
// path cannot pass for the store's own InvalidArgument. The fixture shares one store per test, and
// Put writes whole documents to it at a fixed time. Refusals are checked in two steps: the code
// first, then a read or query showing that the stored data did not change.
DocumentPath P(const std::string& text) {
    auto path = DocumentPath::Parse(text);
    if (!path) throw std::invalid_argument("test path " + text);
    return *path;
}

// The same instant as Noon in the type the store's write calls take; Noon is the type that
// documents hold, so a time given as Now can be compared with Noon on reading.
const Engine::UtcTime Now = Engine::UtcTime(std::chrono::seconds(1'800'000'000));
const DocumentValue::Timestamp Noon = DocumentValue::Timestamp(std::chrono::seconds(1'800'000'000));

// Keeps the order of the result, so comparing with a list checks the order of a query as well as
// its content.
std::vector<std::string> Ids(const std::vector<StoredDocument>& documents) {
    std::vector<std::string> ids;
    for (const auto& d : documents) ids.push_back(d.id);
    return ids;
}

// Gives Ok when nothing is thrown, so an expected refusal that does not happen shows up as a
// mismatch.
DocumentErrorCode CodeOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const DocumentException& e) {
        return e.Code();
    }
    return DocumentErrorCode::Ok;
}

class DocumentStoreFixture {
protected:
    // Must be declared before the store: the store's file path is taken from this folder, and
    // members are destroyed in reverse, so the store goes before its folder does.
    BackendTest::TempFolder folder{"documents"};
    DocumentStore store{folder.Path() / DocumentStore::FileName};
    BackendTest::LogCapture log;

    // A Set, so a second Put to the same path replaces the document and does not merge with it.
    void Put(const std::string& path, Fields fields) { store.Write(P(path), Kind::Set, fields, Now); }
};

// ---- Queries: one field's equality ----

struct QueryCase {
    // The suffix of the test's name; it must be unique in the table.
    const char* name;
    // An empty name means a query without a filter, and the value is then ignored.
    const char* field;
    DocumentValue value;
    std::vector<std::string> expected;
};

// Combines the parameter support with the shared store. The constructor fills the store, so every
// test of this class, with or without a parameter, starts from the same documents.
class DocumentQueryTest : public ::testing::TestWithParam<QueryCase>, protected DocumentStoreFixture {
protected:
    // Written out of id order; beside them a document of another player and one of a collection
    // below a command, which no query of the commands collection reaches.
    DocumentQueryTest() {
        Put("users/u1/commands/h", {{"Updated", Noon}});
        Put("users/u1/commands/b", {{"IsProcessed", true}});
        Put("users/u1/commands/a", {{"IsProcessed", false}, {"Quantity", 1}});
        // The integer 0, which must match a query for 0 but not one for false.
        Put("users/u1/commands/c", {{"IsProcessed", 0}});
        Put("users/u1/commands/d", {});
        Put("users/u1/commands/e", {{"IsProcessed", nullptr}});
        // A double 1.0 beside the integer 1 of document a: a query for either number must find
        // both.
        Put("users/u1/commands/f", {{"Quantity", 1.0}, {"IsProcessed", false}});
        // IsProcessed appears only inside a map here, so a query on that name must not find this
        // document: filters look at top-level fields.
        Put("users/u1/commands/g", {{"Id", "Gems"}, {"Nested", Fields{{"IsProcessed", false}}}});
        Put("users/u2/commands/a", {{"IsProcessed", false}});
        Put("users/u1/commands/a/notes/x", {{"IsProcessed", false}});
    }
};

TEST_P(DocumentQueryTest, FindsTheDocumentsWhoseFieldEqualsTheValueInIdOrder) {
    const QueryCase& c = GetParam();
    std::optional<DocumentFilter> filter;
    // Without this test the EveryDocument case would search for a field with an empty name instead
    // of listing the collection.
    if (*c.field) filter = DocumentFilter{c.field, c.value};
    EXPECT_EQ(Ids(store.Query(P("users/u1/commands"), filter)), c.expected);
}

// Equality is strict about kinds except between numbers. A query for false finds a and f, but not
// c (0), e (null) or the documents without the field. A query for null finds only e, so a missing
// field is not null. Text matches by exact case.
INSTANTIATE_TEST_SUITE_P(
    Cases, DocumentQueryTest,
    ::testing::Values(QueryCase{"FalseIsNotZeroNullOrMissing", "IsProcessed", false, {"a", "f"}},
                      QueryCase{"True", "IsProcessed", true, {"b"}},
                      QueryCase{"ZeroIsNotFalse", "IsProcessed", 0, {"c"}},
                      QueryCase{"Null", "IsProcessed", nullptr, {"e"}},
                      QueryCase{"IntegerMatchesEqualDouble", "Quantity", 1, {"a", "f"}},
                      QueryCase{"DoubleMatchesEqualInteger", "Quantity", 1.0, {"a", "f"}},
                      QueryCase{"OtherNumber", "Quantity", 2, {}}, QueryCase{"TextExactCase", "Id", "Gems", {"g"}},
                      QueryCase{"TextOtherCase", "Id", "gems", {}}, QueryCase{"Timestamp", "Updated", Noon, {"h"}},
                      QueryCase{"NoSuchField", "Level", 0, {}},
                      QueryCase{"EveryDocument", "", nullptr, {"a", "b", "c", "d", "e", "f", "g", "h"}}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Runs once, outside the table of cases, so it must not call GetParam, which has no value here.
TEST_F(DocumentQueryTest, ALimitKeepsTheFirstInOrder) {
    // The limit applies after ordering: h and b were written first, yet the three kept are a, b
    // and c.
    EXPECT_EQ(Ids(store.Query(P("users/u1/commands"), std::nullopt, 3)), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(DocumentQueryTest, AMapOrArrayIsNoValueToMatch) {
    // The kind of the filter's value is refused, whether or not a document holds such a field:
    // Nested exists in g as a map and still cannot be matched.
    EXPECT_EQ(CodeOf([&] {
                  store.Query(P("users/u1/commands"), DocumentFilter{"Nested", Fields{}});
              }),
              DocumentErrorCode::InvalidArgument);
    EXPECT_EQ(CodeOf([&] {
                  store.Query(P("users/u1/commands"), DocumentFilter{"Id", DocumentValue::Array{}});
              }),
              DocumentErrorCode::InvalidArgument);
}

TEST_F(DocumentQueryTest, PathsOfTheWrongKindAreRefused) {
    // Query wants a collection path and Get a document path; each is given the other kind here.
    // Both paths parse, so the refusal comes from the store.
    EXPECT_EQ(CodeOf([&] { store.Query(P("users/u1"), std::nullopt); }), DocumentErrorCode::InvalidArgument);
    EXPECT_EQ(CodeOf([&] { store.Get(P("users/u1/commands")); }), DocumentErrorCode::InvalidArgument);
}

// ---- Writes ----

class DocumentStoreTest : public ::testing::Test, protected DocumentStoreFixture {};

TEST_F(DocumentStoreTest, ASetReplacesTheWholeDocumentAndItsQueryableFields) {
    Put("users/u1/commands/c1", {{"IsProcessed", false}, {"Note", "from support"}, {"Quantity", 5}});
    Put("users/u1/commands/c1", {{"IsProcessed", true}, {"Quantity", 5}});
    const auto stored = store.Get(P("users/u1/commands/c1"));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->fields, (Fields{{"IsProcessed", true}, {"Quantity", 5}})) << "no merge: the note is gone";
    // The values of the replaced document must leave the queries too. A leftover entry for
    // IsProcessed false or for the note would make c1 turn up under values it no longer has.
    EXPECT_TRUE(store.Query(P("users/u1/commands"), DocumentFilter{"IsProcessed", false}).empty());
    EXPECT_TRUE(store.Query(P("users/u1/commands"), DocumentFilter{"Note", "from support"}).empty());
}

TEST_F(DocumentStoreTest, AnUpdateReplacesTheNamedFieldsOnly) {
    Put("users/u1", {{"Name", "Ada"}, {"Level", 3}});
    store.Write(P("users/u1"), Kind::Update, {{"Level", 4}}, Now);
    EXPECT_EQ(store.Get(P("users/u1"))->fields, (Fields{{"Name", "Ada"}, {"Level", 4}}));
    // An update needs an existing document. The read afterwards shows that the failed one did not
    // create users/u9.
    EXPECT_EQ(CodeOf([&] {
                  store.Write(P("users/u9"), Kind::Update, {{"Level", 1}}, Now);
              }),
              DocumentErrorCode::NotFound);
    EXPECT_FALSE(store.Get(P("users/u9")));
}

// The second create must fail and leave Level at 1; Set is the kind that replaces an existing
// document.
TEST_F(DocumentStoreTest, ACreateNeverOverwrites) {
    store.Write(P("users/u1"), Kind::Create, {{"Level", 1}}, Now);
    EXPECT_EQ(CodeOf([&] {
                  store.Write(P("users/u1"), Kind::Create, {{"Level", 2}}, Now);
              }),
              DocumentErrorCode::AlreadyExists);
    EXPECT_EQ(store.Get(P("users/u1"))->fields.at("Level"), 1);
}

TEST_F(DocumentStoreTest, ADeleteTakesTheDocumentOutOfEveryQuery) {
    Put("users/u1/commands/c1", {{"IsProcessed", false}});
    store.Write(P("users/u1/commands/c1"), Kind::Delete, {}, Now);
    EXPECT_FALSE(store.Get(P("users/u1/commands/c1")));
    EXPECT_TRUE(store.Query(P("users/u1/commands"), DocumentFilter{"IsProcessed", false}).empty());
    // Deleting is repeatable: the document is already gone, and the second delete must not throw.
    EXPECT_NO_THROW(store.Write(P("users/u1/commands/c1"), Kind::Delete, {}, Now)) << "a missing document is no error";
}

TEST_F(DocumentStoreTest, EveryKindOfValueReadsBackAsWritten) {
    const Fields fields{
        {"null", nullptr},
        {"yes", true},
        {"min", std::numeric_limits<std::int64_t>::min()},
        {"max", std::numeric_limits<std::int64_t>::max()},
        {"half", -0.5},
        {"text", "Grüße, \"quoted\"\n"},
        {"time", DocumentValue::Time(Now + std::chrono::microseconds(7) + std::chrono::nanoseconds(900))},
        {"map", Fields{{"inner", Fields{{"deep", 1}}}}},
        {"list", DocumentValue::Array{1, "two", DocumentValue::Array{false}}}};
    Put("users/u1/things/all", fields);
    const auto stored = store.Get(P("users/u1/things/all"));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->fields, fields);
    // The kind is checked on its own, because the smallest 64-bit integer is a power of two that a
    // double could hold exactly.
    EXPECT_EQ(stored->fields.at("min").GetKind(), DocumentValue::Kind::Integer);
    // The count is in microseconds, so the remainder by 1'000'000 is the part below a second: 7.
    EXPECT_EQ(stored->fields.at("time").AsTimestamp()->time_since_epoch().count() % 1'000'000, 7)
        << "to the microsecond";
}

TEST_F(DocumentStoreTest, NamesAreDataNeverSql) {
    // Has no slash, so it is a valid single name in a path. It serves as id, field name and value
    // at once, in the write and in the query.
    const std::string hostile = "x'); DROP TABLE documents; --";
    Put("users/u1/commands/" + hostile, {{hostile, hostile}});
    EXPECT_EQ(Ids(store.Query(P("users/u1/commands"), DocumentFilter{hostile, hostile})),
              std::vector<std::string>{hostile});
    Put("users/u1/commands/other", {{"IsProcessed", false}});
    // Two documents, the oddly named one and "other", show that the table still exists and accepts
    // writes.
    EXPECT_EQ(store.Query(P("users/u1/commands"), std::nullopt).size(), 2u);
}

struct RefusedCase {
    const char* name;
    // A function and not a value, so the fields are built anew for each of the two writes in the
    // test.
    std::function<Fields()> fields;
};

// The inherited store is new for each case, so one case's documents cannot reach the next.
class RefusedValueTest : public ::testing::TestWithParam<RefusedCase>, protected DocumentStoreFixture {};

TEST_P(RefusedValueTest, IsInvalidAndStoresNothing) {
    // Gives the refused Set something to spoil: Level must still be 1 afterwards.
    Put("users/u1", {{"Level", 1}});
    EXPECT_EQ(CodeOf([&] { Put("users/u1", GetParam().fields()); }), DocumentErrorCode::InvalidArgument);
    // Add takes a separate way in, with an id made by the store, so the same values are refused
    // there as well and the collection must stay empty.
    EXPECT_EQ(CodeOf([&] { store.Add(P("users/u1/commands"), GetParam().fields(), Now); }),
              DocumentErrorCode::InvalidArgument);
    EXPECT_EQ(store.Get(P("users/u1"))->fields, (Fields{{"Level", 1}}));
    EXPECT_TRUE(store.Query(P("users/u1/commands"), std::nullopt).empty());
}

// Wraps the number 1 in depth maps and puts the result under "top": Nested(2) is top: {x: {x: 1}}.
// At MaxDepth the store refuses it and at MaxDepth - 1 it keeps it, so the two tests that use it
// meet exactly at the limit.
Fields Nested(int depth) {
    DocumentValue value = 1;
    for (int i = 0; i < depth; ++i) value = Fields{{"x", value}};
    return {{"top", value}};
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedValueTest,
    ::testing::Values(RefusedCase{"NotANumber",
                                  [] {
                                      return Fields{{"n", std::nan("")}};
                                  }},
                      RefusedCase{"Infinite",
                                  [] {
                                      return Fields{{"n", std::numeric_limits<double>::infinity()}};
                                  }},
                      RefusedCase{"EmptyFieldName",
                                  [] {
                                      return Fields{{"", 1}};
                                  }},
                      RefusedCase{"ControlInFieldName",
                                  [] {
                                      return Fields{{"a\nb", 1}};
                                  }},
                      RefusedCase{"ControlInNestedName",
                                  [] {
                                      // The length 3 is needed: without it the string would end at
                                      // the zero byte and become the valid name "a". The bad name
                                      // lies in an inner map, so checking only the top-level names
                                      // would miss it.
                                      return Fields{{"m", Fields{{std::string("a\0b", 3), 1}}}};
                                  }},
                      RefusedCase{"NotUtf8",
                                  [] {
                                      // The bytes 0xff and 0xfe never occur in UTF-8.
                                      return Fields{{"t", std::string("\xff\xfe")}};
                                  }},
                      RefusedCase{"TooDeep", [] { return Nested(DocumentStore::MaxDepth); }},
                      RefusedCase{"TooLarge",
                                  [] {
                                      // The text alone is as long as the whole document may be,
                                      // and its field name comes on top.
                                      return Fields{{"t", std::string(DocumentStore::MaxDocumentBytes, 'x')}};
                                  }}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(DocumentStoreTest, ValuesNestedJustWithinTheLimitAreKept) {
    EXPECT_NO_THROW(Put("users/u1", Nested(DocumentStore::MaxDepth - 1)));
}

TEST_F(DocumentStoreTest, AWriteItsCheckRefusesLeavesNothingBehind) {
    Put("users/u1/commands/c1", {{"IsProcessed", false}});
    // Stands in for an access check. For a Set over an existing document both pointers must be
    // given; the exception must come out of Write unchanged, with nothing stored.
    auto refuse = [](const StoredDocument* before, const Fields* after) {
        EXPECT_TRUE(before && after);
        throw DocumentException(DocumentErrorCode::PermissionDenied, "no");
    };
    EXPECT_EQ(CodeOf([&] {
                  store.Write(P("users/u1/commands/c1"), Kind::Set, {{"IsProcessed", true}}, Now, refuse);
              }),
              DocumentErrorCode::PermissionDenied);
    EXPECT_EQ(store.Get(P("users/u1/commands/c1"))->fields, (Fields{{"IsProcessed", false}}));
    // Reading the document alone would not show whether the queryable fields had been changed
    // before the refusal, so the query for the old value is checked too.
    EXPECT_EQ(Ids(store.Query(P("users/u1/commands"), DocumentFilter{"IsProcessed", false})),
              std::vector<std::string>{"c1"});
}

TEST_F(DocumentStoreTest, AddedDocumentsComeInTheOrderTheyWereAdded) {
    std::vector<std::string> added;
    // Every document gets the same time, so time alone cannot order them. Twelve of them also go
    // past ten, where plain decimal ids would sort "10" before "9" as text.
    for (int i = 0; i < 12; ++i) added.push_back(store.Add(P("users/u1/commands"), {{"N", i}}, Now));
    {
        DocumentStore again(store.File());  // another process, or the next start
        added.push_back(again.Add(P("users/u1/commands"), {{"N", 12}}, Now));
    }
    // Queries sort by id, so this equality means that each new id sorts after all earlier ones,
    // including the one added through the second store.
    EXPECT_EQ(Ids(store.Query(P("users/u1/commands"), std::nullopt)), added);
    // The creation time is the one passed to Add, not the machine's clock.
    EXPECT_EQ(store.Get(P("users/u1/commands/" + added[3]))->created, Noon);
}

TEST_F(DocumentStoreTest, TwoConnectionsSeeEachOthersWritesAndTheFileIsTheOwnersOnly) {
    // Opened before the first write and kept open, so each store must read the other's later
    // changes from the file and not rely on what it saw when opening.
    DocumentStore other(store.File());
    Put("users/u1", {{"Level", 1}});
    EXPECT_EQ(other.Get(P("users/u1"))->fields.at("Level"), 1);
    other.Write(P("users/u1"), Kind::Update, {{"Level", 2}}, Now);
    EXPECT_EQ(store.Get(P("users/u1"))->fields.at("Level"), 2);
    struct stat st {};
    ASSERT_EQ(::stat(store.File().c_str(), &st), 0);
    // The mask drops the file type and leaves the permission bits: read and write for the owner,
    // nothing for group and others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
}

// ---- Paths ----

struct PathCase {
    const char* text;
    bool valid;
    // Looked at only when the path is valid; in the refused rows it has no effect.
    bool document;
};

class DocumentPathTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(DocumentPathTest, OnlyPlainNamesMakeAPath) {
    const auto path = DocumentPath::Parse(GetParam().text);
    // Must match before the path is used, and prints the text because these cases have no names of
    // their own.
    ASSERT_EQ(path.has_value(), GetParam().valid) << GetParam().text;
    if (path) {
        EXPECT_EQ(path->IsDocument(), GetParam().document);
    }
}

// Names alternate between collection and document: one or three parts make a collection, two or
// four a document. Dots and spaces are allowed inside a name, as in "c.7 b", but a name that is
// only "." or ".." is refused, as are empty parts, backslashes and control characters.
INSTANTIATE_TEST_SUITE_P(Cases, DocumentPathTest,
                         ::testing::Values(PathCase{"users", true, false}, PathCase{"users/u1", true, true},
                                           PathCase{"users/u1/commands", true, false},
                                           PathCase{"users/u1/commands/c.7 b", true, true}, PathCase{"", false, false},
                                           PathCase{"/users", false, false}, PathCase{"users/", false, false},
                                           PathCase{"users//u1", false, false}, PathCase{"users/..", false, false},
                                           PathCase{"users/.", false, false}, PathCase{"users/a\\b", false, false},
                                           PathCase{"users/a\tb", false, false}));

}  // namespace
