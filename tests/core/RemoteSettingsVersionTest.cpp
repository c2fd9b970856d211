// List-valued settings: picking the value for the player's version, and parsing name:value
// pairs, with the cases that do not parse.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "RemoteSettingsTestSupport.h"

using Engine::LogLevel;
using Pebblefen::Core::SettingFormatError;

namespace {

// One row of the table. The setting field holds the list text itself, not the key of a setting.
// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct VersionCase {
    const char* name;
    const char* setting;
    const char* playerVersion;
    const char* defaultValue;
    const char* expected;
    bool logsError;  // "Error parsing setting " + the setting
};

// Every row runs in a world of its own, so the error count below belongs to that row alone.
class SettingForVersion : public ::testing::TestWithParam<VersionCase> {
protected:
    RemoteSettingsTest::RemoteSettingsWorld world;
};

// The version must match a listed name exactly: "1.0.0:0,2.0.0:9" gives "9" for 2.0.0 but the
// fallback for 2.0.1. A list that does not parse gives the fallback too.
TEST_P(SettingForVersion, PicksTheExactVersionOrFallsBack) {
    const auto& c = GetParam();
    auto& s = world.Start();
    EXPECT_EQ(s.GetSettingForVersion(c.setting, c.playerVersion, c.defaultValue), c.expected);
    // The log tells a broken list from a version that is merely not listed, since both return the
    // fallback. An empty setting counts as not listed here, although ParseSetting itself throws
    // for it.
    EXPECT_EQ(world.log.Count(LogLevel::Error, std::string("Error parsing setting ") + c.setting), c.logsError ? 1 : 0);
}

// Legend: setting, player version, fallback -> result, whether the setting is reported broken.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingForVersion,
    ::testing::Values(VersionCase{"ListedVersion", "1.0.0:0,2.0.0:9", "2.0.0", "0", "9", false},
                      VersionCase{"UnlistedVersion", "1.0.0:0,2.0.0:9", "2.0.1", "0", "0", false},
                      VersionCase{"NoPrefixMatch", "1.4.2:blue", "1.4.2.317", "default", "default", false},
                      VersionCase{"VersionWithBuildNumber", "1.4.2.317:blue,1.4.2.318:green", "1.4.2.317", "default",
                                  "blue", false},
                      VersionCase{"EmptySetting", "", "1.0.0", "0", "0", false},
                      VersionCase{"NothingIsTrimmed", " 1.0.0:5", "1.0.0", "d", "d", false},
                      VersionCase{"TextAfterASecondColonIsDropped", "1.0.0:5:extra", "1.0.0", "d", "5", false},
                      VersionCase{"EmptyValue", "1.0.0:", "1.0.0", "d", "", false},
                      VersionCase{"VersionListedTwice", "1.0.0:a,1.0.0:b", "1.0.0", "x", "x", true},
                      VersionCase{"PieceWithoutColon", "1.0.0", "1.0.0", "x", "x", true},
                      VersionCase{"TrailingComma", "1.0.0:0,", "1.0.0", "x", "x", true}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(ParseSetting, GivesTheNamesAndValues) {
    RemoteSettingsTest::RemoteSettingsWorld world;
    auto& s = world.Start();
    EXPECT_EQ(s.ParseSetting("MoreEnergy:Cafe-001,StoreItem:Cafe-002"),
              (std::map<std::string, std::string>{{"MoreEnergy", "Cafe-001"}, {"StoreItem", "Cafe-002"}}));
    // Parses texts that ship with the game, so an edit to the defaults that breaks their format
    // fails here. at() throws if the name is missing.
    EXPECT_EQ(s.ParseSetting(s.GetCachedValue<std::string>("BoardHealthSettings")).at("SnapshotMinutes"), "15");
    EXPECT_EQ(s.ParseSetting(s.GetCachedValue<std::string>("AdWatchTaskTriggers")).size(), 5u);
}

TEST(ParseSetting, ThrowsForAPieceWithoutColonOrANameListedTwice) {
    RemoteSettingsTest::RemoteSettingsWorld world;
    auto& s = world.Start();
    EXPECT_THROW(s.ParseSetting("Enabled:true,Broken"), SettingFormatError);
    // An empty text counts as one piece without a colon, not as an empty list.
    EXPECT_THROW(s.ParseSetting(""), SettingFormatError);
    // Caught by hand because the message is checked as well; EXPECT_THROW looks only at the type.
    // FAIL() is reached only if nothing was thrown.
    try {
        s.ParseSetting("ChestMed:2,ChestMed:3");
        FAIL();
    } catch (const SettingFormatError& e) {
        EXPECT_STREQ(e.what(), "Setting name 'ChestMed' is listed twice");
    }
}

}  // namespace
