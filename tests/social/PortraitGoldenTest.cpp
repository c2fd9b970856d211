// The shipped avatar design drawn headless and compared with reference pictures
// (tests/fixtures/social/portraits): the portrait's images are stacked in their template order,
// each sprite in its image's colour, the masked tops as painted. A table of avatars covers the
// hat forms of the hair, a hat that ignores hair, a helmet that pushes the hair out and hides
// the glasses, a body change re-targeting the top, a shared dark skin, and long hair with its
// back layer; the tops' masks lie in another atlas laid out otherwise. PF_UPDATE_GOLDENS=1
// writes the pictures anew.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "social/PortraitFixture.h"

namespace {

using namespace AvatarTest;
namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string and no error of its own.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The shipped atlases' sprites by name.
std::map<std::string, std::shared_ptr<Engine::Sprite>> ShippedSprites() {
    // Both atlases go into one map, so a part and its mask are found by name whichever picture
    // holds them. If a name occurred in both, the one from the second atlas would win.
    std::map<std::string, std::shared_ptr<Engine::Sprite>> out;
    for (const char* atlas : {"Avatar", "AvatarMasks"}) {
        const fs::path dir = fs::path(PF_CONTENT_DIR) / "Art";
        std::string error;
        auto texture = Engine::Texture::LoadPng((dir / (std::string(atlas) + ".png")).string(), error);
        EXPECT_TRUE(texture) << error;
        // The failure is already recorded, so the loop goes on and still loads the other atlas.
        if (!texture) continue;
        const auto yaml = Engine::ParseYaml(ReadFile(dir / (std::string(atlas) + ".atlas.yaml")), atlas);
        for (const auto& [name, frame] : yaml.At("frames").Entries()) {
            const auto& r = frame.At("rect").Items();
            Engine::Rect rect{r[0].AsFloat(), r[1].AsFloat(), r[2].AsFloat(), r[3].AsFloat()};
            // The sprite is a region of the shared texture, not a picture of its own, so code that
            // reads its pixels must add the region's origin.
            out[name] = Engine::Sprite::Create(texture, rect, {0.5f, 0.5f}, 100, {}, name);
        }
    }
    return out;
}

// The shipped design, layout and template order on a 128-pixel portrait.
struct ShippedPortrait : Portrait {
    // The base constructor first builds a whole portrait with the small test sprites, and the body
    // then swaps in the shipped data. The text behind c_str() lives until the base constructor
    // returns.
    ShippedPortrait() : Portrait(ReadFile(fs::path(PF_CONTENT_DIR) / "Data/Yaml/AvatarCustomization.yaml").c_str()) {
        sprites->known = ShippedSprites();
        // Sprites cached while the base was being built belong to the replaced set, so the cache
        // starts empty again.
        sprites->cached.clear();
        Pebblefen::Data::LoadContext context;
        const auto layout = Engine::ParseYaml(ReadFile(fs::path(PF_CONTENT_DIR) / "Data/CustomizationLayerData.yaml"),
                                              "CustomizationLayerData");
        Pebblefen::Data::RecordReader reader(layout, context, "CustomizationLayerData");
        *layers = {};
        // The layout is read into the existing object after it was emptied, because the catalogue
        // was built on that pointer. Without emptying, entries of the test layout could stay
        // behind.
        Read(reader, *layers);
        // Has to follow the new layout, so the catalogue does not go on using what it worked out
        // from the earlier one.
        catalog->Reset();
        // The images in the template's own stacking order.
        const auto tpl = Engine::ParseYaml(ReadFile(fs::path(PF_CONTENT_DIR) / "Data/SocialPortraitLarge.yaml"), "tpl");
        // Dropping the old root ends the base's objects, and the `portrait` pointer with them, so
        // it must be set again below before it is used.
        root = Engine::GameObject::Create("SocialPortraitLarge");
        root->GetTransform().sizeDelta = {128, 128};
        for (const auto& child : tpl.At("children").Items()) {
            auto object = Engine::GameObject::Create(child.At("name").Text());
            object->AddComponent<Engine::Image>();
            object->SetParent(root.get());
        }
        Image("BackgroundMask").SetSprite(sprites->known.at("bg_disc"));
        // Inactive, so Flatten leaves it out of the picture, while its image still carries the
        // disc sprite.
        root->Find("BackgroundMask")->SetActive(false);
        portrait = &root->AddComponent<Pebblefen::Social::ProfilePortraitLarge>();
        portrait->FrameNumber = [] { return 0u; };
        portrait->Construct(definitions, catalog, sprites, std::shared_ptr<Pebblefen::Ui::ICosmeticTintMask>(painter),
                            std::shared_ptr<Engine::IRandomSource>(random), {}, {}, {}, gameData);
    }

