// The table of remote-settings defaults: the shipped file's shape (each key once, each default of
// a kind its type reads) and the files the reader refuses, with file, line and field.
#include <gtest/gtest.h>

#include <charconv>
#include <set>
#include <string>
#include <system_error>
#include <variant>
#include <vector>

#include "RemoteSettingsTestSupport.h"
#include "core/RemoteSettingsDefaults.h"
#include "platform/base/Value.h"

using Pebblefen::Core::RemoteSettingsDefaults;
using Pebblefen::Core::SettingType;
using Pebblefen::Core::SettingValue;
using Pebblefen::Core::ToString;
using Pebblefen::Core::TypeOf;

namespace {

// The table is content: what it holds changes with the game. These check its shape: it reads,
// every key is there once, and every default is of a kind the key's type reads.

// The kinds a default may be kept as, per the type its key is read as: whole numbers may be
// kept as text ("3"), fractions as 64-bit floats.
bool Fits(SettingType readAs, const SettingValue& value) {
    switch (readAs) {
        case SettingType::Bool: return std::holds_alternative<bool>(value);
        case SettingType::Int:
            if (const auto* text = std::get_if<std::string>(&value)) {
                std::int32_t n = 0;
                auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), n);
                return ec == std::errc() && end == text->data() + text->size();
            }
            return std::holds_alternative<std::int32_t>(value);
        case SettingType::Float: return std::holds_alternative<float>(value) || std::holds_alternative<double>(value);
        case SettingType::String: return std::holds_alternative<std::string>(value);
        case SettingType::Double: return false;  // no key is read as a double
    }
    return false;
}

TEST(ShippedDefaults, ReadAndListEachKeyOnce) {
    const auto& entries = RemoteSettingsTest::ShippedDefaults().Entries();
    ASSERT_FALSE(entries.empty()) << RemoteSettingsDefaults::kPath << " has no keys";
    std::set<std::string> seen;
    for (const auto& entry : entries) {
        EXPECT_FALSE(entry.key.empty());
        EXPECT_TRUE(seen.insert(entry.key).second) << entry.key << " is listed twice";
    }
}

TEST(ShippedDefaults, EveryDefaultIsOfAKindItsKeysTypeReads) {
    for (const auto& entry : RemoteSettingsTest::ShippedDefaults().Entries()) {
        EXPECT_NE(entry.type, SettingType::Double) << entry.key << ": no key is read as a double";
        if (!entry.value) continue;
        EXPECT_TRUE(Fits(entry.type, *entry.value))
            << entry.key << ": read as " << Pebblefen::Core::ToString(entry.type) << ", kept as "
            << Pebblefen::Core::ToString(Pebblefen::Core::TypeOf(*entry.value));
    }
}

// The keys without a default are read all the same (0, false or empty until the server sends
// one); the defaults handed to the remote-config client are the others, in file order.
TEST(ShippedDefaults, HandOverTheKeysWithADefaultInFileOrder) {
    const auto& table = RemoteSettingsTest::ShippedDefaults();
    std::vector<std::string> expected;
    for (const auto& entry : table.Entries())
        if (entry.value) expected.push_back(entry.key);
    EXPECT_EQ(table.Keys(), expected);
}

// ---- Reading the file ----

struct BrokenTable {
    const char* name;
    const char* yaml;
    const char* error;  // part of the DataError's message
};

class BrokenDefaults : public ::testing::TestWithParam<BrokenTable> {};

TEST_P(BrokenDefaults, NameFileLineAndField) {
    const auto& c = GetParam();
    try {
        RemoteSettingsDefaults::Parse(Engine::ParseYaml(c.yaml, "Defaults.yaml"));
        FAIL() << "no error for " << c.name;
    } catch (const Engine::DataError& e) {
        EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenDefaults,
    ::testing::Values(
        BrokenTable{"UnknownType", "A: {type: int}\nB: {type: number, default: 1}\n",
                    "Defaults.yaml:2: field 'B.type': expected bool, int, float or string, found 'number'"},
        BrokenTable{"DoubleIsNotAReadType", "A: {type: double, default: 1}\n", "field 'A.type'"},
        BrokenTable{"TextInAnIntKey", "A: {type: int, default: many}\n",
                    "field 'A.default': expected a 32-bit whole number, found 'many'"},
        BrokenTable{"FractionInAnIntKey", "A: {type: int, default: 2.5}\n", "found '2.5'"},
        BrokenTable{"BeyondThirtyTwoBits", "A: {type: int, default: 3000000000}\n", "32-bit"},
        BrokenTable{"YesIsNotABoolean", "A: {type: bool, default: yes}\n", "expected true or false, found 'yes'"},
        BrokenTable{"TextInAFloatKey", "A: {type: float, default: half}\n", "expected a number, found 'half'"},
        BrokenTable{"UnknownStoredKind", "A: {type: int, default: 3, stored: text}\n", "field 'A.stored'"},
        BrokenTable{"StoredWithoutDefault", "A: {type: int, stored: string}\n", "no stored kind"},
        BrokenTable{"MisspelledField", "A: {type: int, defualt: 3}\n", "field 'A.defualt': unknown field"},
        BrokenTable{"MissingType", "A: {default: 3}\n", "field 'type': missing field"},
        BrokenTable{"NotAMap", "A: 3\n", "field 'A'"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(RemoteSettingsDefaultsFile, StoredKindDecidesTheDefaultsType) {
    const auto table = RemoteSettingsDefaults::Parse(Engine::ParseYaml(
        "Level: {type: int, default: \"3\", stored: string}\nChance: {type: float, default: 0.05, stored: double}\n",
        "Defaults.yaml"));
    EXPECT_EQ(*table.Find("Level")->value, SettingValue(std::string("3")));
    EXPECT_EQ(table.Find("Level")->type, SettingType::Int);
    EXPECT_EQ(*table.Find("Chance")->value, SettingValue(0.05));
    EXPECT_EQ(table.Find("Missing"), nullptr);
}

}  // namespace
