/*
 * Builds a portrait component with its layer objects and hands it collaborators a test can steer.
 * Portrait owns them all and keeps shared pointers to them, so a test can still change sprites,
 * presets or the frame after construction. A change goes in through Wear or the component itself,
 * which asks FakeSprites for pictures; the outcome is read back with Shown, SpriteOf and Part.
 * Setting `held` on the sprites parks loads that are not cached until Release answers them, which
 * lets a test choose the order in which they finish.
 */
#pragma once
// A portrait under test: the 36 layer images of the template, a small avatar design (two bodies,
// hair with back and hat forms, a masked top filtered by the body, hats that hide or ignore the
// hair, glasses, a colour-only background) and sprites that answer at once or when released.
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/CosmeticsData.h"
#include "data/GameData.h"
#include "platform/base/RandomSource.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/HtmlColor.h"
#include "platform/ui/Image.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Texture.h"
#include "social/AvatarFixture.h"
#include "social/AvatarPartCatalog.h"
#include "social/IAvatarSprites.h"
#include "social/ProfilePortraitLarge.h"
#include "social/TintMask.h"
#include "social/TintMaskPainter.h"

namespace AvatarTest {

// The sprite names listed further down must fit this text: a name starts with its category's
// Prefix, and a filtered part ends in the body it is cut for, as clothes_top_tee_body_a does, or
// in "all". Changing a prefix here means renaming those sprites.
inline const char* const kDesign = R"(
Entitlements: [hat_front_crown]
Palettes:
  Skin: ["#F2D0B1", "#6B4430"]
  Hair: ["#2B1B12", "#D8B068"]
  Cloth: ["#3E6FB0", "#C8493C"]
  Bg: ["#A0C8E0", "#F0D890"]
Cosmetics:
  body: {Prefix: body, IsSkin: true, TintPalette: Skin}
  head: {Prefix: head, IsSkin: true, TintPalette: Skin}
  hair_front: {Prefix: hair_front, TintPalette: Hair, SecondaryPrefixes: [hair_back, hair_top]}
  eyes: {Prefix: eyes}
  clothes_top: {Prefix: clothes_top, TintPalette: Cloth, TintMask: true, Filters: [body]}
  hat_front:
    Prefix: hat_front
    AllowNone: true
    TintPalette: Cloth
    Items:
      hat_front_cap: {IgnoreHair: true}
      hat_front_helmet: {Excludes: [hair_front], Disabled: [glasses]}
  glasses: {Prefix: glasses, AllowNone: true, NoneProbability: 0.25}
  background: {Prefix: bg, AllowNone: true, NoneProbability: 0.01, TintPalette: Bg}
)";

// Every drawable sprite of the design, as the layout data lists them.
inline const std::vector<std::string> kSprites = {
    "manager_portraits_reference_layer",
    "body_a",
    "body_b",
    "head_1",
    "hair_front_1",
    "hair_front_1_hat",
    "hair_back_1",
    "hair_back_1_hat",
    "hair_front_2",
    "hair_front_2_hat",
    "eyes_1",
    "eyes_2",
    "clothes_top_tee_body_a",
    "clothes_top_tee_body_b",
    "clothes_top_scarf_all",
    "clothes_top_tee_body_a_tintmask",
    "clothes_top_tee_body_b_tintmask",
    "hat_front_cap",
    "hat_front_helmet",
    "hat_front_crown",
    "glasses_round",
    "bg_1",
};

// Sprites by name, 4×4 pictures of one colour; a mask marks the top half.
class FakeSprites final : public Pebblefen::Social::IAvatarSprites {
public:
    explicit FakeSprites(int size = 4) : size_(size) {
        for (const auto& name : kSprites) Add(name);
    }
    // Adding a known name replaces its sprite. For a mask of size 4, the first 8 of 16 pixels turn
    // white and the other 8 keep the grey.
    void Add(const std::string& name) {
        const auto area = static_cast<std::size_t>(size_ * size_);
        std::vector<std::uint32_t> pixels(area, 0x808080FF);
        if (name.find("_tintmask") != std::string::npos)
            for (std::size_t i = 0; i < area / 2; ++i) pixels[i] = 0xFFFFFFFF;
        const auto side = static_cast<float>(size_);
        auto sprite = Engine::Sprite::Create(Engine::Texture::FromPixels(size_, size_, pixels, name),
                                             {0, 0, side, side}, {0.5f, 0.5f}, 100, {}, name);
        known[name] = sprite;
    }
    // True as soon as the sprite is known, loaded or not; GetCachedSprite gives null until a load
    // has answered.
    bool HasSpriteDefinition(const std::string& name) const override { return known.contains(name); }
    std::shared_ptr<Engine::Sprite> GetCachedSprite(const std::string& name) override {
        return cached.contains(name) ? known[name] : nullptr;
    }
    void LoadSpriteAsync(const std::string& name, SpriteCallback onLoaded) override {
        // Looks the name up when it answers, not when asked, so a sprite added while the load
        // waits is found. The name is marked cached before the callback runs, so the callback can
        // already get it from the cache. An unknown name answers null and is not cached.
        auto answer = [this, name, onLoaded] {
            auto it = known.find(name);
            if (it != known.end()) cached.insert(name);
            onLoaded(it == known.end() ? nullptr : it->second);
        };
        // Without `held`, the callback runs before this method returns. A name already cached is
        // answered at once even while held.
        if (held && !cached.contains(name))
            waiting.emplace_back(name, answer);
        else
            answer();
    }
    std::optional<Pebblefen::Data::TransformData> GetTransformData(const std::string& name) const override {
        if (!known.contains(name)) return std::nullopt;
        Pebblefen::Data::TransformData t;
        // One sprite gets a place other than the origin, so a test can tell whether the layout
        // data was applied.
        if (name == "glasses_round") t.Position = {1, 2, 0};
        return t;
    }
    // Answers the waiting load of `name` (the last asked first when several wait).
    void Release(const std::string& name) {
        for (auto it = waiting.rbegin(); it != waiting.rend(); ++it)
            if (it->first == name) {
                // The answer is copied and its entry erased before it runs, because the callback
                // may ask for another sprite and grow the queue, which would invalidate the
                // iterator.
                auto answer = it->second;
                // A reverse iterator's base points one element further on, so it is advanced once
                // first to erase the entry it refers to.
                waiting.erase(std::next(it).base());
                answer();
                return;
            }
    }

