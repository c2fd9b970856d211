// Content variants: the integer remote setting of an address's key picks one of its preloaded
// variants; out-of-range values keep the default and a forced variant wins.
#include <gtest/gtest.h>

#include "AssetTestSupport.h"
#include "framework/ui/TextAsset.h"
#include "support/Lend.h"
#include "ui/AssetVariantLoader.h"

using namespace Pebblefen;
using Framework::Ui::TextAsset;

namespace {

class FixedSettings final : public Ui::IAssetVariantSettings {
public:
    int GetCachedInt(const std::string& key) const override {
        auto it = values.find(key);
        // An absent key answers -1, which is no valid index, so the address keeps its default.
        return it == values.end() ? -1 : it->second;
    }
    std::map<std::string, int> values;
};

class AssetVariantLoaderTest : public ::testing::Test {
protected:
    ServiceTest::LogCapture log;
    AssetTest::PackLoader pack;
    // Refers to the registry inside pack, which is declared above and therefore outlives this
    // pointer.
    std::shared_ptr<Framework::Ui::AddressableAssetLoader> registry = TestSupport::Lend(pack.registry);
    std::shared_ptr<FixedSettings> settings = std::make_shared<FixedSettings>();

    void PreloadPack(bool withVariants = true) {
        (void)pack.registry.PreloadAssetAsync<Ui::AssetVariantConfig>("AssetVariantConfig");
        (void)pack.registry.PreloadAssetAsync<TextAsset>("TileConfig");
        if (withVariants) (void)pack.registry.PreloadAssetLabelAsync<TextAsset>("TileConfigVariants");
        // The preloads above only queue their loads, so their handles can be dropped; the assets
        // are in the registry once this has run.
        pack.RunAll();
    }
};

// Legend: the remote value of "TileConfigVariant" -> the text asset in force.
struct Choice {
    int setting;
    const char* chosen;
};

class VariantChoiceTest : public AssetVariantLoaderTest, public ::testing::WithParamInterface<Choice> {};

TEST_P(VariantChoiceTest, TheIntegerSettingIndexesTheVariants) {
    PreloadPack();
    settings->values["TileConfigVariant"] = GetParam().setting;
    Ui::AssetVariantLoader variants(registry, settings);
    variants.Initialize();

    EXPECT_EQ(variants.CurrentVariant("TileConfig"), GetParam().chosen);
    // Compares pointers: the loader must hand out the very object the registry holds, not an equal
    // one.
    EXPECT_EQ(variants.GetCurrentAssetVariant<TextAsset>("TileConfig"),
              pack.registry.GetAsset<TextAsset>(GetParam().chosen));
}

// The list holds B at 0 and C at 1. A setting of 2 is one past the end, and like 5 and the
// negative numbers it falls back to the default.
INSTANTIATE_TEST_SUITE_P(Settings, VariantChoiceTest,
                         ::testing::Values(Choice{-1, "TileConfig"}, Choice{0, "TileConfigVariants/B"},
                                           Choice{1, "TileConfigVariants/C"}, Choice{2, "TileConfig"},
                                           Choice{5, "TileConfig"}, Choice{-7, "TileConfig"}));

TEST_F(AssetVariantLoaderTest, WithoutRemoteSettingsEveryAddressKeepsItsDefault) {
    PreloadPack();
    Ui::AssetVariantLoader variants(registry, std::make_shared<Ui::DefaultAssetVariantSettings>());
    EXPECT_EQ(variants.GetCurrentAssetVariant<TextAsset>("TileConfig")->text, "Variant: default\n");
}

TEST_F(AssetVariantLoaderTest, AForcedVariantWinsOverAnySetting) {
    PreloadPack();
    // The registry hands out its shared configuration object, so this edit reaches the loader
    // built below.
    pack.registry.GetAsset<Ui::AssetVariantConfig>("AssetVariantConfig")->AssetVariants[0].ForceVariant =
        "TileConfigVariants/C";
    // Index 0 alone would choose B, so the answer C can only come from the forced variant.
    settings->values["TileConfigVariant"] = 0;
    Ui::AssetVariantLoader variants(registry, settings);
    EXPECT_EQ(variants.CurrentVariant("TileConfig"), "TileConfigVariants/C");
}

TEST_F(AssetVariantLoaderTest, AddressesWithoutVariantsAreTheirOwnAndVariantsAreKnownAsSuch) {
    PreloadPack();
    Ui::AssetVariantLoader variants(registry, settings);
    // The configuration has no entry for this address, and the loader answers with the address
    // itself instead of an error.
    EXPECT_EQ(variants.CurrentVariant("ShopConfig"), "ShopConfig");
    EXPECT_TRUE(variants.IsVariant("TileConfigVariants/B"));
    // The default address of an entry does not count as one of its variants.
    EXPECT_FALSE(variants.IsVariant("TileConfig"));
    Data::IAssetVariants& forLoader = variants;  // what the definition loader reads through
    // The settings map is empty here, so the key reads as -1 and the default stays.
    EXPECT_EQ(forLoader.CurrentVariant("TileConfig"), "TileConfig");
}

TEST_F(AssetVariantLoaderTest, AVariantThatWasNotPreloadedIsTheRegistrysMissingAssetError) {
    // Leaves out the labelled variants, so the configuration names assets that the registry does
    // not hold.
    PreloadPack(false);
    Ui::AssetVariantLoader variants(registry, settings);
    try {
        variants.Initialize();
        // Reached only if Initialize did not throw; FAIL then records the failure and leaves the
        // test.
        FAIL() << "no error";
    } catch (const Framework::Ui::AssetLoaderError& e) {
        EXPECT_STREQ(e.what(),
                     "No asset found with key \"TileConfigVariants/B\". Use PreloadAssetAsync to preload it.");
    }
}

TEST(AssetVariantConfigTest, ReadsReferencesAndRefusesAnAddressListedTwice) {
    // The second argument names the source, which is how the file name gets into the error text
    // checked below.
    auto config = Ui::ReadAssetVariantConfig(Engine::ParseYaml(R"(
AssetVariants:
  - {DefaultAssetPath: ShopConfig, VariantConfigKey: ShopVariant, ForceVariant: ShopConfigVariants/X, VariantPaths: [ShopConfigVariants/X]}
  - {DefaultAssetPath: TipJarData, VariantConfigKey: TipJarVariant}
)",
                                                               "AssetVariantConfig.yaml"));
    ASSERT_EQ(config->AssetVariants.size(), 2u);
    EXPECT_EQ(config->AssetVariants[0].ForceVariant, "ShopConfigVariants/X");
    // An entry without VariantPaths reads as an empty list and is not an error.
    EXPECT_TRUE(config->AssetVariants[1].VariantPaths.empty());

    try {
        Ui::ReadAssetVariantConfig(Engine::ParseYaml(
            "AssetVariants:\n  - {DefaultAssetPath: A, VariantPaths: [B]}\n  - {DefaultAssetPath: A, VariantPaths: [C]}\n",
            "AssetVariantConfig.yaml"));
        FAIL() << "no error";
    } catch (const Engine::DataError& e) {
        EXPECT_STREQ(e.what(), "AssetVariantConfig.yaml:3: field 'DefaultAssetPath': 'A' has variants listed twice");
    }
}

}  // namespace
