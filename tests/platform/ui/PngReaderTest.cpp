// PNGs read with libpng give the pixels SDL2_image gives for the same file, for every colour type
// a picture can have, and broken files are refused with their reason.
#include <gtest/gtest.h>
#include <png.h>

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/ui/ImageLibrary.h"
#include "platform/ui/PngReader.h"

using namespace Engine;

namespace {

using Bytes = std::vector<std::uint8_t>;

// libpng calls this for one piece of output after another. The io pointer is the Bytes that Write
// handed to png_set_write_fn, so the file grows in memory.
void Append(png_structp png, png_bytep data, png_size_t n) {
    auto* out = static_cast<Bytes*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + n);
}

// One kind of PNG to write. Not all combinations are legal in PNG, so a new row must use a depth
// that its colour type allows.
struct Kind {
    const char* name;
    int colour;  // PNG_COLOR_TYPE_…
    // Bits per sample, or per palette index in a palette picture.
    int depth;
    bool transparency;  // a tRNS chunk (palette alphas, or one transparent grey or colour)
    bool interlaced;
};

// A 7 x 5 picture of `kind` whose samples run through their whole range.
Bytes Write(const Kind& kind) {
    // Seven samples of less than 8 bits don't fill whole bytes, so the packed kinds also test the
    // unused bits at a row's end.
    const int w = 7, h = 5;
    Bytes out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports an error by jumping back to here. The writer is freed and empty Bytes are
    // returned, which the test catches before it compares anything.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &out, Append, nullptr);
    png_set_IHDR(png, info, w, h, kind.depth, kind.colour, kind.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (kind.colour == PNG_COLOR_TYPE_PALETTE) {
        png_color palette[16];
        png_byte alphas[16];
        for (int i = 0; i < 16; ++i) {
            // The alphas run from 0 for the first entry to 15 * 17 = 255 for the last, so a
            // palette of 16 goes from clear to opaque.
            palette[i] = {png_byte(i * 16), png_byte(255 - i * 7), png_byte(i * 5)};
            alphas[i] = png_byte(i * 17);
        }
        // The palette must not have more entries than the depth can index: 4 at depth 2, 16 at
        // depth 4. Depth 8 could take 256 but also gets 16.
        png_set_PLTE(png, info, palette, 1 << std::min(kind.depth, 4));
        if (kind.transparency) png_set_tRNS(png, info, alphas, 1 << std::min(kind.depth, 4), nullptr);
    } else if (kind.transparency) {
        // One struct serves both cases: libpng writes the grey value for a grey picture and the
        // three colours for an RGB one.
        png_color_16 key{};
        key.gray = 1;
        key.red = 1;
        key.green = 2;
        key.blue = 3;
        png_set_tRNS(png, info, nullptr, 0, &key);
    }
    // Writes the chunks that come before the pixels, so the palette and the transparency have to
    // be set by now.
    png_write_info(png, info);
    const int channels = kind.colour == PNG_COLOR_TYPE_RGB          ? 3
                         : kind.colour == PNG_COLOR_TYPE_RGB_ALPHA  ? 4
                         : kind.colour == PNG_COLOR_TYPE_GRAY_ALPHA ? 2
                                                                    : 1;
    // Rounds up to whole bytes: 7 grey samples of 1 bit take 1 byte, 7 palette indices of 2 bits
    // take 2, and 7 RGBA pixels of 16 bits take 56.
    const int bytesPerRow = (w * channels * kind.depth + 7) / 8;
    std::vector<Bytes> rows(h, Bytes(bytesPerRow));
    for (int y = 0; y < h; ++y)
        for (int b = 0; b < bytesPerRow; ++b) {
            rows[y][b] = png_byte((y * 53 + b * 29) & 0xFF);
            // Keeps the index inside the palette, for example 29 becomes 13. The smaller depths
            // can't reach past their own palettes.
            if (kind.colour == PNG_COLOR_TYPE_PALETTE && kind.depth == 8) rows[y][b] &= 0x0F;  // 16 entries
        }
    // Rows whose first samples hit the transparent key exactly.
    if (kind.transparency && kind.colour == PNG_COLOR_TYPE_RGB && kind.depth == 8) rows[1] = {1, 2, 3};
    // Without this the row would start with 2 * 53 = 106 and miss the key.
    if (kind.transparency && kind.colour == PNG_COLOR_TYPE_GRAY && kind.depth == 8) rows[2][0] = 1;
    // The assignment to rows[1] above shortened it to 3 bytes. Stretching it back adds zeros, and
    // libpng, which reads full rows, stays within the buffer.
    for (auto& r : rows) r.resize(bytesPerRow);
    std::vector<png_bytep> pointers;
    // Taken after the resize, which may move a row's bytes and leave an earlier pointer dangling.
    for (auto& r : rows) pointers.push_back(r.data());
    // Gives 7 passes for an interlaced picture and 1 otherwise. The full rows are handed over in
    // each pass, and libpng picks the pixels that belong to it.
    const int passes = png_set_interlace_handling(png);
    for (int pass = 0; pass < passes; ++pass)
        for (auto* row : pointers) png_write_row(png, row);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return out;
}

SDL_Surface* ReadWithSdlImage(const Bytes& bytes) {
    // The bytes are read in place, not copied, so they must live until the load is done. The final
    // 1 has SDL_image close the stream, also on failure.
    SDL_Surface* loaded = IMG_Load_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (!loaded) return nullptr;
    // Brings whatever format SDL_image chose to four bytes in the order R, G, B, A, so that
    // Compare can go byte by byte. The caller frees the result.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    return s;
}

// The first differing pixel as "x,y: ours vs theirs", or empty when both agree.
std::string Compare(SDL_Surface* ours, SDL_Surface* theirs) {
    // Checked first, because the loops run over our size and would otherwise read outside a
    // smaller second picture.
    if (ours->w != theirs->w || ours->h != theirs->h) return "sizes differ";
    if (ours->format->format != SDL_PIXELFORMAT_RGBA32) return "not RGBA32";
    for (int y = 0; y < ours->h; ++y)
        for (int x = 0; x < ours->w; ++x) {
            // A row may be longer in memory than its pixels, so the step between rows is the
            // surface's pitch and not w * 4.
            const auto* a = static_cast<const std::uint8_t*>(ours->pixels) + y * ours->pitch + x * 4;
            const auto* b = static_cast<const std::uint8_t*>(theirs->pixels) + y * theirs->pitch + x * 4;
            for (int c = 0; c < 4; ++c)
                if (a[c] != b[c])
                    return std::to_string(x) + "," + std::to_string(y) + " channel " + std::to_string(c) + ": " +
                           std::to_string(a[c]) + " vs " + std::to_string(b[c]);
        }
    return {};
}

class EveryColourType : public ::testing::TestWithParam<Kind> {};

TEST_P(EveryColourType, ReadsAsSdlImageReadsIt) {
    const Bytes file = Write(GetParam());
    ASSERT_FALSE(file.empty());
    std::string error;
    SDL_Surface* ours = PngReader::Read(file, error);
    ASSERT_NE(ours, nullptr) << error;
    SDL_Surface* theirs = ReadWithSdlImage(file);
    ASSERT_NE(theirs, nullptr) << IMG_GetError();
    // Compared with an empty text rather than as a yes or no, so that a failure prints the first
    // differing pixel and channel.
    EXPECT_EQ(Compare(ours, theirs), "");
    SDL_FreeSurface(ours);
    SDL_FreeSurface(theirs);
}

// A grey picture with a transparent grey is left out because the two readers disagree on it;
// GreyPictures checks it against fixed numbers.
INSTANTIATE_TEST_SUITE_P(Pictures, EveryColourType,
                         ::testing::Values(Kind{"rgba8", PNG_COLOR_TYPE_RGB_ALPHA, 8, false, false},
                                           Kind{"rgba16", PNG_COLOR_TYPE_RGB_ALPHA, 16, false, false},
                                           Kind{"rgb8", PNG_COLOR_TYPE_RGB, 8, false, false},
                                           Kind{"rgb8_keyed", PNG_COLOR_TYPE_RGB, 8, true, false},
                                           Kind{"rgb8_interlaced", PNG_COLOR_TYPE_RGB, 8, false, true},
                                           Kind{"grey1", PNG_COLOR_TYPE_GRAY, 1, false, false},
                                           Kind{"grey4", PNG_COLOR_TYPE_GRAY, 4, false, false},
                                           Kind{"grey16", PNG_COLOR_TYPE_GRAY, 16, false, false},
                                           Kind{"grey_alpha8", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, false},
                                           Kind{"palette4", PNG_COLOR_TYPE_PALETTE, 4, false, false},
                                           Kind{"palette8_alphas", PNG_COLOR_TYPE_PALETTE, 8, true, false},
                                           Kind{"palette2_alphas_interlaced", PNG_COLOR_TYPE_PALETTE, 2, true, true}),
                         [](const ::testing::TestParamInfo<Kind>& row) { return std::string(row.param.name); });

// SDL2_image keys a grey picture on the red sample of its transparent colour (0 in a grey
// picture's chunk), so it shows black as transparent; the chunk's grey value is the one meant.
TEST(GreyPictures, AreTransparentWhereTheyHoldTheirTransparentGrey) {
    const Bytes file = Write({"grey8_keyed", PNG_COLOR_TYPE_GRAY, 8, true, false});
    std::string error;
    SDL_Surface* read = PngReader::Read(file, error);
    ASSERT_NE(read, nullptr) << error;
    const auto* row = static_cast<const std::uint8_t*>(read->pixels) + 2 * read->pitch;  // starts with grey 1
    // The key's grey comes out as colour 1 with alpha 0: the pixel turns transparent but keeps its
    // colour.
    EXPECT_EQ(row[0], 1);
    EXPECT_EQ(row[3], 0);
    // The neighbour holds 2 * 53 + 29 = 135, which is not the key, so it stays opaque.
    EXPECT_EQ(row[4 + 3], 255);
    const auto* first = static_cast<const std::uint8_t*>(read->pixels);  // grey 0
    // Black is the pixel that would vanish if the key were taken from the unused red sample, so it
    // must stay opaque.
    EXPECT_EQ(first[0], 0);
    EXPECT_EQ(first[3], 255);
    SDL_FreeSurface(read);
}

// A file that can't be opened gives empty Bytes, which the reader then refuses as no PNG.
Bytes ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return Bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

TEST(ShippedPictures, ReadAsSdlImageReadsThem) {
    int seen = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(PF_CONTENT_DIR "/Art")) {
        if (entry.path().extension() != ".png") continue;
        const Bytes file = ReadFile(entry.path());
        std::string error;
        SDL_Surface* ours = PngReader::Read(file, error);
        // Stops at the first picture that can't be read, whereas a mere difference in pixels below
        // lets the loop go on and report the others.
        ASSERT_NE(ours, nullptr) << entry.path() << ": " << error;
        SDL_Surface* theirs = ReadWithSdlImage(file);
        ASSERT_NE(theirs, nullptr) << entry.path();
        EXPECT_EQ(Compare(ours, theirs), "") << entry.path();
        SDL_FreeSurface(ours);
        SDL_FreeSurface(theirs);
        ++seen;
    }
    // An empty folder would pass without comparing anything; this makes it fail.
    EXPECT_GT(seen, 0);
}

