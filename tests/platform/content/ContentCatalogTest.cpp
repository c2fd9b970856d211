// The catalog format: entries, kinds, groups, packages, errors with file and line, versions.
#include <gtest/gtest.h>

#include "ContentTestSupport.h"
#include "platform/content/ContentCatalog.h"

using namespace Engine;
using ContentTest::ErrorOf;

namespace {

// Gives the text the name catalog.yaml, which is why the expected errors below start with it. The
// remote flag is the default for entries that don't set their own.
ContentCatalog Parse(const std::string& yaml, bool remote = false) {
    return ContentCatalog::ParseText(yaml, "catalog.yaml", remote);
}

// The entries cover the short form, a bare path, and the long form with fields. Groups may be a
// list or a single name, and the version is written as a number but comes back as text.
TEST(ContentCatalog, ReadsEntriesGroupsAndPackages) {
    auto c = Parse(R"(version: 4
remote: {baseUrl: "{Host}/content", catalog: catalog.json}
entries:
  CdnConfig: Config/CdnConfig.yaml
  UIStrings/en: {path: Text/en.txt, type: text, groups: [UIStrings, Preload]}
  GameData: {path: Data/GameData.yaml, groups: Preload, remote: true, size: 2048, hash: 9f2c}
packages:
  Preload: {zip: Preload.zip, size: 4096}
)");
    EXPECT_EQ(c.Version(), "4");
    EXPECT_EQ(c.Remote().baseUrl, "{Host}/content");
    EXPECT_EQ(c.Remote().catalog, "catalog.json");

    // With a bare path the rest is filled in: the type follows from the path, the entry is not
    // remote, and with no hash given the stamp is "v" and the catalog's version, here v4.
    const ContentEntry* cdn = c.Find("CdnConfig");
    ASSERT_NE(cdn, nullptr);
    EXPECT_EQ(cdn->path, "Config/CdnConfig.yaml");
    EXPECT_EQ(cdn->type, ContentType::Data);
    EXPECT_FALSE(cdn->remote);
    EXPECT_EQ(cdn->stamp, "v4");

    const ContentEntry* data = c.Find("GameData");
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->remote);
    EXPECT_EQ(data->size, 2048u);
    // A hash given in the entry becomes the stamp as it stands, so this stamp does not depend on
    // the catalog's version.
    EXPECT_EQ(data->stamp, "9f2c");
    EXPECT_EQ(data->groups, std::vector<std::string>{"Preload"});

    // Both spellings of groups put an entry in Preload, and the result keeps the order of the
    // catalog.
    auto preload = c.InGroup("Preload");
    ASSERT_EQ(preload.size(), 2u);
    EXPECT_EQ(preload[0]->address, "UIStrings/en");
    EXPECT_EQ(preload[1]->address, "GameData");
    ASSERT_NE(c.PackageOf("Preload"), nullptr);
    EXPECT_EQ(c.PackageOf("Preload")->size, 4096u);
    EXPECT_EQ(c.PackageOf("Other"), nullptr);
}

// A has no remote field and takes the flag passed to the parser; B's own false wins over it.
TEST(ContentCatalog, ADownloadedCatalogsEntriesAreRemoteUnlessSaidOtherwise) {
    auto c = Parse("version: 2\nentries:\n  A: a.txt\n  B: {path: b.txt, remote: false}\n", /*remote=*/true);
    EXPECT_TRUE(c.Find("A")->remote);
    EXPECT_FALSE(c.Find("B")->remote);
}

// Overlay changes the catalog it is called on. A is in the older catalog alone and stays, B is in
// both and is replaced, and C is added, which makes three entries.
TEST(ContentCatalog, ANewerCatalogReplacesAndExtends) {
    auto shipped = Parse("version: 1\nremote: {baseUrl: http://a}\nentries:\n  A: a.txt\n  B: b.txt\n");
    auto newer = Parse("version: 2\nentries:\n  B: {path: b2.txt}\n  C: c.txt\n");
    shipped.Overlay(newer);
    EXPECT_EQ(shipped.Version(), "2");
    EXPECT_EQ(shipped.Remote().baseUrl, "http://a");  // kept: the newer one names none
    ASSERT_EQ(shipped.Entries().size(), 3u);
    EXPECT_EQ(shipped.Find("A")->path, "a.txt");
    EXPECT_EQ(shipped.Find("B")->path, "b2.txt");
    // B has no hash, so its stamp comes from the version of the catalog that brought it: v2, where
    // the shipped entry had v1.
    EXPECT_EQ(shipped.Find("B")->stamp, "v2");
    EXPECT_EQ(shipped.Find("C")->path, "c.txt");
}