    // The shown images stacked back to front, each sprite times its image's colour.
    std::vector<std::uint32_t> Flatten() {
        // Starts fully transparent and stays in floats until the end, so rounding does not add up
        // from layer to layer.
        std::vector<float> canvas(128 * 128 * 4, 0.0f);
        for (const auto& child : root->Children()) {
            if (!child->ActiveSelf()) continue;
            auto* image = child->GetComponent<Engine::Image>();
            const auto& sprite = image->OverrideSprite();
            // A shown layer may have no sprite, such as a category where nothing is worn; it adds
            // nothing to the picture.
            if (!sprite || !sprite->GetTexture()) continue;
            const auto& r = sprite->TextureRect();
            const auto& texture = *sprite->GetTexture();
            const auto offset = child->GetTransform().anchoredPosition;
            // Pixels are copied one to one without scaling, and the loop stops at the edge of a
            // region smaller than 128, so nothing is read from its neighbours in the atlas.
            for (int y = 0; y < 128 && y < static_cast<int>(r.h); ++y)
                for (int x = 0; x < 128 && x < static_cast<int>(r.w); ++x) {
                    const int tx = x - static_cast<int>(offset.x), ty = y + static_cast<int>(offset.y);
                    // Pixels shifted off the canvas are dropped, not wrapped into another row.
                    if (tx < 0 || ty < 0 || tx >= 128 || ty >= 128) continue;
                    const std::uint32_t p = texture.PixelAt(static_cast<int>(r.x) + x, static_cast<int>(r.y) + y);
                    // Pixels are packed with red in the highest byte and alpha in the lowest. The
                    // image's own alpha scales the sprite's, so 0.5 on an opaque pixel gives half
                    // cover.
                    const float a = static_cast<float>(p & 0xFF) / 255.0f * image->color.a;
                    const float rgb[3] = {static_cast<float>(p >> 24) / 255.0f * image->color.r,
                                          static_cast<float>((p >> 16) & 0xFF) / 255.0f * image->color.g,
                                          static_cast<float>((p >> 8) & 0xFF) / 255.0f * image->color.b};
                    float* out = &canvas[static_cast<std::size_t>((ty * 128 + tx) * 4)];
                    // The canvas holds colour already multiplied by alpha: red at half cover on an
                    // empty canvas is stored as 0.5 with alpha 0.5, and an opaque pixel above it
                    // replaces it entirely. It is not divided back, so the reference pictures hold
                    // the same form.
                    for (int c = 0; c < 3; ++c) out[c] = rgb[c] * a + out[c] * (1 - a);
                    out[3] = a + out[3] * (1 - a);
                }
        }
        std::vector<std::uint32_t> pixels(128 * 128);
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            std::uint32_t v = 0;
            // Red is shifted in first and so ends in the highest byte, the layout PixelAt uses. A
            // channel of 0.5 becomes 127.5 and rounds to 128.
            for (int c = 0; c < 4; ++c)
                v = v << 8 | static_cast<std::uint32_t>(std::lround(std::clamp(canvas[i * 4 + c], 0.0f, 1.0f) * 255));
            pixels[i] = v;
        }
        return pixels;
    }
};