// The bytes are handed to the reader directly, so no file on disk takes part.
struct Broken {
    const char* name;
    Bytes bytes;
    const char* reason;
};

class BrokenPngs : public ::testing::TestWithParam<Broken> {};

TEST_P(BrokenPngs, AreRefusedWithTheirReason) {
    std::string error;
    EXPECT_EQ(PngReader::Read(GetParam().bytes, error), nullptr);
    EXPECT_NE(error.find(GetParam().reason), std::string::npos) << error;
}

// Works on its own copy, so kGood stays whole for the other rows. XOR with a value other than 0 is
// sure to change the byte; `at` must lie inside the data.
Bytes Spoiled(Bytes b, std::size_t at) {
    b[at] ^= 0x5A;
    return b;
}

// Defined above the suite that slices it, since globals within one source file are initialised in
// the order they stand.
const Bytes kGood = Write({"rgba8", PNG_COLOR_TYPE_RGB_ALPHA, 8, false, false});

// Signature and header chunk take 33 bytes, so a cut at 40 falls into the next chunk. Byte 20 is
// the first of the height. The end chunk is 12 bytes and the data's checksum 4, so 20 from the end
// still lies in the image data. Either change breaks a chunk's checksum.
INSTANTIATE_TEST_SUITE_P(Files, BrokenPngs,
                         ::testing::Values(Broken{"empty", {}, "not a PNG"},
                                           Broken{"text", {'h', 'e', 'l', 'l', 'o', ' ', 'p', 'n', 'g'}, "not a PNG"},
                                           Broken{"cut_short", Bytes(kGood.begin(), kGood.begin() + 40), "cut short"},
                                           Broken{"spoiled_header", Spoiled(kGood, 20), "broken PNG"},
                                           Broken{"spoiled_data", Spoiled(kGood, kGood.size() - 20), "broken PNG"}),
                         [](const ::testing::TestParamInfo<Broken>& row) { return std::string(row.param.name); });

