// The ad network's settings and the earlier network's configuration: what they read, the named
// error a file without one of its keys fails with, and that the keys are the file's alone (not in
// the code, not in the log).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/base/Value.h"
#include "purchases/ads/AdSettings.h"
#include "support/LogCapture.h"
#include "ui/RawDataAsset.h"

namespace {

using Pebblefen::Purchases::AdSettings;
using Pebblefen::Ui::AdMobConfig;

// Parses text held in the test; the file name is only a label passed to the parser.
Engine::Value Yaml(const std::string& text) { return Engine::ParseYaml(text, "ads.yaml"); }

std::string ContentFile(const char* address) { return std::string(PF_CONTENT_DIR) + "/" + address; }

// Shared by both configurations' tables. The values in the text contain the word "secret", which
// lets the tests notice a value that has slipped into an error message.
struct MissingKeyCase {
    const char* legend;
    const char* yaml;
    const char* field;  // the field the error names
};

// A document lacking a required key fails naming it; the value of the other key is not in it.
class AdSettingsMissing : public ::testing::TestWithParam<MissingKeyCase> {};

// Three things must hold: reading throws, the error carries the exact field name, and its message
// repeats no value from the text. FAIL leaves the test at once if reading succeeds.
TEST_P(AdSettingsMissing, FailsNamingTheField) {
    try {
        AdSettings::Read(Yaml(GetParam().yaml));
        FAIL() << GetParam().legend << ": read without error";
    } catch (const Engine::DataError& e) {
        EXPECT_EQ(e.Field(), GetParam().field) << GetParam().legend;
        // Searching for the shared word covers every marked value, whatever the rest of it is.
        EXPECT_EQ(std::string(e.what()).find("secret"), std::string::npos) << e.what();
    }
}

// An empty key counts as a missing one, and a table of the wrong kind is reported under the
// table's own name. A fault one level down is named by its path, as in Placements.Android.
INSTANTIATE_TEST_SUITE_P(
    Table, AdSettingsMissing,
    ::testing::Values(MissingKeyCase{"no key", "Placements: {Android: {MoreEnergy: secret01}}", "SdkKey"},
                      MissingKeyCase{"an empty key", "SdkKey: ''\nPlacements: {Android: {}}", "SdkKey"},
                      MissingKeyCase{"no table", "SdkKey: secretkey", "Placements"},
                      MissingKeyCase{"a table not a map", "SdkKey: secretkey\nPlacements: [a]", "Placements"},
                      MissingKeyCase{"a platform not a map", "SdkKey: secretkey\nPlacements: {Android: [secret]}",
                                     "Placements.Android"}));

// The same check for the earlier network's configuration, which has two required ids and optional
// lists of placements.
class AdMobConfigMissing : public ::testing::TestWithParam<MissingKeyCase> {};

TEST_P(AdMobConfigMissing, FailsNamingTheField) {
    try {
        AdMobConfig::Read(Yaml(GetParam().yaml));
        FAIL() << GetParam().legend << ": read without error";
    } catch (const Engine::DataError& e) {
        EXPECT_EQ(e.Field(), GetParam().field) << GetParam().legend;
        EXPECT_EQ(std::string(e.what()).find("secret"), std::string::npos) << e.what();
    }
}

// In the first two cases one id is valid, so the error has to name the other one. An id of the
// wrong kind is reported like a missing one. For an entry inside a placement list the field is the
// bare PlacementName, without the list's name in front.
INSTANTIATE_TEST_SUITE_P(
    Table, AdMobConfigMissing,
    ::testing::Values(
        MissingKeyCase{"no Android id", "IosAppId: secret-ios", "AndroidAppId"},
        MissingKeyCase{"no iPhone id", "AndroidAppId: secret-android", "IosAppId"},
        MissingKeyCase{"an empty id", "AndroidAppId: ''\nIosAppId: secret-ios", "AndroidAppId"},
        MissingKeyCase{"an id that is a list", "AndroidAppId: [secret]\nIosAppId: secret-ios", "AndroidAppId"},
        MissingKeyCase{"a placement without its name",
                       "AndroidAppId: secret-a\nIosAppId: secret-i\nAndroidPlacements: [{PlacementId: secret-p}]",
                       "PlacementName"},
        MissingKeyCase{"placements not a list", "AndroidAppId: secret-a\nIosAppId: secret-i\nIosPlacements: {a: 1}",
                       "IosPlacements"}));

// Reads one document with every section filled in and one with the two required ids alone, so that
// each optional value is seen both as given and as its default.
TEST(AdMobConfigFile, ReadsEveryFieldAndDefaultsTheOptionalOnes) {
    const auto full =
        AdMobConfig::Read(Yaml("AndroidAppId: app-a\nIosAppId: app-i\nTestDeviceIds: [dev1, dev2]\n"
                               "AndroidPlacements: [{PlacementName: MoreEnergy, PlacementId: p1, DebugId: d1}]\n"
                               "IosPlacements: [{PlacementName: StoreItem, PlacementId: p2}]\n"
                               "AskAdMobForBannerHeight: true\nDefaultBannerHeight: 88.5"));
    EXPECT_EQ(full->AndroidAppId, "app-a");
    EXPECT_EQ(full->IosAppId, "app-i");
    EXPECT_EQ(full->TestDeviceIds, (std::vector<std::string>{"dev1", "dev2"}));
    ASSERT_EQ(full->AndroidPlacements.size(), 1u);
    EXPECT_EQ(full->AndroidPlacements[0].PlacementName, "MoreEnergy");
    EXPECT_EQ(full->AndroidPlacements[0].PlacementId, "p1");
    EXPECT_EQ(full->AndroidPlacements[0].DebugId, "d1");
    ASSERT_EQ(full->IosPlacements.size(), 1u);
    // The second placement leaves DebugId out, which is allowed, unlike a missing PlacementName.
    EXPECT_EQ(full->IosPlacements[0].DebugId, "");
    EXPECT_TRUE(full->AskAdMobForBannerHeight);
    EXPECT_FLOAT_EQ(full->DefaultBannerHeight, 88.5f);

    const auto bare = AdMobConfig::Read(Yaml("AndroidAppId: app-a\nIosAppId: app-i"));
    EXPECT_TRUE(bare->TestDeviceIds.empty());
    EXPECT_TRUE(bare->AndroidPlacements.empty());
    EXPECT_FALSE(bare->AskAdMobForBannerHeight);
    // Set apart from the 88.5 given above, so the default cannot be mistaken for a value that was
    // read.
    EXPECT_FLOAT_EQ(bare->DefaultBannerHeight, 100.0f);
}

// Every text under src/, to look for the shipped keys in.
std::string AllSources() {
    std::string all;
    // The src folder is looked for beside the content folder: for /game/content it is /game/src.
    // The content path must not end in a slash, since parent_path would then drop only the slash.
    const auto root = std::filesystem::path(PF_CONTENT_DIR).parent_path() / "src";
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (!entry.is_regular_file()) continue;
        // Opened as binary so that the bytes are searched exactly as they are stored.
        std::ifstream in(entry.path(), std::ios::binary);
        all.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    return all;
}

// The shipped key, ad unit ids and application ids.
std::vector<std::string> ShippedKeys() {
    // Uses the same readers as the tests above, so a shipped file lacking a required key ends the
    // test with their error.
    const auto settings = AdSettings::Read(Engine::LoadYamlFile(ContentFile(AdSettings::Address)));
    const auto config = AdMobConfig::Read(Engine::LoadYamlFile(ContentFile("Data/AdMobConfig.yaml")));
    std::vector<std::string> keys{settings.SdkKey, config->AndroidAppId, config->IosAppId};
    // Only the ad unit ids are secret-like values here; the platform and placement names are
    // ordinary words that the code may contain.
    for (const auto& [platform, table] : settings.Placements)
        for (const auto& [placement, unit] : table) keys.push_back(unit);
    return keys;
}

TEST(AdKeys, TheShippedKeysAreInTheContentAloneNotInTheCode) {
    const auto sources = AllSources();
    const auto keys = ShippedKeys();
    // 1 + 2 + 5 * 2 = 13. Without this count a shortened table would let the loop pass after
    // checking fewer keys.
    ASSERT_EQ(keys.size(), 13u);  // the key, two application ids, five ad units on two platforms
    for (const auto& key : keys) {
        // An empty string is found at position 0 of any text, so it would fail the search below
        // with a misleading message; this stops first.
        ASSERT_FALSE(key.empty());
        // The message leaves the key itself out, so that a failing run does not print it.
        EXPECT_EQ(sources.find(key), std::string::npos) << "a shipped key is written in src/";
    }
}

}  // namespace
