// Colour markup and web colours: the runs a text is drawn in, and what stays as written.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/ui/HtmlColor.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "platform/ui/Texture.h"

namespace {

using Engine::Color;
using Engine::RichText;
using Engine::TextRun;

// Takes channels as bytes from 0 to 255 and stores them as fractions of 1. The tests compare
// through R8() and its siblings, so float rounding does not decide a result.
Color Rgb(int r, int g, int b, int a = 255) { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }

// An empty expected colour means the text must be refused.
struct HtmlCase {
    const char* text;
    std::optional<Color> expected;
};

class HtmlColorTest : public ::testing::TestWithParam<HtmlCase> {};

TEST_P(HtmlColorTest, ReadsWebColours) {
    const auto& c = GetParam();
    // A starting colour that no case expects, so a refused parse that still wrote to its output
    // would show.
    Color out = Rgb(1, 2, 3);
    const bool read = Engine::TryParseHtmlColor(c.text, out);
    ASSERT_EQ(read, c.expected.has_value()) << c.text;
    if (c.expected) {
        EXPECT_EQ(out.R8(), c.expected->R8()) << c.text;
        EXPECT_EQ(out.G8(), c.expected->G8()) << c.text;
        EXPECT_EQ(out.B8(), c.expected->B8()) << c.text;
        EXPECT_EQ(out.A8(), c.expected->A8()) << c.text;
    } else {
        EXPECT_EQ(out, Rgb(1, 2, 3)) << "a refused colour leaves the old one: " << c.text;
    }
}

// A short form doubles each digit: #F80 is FF 88 00, or 255, 136, 0, and a fourth digit 8 gives
// alpha 0x88, or 136. Without alpha digits the colour is opaque. Hex digits may be in either case,
// but names may not: "red" is read and "Red" is refused.
INSTANTIATE_TEST_SUITE_P(Forms, HtmlColorTest,
                         ::testing::Values(HtmlCase{"#F80", Rgb(255, 136, 0)}, HtmlCase{"#f808", Rgb(255, 136, 0, 136)},
                                           HtmlCase{"#5E9C76", Rgb(94, 156, 118)},
                                           HtmlCase{"#5e9c7680", Rgb(94, 156, 118, 128)},
                                           HtmlCase{"red", Rgb(255, 0, 0)}, HtmlCase{"grey", Rgb(128, 128, 128)},
                                           HtmlCase{"seafoam", std::nullopt}, HtmlCase{"Red", std::nullopt},
                                           HtmlCase{"#12345", std::nullopt}, HtmlCase{"#zz", std::nullopt},
                                           HtmlCase{"5E9C76", std::nullopt}, HtmlCase{"", std::nullopt},
                                           HtmlCase{"#", std::nullopt}));

// A run whose colour is empty has no colour of its own from a tag.
struct MarkupCase {
    const char* markup;
    std::vector<TextRun> runs;
};

class ColorMarkupTest : public ::testing::TestWithParam<MarkupCase> {};

TEST_P(ColorMarkupTest, SplitsIntoRuns) {
    const auto& c = GetParam();
    const auto runs = RichText::Parse(c.markup);
    // The counts must match before the loop, which indexes both lists by the parsed one's size.
    ASSERT_EQ(runs.size(), c.runs.size()) << c.markup;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        EXPECT_EQ(runs[i].text, c.runs[i].text) << c.markup;
        // Fatal on a mismatch, because the comparison below dereferences both colours once the
        // parsed one is set.
        ASSERT_EQ(runs[i].color.has_value(), c.runs[i].color.has_value()) << c.markup << " run " << i;
        if (runs[i].color) {
            EXPECT_EQ(runs[i].color->R8(), c.runs[i].color->R8()) << c.markup;
        }
    }
}

// These match the markup below: D2 55 3F is 210, 85, 63, and the name blue is 0, 0, 255.
const Color kRed = Rgb(210, 85, 63);
const Color kBlue = Rgb(0, 0, 255);

// A refused opening tag takes its closing tag with it, so the seafoam case stays one uncoloured
// run. A pair with nothing between gives no run at all, not an empty one.
INSTANTIATE_TEST_SUITE_P(
    Markup, ColorMarkupTest,
    ::testing::Values(MarkupCase{"plain text", {{"plain text", std::nullopt}}},
                      MarkupCase{"Merge <color=#D2553F>roses</color> now",
                                 {{"Merge ", std::nullopt}, {"roses", kRed}, {" now", std::nullopt}}},
                      // Quoted values, names, nesting: the inner colour, then the outer again.
                      MarkupCase{"<color=\"blue\">a<color=#D2553F>b</color>c</color>",
                                 {{"a", kBlue}, {"b", kRed}, {"c", kBlue}}},
                      // An unclosed tag runs to the end.
                      MarkupCase{"x<color=blue>y", {{"x", std::nullopt}, {"y", kBlue}}},
                      // What is not a colour tag stays as written: an unknown colour, another tag, a stray close.
                      MarkupCase{"<color=seafoam>z</color>", {{"<color=seafoam>z</color>", std::nullopt}}},
                      MarkupCase{"1 < 2 and <b>bold</b>", {{"1 < 2 and <b>bold</b>", std::nullopt}}},
                      MarkupCase{"a</color>b", {{"a</color>b", std::nullopt}}},
                      MarkupCase{"<color=#D2553F></color>", {}}));

