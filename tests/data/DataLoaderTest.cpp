/*
 * Exercises the loader end to end against a small test pack: a typical test builds a LoadedPack,
 * may swap file texts, variant choices or the achievement set, and then calls Load(), which hands
 * back the DataLoader to query or throws. That setup has to come before Load(), because the loader
 * reads the pack once and later changes do not reach it. Sound packs are checked through the
 * loaded records, broken ones through the error text with its file, line and field. The last two
 * tests cover path handling without a load.
 */
#include <gtest/gtest.h>

#include "TestContent.h"
#include "data/DataLoader.h"

namespace Pebblefen {
namespace {

using Testing::LoadedPack;
using Testing::PackFiles;

TEST(DataLoader, LoadsEveryDefinitionOfThePack) {
    LoadedPack pack;
    const Data::DataLoader& d = pack.Load();

    EXPECT_TRUE(d.IsLoaded());
    EXPECT_EQ(d.TileConfig().Tiles.size(), 4u);
    EXPECT_EQ(d.TileConfig().GetTileData(Data::TileType::Wood, 2).NameTag, "Wood_2");
    EXPECT_EQ(d.CardPackConfig().GetPackData(Data::TileType::PackCrystalBall, 0).Size, 2);
    EXPECT_NE(d.ShopConfig().FindShop(Data::BuildingId::GemShop), nullptr);
    EXPECT_EQ(d.UsernameConfig().Prefixes, std::vector<std::string>{"Brave"});
    // The maximum is the highest level index, not the number of levels: Wood holds levels 0 to 3,
    // so a chain of four gives 3.
    EXPECT_EQ(d.GameData().GetMaxMergeLevel(Data::TileType::Wood), 3);
    EXPECT_EQ(d.CommunityEventData().CachedName, "CommunityEventDefault");
    EXPECT_EQ(d.CommunityEventData().PersonalRewardTrack.size(), 1u);
    EXPECT_EQ(d.DynamicOrderData().CachedName, "DynamicOrderData");
    // ASSERT ends the test on a null result, because the next line dereferences it.
    ASSERT_NE(d.FindGridConfig("Inventory"), nullptr);
    EXPECT_EQ(d.FindGridConfig("Inventory")->GridList().size(), 4u);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(d.Diagnostics().empty()) << d.Diagnostics().front();
}

TEST(DataLoader, ResolvesReferencesBetweenRecords) {
    LoadedPack pack;
    const Data::DataLoader& d = pack.Load();
    // at() throws on an empty catalog, which fails the test instead of reading past the end.
    const Data::MerchantOrderData& order = d.GameData().OrderCatalog.at(0);
    // The files refer to a recipe or buff by name, and the load turns that into a pointer to the
    // record. A null here means the link was not made.
    ASSERT_NE(order.Recipe, nullptr);
    EXPECT_EQ(order.Recipe->CachedName, "Recipe_A");
    const Data::ResearchItemData& item = d.GameData().ResearchTiers.Tiers.at(0).Items.at(0);
    ASSERT_NE(item.Buff, nullptr);
    EXPECT_EQ(item.Buff->CachedName, "Haste");
}

TEST(DataLoader, SecondLoadAllChangesNothing) {
    LoadedPack pack;
    Data::DataLoader& d = pack.Load();
    // Keeps the address rather than a copy, so tiles rebuilt elsewhere with equal contents would
    // still be noticed.
    const Data::TileData* before = &d.TileConfig().GetTileData(Data::TileType::Wood, 0);
    // Even with a broken file in place, a second call does not read again.
    pack.files.With("Data/Yaml/TileConfig.yaml", "Tiles: [");
    // The list in the new text is never closed, so reading it again would throw and fail the test
    // here.
    d.LoadAll();
    EXPECT_EQ(&d.TileConfig().GetTileData(Data::TileType::Wood, 0), before);
}

TEST(DataLoader, ReadsTheVariantThatIsInForce) {
    // A variant replaces the whole file and must pass the same checks as the default. Wood
    // therefore keeps levels 0 to 3, matching the MaxLevel of 3 in the pack's metadata, and each
    // Level equals its position in the list.
    LoadedPack pack(PackFiles().With("Data/Yaml/TileConfig_B.yaml", R"(
Tiles:
  Wood: [{NameTag: WoodB_0, Level: 0}, {NameTag: WoodB_1, Level: 1}, {NameTag: WoodB_2, Level: 2}, {NameTag: WoodB_3, Level: 3}]
  ProducerWood: [{NameTag: P, Level: 0}, {NameTag: P, Level: 1}]
  Chest: [{NameTag: C, Level: 0}]
  Gold: [{NameTag: G, Level: 0}, {NameTag: G, Level: 1}]
)"));
    // The key is the default address and the value is the address read in its place, which maps to
    // Data/Yaml/TileConfig_B.yaml.
    pack.variants.Chosen["TileConfig"] = "TileConfig_B";
    const Data::DataLoader& d = pack.Load();
    EXPECT_EQ(d.TileConfig().GetTileData(Data::TileType::Wood, 0).NameTag, "WoodB_0");
}

TEST(DataLoader, AchievementEventsSkipVariantsAndTakeTheSelectedOne) {
    LoadedPack pack;
    pack.achievements = Data::LoadAchievementSet(pack.files);
    // An address listed here does not become an event of its own. It shows up only where Chosen
    // puts it, so AchievementA's place holds the variant, AchievementB follows, and the result has
    // two entries.
    pack.variants.VariantAddresses = {"AchievementA_Variant"};
    pack.variants.Chosen["AchievementA"] = "AchievementA_Variant";
    const Data::DataLoader& d = pack.Load();

    ASSERT_EQ(d.AchievementEventData().size(), 2u);
    EXPECT_EQ(d.AchievementEventData()[0].CachedName, "AchievementA_Variant");
    EXPECT_EQ(d.AchievementEventData()[0].Title, "A (variant)");
    EXPECT_EQ(d.AchievementEventData()[1].CachedName, "AchievementB");
}

TEST(DataLoader, KeysThatNameNoMemberAreDiagnosticsNotFailures) {
    // The unmatched key sits on the third line, which is the number the diagnostic must give. Both
    // real lists are filled, so the stray key is the only thing to report.
    LoadedPack pack(PackFiles().With("Data/Yaml/UsernameConfig.yaml", "Prefixes: [A]\nSuffixes: [B]\nSufixes: [C]\n"));
    const Data::DataLoader& d = pack.Load();
    ASSERT_EQ(d.Diagnostics().size(), 1u);
    EXPECT_EQ(d.Diagnostics()[0],
              "Data/Yaml/UsernameConfig.yaml:3: field 'Sufixes': not a member of UsernameConfigData");
}

// Fault cases: one file of the pack replaced. Legend: the file, its new text, and the text the
// load error must contain (file, line and field where the fault has them).
struct Fault {
    // Becomes the last part of the test's name, so it must be unique in the list and made of
    // letters and digits.
    const char* name;
    const char* path;
    const char* text;
    // Matched as a substring, so a case may leave out the path and line, and further problems in
    // the same error do not disturb it.
    const char* message;
};

class DataLoaderFault : public testing::TestWithParam<Fault> {};

TEST_P(DataLoaderFault, FailsNamingFileLineAndField) {
    const Fault& f = GetParam();
    // The null test has to come first, since building a std::string from a null pointer is
    // undefined. The nullopt is what makes the file absent.
    LoadedPack pack(PackFiles().With(f.path, f.text ? std::optional<std::string>(f.text) : std::nullopt));
    try {
        pack.Load();
        // Records the failure and returns, so a load that wrongly succeeds cannot pass unnoticed.
        FAIL() << "the load should fail";
    } catch (const std::exception& e) {
        // Any standard exception is accepted; the text alone decides, and it is printed in full on
        // a mismatch.
        EXPECT_NE(std::string(e.what()).find(f.message), std::string::npos) << e.what();
    }
}

// This chain ends at level 0 while the metadata still says 3, which is the mismatch its case
// needs.
constexpr const char* kWoodOnly = "Tiles:\n  Wood:\n    - {NameTag: W, Level: 0}\n";

INSTANTIATE_TEST_SUITE_P(
    Faults, DataLoaderFault,
    testing::Values(
        Fault{"MissingFile", "Data/Yaml/ShopConfig.yaml", nullptr, "Data/Yaml/ShopConfig.yaml: file not found"},
        Fault{"MalformedYaml", "Data/Yaml/TileConfig.yaml", "Tiles:\n  Wood: [\n", "Data/Yaml/TileConfig.yaml:"},
        Fault{"BadLevelNumber", "Data/Yaml/TileConfig.yaml", "Tiles:\n  Wood:\n    - NameTag: W\n      Level: x\n",
              "Data/Yaml/TileConfig.yaml:4: field 'Level': expected a whole number, found 'x'"},
        Fault{"UnknownItemType", "Data/Yaml/TileConfig.yaml", "Tiles:\n  Tree_9:\n    - {NameTag: W, Level: 0}\n",
              "field 'Tiles': 'Tree_9' is not a valid key here"},
        Fault{"LevelNotItsPosition", "Data/Yaml/TileConfig.yaml",
              "Tiles:\n  Wood:\n    - {NameTag: W, Level: 0}\n    - {NameTag: W, Level: 2}\n",
              "Data/Yaml/TileConfig.yaml:4: field 'Level': level 2 stands at position 1 of Wood"},
        Fault{"MissingNameTag", "Data/Yaml/TileConfig.yaml", "Tiles:\n  Wood:\n    - {Level: 0}\n",
              "Data/Yaml/TileConfig.yaml:3: field 'NameTag': missing field"},
        Fault{"EmptyChain", "Data/Yaml/TileConfig.yaml", "Tiles:\n  Wood: []\n",
              "field 'Wood': a chain needs at least one level"},
        Fault{"ProducerMakesUnknownItem", "Data/Yaml/TileConfig.yaml",
              "Tiles:\n  Wood:\n    - NameTag: W\n      Level: 0\n      Producer:\n        ProducedItems:\n"
              "          - {Type: Stone, Level: 0}\n",
              "Data/Yaml/TileConfig.yaml:7: field 'ProducedItems': 'Stone' is not an item chain"},
        Fault{"ChainWithoutMetadata", "Data/Yaml/TileConfig.yaml",
              "Tiles:\n  Wood:\n    - {NameTag: W, Level: 0}\n    - {NameTag: W, Level: 1}\n"
              "    - {NameTag: W, Level: 2}\n    - {NameTag: W, Level: 3}\n  Stone:\n    - {NameTag: S, Level: 0}\n",
              "Data/Yaml/TileConfig.yaml:8: field 'Stone': chain Stone has no entry in GameData.MergeTileSetsMetadata"},
        Fault{"MaxLevelIsNotTheLastLevel", "Data/Yaml/TileConfig.yaml", kWoodOnly,
              "field 'MaxLevel': MaxLevel of Wood is 3 but its chain ends at level 0"},
        Fault{"RandomPayWithoutAmounts", "Data/Yaml/TileConfig.yaml",
              "Tiles:\n  Gold:\n    - {NameTag: G, Level: 0, Consume: {Type: Gold, Amount: 1, IsRandom: true}}\n",
              "field 'RandomAmounts': a random payload needs at least one amount"},
        Fault{"TileRewardOutsideChain", "Data/WelcomeBackGiftCatalog.yaml",
              "Row1Rewards:\n  - {Type: Tile, Value: Wood, Level: 7}\n",
              "Data/WelcomeBackGiftCatalog.yaml:2: field 'Value': level 7 is outside the chain of Wood"},
        Fault{"CurrencyRewardWithoutDisplayRecord", "Data/WelcomeBackGiftCatalog.yaml",
              "Row2Rewards:\n  - {Type: Currency, Currency: Magic, Value: \"1\"}\n",
              "field 'Currency': currency Magic has no entry in CurrencyData"},
        Fault{"RewardAmountNotANumber", "Data/WelcomeBackGiftCatalog.yaml",
              "Row2Rewards:\n  - {Type: Gold, Value: lots}\n", "field 'Value': expected a whole amount, found 'lots'"},
        Fault{"UpgradeToUnknownRecipe", "Data/WelcomeBackGiftCatalog.yaml",
              "Row2Rewards:\n  - {Type: BuildingUpgrade, Name: Blacksmith, Value: Recipe_Z}\n",
              "field 'Name': recipe 'Recipe_Z' is not a recipe of Blacksmith"},
        Fault{"ShopItemOfUnknownLevel", "Data/Yaml/ShopConfig.yaml",
              "Shops:\n  GeneralShop:\n    Categories:\n      - Items: [{Currency: Coins, Type: Wood, Level: 9}]\n",
              "Data/Yaml/ShopConfig.yaml:4: field 'Type': level 9 is outside the chain of Wood"},
        Fault{"ShopItemInUnknownCurrency", "Data/Yaml/ShopConfig.yaml",
              "Shops:\n  GeneralShop:\n    Categories:\n      - Items: [{Currency: Buttons, Type: Wood}]\n",
              "field 'Currency': expected a CurrencyType name or \"Ad\", found 'Buttons'"},
        Fault{"PackOfUnknownCurrencyPack", "Data/Yaml/ShopConfig.yaml",
              "Shops:\n  GemShop:\n    PackCategories:\n      - Items:\n          Nope: {IsIAP: false}\n",
              "Data/Yaml/ShopConfig.yaml:5: field 'Nope': 'Nope' is not a pack of CurrencyPackCatalog"},
        Fault{"EmptyFile", "Data/Yaml/UsernameConfig.yaml", "",
              "Data/Yaml/UsernameConfig.yaml:1: field 'Prefixes': missing field"},
        Fault{"EmptyListEntry", "Data/Yaml/TileConfig.yaml", "Tiles:\n  Wood:\n    -\n",
              "Data/Yaml/TileConfig.yaml:3: field 'Wood': the list has an empty entry"},
        Fault{"EmptyUsernameList", "Data/Yaml/UsernameConfig.yaml", "Prefixes: []\nSuffixes: [A]\n",
              "field 'Prefixes': needs at least one prefix"},
        Fault{"BoardCellOutsideTheBoard", "Data/MergeGridConfigs.yaml",
              "Grids:\n  - Identifier: Inventory\n    GridMatrix:\n      - {Row: 9, Column: 0, Type: Wood}\n",
              "Data/MergeGridConfigs.yaml:4: field 'Row': rows run from 0 to 8"},
        Fault{"TwoBoardsWithOneName", "Data/MergeGridConfigs.yaml",
              "Grids:\n  - {Identifier: Inventory}\n  - {Identifier: Inventory}\n",
              "two boards have the identifier 'Inventory'"},
        Fault{"CostumesWithoutDefault", "Data/CostumeData.yaml", "Libraries: [Gardener]\n",
              "the costume libraries need the default costume \"Default\""},
        Fault{"LevelWithoutExperience", "Data/GameData.yaml",
              "MergeTileSetsMetadata: []\nDefaultExperienceLevel: {XpRequired: 0}\n",
              "field 'XpRequired': a level needs at least 1 experience point"}),
    [](const testing::TestParamInfo<Fault>& testInfo) { return std::string(testInfo.param.name); });

TEST(DataLoader, ReportsEveryBrokenReferenceAtOnce) {
    LoadedPack pack(PackFiles().With("Data/WelcomeBackGiftCatalog.yaml",
                                     "Row1Rewards:\n  - {Type: Tile, Value: Wood, Level: 7}\n"
                                     "Row2Rewards:\n  - {Type: ResearchTome, Name: Tome99}\n"));
    try {
        pack.Load();
        FAIL() << "the load should fail";
    } catch (const Data::DataLoadError& e) {
        // The size is asserted first because the next check reads index 1.
        ASSERT_EQ(e.Problems().size(), 2u);
        EXPECT_EQ(e.Problems()[1],
                  "Data/WelcomeBackGiftCatalog.yaml:4: field 'Name': 'Tome99' is not a research tome of "
                  "GameData.ResearchTiers");
    }
}

TEST(FolderDataFileSource, ServesOnlyPathsBelowItsRoot) {
    Data::FolderDataFileSource files(Testing::TestPackRoot());
    EXPECT_TRUE(files.Exists("Data/GameData.yaml"));
    // Covers climbing out with "..", an absolute path and the empty path, but also odd spellings
    // of a file that does exist, such as a doubled slash or a leading "./". Those are refused too,
    // so a file answers to one spelling only.
    for (const char* path : {"../CMakeLists.txt", "Data/../../CMakeLists.txt", "/etc/passwd", "Data//GameData.yaml",
                             "Data\\GameData.yaml", "./Data/GameData.yaml", ""}) {
        // Exists() reports a refused path as absent without throwing, whereas ReadText() throws
        // for it.
        EXPECT_FALSE(files.Exists(path)) << path;
        EXPECT_THROW(files.ReadText(path), Engine::DataError) << path;
    }
}

TEST(DataLoader, AddressesMapToFiles) {
    // Text addresses go below Data/Yaml/ and asset addresses below Data/. An asset address that
    // already starts with Data/ does not get the folder twice.
    EXPECT_EQ(Data::DataLoader::TextPath("TileConfig"), "Data/Yaml/TileConfig.yaml");
    EXPECT_EQ(Data::DataLoader::AssetPath("GameData"), "Data/GameData.yaml");
    EXPECT_EQ(Data::DataLoader::AssetPath("Data/LanguageData"), "Data/LanguageData.yaml");
}

}  // namespace
}  // namespace Pebblefen
