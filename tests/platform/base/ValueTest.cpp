// The data tree read from YAML and JSON: documents past the input limits are refused with their
// file and line, and maps find their keys without scanning.
#include "platform/base/Value.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/InputLimits.h"

namespace {

using Engine::InputLimitError;
using Engine::Value;
using Engine::InputLimits::MaxDepth;

// 366 bytes of nested aliases: each line names the one before nine times, so the last stands
// for 9^8 lists, and the entry names it once more. Copied at every use, it took gigabytes.
const char* const kAliasBomb =
    "version: 1\n"
    "a: &a [x, x, x, x, x, x, x, x, x]\n"
    "b: &b [*a, *a, *a, *a, *a, *a, *a, *a, *a]\n"
    "c: &c [*b, *b, *b, *b, *b, *b, *b, *b, *b]\n"
    "d: &d [*c, *c, *c, *c, *c, *c, *c, *c, *c]\n"
    "e: &e [*d, *d, *d, *d, *d, *d, *d, *d, *d]\n"
    "f: &f [*e, *e, *e, *e, *e, *e, *e, *e, *e]\n"
    "g: &g [*f, *f, *f, *f, *f, *f, *f, *f, *f]\n"
    "h: &h [*g, *g, *g, *g, *g, *g, *g, *g, *g]\n"
    "entries: {bomb: *h}\n";

// Puts all openers before all closers, so Nested(3, '[', ']') gives "[[[]]]", with the innermost
// list empty. With braces the text is not valid JSON, as the inner maps stand where a key belongs;
// that does for a case where the depth is refused first.
std::string Nested(std::size_t depth, char open, char close) {
    return std::string(depth, open) + std::string(depth, close);
}

std::string BlockMaps(int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += std::string(static_cast<std::size_t>(i) * 2, ' ') + "a:\n";
    return text + std::string(static_cast<std::size_t>(depth) * 2, ' ') + "x\n";
}

// A flat list reaches the node cap while the depth stays at one. The loop starts at 1 because the
// first zero has no comma before it: n = 3 gives "[0,0,0]", and n = 0 still gives "[0]".
std::string ManyZeros(std::size_t n) {
    std::string text = "[0";
    for (std::size_t i = 1; i < n; ++i) text += ",0";
    return text + "]";
}

// One document that must be refused. The extension of the file name picks the parser, and the text
// is an owned string because several cases build theirs at run time.
struct LimitCase {
    const char* legend;
    const char* file;
    std::string text;
    const char* expected;  // the error's start: file, line and the limit
};

class DocumentPastALimit : public ::testing::TestWithParam<LimitCase> {};

// FAIL leaves the test when the parser accepts the text. An exception of another type is not
// caught here, so GoogleTest reports it as a failure too: a plain syntax error does not pass for a
// limit error.
TEST_P(DocumentPastALimit, IsANamedErrorWithFileAndLine) {
    const auto& c = GetParam();
    const bool json = std::string(c.file).ends_with(".json");
    try {
        json ? Engine::ParseJson(c.text, c.file) : Engine::ParseYaml(c.text, c.file);
        FAIL() << c.legend << ": no error";
    } catch (const InputLimitError& e) {
        // With position 0, rfind can match only at the start, so a result of 0 means the message
        // begins with the expected text. What follows it is left open.
        EXPECT_EQ(std::string(e.what()).rfind(c.expected, 0), 0u) << c.legend << ": " << e.what();
    }
}

// legend | file | text | the error begins with
INSTANTIATE_TEST_SUITE_P(
    Cases, DocumentPastALimit,
    ::testing::Values(LimitCase{"nested aliases", "Remote/catalog.yaml", kAliasBomb, "Remote/catalog.yaml:"},
                      LimitCase{"an alias inside what it names", "Scenes/Loop.yaml", "a: &x [1, *x]\n",
                                "Scenes/Loop.yaml:1: the document nests deeper than 128 lists and maps"},
                      LimitCase{"flow lists past the limit", "Data/Deep.yaml", Nested(MaxDepth + 1, '[', ']'),
                                "Data/Deep.yaml:1: the document nests deeper than 128 lists and maps"},
                      LimitCase{"block maps past the limit", "Data/Deep.yaml", BlockMaps(MaxDepth + 1),
                                "Data/Deep.yaml:129: the document nests deeper than 128 lists and maps"},
                      LimitCase{"100,000 JSON lists", "Data/Deep.json", Nested(100'000, '[', ']'),
                                "Data/Deep.json:1: the document nests deeper than 128 lists and maps"},
                      LimitCase{"JSON that goes deep on its third line", "Data/Deep.json",
                                "{\"a\": 1,\n\"b\": \"[[[[\",\n\"c\": " + Nested(MaxDepth, '{', '}') + "}",
                                "Data/Deep.json:3: the document nests deeper"},
                      LimitCase{"a JSON list of more nodes than the cap", "Data/Big.json",
                                ManyZeros(Engine::InputLimits::MaxNodes + 1),
                                "Data/Big.json: the document builds more than 250000 nodes"}),
    [](const auto& testInfo) { return "Case" + std::to_string(testInfo.index); });

// The other side of the limits: exactly MaxDepth levels still load, one less than the refused
// cases use. The size is 1 because the outermost list or map holds just the next level.
TEST(ValueTest, DocumentsAtTheLimitsLoad) {
    EXPECT_EQ(Engine::ParseYaml(Nested(MaxDepth, '[', ']'), "a.yaml").Size(), 1u);
    EXPECT_EQ(Engine::ParseYaml(BlockMaps(MaxDepth), "a.yaml").Size(), 1u);
    // The empty map is already one level, so wrapping it MaxDepth - 1 times gives MaxDepth maps.
    // Real keys are used here because the text must get through the whole parser.
    std::string objects = "{}";
    for (int i = 1; i < MaxDepth; ++i) objects = "{\"k\":" + objects + "}";
    EXPECT_EQ(Engine::ParseJson(objects, "a.json").Size(), 1u);
    // Brackets inside strings are text, not nesting.
    const std::string quoted = "{\"k\": \"" + std::string(1000, '[') + "\\\"\"}";
    // The escaped quote counts as one character: 1000 brackets and one quote make 1001. It also
    // checks that the depth scan does not take that quote for the end of the string.
    EXPECT_EQ(Engine::ParseJson(quoted, "a.json").At("k").Text().size(), 1001u);
    // An alias used where it does not contain itself is copied as before.
    Value doc = Engine::ParseYaml("a: &x [1, 2]\nb: *x\n", "a.yaml");
    EXPECT_EQ(doc.At("b").Items().size(), 2u);
}

// Large enough that the map is past the few keys it scans.
TEST(ValueTest, AMapOfManyKeysKeepsItsOrderAndFindsEachKey) {
    // 7919 shares no factor with 5000, so i * 7919 % 5000 takes each value from 0 to 4999 once.
    // The keys are distinct but out of order (k0, k2919, k838, ...), so a map that sorted them
    // would fail the order check below.
    std::string yaml;
    for (int i = 0; i < 5000; ++i) yaml += "k" + std::to_string((i * 7919) % 5000) + ": " + std::to_string(i) + "\n";
    const Value doc = Engine::ParseYaml(yaml, "keys.yaml");
    ASSERT_EQ(doc.Size(), 5000u);
    for (int i = 0; i < 5000; ++i) {
        EXPECT_EQ(doc.Entries()[static_cast<std::size_t>(i)].first, "k" + std::to_string((i * 7919) % 5000));
        EXPECT_EQ(doc.GetInt("k" + std::to_string((i * 7919) % 5000)), i);
    }
    // k5000 is one past the highest key. A missing key gives null from Find, and so does the empty
    // key.
    EXPECT_EQ(doc.Find("k5000"), nullptr);
    EXPECT_EQ(doc.Find(""), nullptr);
}

// k3 lies near the front and k70 far into the map, so replacing both covers an early and a late
// key. The size stays at 100, and k3 keeps position 3 instead of moving to the end.
TEST(ValueTest, SettingAKeyAgainReplacesItInPlaceAndCopiesStandAlone) {
    Value map = Value::Map();
    for (int i = 0; i < 100; ++i) map.Set("k" + std::to_string(i), Value::Scalar(std::to_string(i)));
    map.Set("k3", Value::Scalar("three"));
    map.Set("k70", Value::Scalar("seventy"));
    ASSERT_EQ(map.Size(), 100u);
    EXPECT_EQ(map.Entries()[3].first, "k3");
    EXPECT_EQ(map.At("k3").Text(), "three");
    EXPECT_EQ(map.At("k70").Text(), "seventy");

    // The copy gets a new key and a changed one before it is moved. The moved map must find both,
    // and the untouched k99, while the map it was copied from still has no k100 and keeps its own
    // k5.
    Value copy = map;
    copy.Set("k100", Value::Scalar("new"));
    copy.Set("k5", Value::Scalar("five"));
    Value moved = std::move(copy);
    EXPECT_EQ(moved.At("k100").Text(), "new");
    EXPECT_EQ(moved.At("k5").Text(), "five");
    EXPECT_EQ(moved.At("k99").Text(), "99");
    EXPECT_EQ(map.Find("k100"), nullptr);
    EXPECT_EQ(map.At("k5").Text(), "5");
}

TEST(ValueTest, JsonLineTooDeepNamesTheLineOfTheFirstListPastTheLimit) {
    EXPECT_EQ(Engine::InputLimits::JsonLineTooDeep("[[[]]]", 3), 0);
    EXPECT_EQ(Engine::InputLimits::JsonLineTooDeep("[[[[]]]]", 3), 1);
    EXPECT_EQ(Engine::InputLimits::JsonLineTooDeep("[\n[\n\"\\\"[[[[\"\n[[]]]]", 3), 4);
    EXPECT_EQ(Engine::InputLimits::JsonLineTooDeep("]]]][[[", 3), 0);  // not JSON: the parser says so
}

// Numbers read as the classic locale's stream reads them; anything else is a named error.
TEST(ValueTest, ANumberReadsAsTheStreamReadsItAndAnythingElseIsRefused) {
    // Blanks around a number, a leading plus and a missing digit on one side of the point are
    // accepted. A value too small for a double becomes 0, while one too large (1e999) is refused
    // below.
    const std::vector<std::pair<const char*, double>> numbers = {{"2", 2},
                                                                 {"-0.5", -0.5},
                                                                 {" 3.25 ", 3.25},
                                                                 {"+1e3", 1000},
                                                                 {".5", 0.5},
                                                                 {"5.", 5},
                                                                 {"1E-2", 0.01},
                                                                 {"-0", -0.0},
                                                                 {"1e-400", 0},
                                                                 {"007", 7},
                                                                 {"123456789.125", 123456789.125}};
    for (const auto& [text, expected] : numbers) EXPECT_DOUBLE_EQ(Value::Scalar(text).AsDouble(), expected) << text;
    for (const char* text :
         {"", " ", "x", "1x", "1 2", "inf", "nan", "-inf", "0x10", "1e", "+-1", "--1", "1e999", "1,5"})
        EXPECT_THROW(Value::Scalar(text, Engine::SourceMark("Data/A.yaml", 4)).AsDouble("size"), Engine::DataError)
            << "'" << text << "'";
    // The loop above has already shown that this value throws, so this part checks the wording:
    // the mark gives file and line, and the argument of AsDouble gives the field name.
    try {
        Value::Scalar("x", Engine::SourceMark("Data/A.yaml", 4)).AsDouble("size");
    } catch (const Engine::DataError& e) {
        EXPECT_STREQ(e.what(), "Data/A.yaml:4: field 'size': expected a number, found 'x'");
    }
}

// A document's nodes all name its file, which is held once for them.
TEST(ValueTest, EveryNodeOfADocumentNamesItsFile) {
    const Value doc = Engine::ParseYaml("a:\n  - 1\n  - {b: 2}\n", "Templates/Thing.yaml");
    const Value& b = doc.At("a").Items()[1].At("b");
    EXPECT_EQ(b.Mark().ToString(), "Templates/Thing.yaml:3");
    EXPECT_EQ(b.Mark().SharedFile(), doc.Mark().SharedFile());
    // A value built without a document has an empty file name, and a mark without a file prints as
    // "<data>", so a message has something to show in its place.
    EXPECT_EQ(Value().Mark().File(), "");
    EXPECT_EQ(Engine::SourceMark().ToString(), "<data>");
}

}  // namespace