TEST(RichTextTest, StripKeepsTheShownTextOnly) {
    EXPECT_EQ(RichText::Strip("Merge <color=#D2553F>roses</color>!"), "Merge roses!");
    // An opening tag counts as markup even when it is never closed; a bare < does not.
    EXPECT_TRUE(RichText::HasMarkup("a <color=red>b"));
    EXPECT_FALSE(RichText::HasMarkup("a < b"));
}

TEST(RichTextTest, TagsTakeNoRoomInARichLabel) {
    Engine::Text rich;
    rich.richText = true;
    rich.text = "<color=#D2553F>roses</color>";
    Engine::Text plain;
    plain.text = "roses";
    // Exact equality holds because both labels keep the same default style and measure the same
    // five letters.
    EXPECT_EQ(rich.PreferredSize().x, plain.PreferredSize().x);
    rich.richText = false;  // off, the tags are text like any other
    EXPECT_GT(rich.PreferredSize().x, plain.PreferredSize().x);
}

// ---- Pictures held in memory ----

std::vector<std::uint8_t> Png(int width, int height) {
    // RGBA32 names the byte order in memory, red first, whatever the machine's endianness.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 100, 50, 255));
    // A memory stream cannot grow its buffer, so it gets the raw pixel size plus 4096 spare bytes:
    // 30 x 20 gives 2400 + 4096 = 6496.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(width) * height * 4 + 4096);
    SDL_RWops* out = SDL_RWFromMem(bytes.data(), static_cast<int>(bytes.size()));
    // The final 0 leaves the stream open, since its position is still needed to learn how many
    // bytes were written.
    IMG_SavePNG_RW(s, out, 0);
    // Trims the spare room. Shrinking a vector does not move its data, so the stream's pointer
    // holds until it is closed.
    bytes.resize(static_cast<std::size_t>(SDL_RWtell(out)));
    SDL_RWclose(out);
    SDL_FreeSurface(s);
    return bytes;
}

TEST(DecodeImageTest, DecodesAPictureWithinTheLimit) {
    std::string error;
    auto texture = Engine::Texture::DecodeImage(Png(30, 20), 64, error, "pic");
    ASSERT_TRUE(texture) << error;
    EXPECT_EQ(texture->Width(), 30);
    EXPECT_EQ(texture->Height(), 20);
    // The pixel reads as red, green, blue, alpha from the highest byte down: 200, 100, 50, 255 is
    // C8 64 32 FF.
    EXPECT_EQ(texture->PixelAt(3, 3), 0xC86432FFu);
}

TEST(DecodeImageTest, RefusesTooLargeBrokenAndForeignDataBeforeDecoding) {
    std::string error;
    // One side over the limit is enough: 80 exceeds 64 although the height is only 10. The message
    // must give the size found.
    EXPECT_FALSE(Engine::Texture::DecodeImage(Png(80, 10), 64, error));
    EXPECT_NE(error.find("80x10"), std::string::npos) << error;
    // A header that claims 100000 x 100000: refused from the header alone.
    auto huge = Png(4, 4);
    // In a PNG the width starts at byte 16 and the height at byte 20, after the 8-byte signature
    // and the header chunk's length and type. Both are big-endian, and 00 01 86 A0 is 100000.
    for (int i : {16, 20}) {
        huge[i] = 0x00;
        huge[i + 1] = 0x01;
        huge[i + 2] = 0x86;
        huge[i + 3] = 0xA0;
    }
    EXPECT_FALSE(Engine::Texture::DecodeImage(huge, 2048, error));
    const std::string text = "not a picture";
    EXPECT_FALSE(Engine::Texture::DecodeImage(std::vector<std::uint8_t>(text.begin(), text.end()), 2048, error));
    EXPECT_FALSE(Engine::Texture::DecodeImage({}, 2048, error));
    // The header is right but the data stops short.
    auto cut = Png(16, 16);
    // The signature and header chunk take 33 bytes, so 40 keeps the size readable and within the
    // limit but cuts off the pixel data.
    cut.resize(40);
    EXPECT_FALSE(Engine::Texture::DecodeImage(cut, 2048, error));
}

TEST(DecodeImageTest, ReadsAJpegSizeFromItsFrameHeader) {
    // SOI, an APP0 segment of 16 bytes, then a baseline frame header: 48 high, 64 wide.
    std::vector<std::uint8_t> jpeg{0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10};
    // The segment's length of 16 counts its own two bytes, so 14 remain to be skipped.
    jpeg.insert(jpeg.end(), 14, 0);
    // After the marker come the length 17, the precision 8, then height before width: 00 30 is 48
    // and 00 40 is 64. The data ends before the 17 bytes do, so the size must be readable without
    // the component entries.
    const std::vector<std::uint8_t> frame{0xFF, 0xC0, 0x00, 0x11, 0x08, 0x00, 0x30, 0x00, 0x40, 0x03};
    jpeg.insert(jpeg.end(), frame.begin(), frame.end());
    int w = 0, h = 0;
    ASSERT_TRUE(Engine::Texture::ReadImageSize(jpeg, w, h));
    EXPECT_EQ(w, 64);
    EXPECT_EQ(h, 48);
    // Scan data before any frame header: no size.
    const std::vector<std::uint8_t> scanFirst{0xFF, 0xD8, 0xFF, 0xDA, 0x00, 0x04, 0, 0};
    EXPECT_FALSE(Engine::Texture::ReadImageSize(scanFirst, w, h));
}

}  // namespace
