// The item pictures table against an atlas plan: every chain level needs a picture under its
// name key, and the art build stops naming the first one without.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <string>

#include "AtlasPlan.h"
#include "platform/base/Value.h"
#include "support/Files.h"
#include "support/TempFolder.h"

using namespace ArtGen;
namespace fs = std::filesystem;

namespace {

// A small plan: a producer chain and an item chain of three levels each, drawn from ItemArt.yaml.
fs::path WriteFixture(const fs::path& root, const std::string& itemArt) {
    // Level 2 of Wood has a name key unlike its number, which lets the tests tell the two apart:
    // its picture is looked up under Sapling, while its sprite is named Wood_2. The producer level
    // gives no name key, and its picture goes under ProducerWood_0.
    TestSupport::WriteText(root / "Data" / "TileConfig.yaml", R"(Tiles:
  ProducerWood:
    - {Level: 0, Producer: {Capacity: 2}}
  Wood:
    - {Level: 0, NameTag: Wood_0}
    - {Level: 1, NameTag: Wood_1}
    - {Level: 2, NameTag: Sapling}
)");
    TestSupport::WriteText(root / "Art" / "ItemArt.yaml", itemArt);
    // The two paths inside are relative to the folder of this list, not to the working directory,
    // which is why the tile data is reached through a parent step.
    TestSupport::WriteText(root / "Art" / "atlases.yaml", R"(palette: ["#E57373"]
atlases:
  - file: Items
    address: Atlas/Items
    cell: 32
    columns: 4
    chainsFrom: ../Data/TileConfig.yaml
    itemArt: ItemArt.yaml
)");
    return root / "Art" / "atlases.yaml";
}

// A valid producer chain that the item tables here put first, so the fixture's own producer never
// lacks a picture and the tests vary only Wood. The indentation is part of the YAML and has to fit
// under the "Chains:" line.
const char* kProducer = "  ProducerWood:\n    levels: {ProducerWood_0: [U+1FAB5, U+1FA93]}\n";

// A plan that reads without error gives an empty string, in which none of the expected texts can
// be found, so an unexpected success fails the caller's checks. Other exception types pass through
// and fail the test by themselves.
std::string ErrorOf(const fs::path& list) {
    try {
        ReadArtPlan(list);
    } catch (const Engine::DataError& e) {
        return e.what();
    }
    return "";
}

TEST(ItemArtTest, EveryLevelGetsItsPictureAndProducersTheirPlate) {
    TestSupport::TempFolder tmp("artgen");
    // The table uses the three ways to write a picture: a bare code point, a list of two, and a
    // map with a badge and tint. Wood_0 and Sapling share an emoji here and are still accepted,
    // because the badge and tint set them apart.
    const auto list =
        WriteFixture(tmp.Path(), std::string("Chains:\n") + kProducer +
                                     "  Wood:\n    levels:\n      Wood_0: U+1F331\n      Wood_1: [U+1F331, U+2728]\n"
                                     "      Sapling: {emoji: U+1F331, badge: \"3\", tint: \"#FFB300\"}\n");
    const ArtPlan plan = ReadArtPlan(list);
    ASSERT_EQ(plan.atlases.size(), 1u);
    const auto& sprites = plan.atlases[0].sprites;
    // One producer level and three Wood levels, in the order of the chains, so index 0 is the
    // producer and index 3 is Wood's last level.
    ASSERT_EQ(sprites.size(), 4u);
    EXPECT_EQ(sprites[0].name, "ProducerWood_0");
    EXPECT_EQ(sprites[0].framing, Framing::Producer);
    EXPECT_EQ(sprites[0].picture.emoji, (std::vector<char32_t>{0x1FAB5, 0x1FA93}));
    EXPECT_EQ(sprites[3].name, "Wood_2");
    EXPECT_EQ(sprites[3].kind, SpriteKind::Item);
    EXPECT_EQ(sprites[3].framing, Framing::Item);
    EXPECT_EQ(sprites[3].level, 2);
    EXPECT_EQ(sprites[3].picture.badge, "3");
    // Has to come before the dereference below, which is undefined on an empty optional.
    ASSERT_TRUE(sprites[3].picture.tint.has_value());
    // The hex pairs of #FFB300 are 255, 179 and 0; a tint written without alpha comes out fully
    // opaque.
    EXPECT_EQ(*sprites[3].picture.tint, (Rgba{255, 179, 0, 255}));
    EXPECT_EQ(sprites[3].width, 32);
}

// The name becomes part of the gtest case name through the generator that closes the suite below,
// so it has to be unique and made of characters gtest accepts there.
struct BadTable {
    const char* name;
    const char* chains;    // the table's chains after the producer's
    const char* expected;  // in the error
};

class ItemArtErrors : public ::testing::TestWithParam<BadTable> {};

TEST_P(ItemArtErrors, ReadingThePlanFailsNamingTheProblem) {
    TestSupport::TempFolder tmp("artgen");
    const auto list = WriteFixture(tmp.Path(), std::string("Chains:\n") + kProducer + GetParam().chains);
    const std::string error = ErrorOf(list);
    EXPECT_NE(error.find(GetParam().expected), std::string::npos) << error;
    // The plan is read from several files, so the error must also say that the picture table is
    // the one to correct.
    EXPECT_NE(error.find("ItemArt.yaml"), std::string::npos) << error;
}

// Some cases sit right at a limit. U+110000 is one past U+10FFFF, the last Unicode code point, and
// three glyphs are one more than a picture may have. PictureUnderAnotherKey supplies Wood_2, which
// would match the sprite's name, and must still fail because the lookup goes by the key Sapling.
INSTANTIATE_TEST_SUITE_P(
    Tables, ItemArtErrors,
    ::testing::Values(
        BadTable{"LevelWithoutPicture", "  Wood:\n    levels: {Wood_0: U+1F331, Wood_1: U+1F33F}\n",
                 "no picture for Wood level 2 (Sapling)"},
        // A picture under the chain's level numbering when the level's name key is another.
        BadTable{"PictureUnderAnotherKey", "  Wood:\n    levels: {Wood_0: U+1F331, Wood_1: U+1F33F, Wood_2: U+1F339}\n",
                 "no picture for Wood level 2 (Sapling)"},
        BadTable{"ChainWithoutPictures", "", "no pictures for chain 'Wood': level 0 (Wood_0) has none"},
        BadTable{"MorePicturesThanLevels",
                 "  Wood:\n    levels: {Wood_0: U+1F331, Wood_1: U+1F33F, Sapling: U+1F339, Wood_3: U+1F490}\n",
                 "the table has a picture for Wood_3, which chain Wood does not have"},
        BadTable{"PicturesInALevelList", "  Wood:\n    levels: [U+1F331, U+1F33F, U+1F339]\n",
                 "expected the pictures under their levels' name keys"},
        BadTable{"TwoLevelsAlike", "  Wood:\n    levels: {Wood_0: U+1F331, Wood_1: U+1F33F, Sapling: U+1F331}\n",
                 "Wood_0 and Sapling draw the same picture"},
        BadTable{"CodePointWithoutPrefix", "  Wood:\n    levels: {Wood_0: 1F331, Wood_1: U+1F33F, Sapling: U+1F339}\n",
                 "expected a code point like \"U+1F337\", not '1F331'"},
        BadTable{"BeyondUnicode", "  Wood:\n    levels: {Wood_0: U+110000, Wood_1: U+1F33F, Sapling: U+1F339}\n",
                 "is not a Unicode code point"},
        BadTable{"ThreeGlyphs",
                 "  Wood:\n    levels: {Wood_0: [U+1F331, U+1F33F, U+1F339], Wood_1: U+1F33F, Sapling: U+1F339}\n",
                 "a picture has one or two code points"},
        BadTable{"BadTint",
                 "  Wood:\n    levels: {Wood_0: {emoji: U+1F331, tint: green}, Wood_1: U+1F33F, Sapling: U+1F339}\n",
                 "expected a colour like"},
        BadTable{"UnknownFrame",
                 "  Wood:\n    frame: basket\n    levels: {Wood_0: U+1F331, Wood_1: U+1F33F, Sapling: U+1F339}\n",
                 "expected item, producer or reward"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST(ItemArtTest, BoardArtOfAnUnknownKindFailsNamingIt) {
    TestSupport::TempFolder tmp("artgen");
    // Written directly, since an atlas that lists its sprites by hand needs neither tile data nor
    // a picture table.
    TestSupport::WriteText(tmp / "atlases.yaml", R"(palette: ["#E57373"]
atlases:
  - file: Boards
    address: Atlas/Boards
    cell: 32
    sprites:
      - {name: Cell, draw: cell}
      - {name: Fence, draw: fence}
)");
    const std::string error = ErrorOf(tmp / "atlases.yaml");
    EXPECT_NE(error.find("atlases.yaml:8"), std::string::npos) << error;
    EXPECT_NE(error.find("no board art is called 'fence'"), std::string::npos) << error;
}

// The art build as a maintainer runs it: it stops before writing anything and says which level
// lacks a picture.
TEST(ItemArtTest, TheArtBuildStopsNamingTheLevelWithoutPicture) {
    TestSupport::TempFolder tmp("artgen");
    const auto list = WriteFixture(
        tmp.Path(), std::string("Chains:\n") + kProducer + "  Wood:\n    levels: {Wood_0: U+1F331, Wood_1: U+1F33F}\n");
    const fs::path out = tmp / "out";
    // Runs the built program through the shell, which sends its error stream to a file the test
    // can read afterwards.
    const std::string command =
        std::string(PF_ARTGEN) + " " + list.string() + " --out " + out.string() + " 2>" + (tmp / "err.txt").string();
    const int status = std::system(command.c_str());
    // A result of -1 means no child process could be started, so there would be no exit code to
    // take out.
    ASSERT_NE(status, -1);
    // std::system gives a wait status, not the exit code itself: on Linux an exit code of 1
    // arrives as 256, and the macro takes the 1 back out.
    EXPECT_EQ(WEXITSTATUS(status), 1);
    const std::string error = TestSupport::ReadText(tmp / "err.txt");
    EXPECT_NE(error.find("no picture for Wood level 2 (Sapling)"), std::string::npos) << error;
    // Neither the picture nor its frame list may exist, so a failed build leaves no half-made
    // atlas behind.
    EXPECT_FALSE(fs::exists(out / "Items.png"));
    EXPECT_FALSE(fs::exists(out / "Items.atlas.yaml"));
}

}  // namespace
