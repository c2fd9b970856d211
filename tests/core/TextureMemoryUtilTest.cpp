// Texture and atlas memory estimates and the byte-count texts of the memory reports.
#include "core/TextureMemoryUtil.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "MonitorTestSupport.h"

namespace {
using Pebblefen::Core::TextureFormat;
using Pebblefen::Core::TextureMemoryUtil;

// format | bytes per pixel
struct BytesPerPixelCase {
    TextureFormat format;
    float bytes;
};

class BytesPerPixelTest : public testing::TestWithParam<BytesPerPixelCase> {};

// The comparison allows a few units of float rounding, so fractions such as 0.64 need not match
// bit for bit.
TEST_P(BytesPerPixelTest, EachFormatHasItsSize) {
    EXPECT_FLOAT_EQ(TextureMemoryUtil::GetBytesPerPixel(GetParam().format), GetParam().bytes);
}

// The block formats give fractions because one block covers several pixels. An ASTC block is 16
// bytes, so 5x5 takes 16 / 25 = 0.64 and 10x10 takes 0.16. Sizes that do not come out even are
// kept to two decimals: 16 / 36 is 0.44 here, and 16 / 144 is 0.11.
INSTANTIATE_TEST_SUITE_P(
    Formats, BytesPerPixelTest,
    testing::Values(BytesPerPixelCase{TextureFormat::RGBAFloat, 16}, BytesPerPixelCase{TextureFormat::RGBAHalf, 8},
                    BytesPerPixelCase{TextureFormat::RGFloat, 8}, BytesPerPixelCase{TextureFormat::RGB24, 3},
                    BytesPerPixelCase{TextureFormat::RGB565, 2}, BytesPerPixelCase{TextureFormat::RG16, 2},
                    BytesPerPixelCase{TextureFormat::Alpha8, 1}, BytesPerPixelCase{TextureFormat::ASTC_4x4, 1},
                    BytesPerPixelCase{TextureFormat::ASTC_5x5, 0.64f}, BytesPerPixelCase{TextureFormat::DXT1, 0.5f},
                    BytesPerPixelCase{TextureFormat::ETC2_RGB, 0.5f}, BytesPerPixelCase{TextureFormat::ASTC_6x6, 0.44f},
                    BytesPerPixelCase{TextureFormat::ASTC_8x8, 0.25f},
                    BytesPerPixelCase{TextureFormat::ASTC_10x10, 0.16f},
                    BytesPerPixelCase{TextureFormat::ASTC_12x12, 0.11f},
                    // everything else counts as four bytes
                    BytesPerPixelCase{TextureFormat::RGBA32, 4}, BytesPerPixelCase{TextureFormat::RGHalf, 4},
                    BytesPerPixelCase{TextureFormat::PVRTC_RGBA4, 4}, BytesPerPixelCase{TextureFormat::ETC2_RGBA1, 4},
                    BytesPerPixelCase{TextureFormat::DXT5Crunched, 4}));

TEST(TextureMemoryUtilTest, MipmapsAddAThirdToTheWholeBytes) {
    // One level is the plain product: 1024 * 1024 * 4.
    EXPECT_EQ(TextureMemoryUtil::CalculateTextureMemorySize(1024, 1024, TextureFormat::RGBA32, 1), 4'194'304);
    // A full chain from 1024 down to 1 has 11 levels. The third is taken as a factor of 1.33, not
    // 4/3: 4,194,304 * 1.33 = 5,578,424.32, and the fraction is cut off.
    EXPECT_EQ(TextureMemoryUtil::CalculateTextureMemorySize(1024, 1024, TextureFormat::RGBA32, 11), 5'578'424);
    EXPECT_EQ(TextureMemoryUtil::CalculateTextureMemorySize(100, 100, TextureFormat::ASTC_8x8, 1), 2'500);
}

TEST(TextureMemoryUtilTest, NothingMeasuresAsNoBytes) {
    EXPECT_EQ(TextureMemoryUtil::CalculateTextureMemorySize(nullptr), 0);
    // Passed to both atlas calls below, which must not leave an entry in it for a null atlas.
    Pebblefen::Core::AtlasMemorySizes measured;
    EXPECT_EQ(TextureMemoryUtil::CalculateAtlasMemorySize(nullptr, measured), 0);
    EXPECT_EQ(TextureMemoryUtil::GetCachedAtlasMemorySize(nullptr, measured), 0);
    EXPECT_TRUE(measured.empty());
}

TEST(TextureMemoryUtilTest, AnAtlasIsMeasuredOnceAndKeepsItsFirstSizeUnderItsName) {
    Pebblefen::Core::AtlasMemorySizes measured;
    auto atlas = MonitorTest::AtlasOf("TextureMemoryUtilTest/Items", 3, 64, 8);
    EXPECT_EQ(TextureMemoryUtil::GetCachedAtlasMemorySize(atlas.get(), measured), 0);  // not measured yet
    // The sprites share their page, so it counts once: 2,048 bytes, not three times that. This
    // call also stores the size that the cached lookup on the next line finds.
    EXPECT_EQ(TextureMemoryUtil::CalculateAtlasMemorySize(atlas.get(), measured),
              64 * 8 * 4);  // one page, three sprites
    EXPECT_EQ(TextureMemoryUtil::GetCachedAtlasMemorySize(atlas.get(), measured), 64 * 8 * 4);

    // A different atlas object with the same name and a larger page. The lookup goes by name, so
    // the answer stays at 2,048 bytes although this page alone would take 65,536.
    auto reloaded = MonitorTest::AtlasOf("TextureMemoryUtilTest/Items", 3, 128, 128);
    EXPECT_EQ(TextureMemoryUtil::CalculateAtlasMemorySize(reloaded.get(), measured), 64 * 8 * 4);
    // Measurements kept elsewhere know nothing of it.
    Pebblefen::Core::AtlasMemorySizes other;
    EXPECT_EQ(TextureMemoryUtil::CalculateAtlasMemorySize(reloaded.get(), other), 128 * 128 * 4);
}

TEST(TextureMemoryUtilTest, AnAtlasWithoutSpritesTakesNothing) {
    Pebblefen::Core::AtlasMemorySizes measured;
    // With no sprites there is no page to reach, and the result is zero rather than a failure.
    auto atlas = MonitorTest::AtlasOf("TextureMemoryUtilTest/Empty", 0);
    EXPECT_EQ(TextureMemoryUtil::CalculateAtlasMemorySize(atlas.get(), measured), 0);
}

// bytes | text
class FormatBytesTest : public testing::TestWithParam<std::pair<std::int64_t, std::string>> {};

// Counts below 1024 are printed whole; from there on the count is divided by the unit and shown
// with two decimals.
TEST_P(FormatBytesTest, UsesTheLargestUnitBelowTheCount) {
    EXPECT_EQ(TextureMemoryUtil::FormatBytes(GetParam().first), GetParam().second);
}

// The unit is chosen before rounding: 1,048,575 is one byte short of a megabyte, so it stays in KB
// and its 1023.999 rounds up to 1024.00. A negative count is below the first unit and is printed
// as plain bytes.
INSTANTIATE_TEST_SUITE_P(Units, FormatBytesTest,
                         testing::Values(std::pair<std::int64_t, std::string>{0, "0 B"},
                                         std::pair<std::int64_t, std::string>{1023, "1023 B"},
                                         std::pair<std::int64_t, std::string>{1024, "1.00 KB"},
                                         std::pair<std::int64_t, std::string>{1536, "1.50 KB"},
                                         std::pair<std::int64_t, std::string>{1'048'575, "1024.00 KB"},
                                         std::pair<std::int64_t, std::string>{1'048'576, "1.00 MB"},
                                         std::pair<std::int64_t, std::string>{5'578'424, "5.32 MB"},
                                         std::pair<std::int64_t, std::string>{1'073'741'824, "1.00 GB"},
                                         std::pair<std::int64_t, std::string>{-1, "-1 B"}));

}  // namespace