void WritePng(const fs::path& path, const std::vector<std::uint32_t>& pixels) {
    // This SDL format also keeps red in the highest byte of each 32-bit value, so Flatten's pixels
    // can be copied without reordering.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 128, 128, 32, SDL_PIXELFORMAT_RGBA8888);
    ASSERT_NE(surface, nullptr);
    // Goes row by row because a surface row may be padded: its pitch can be larger than the 512
    // bytes of 128 pixels.
    for (int y = 0; y < 128; ++y)
        std::memcpy(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch,
                    &pixels[static_cast<std::size_t>(y * 128)], 128 * 4);
    fs::create_directories(path.parent_path());
    EXPECT_EQ(IMG_SavePNG(surface, path.string().c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(surface);
}

// Parts and colours form the saved record, and `wear` lists what is put on afterwards, in order.
// The two paths are kept apart because some rules concern a change to an avatar already drawn.
struct Case {
    const char* name;
    std::map<std::string, std::string> parts, colours;
    // Worn after the record is drawn, as the editor would.
    std::vector<std::pair<std::string, std::string>> wear;
};

TEST(PortraitGolden, TheShippedDesignDrawsTheTableOfAvatars) {
    const std::map<std::string, std::string> base = {{"body", "body_a"},
                                                     {"head", "head_1"},
                                                     {"eyes", "eyes_1"},
                                                     {"eyebrow", "eyebrow_1"},
                                                     {"lips", "lips_1"},
                                                     {"hair_front", "hair_front_1"},
                                                     {"clothes_top", "clothes_top_tee_body_a"},
                                                     {"background", ""}};
    const std::map<std::string, std::string> colours = {{"body", "#F2D0B1"},
                                                        {"head", "#F2D0B1"},
                                                        {"hair_front", "#7A4A24"},
                                                        {"clothes_top", "#3E6FB0"},
                                                        {"background", "#A8D8EA"}};
    // Takes its maps by value, so `base` and `colours` stay as they are for the other rows. An
    // entry in the second map replaces the one of the same key: the dark skin row swaps the top's
    // #3E6FB0 for #E0C04F.
    auto with = [](std::map<std::string, std::string> m, std::map<std::string, std::string> more) {
        for (auto& [k, v] : more) m[k] = v;
        return m;
    };
    // The names double as file names, so renaming a row needs its picture renamed too. The helmet
    // is worn afterwards and not put in the record; taking it off again with an empty part must
    // bring the hair and glasses back.
    const Case cases[] = {
        {"plain", base, colours, {}},
        {"beanie-hat-forms",
         with(base, {{"hat_front", "hat_front_beanie"}}),
         with(colours, {{"hat_front", "#D6323C"}}),
         {}},
        {"cap-ignores-hair",
         with(base, {{"hat_front", "hat_front_cap"}}),
         with(colours, {{"hat_front", "#3C78BE"}}),
         {}},
        {"helmet-excludes-and-hides",
         with(base, {{"glasses", "glasses_round"}}),
         colours,
         {{"hat_front", "hat_front_helmet"}}},
        {"helmet-off-restores",
         with(base, {{"glasses", "glasses_round"}}),
         colours,
         {{"hat_front", "hat_front_helmet"}, {"hat_front", ""}}},
        {"body-b-retargets-top", base, colours, {{"body", "body_b"}}},
        {"shared-dark-skin", base, with(colours, {{"body", "#5E3A26"}, {"clothes_top", "#E0C04F"}}), {}},
        {"long-hair-back-layer",
         with(base, {{"hair_front", "hair_front_2"}}),
         with(colours, {{"hair_front", "#D8B068"}}),
         {}},
        {"bun-gone-under-beanie",
         with(base, {{"hair_front", "hair_front_3"}, {"hat_front", "hat_front_beanie"}}),
         colours,
         {}},
    };
    const fs::path dir = fs::path(PF_FIXTURE_DIR) / "social" / "portraits";
    // Only the presence of the variable counts, so setting it to 0 also rewrites the pictures.
    const bool update = std::getenv("PF_UPDATE_GOLDENS") != nullptr;
    for (const auto& c : cases) {
        // Each row gets a new portrait, so parts pushed out or hidden by one hat cannot affect the
        // next picture.
        ShippedPortrait p;
        Pebblefen::Data::AvatarState avatar;
        avatar.AvatarPartSelections = c.parts;
        avatar.AvatarColorSelections = c.colours;
        p.portrait->RestoreFromSocialProfile(avatar);
        // Compared as a std::string, because two char pointers would compare addresses. The record
        // gives the dark colour to the body alone and leaves the head at #F2D0B1, so the colour is
        // set once more through the portrait.
        if (c.name == std::string("shared-dark-skin")) {
            // The skin chosen on the body reaches the head too.
            auto parts = p.portrait->GetPartSelections();
            auto cols = p.portrait->GetColorSelections();
            p.portrait->SetColor("body", "#5E3A26", cols, parts);
        }
        for (const auto& [category, part] : c.wear) p.Wear(category, part);
        const auto pixels = p.Flatten();
        const fs::path file = dir / (std::string(c.name) + ".png");
        // A run that writes the pictures compares nothing; a second run without the variable does
        // the checking.
        if (update) {
            WritePng(file, pixels);
            continue;
        }
        std::string error;
        auto golden = Engine::Texture::LoadPng(file.string(), error);
        // A missing picture ends the whole test here, so later rows are not drawn, whereas a
        // picture that merely differs lets the loop go on.
        ASSERT_TRUE(golden) << c.name << ": " << error << " (PF_UPDATE_GOLDENS=1 writes it)";
        int differing = 0;
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 128; ++x) {
                const std::uint32_t a = pixels[static_cast<std::size_t>(y * 128 + x)], b = golden->PixelAt(x, y);
                // Each channel may be off by up to 2, which absorbs small rounding differences:
                // 100 against 102 passes, 100 against 103 does not. The break counts a pixel once
                // however many of its channels differ.
                for (int shift = 0; shift < 32; shift += 8)
                    if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 2) {
                        ++differing;
                        break;
                    }
            }
        EXPECT_EQ(differing, 0) << c.name << " differs from its reference picture";
    }
}

}  // namespace
