// Environment configuration: reading it from data and picking a platform's keys.
#include <gtest/gtest.h>

#include "framework/core/EnvironmentConfig.h"
#include "platform/base/Value.h"

using Pebblefen::Framework::Core::EnvironmentConfig;

namespace {

// Android appears twice among the push entries, with Linux in between, so a lookup that took the
// last match would give push-second. The crash list has Android alone, which lets the tests tell
// the two lists apart.
EnvironmentConfig Prod() {
    return EnvironmentConfig::Read(Engine::ParseYaml(R"(
environmentName: prod
assetBundleLocation: https://content.example.org/bundles
oneSignalConfigs:
  - {Platform: Android, AppKey: push-first}
  - {Platform: Linux, AppKey: push-linux}
  - {Platform: Android, AppKey: push-second}
hockeyAppConfigs:
  - {Platform: Android, AppKey: crash-key, SecretKey: crash-secret}
)",
                                                     "Data/Environments.yaml"));
}

TEST(EnvironmentConfigTest, ReadsTheEnvironmentFromData) {
    const auto config = Prod();
    EXPECT_EQ(config.EnvironmentName(), "prod");
    EXPECT_EQ(config.AssetBundleLocation(), "https://content.example.org/bundles");
    EXPECT_EQ(config.OneSignalConfigs().size(), 3u);
    ASSERT_EQ(config.HockeyAppConfigs().size(), 1u);
    EXPECT_EQ(config.HockeyAppConfigs()[0].SecretKey, "crash-secret");
}

TEST(EnvironmentConfigTest, TheFirstEntryOfAPlatformWins) {
    const auto config = Prod();
    // Stops the test if there is no entry, since the next line dereferences the result.
    ASSERT_TRUE(config.GetOneSignalConfig("Android"));
    EXPECT_EQ(config.GetOneSignalConfig("Android")->AppKey, "push-first");
    EXPECT_EQ(config.GetHockeyAppConfig("Android")->AppKey, "crash-key");
}

TEST(EnvironmentConfigTest, APlatformWithoutAnEntryGetsNone) {
    const auto config = Prod();
    // Ios is in neither list. Linux does have a push entry, but the crash lookup must not find it:
    // each lookup searches its own list.
    EXPECT_FALSE(config.GetOneSignalConfig("Ios"));
    EXPECT_FALSE(config.GetHockeyAppConfig("Linux"));
    // A configuration that was never read has empty lists, and asking it gives no entry and no
    // exception.
    EXPECT_FALSE(EnvironmentConfig().GetOneSignalConfig("Android"));
}

TEST(EnvironmentConfigTest, AListOfTheWrongShapeNamesTheFileAndField) {
    try {
        // The list field holds a plain word. Reading must refuse it at once and not treat it as an
        // empty list, which would later look like a platform without keys.
        EnvironmentConfig::Read(Engine::ParseYaml("oneSignalConfigs: Android\n", "Data/Environments.yaml"));
        FAIL() << "a scalar is not a list";
    } catch (const Engine::DataError& e) {
        EXPECT_EQ(e.Field(), "oneSignalConfigs");
        // The message gives the source name and the line, and the field stands in the first line
        // of the text.
        EXPECT_NE(std::string(e.what()).find("Data/Environments.yaml:1"), std::string::npos) << e.what();
    }
}

}  // namespace