    std::map<std::string, std::shared_ptr<Engine::Sprite>> known;
    std::set<std::string> cached;
    // Clearing this does not answer loads already waiting; those still need Release.
    bool held = false;
    std::deque<std::pair<std::string, std::function<void()>>> waiting;

private:
    int size_;
};

struct Portrait {
    explicit Portrait(const char* design = kDesign, int spriteSize = 4)
        : sprites(std::make_shared<FakeSprites>(spriteSize)) {
        // The catalogue already exists, made from these same pointers, so definitions and layers
        // are filled in place and not replaced.
        definitions->avatar = ReadDefinitions(design);
        for (const auto& name : kSprites) layers->TransformMapping.Insert(name, Pebblefen::Data::TransformData{});
        root = Engine::GameObject::Create("SocialPortraitLarge");
        root->GetTransform().sizeDelta = {256, 256};
        for (const char* layer : {"body", "head", "hair_back", "hair_front", "hair_top", "eyes", "clothes_top",
                                  "glasses", "background", "hat_front", "BackgroundMask"}) {
            auto child = Engine::GameObject::Create(layer);
            child->AddComponent<Engine::Image>();
            child->SetParent(root.get());
        }
        portrait = &root->AddComponent<Pebblefen::Social::ProfilePortraitLarge>();
        // Reads `frame` at each call, so a test moves to another frame by assigning it. The lambda
        // holds `this`, so a Portrait must not be copied or moved.
        portrait->FrameNumber = [this] { return frame; };
        portrait->Construct(definitions, catalog, sprites, std::shared_ptr<Pebblefen::Ui::ICosmeticTintMask>(painter),
                            std::shared_ptr<Engine::IRandomSource>(random), {}, {}, {}, gameData);
    }
    // The selections are stored as generic value maps under the two key names. The portrait shares
    // gameData, so presets can be added after construction.
    void AddPreset(std::map<std::string, std::string> parts, std::map<std::string, std::string> colours = {}) {
        Pebblefen::Data::MerchantOrderData preset;
        Engine::Value avatar = Engine::Value::Map();
        Engine::Value p = Engine::Value::Map(), c = Engine::Value::Map();
        for (const auto& [k, v] : parts) p.Set(k, Engine::Value::Scalar(v));
        for (const auto& [k, v] : colours) c.Set(k, Engine::Value::Scalar(v));
        avatar.Set("AvatarPartSelections", std::move(p));
        avatar.Set("AvatarColorSelections", std::move(c));
        preset.Avatar = std::move(avatar);
        gameData->AvatarPresets.push_back(std::move(preset));
    }
    // The layer must be one of the children made in the constructor; an unknown name is not
    // checked for.
    Engine::Image& Image(const std::string& layer) { return *root->Find(layer)->GetComponent<Engine::Image>(); }
    bool Shown(const std::string& layer) { return root->Find(layer)->ActiveSelf(); }
    std::string SpriteOf(const std::string& layer) {
        auto& image = Image(layer);
        return image.OverrideSprite() ? image.OverrideSprite()->Name() : "";
    }
    std::string Part(const std::string& category) {
        auto parts = portrait->GetPartSelections();
        return parts.contains(category) ? parts[category] : "<none>";
    }
    // Puts `part` on `category` as the editor does: through working copies.
    void Wear(const std::string& category, const std::string& part) {
        auto parts = portrait->GetPartSelections();
        auto colours = portrait->GetColorSelections();
        portrait->SetCustomization(category, part, parts, &colours);
    }

    // Must stay above `catalog`, as must `layers`, since its initializer uses both.
    std::shared_ptr<Definitions> definitions = std::make_shared<Definitions>();
    std::shared_ptr<Pebblefen::Data::CustomizationLayerData> layers =
        std::make_shared<Pebblefen::Data::CustomizationLayerData>();
    std::shared_ptr<Pebblefen::Social::AvatarPartCatalog> catalog =
        std::make_shared<Pebblefen::Social::AvatarPartCatalog>(definitions, layers);
    std::shared_ptr<FakeSprites> sprites;
    std::shared_ptr<Pebblefen::Social::TintMaskPainter> painter =
        std::make_shared<Pebblefen::Social::TintMaskPainter>();
    // A fixed seed makes random avatars come out the same on each run.
    std::shared_ptr<Engine::SeededRandom> random = std::make_shared<Engine::SeededRandom>(1);
    std::shared_ptr<Pebblefen::Data::GameData> gameData = std::make_shared<Pebblefen::Data::GameData>();
    std::shared_ptr<Engine::GameObject> root;
    Pebblefen::Social::ProfilePortraitLarge* portrait = nullptr;
    std::uint32_t frame = 77;
};

}  // namespace AvatarTest
