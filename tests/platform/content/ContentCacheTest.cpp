// Unpacking a package: the catalog and the cap decide how much of a member is read, not what
// the archive claims.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "ContentTestSupport.h"
#include "platform/base/InputLimits.h"
#include "platform/content/ContentCache.h"
#include "platform/content/ContentError.h"

namespace {

using namespace Engine;

struct PackageCase {
    const char* legend;
    std::string bytes;                   // the member's real content
    std::optional<std::uint32_t> claim;  // the unpacked size its headers claim, when not the real one
    std::uint64_t catalogSize;           // 0: the catalog names none
    const char* error;                   // the error's start, or "" when the member is kept
};

class PackageMember : public ::testing::TestWithParam<PackageCase> {
protected:
    ServiceTest::TempFolder tmp{"package"};
};

TEST_P(PackageMember, IsReadNoFurtherThanItsSize) {
    const auto& c = GetParam();
    const auto archive = tmp / "Preload.zip";
    ContentTest::WriteZip(archive, {{"Data/Game.yaml", c.bytes}});
    if (c.claim) ContentTest::ClaimUnpackedSize(archive, *c.claim);
    ContentCache cache(tmp / "cache");
    ContentEntry entry;
    entry.address = "Game";
    entry.path = "Data/Game.yaml";
    entry.size = c.catalogSize;
    entry.stamp = "v1";

    const std::string error =
        ContentTest::ErrorOf<ContentError>([&] { cache.ExtractZip(archive, "Preload.zip", {entry}); });
    if (*c.error == '\0') {
        EXPECT_EQ(error, "");
        EXPECT_TRUE(cache.Has(entry));
        EXPECT_EQ(TestSupport::ReadText(cache.PathFor(entry)), c.bytes);
    } else {
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.legend << ": " << error;
        EXPECT_FALSE(cache.Has(entry)) << c.legend;
        EXPECT_FALSE(std::filesystem::exists(cache.PathFor(entry))) << c.legend;
    }
}

const std::string kZeros(200'000, '\0');

// legend | content | claimed size | catalog size | error
INSTANTIATE_TEST_SUITE_P(
    Cases, PackageMember,
    ::testing::Values(
        PackageCase{"as the catalog says", "Coins: 5\n", std::nullopt, 9, ""},
        PackageCase{"no size in the catalog", "Coins: 5\n", std::nullopt, 0, ""},
        PackageCase{"a claim of 500 MB and no size in the catalog", "Coins: 5\n", 500'000'000u, 0,
                    "Package 'Preload.zip': 'Data/Game.yaml' has 500000000 bytes, more than the 67108864 a packaged "
                    "file may have"},
        PackageCase{"a claim of 500 MB that the catalog repeats", "Coins: 5\n", 500'000'000u, 500'000'000u,
                    "Package 'Preload.zip': 'Data/Game.yaml' has 500000000 bytes, more than the 67108864"},
        PackageCase{"a claim the catalog does not make", "Coins: 5\n", std::nullopt, 10,
                    "Package 'Preload.zip': 'Data/Game.yaml' has 9 bytes, the catalog says 10"},
        PackageCase{"bytes past the claim the catalog repeats", kZeros, 1000u, 1000u,
                    "Package 'Preload.zip': 'Data/Game.yaml' is damaged"},
        PackageCase{"fewer bytes than claimed", "Coins: 5\n", 1000u, 0,
                    "Package 'Preload.zip': 'Data/Game.yaml' is damaged"}),
    [](const auto& testInfo) { return "Case" + std::to_string(testInfo.index); });

// Writes a kill cut short leave "<file>.tmp" beside the index or a file: opening the cache
// removes them and keeps everything the index names.
TEST(ContentCacheOpening, RemovesTheTemporariesOfWritesCutShort) {
    ServiceTest::TempFolder tmp{"cache-open"};
    ContentEntry kept;
    kept.path = "Data/Game.yaml";
    kept.stamp = "v1";
    ContentEntry oddlyNamed = kept;  // a file whose own name ends in ".tmp"
    oddlyNamed.path = "Data/Notes.tmp";
    {
        ContentCache cache(tmp / "cache");
        cache.Store(kept, "Coins: 5\n");
        cache.Store(oddlyNamed, "notes\n");
        cache.SaveIndex();
    }
    TestSupport::WriteText(tmp / "cache/index.json.tmp", "{\"files\": {");
    TestSupport::WriteText(tmp / "cache/Data/Game.yaml.tmp", "Coins: 6");
    TestSupport::WriteText(tmp / "cache/Art/Tiles.png.tmp", "half an atlas");
    ContentCache cache(tmp / "cache");
    EXPECT_FALSE(std::filesystem::exists(tmp / "cache/index.json.tmp"));
    EXPECT_FALSE(std::filesystem::exists(tmp / "cache/Data/Game.yaml.tmp"));
    EXPECT_FALSE(std::filesystem::exists(tmp / "cache/Art/Tiles.png.tmp"));
    EXPECT_TRUE(cache.Has(kept));
    EXPECT_EQ(TestSupport::ReadText(cache.PathFor(kept)), "Coins: 5\n");
    EXPECT_TRUE(cache.Has(oddlyNamed));
}

}  // namespace
