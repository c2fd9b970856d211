/*
 * Turns sample records into bytes and back in both encodings, and checks that every field survives
 * and that damaged, foreign or too deeply nested bytes end in a SaveFormatError. The tests
 * parameterized by encoding number run once for JSON and once for binary, mostly through one
 * filled Profile and a helper that decodes to a Profile by value. Hand-built bytes stand in where
 * the encoder could not produce the input, such as extreme nesting or fields of the wrong kind.
 * The remaining tests fix the exact JSON text, the match between the two forms and the errors for
 * unknown encoding numbers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "TestRecords.h"
#include "framework/data/RecordType.h"
#include "framework/data/SaveEncoding.h"
#include "framework/data/SaveErrors.h"
#include "platform/base/InputLimits.h"

namespace {

using namespace Pebblefen::Framework::Data;
using SaveTest::Profile;

// Concrete only so that it has a typeid; its unnamed namespace puts characters in the type name
// that the name check must reject.
struct LocalRecord final : SaveData {
    void WriteFields(nlohmann::json&) const override {}
    void ReadFields(const nlohmann::json&) override {}
};

// Gives the fields values that a narrowed or rounded round trip would change: Coins does not fit
// in 32 bits, Level is above the signed 32-bit maximum of 2,147,483,647, and 1.0 / 3.0 needs its
// full precision in the JSON text.
Profile RichProfile() {
    Profile p;
    p.Agreed = true;
    p.Coins = -9'000'000'000;
    p.Level = 4'000'000'000u;
    p.Volume = 0.3f;
    p.Ratio = 1.0 / 3.0;
    p.Favourite = Profile::Kind::Gems;
    p.Name = "Fenn \xC3\xA9t\xC3\xA9";  // UTF-8 text survives both encodings
    p.LastBonus = SaveTime(std::chrono::milliseconds(1'800'000'123'456));
    p.Islands = {21, 3, 5};
    p.Highest = {{"Wood", 7}, {"Stone", 2}};
    p.Entries = {{"a", 0.25}, {"b", -1e300}};
    p.SetLastSaveTime(SaveTime(std::chrono::milliseconds(1'700'000'000'000)));
    p.SetVersion(3);
    return p;
}

// The cast relies on Decode having created the record from the Profile type passed in. The result
// is a copy, made before `record` goes out of scope.
Profile DecodeProfile(const std::string& bytes, int encoding) {
    auto record = SaveEncoding::Decode(bytes, encoding, RecordTypeOf<Profile>());
    return static_cast<Profile&>(*record);
}

TEST(RecordTypeTest, TheFullNameJoinsNamespacesAndTypeWithDots) {
    const auto& type = RecordTypeOf<Profile>();
    EXPECT_EQ(type.fullName, "SaveTest.Profile");
    EXPECT_EQ(type.shortName, "Profile");
    EXPECT_EQ(static_cast<Profile&>(*type.create()), Profile{});
}

TEST(RecordTypeTest, ATypeWhoseNameCannotNameAFileIsRefused) {
    EXPECT_THROW(SaveTypeName(typeid(LocalRecord)), std::logic_error);  // "(anonymous namespace)::LocalRecord"
}

class EncodingTest : public ::testing::TestWithParam<int> {};

TEST_P(EncodingTest, ARecordComesBackWithEveryField) {
    const Profile original = RichProfile();
    EXPECT_EQ(DecodeProfile(SaveEncoding::Encode(original, GetParam()), GetParam()), original);
}

TEST_P(EncodingTest, FieldsMissingFromAnOlderFileKeepTheirDefaults) {
    nlohmann::json old = {{"$type", "SaveTest.Profile"}, {"LastSaveTime", 5}, {"Version", 1}, {"Name", "old"}};
    std::string bytes = old.dump();
    // The same tree goes through the library's own CBOR writer, so both encodings see an identical
    // set of fields.
    if (GetParam() == SaveEncoding::Binary) {
        auto cbor = nlohmann::json::to_cbor(old);
        bytes.assign(cbor.begin(), cbor.end());
    }
    Profile expected;
    expected.Name = "old";
    expected.SetLastSaveTime(SaveTime(std::chrono::milliseconds(5)));
    expected.SetVersion(1);
    EXPECT_EQ(DecodeProfile(bytes, GetParam()), expected);
}

TEST_P(EncodingTest, EveryCutOfTheBytesIsRefused) {
    const std::string bytes = SaveEncoding::Encode(RichProfile(), GetParam());
    // Runs from the empty input up to one byte short of the whole, so the complete bytes, which
    // would decode, are not tried.
    for (std::size_t n = 0; n < bytes.size(); ++n)
        EXPECT_THROW(SaveEncoding::Decode(bytes.substr(0, n), GetParam(), RecordTypeOf<Profile>()), SaveFormatError)
            << "cut at " << n << " of " << bytes.size();
}

TEST_P(EncodingTest, AFileOfAnotherRecordTypeIsRefused) {
    const std::string bytes = SaveEncoding::Encode(SaveTest::Counter{}, GetParam());
    try {
        SaveEncoding::Decode(bytes, GetParam(), RecordTypeOf<Profile>());
        FAIL() << "decoded a Counter as a Profile";
    } catch (const SaveFormatError& e) {
        EXPECT_STREQ(e.what(), "The file holds SaveTest.Counter, expected SaveTest.Profile");
    }
}

// A Profile whose extra field "Extra" nests lists so that the file nests `depth` deep in all
// (the record itself is one level), written byte by byte: a tree that deep can't be built.
std::string ProfileNesting(int depth, int encoding) {
    // The record's own object takes one level: for depth 128 there are 127 lists. The binary
    // branch needs a depth of at least 2, since `lists - 1` is unsigned and would wrap.
    const auto lists = static_cast<std::size_t>(depth - 1);
    if (encoding == SaveEncoding::Json)
        return R"({"$type":"SaveTest.Profile","LastSaveTime":0,"Version":0,"Extra":)" + std::string(lists, '[') +
               std::string(lists, ']') + "}";
    const auto head = nlohmann::json::to_cbor({{"$type", "SaveTest.Profile"}, {"LastSaveTime", 0}, {"Version", 0}});
    std::string bytes(head.begin(), head.end());
    // The header was encoded as a map of three entries; the count is raised by hand to cover
    // "Extra", appended below.
    bytes[0] = '\xA4';  // four entries
    // The text head for five bytes stands in its own literal, because the E of "Extra" is a hex
    // digit and would be read as part of the escape.
    bytes +=
        "\x65"
        "Extra";
    // Together with the empty innermost array this makes exactly `lists` levels.
    bytes += std::string(lists - 1, '\x81');  // arrays of one item
    bytes += '\x80';                          // the innermost one, empty
    return bytes;
}

TEST_P(EncodingTest, NestingPastTheLimitIsRefusedBeforeDecoding) {
    const int limit = Engine::InputLimits::MaxDepth;
    Profile expected;
    expected.SetLastSaveTime(SaveTime(std::chrono::milliseconds(0)));
    // Exactly at the limit the file still loads, and the unknown field "Extra" leaves no trace in
    // the record.
    EXPECT_EQ(DecodeProfile(ProfileNesting(limit, GetParam()), GetParam()), expected);
    // One level over pins the boundary; 100,000 levels could exhaust the stack if the decoder
    // recursed before checking.
    for (const int depth : {limit + 1, 100'000}) {
        try {
            SaveEncoding::Decode(ProfileNesting(depth, GetParam()), GetParam(), RecordTypeOf<Profile>());
            ADD_FAILURE() << "decoded a file nesting " << depth << " deep";
        } catch (const SaveFormatError& e) {
            // The number is spelled out in the text, so a change of MaxDepth needs a change here
            // too.
            EXPECT_NE(std::string(e.what()).find("Profile nests deeper than 128 levels"), std::string::npos)
                << e.what();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothEncodings, EncodingTest, ::testing::Values(SaveEncoding::Json, SaveEncoding::Binary),
                         [](const auto& testInfo) { return testInfo.param == SaveEncoding::Json ? "Json" : "Binary"; });

// Every way the binary form nests: each shape, 100,000 deep, is refused without a crash.
TEST(SaveEncodingTest, EveryKindOfBinaryNestingCountsAgainstTheLimit) {
    const std::size_t n = 100'000;
    // In each shape every head opens another level. Some never end properly, like the indefinite
    // arrays without a break byte, yet they must still be refused with the same error type.
    const std::pair<const char*, std::string> shapes[] = {
        {"arrays of one item", std::string(n, '\x81') + '\x80'},
        {"arrays of indefinite length", std::string(n, '\x9F')},
        {"maps holding a map",
         [&] {
             std::string s;
             // A map of one entry whose key is the text "k"; its value is the next map.
             for (std::size_t i = 0; i < n; ++i) s += "\xA1\x61k";
             return s + '\xA0';
         }()},
        {"tags on tags", std::string(n, '\xC6') + '\x00'},
        {"maps claiming more entries than there are bytes",
         [&] {
             std::string s;
             // The claimed count is far larger than the input, so space must not be reserved on
             // its word.
             for (std::size_t i = 0; i < n; ++i) s += "\xBA\xBA\xBA\xBA\xBA\x61k";
             return s;
         }()},
        {"arrays of 2^64-1 items",
         [&] {
             std::string s;
             // Each head takes nine bytes, so n / 9 gives 11,111 levels in about the same number
             // of bytes as the first shape.
             for (std::size_t i = 0; i < n / 9; ++i) s += "\x9B\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF";
             return s;
         }()},
    };
    for (const auto& [legend, bytes] : shapes)
        EXPECT_THROW(SaveEncoding::Decode(bytes, SaveEncoding::Binary, RecordTypeOf<Profile>()), SaveFormatError)
            << legend;
}

TEST(SaveEncodingTest, JsonAndBinaryOfOneRecordLoadToEqualValues) {
    const Profile original = RichProfile();
    const Profile fromJson = DecodeProfile(SaveEncoding::Encode(original, SaveEncoding::Json), SaveEncoding::Json);
    const Profile fromBinary =
        DecodeProfile(SaveEncoding::Encode(original, SaveEncoding::Binary), SaveEncoding::Binary);
    EXPECT_EQ(fromJson, fromBinary);
    EXPECT_EQ(fromJson, original);
}

TEST(SaveEncodingTest, TheJsonFormIsOneLineOfTextNamingTheRecordType) {
    const std::string text = SaveEncoding::Encode(SaveTest::Counter{}, SaveEncoding::Json);
    // Keys come out sorted because the JSON library keeps objects in an ordered map, with "$"
    // ahead of the letters. A record never saved carries the minimum SaveTime, not 0.
    EXPECT_EQ(text, R"({"$type":"SaveTest.Counter","LastSaveTime":)" +
                        std::to_string(SaveTime::min().time_since_epoch().count()) +
                        R"(,"Padding":"","Value":0,"Version":0})");
}

TEST(SaveEncodingTest, TheBinaryFormIsCborOfTheSameTree) {
    const SaveTest::Counter counter;
    const std::string bytes = SaveEncoding::Encode(counter, SaveEncoding::Binary);
    // Compares parsed trees, so the order or width of the CBOR items is not fixed here.
    EXPECT_EQ(nlohmann::json::from_cbor(bytes),
              nlohmann::json::parse(SaveEncoding::Encode(counter, SaveEncoding::Json)));
}

TEST(SaveEncodingTest, AnUnknownEncodingNumberIsRefusedBothWays) {
    try {
        SaveEncoding::Encode(SaveTest::Counter{}, 2);
        FAIL();
    } catch (const UnsupportedEncodingError& e) {
        EXPECT_STREQ(e.what(), "Unsupported json version 2");
    }
    // The bytes are well-formed JSON, and still the number 7 decides the error type.
    EXPECT_THROW(SaveEncoding::Decode("{}", 7, RecordTypeOf<SaveTest::Counter>()), UnsupportedEncodingError);
}

TEST(SaveEncodingTest, JsonRefusesANumberItCouldNotReadBackWhileBinaryKeepsIt) {
    Profile p;
    p.Ratio = std::numeric_limits<double>::quiet_NaN();
    EXPECT_THROW(SaveEncoding::Encode(p, SaveEncoding::Json), SaveFormatError);
    // NaN is unequal to itself, so comparing whole profiles would fail even after a correct round
    // trip.
    EXPECT_TRUE(std::isnan(DecodeProfile(SaveEncoding::Encode(p, SaveEncoding::Binary), SaveEncoding::Binary).Ratio));
}

// A save file is outside input: a value of the wrong kind or range is a format error, never a
// wrapped number.
struct BadField {
    const char* name;
    // A `"key":value` pair without braces, spliced into an otherwise valid record.
    const char* json;
};

class BadFieldTest : public ::testing::TestWithParam<BadField> {};

TEST_P(BadFieldTest, IsAFormatError) {
    // The prefix is complete, so only the added field can cause the error. HugeVersion repeats the
    // Version key already present and depends on the later value counting.
    const std::string text =
        std::string(R"({"$type":"SaveTest.Profile","LastSaveTime":0,"Version":0,)") + GetParam().json + "}";
    EXPECT_THROW(SaveEncoding::Decode(text, SaveEncoding::Json, RecordTypeOf<Profile>()), SaveFormatError);
}

// The range cases sit past what the field can hold: 4294967296 is 2^32, one more than an unsigned
// 32-bit Level takes, and 1e300 is finite as a double but beyond the largest float, about 3.4e38.
INSTANTIATE_TEST_SUITE_P(
    Fields, BadFieldTest,
    ::testing::Values(BadField{"FloatForAnInteger", R"("Coins":1.5)"}, BadField{"NegativeForUnsigned", R"("Level":-1)"},
                      BadField{"TooLargeForUnsigned32", R"("Level":4294967296)"},
                      BadField{"TextForABool", R"("Agreed":"yes")"}, BadField{"NumberForAText", R"("Name":5)"},
                      BadField{"ObjectForAList", R"("Islands":{})"}, BadField{"TextInAList", R"("Islands":[1,"x"])"},
                      BadField{"HugeVersion", R"("Version":99999999999)"},
                      BadField{"FloatSaveTime", R"("LastBonus":1e300)"},
                      BadField{"TooLargeForAFloat", R"("Volume":1e300)"}),
    [](const auto& testInfo) { return testInfo.param.name; });

}  // namespace
