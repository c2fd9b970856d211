// A command document read by field name: missing fields keep their defaults, a whole number
// written as a double counts, anything else of the wrong kind is refused naming the field.
#include "data/command/RemoteCommandData.h"

#include <gtest/gtest.h>

namespace {

using namespace Pebblefen::Data;
using Backend::DocumentValue;
using Backend::Fields;

// A row sets either text or error, and the test branches on text. name becomes part of the test's
// name, so it must be unique and made of letters and digits.
struct ReadCase {
    const char* name;
    Fields fields;
    const char* text;   // ToString of what was read; null: refused
    const char* error;  // part of the refusal's message
};

class RemoteCommandDataTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(RemoteCommandDataTest, ReadsTheDocument) {
    const ReadCase& c = GetParam();
    if (c.text) {
        EXPECT_EQ(RemoteCommandData::FromDocument(c.fields).ToString(), c.text);
        return;
    }
    try {
        RemoteCommandData::FromDocument(c.fields);
        // Reached only when a document that should be refused was read. An exception of another
        // type is not caught here and fails the test as well.
        ADD_FAILURE() << "read";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
    }
}

// The text form is type, action, id, level and quantity, so the double space in "Add  0 1" is the
// empty id between its separators. An unknown type is kept as its number, 42, while 2.0 reads as 2
// and 2.5 is refused. The too large quantity is 2 to the power 40, about 1.1 trillion, beyond a
// 32-bit integer; the shift starts from an int64_t because a 32-bit one would overflow.
INSTANTIATE_TEST_SUITE_P(
    Cases, RemoteCommandDataTest,
    ::testing::Values(
        ReadCase{"Empty", {}, "ModifyRewardQueue Add  0 1", nullptr},
        ReadCase{"Every",
                 {{"CommandType", 1}, {"CommandAction", 1}, {"Id", "Wood"}, {"Level", 2}, {"Quantity", -1}},
                 "ModifyGrid Remove Wood 2 -1",
                 nullptr},
        ReadCase{"NullsAreDefaults", {{"Id", nullptr}, {"Quantity", nullptr}}, "ModifyRewardQueue Add  0 1", nullptr},
        ReadCase{"WholeDouble", {{"CommandType", 2.0}, {"Quantity", 50.0}}, "ModifyCurrency Add  0 50", nullptr},
        ReadCase{"UnknownType", {{"CommandType", 42}}, "42 Add  0 1", nullptr},
        ReadCase{"HalfQuantity", {{"Quantity", 2.5}}, nullptr, "Quantity"},
        ReadCase{"TextLevel", {{"Level", "2"}}, nullptr, "Level"}, ReadCase{"NumberId", {{"Id", 7}}, nullptr, "Id"},
        ReadCase{"TextProcessed", {{"IsProcessed", "false"}}, nullptr, "IsProcessed"},
        ReadCase{"TooLarge", {{"Quantity", std::int64_t{1} << 40}}, nullptr, "out of range"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

// Comparing the whole map catches a surplus field as well as a missing one, so "Extra" must be
// lost on reading. Fields never set are still written: the id as null, the level as 0 and the
// quantity as 1.
TEST(RemoteCommandData, WritesExactlyTheSevenFields) {
    RemoteCommandData data =
        RemoteCommandData::FromDocument({{"CommandType", 8}, {"Extra", true}, {"IsProcessed", false}});
    data.IsProcessed = true;
    const auto at = DocumentValue::Timestamp(std::chrono::seconds(1'800'000'000));
    data.Updated = at;
    EXPECT_EQ(data.ToDocument(), (Fields{{"CommandType", 8},
                                         {"CommandAction", 0},
                                         {"Id", nullptr},
                                         {"Level", 0},
                                         {"Quantity", 1},
                                         {"IsProcessed", true},
                                         {"Updated", at}}));
    // The null id must read back as the default, or the two commands would differ.
    EXPECT_EQ(RemoteCommandData::FromDocument(data.ToDocument()), data);
}

}  // namespace
