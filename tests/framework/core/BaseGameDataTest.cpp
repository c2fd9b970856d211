/*
 * Checks how game data is read from YAML and how the environment in use is found in it. Each test
 * parses a short text, hands it to ReadBase and then asks the lookups, which search the configured
 * list for an entry named prod. Reading and looking up fail differently: a list of the wrong shape
 * throws while it is read, a missing prod entry only when it is asked for.
 */
#include "framework/core/BaseGameData.h"

#include <gtest/gtest.h>

#include "platform/base/Value.h"

namespace {
using Pebblefen::Framework::Core::BaseGameData;
using Pebblefen::Framework::Core::MissingDataEntryError;

BaseGameData Read(const char* yaml) {
    BaseGameData data;
    // The second argument names the source of the text; data errors quote it.
    data.ReadBase(Engine::ParseYaml(yaml, "GameData.yaml"));
    return data;
}

TEST(BaseGameDataTest, TheFirstProdEnvironmentIsInUse) {
    const BaseGameData data = Read(R"(
privacyPolicyUrl: https://example.org/privacy
EnvironmentConfigs:
  - { environmentName: dev, assetBundleLocation: https://dev.example.org }
  - { environmentName: prod, assetBundleLocation: https://cdn.example.org }
  - { environmentName: prod, assetBundleLocation: https://old.example.org }
)");
    EXPECT_EQ(data.PrivacyPolicyUrl(), "https://example.org/privacy");
    EXPECT_EQ(data.GetEnvironmentConfig().AssetBundleLocation(), "https://cdn.example.org");
    EXPECT_EQ(data.AssetBundleLocation(), "https://cdn.example.org");
    EXPECT_FALSE(data.UseLocalBundles());
}

TEST(BaseGameDataTest, WithoutAProdEnvironmentTheLookupsThrow) {
    const BaseGameData data = Read("EnvironmentConfigs:\n  - { environmentName: staging }\n");
    EXPECT_THROW(data.GetEnvironmentConfig(), MissingDataEntryError);
    EXPECT_THROW(data.AssetBundleLocation(), MissingDataEntryError);
    // An object that was never read behaves like one without a prod entry: it throws and gives no
    // empty configuration.
    EXPECT_THROW(Pebblefen::Framework::Core::BaseGameData().GetEnvironmentConfig(), MissingDataEntryError);
}

TEST(BaseGameDataTest, AWronglyShapedListNamesTheFileAndField) {
    try {
        Read("EnvironmentConfigs: prod\n");
        // Reached only if reading accepted the scalar; without it the test would pass when nothing
        // is thrown.
        FAIL() << "expected a data error";
    } catch (const Engine::DataError& e) {
        EXPECT_NE(std::string(e.what()).find("GameData.yaml"), std::string::npos);
        EXPECT_EQ(e.Field(), "EnvironmentConfigs");
    }
}

}  // namespace