class ContentCatalogKind : public ::testing::TestWithParam<std::pair<const char*, ContentType>> {};

// For YAML the folder decides: Scenes and Templates have kinds of their own, and the file under
// Data is plain data. Upper case in the extension makes no difference, and an extension without a
// kind, such as .bin, gives File.
TEST_P(ContentCatalogKind, FollowsFromThePath) {
    EXPECT_EQ(ContentTypeOfPath(GetParam().first), GetParam().second) << GetParam().first;
}

// path | kind
INSTANTIATE_TEST_SUITE_P(Cases, ContentCatalogKind,
                         ::testing::Values(std::pair{"Scenes/Boot.yaml", ContentType::Scene},
                                           std::pair{"Templates/Ui/Button.yaml", ContentType::Template},
                                           std::pair{"Data/GameData.yaml", ContentType::Data},
                                           std::pair{"Data/Catalog.JSON", ContentType::Data},
                                           std::pair{"Text/Dialog.ink", ContentType::Text},
                                           std::pair{"Atlas/Tiles.png", ContentType::Texture},
                                           std::pair{"Audio/Merge.ogg", ContentType::Audio},
                                           std::pair{"Fonts/Main.ttf", ContentType::Font},
                                           std::pair{"Misc/blob.bin", ContentType::File}));

struct BadCatalog {
    const char* legend;
    const char* yaml;
    const char* error;
};

class ContentCatalogBad : public ::testing::TestWithParam<BadCatalog> {};

// Compares the whole message, so file, line, field and reason must all match. A catalog that is
// accepted yields no such message and fails the test.
TEST_P(ContentCatalogBad, IsRefusedWithFileLineAndField) {
    EXPECT_EQ(ErrorOf<DataError>([&] { Parse(GetParam().yaml); }), GetParam().error) << GetParam().legend;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ContentCatalogBad,
    ::testing::Values(
        BadCatalog{"leaves the folder", "entries:\n  A: ../../etc/passwd\n",
                   "catalog.yaml:2: field 'A': Path '../../etc/passwd' leaves its folder"},
        BadCatalog{
            "absolute path", "entries:\n  A: {path: /etc/passwd}\n",
            "catalog.yaml:2: field 'path': Path '/etc/passwd' is absolute: a name inside the folder is expected"},
        BadCatalog{"package outside", "packages:\n  P: {zip: ../p.zip}\n",
                   "catalog.yaml:2: field 'zip': Path '../p.zip' leaves its folder"},
        BadCatalog{"unknown kind", "entries:\n  A: {path: a.txt, type: movie}\n",
                   "catalog.yaml:2: field 'type': unknown content type 'movie' (scene, template, data, text, texture, "
                   "audio, font, file)"},
        BadCatalog{"misspelt field", "entries:\n  A: {path: a.txt, group: [X]}\n",
                   "catalog.yaml:2: field 'group': unknown field of a catalog entry"},
        BadCatalog{"negative size", "entries:\n  A: {path: a.txt, size: -1}\n",
                   "catalog.yaml:2: field 'size': expected a size of 0 or more bytes"}));

class ContentCatalogVersions : public ::testing::TestWithParam<std::tuple<const char*, const char*, int>> {};

// The parts between the dots compare as numbers, so 1.10 is above 1.9 and 007 equals 7. A missing
// part counts as 0, which makes 1.0 equal to 1, and parts that are not numbers compare as text.
TEST_P(ContentCatalogVersions, Compare) {
    auto [a, b, expected] = GetParam();
    EXPECT_EQ(ContentCatalog::CompareVersions(a, b), expected) << a << " vs " << b;
    // Swapping the arguments must flip the sign, so one row of the table covers both directions
    // and results have to be exactly -1, 0 or 1.
    EXPECT_EQ(ContentCatalog::CompareVersions(b, a), -expected) << b << " vs " << a;
}

// a | b | sign of a - b
INSTANTIATE_TEST_SUITE_P(Cases, ContentCatalogVersions,
                         ::testing::Values(std::tuple{"2", "1", 1}, std::tuple{"10", "9", 1},
                                           std::tuple{"1.10", "1.9", 1}, std::tuple{"1.0", "1", 0},
                                           std::tuple{"2", "1.9.9", 1}, std::tuple{"007", "7", 0},
                                           std::tuple{"1.2.b", "1.2.a", 1}));

}  // namespace