TEST(Pictures, ThatAreNoPngAreReadBySdlImage) {
    // A tiny BMP (SDL2_image reads it; libpng does not).
    SDL_Surface* made = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(made, nullptr);
    SDL_FillRect(made, nullptr, SDL_MapRGBA(made->format, 10, 20, 30, 255));
    // The process id keeps test runs that go on side by side from sharing the file.
    const std::string path = ::testing::TempDir() + "png_reader_" + std::to_string(::getpid()) + ".bmp";
    ASSERT_EQ(SDL_SaveBMP(made, path.c_str()), 0);
    SDL_FreeSurface(made);
    std::string error;
    SDL_Surface* read = ImageLibrary::Load(path, error);
    ASSERT_NE(read, nullptr) << error;
    EXPECT_EQ(read->w, 3);
    // The caller gets RGBA32 whichever of the two readers did the work.
    EXPECT_EQ(read->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32));
    const auto* px = static_cast<const std::uint8_t*>(read->pixels);
    // Red first and blue third: a BMP stores its colours the other way round, so a missed
    // conversion would show 30 here.
    EXPECT_EQ(px[0], 10);
    EXPECT_EQ(px[2], 30);
    SDL_FreeSurface(read);
    std::remove(path.c_str());
    // The file is gone by now, so the same call must give null and say that it couldn't open it.
    EXPECT_EQ(ImageLibrary::Load(path, error), nullptr);
    EXPECT_NE(error.find("Couldn't open"), std::string::npos) << error;
}

}  // namespace
