#pragma once
// A player's avatar drawn as a stack of layer images (body, head, hair front, back and top, eyes,
// clothes, hat, glasses, background, ...), one image per layer in the template's sibling order,
// which is their stacking order. The avatar record names a part (a sprite) per category and a
// colour per category; the portrait resolves each part to a sprite, places it against the
// reference layer, tints it (a plain colour, or through the part's tint mask, which keeps the
// skin colour where the mask leaves it), and applies the rules that tie categories together:
//   - a hat turns the hair sprites into their "_hat" forms unless the hat's item ignores hair;
//   - an item's Excludes empty other categories and remember their parts; taking the item off
//     brings back what it pushed out (or the first free part that fits the body);
//   - an item's Disabled hide other categories' images while it is worn (selections are kept);
//   - a new body rewrites the body-specific parts of the categories filtered by the body;
//   - a skin colour is shared by every skin category and refreshes every tint mask.
// A loaded sprite is applied only while it is still the layer's current part, so loads that
// land out of order never show an older part.
//
// With `ShowOwnAvatar` the portrait draws the player's own avatar on start, each time it is shown
// again and on every UpdateAvatarSignal.
//
// Template: the layer images are children (at any depth) named by their layer key ("body",
// "hair_front", ..., "BackgroundMask"); `Parent` (a child path; the portrait's own object when
// empty) is the rectangle whose height the layers are scaled to.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "data/AvatarCustomizationData.h"
#include "data/records/AvatarState.h"
#include "data/records/PlayerState.h"
#include "platform/di/Deps.h"
#include "platform/di/Subscription.h"
#include "platform/engine/Math.h"
#include "ui/AvatarPortrait.h"

namespace Di {
class SignalBus;
}
namespace Engine {
class Image;
class IRandomSource;
class Sprite;
}  // namespace Engine
namespace Pebblefen::Data {
class IDataLoader;
class GameData;
struct SocialProfile;
}  // namespace Pebblefen::Data
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}
namespace Pebblefen::Ui {
class ICosmeticTintMask;
}

namespace Pebblefen::Social {

class AvatarPartCatalog;
class CosmeticColorService;
class IAvatarSprites;

// The portrait saved an avatar that differs from the one it replaced (the "AvatarChanged"
// statistic counts these).
struct AvatarChangedSignal {};

class ProfilePortraitLarge final : public Ui::AvatarPortrait {
public:
    using Selections = std::map<std::string, std::string>;
    static constexpr const char* ReferenceLayer = "manager_portraits_reference_layer";
    static constexpr const char* DefaultColor = "#FFFFFF";

    void Construct(std::shared_ptr<Data::IDataLoader> definitions, std::shared_ptr<AvatarPartCatalog> catalog,
                   std::shared_ptr<IAvatarSprites> sprites, Di::Optional<Ui::ICosmeticTintMask> tintMaskMaterial,
                   Di::Optional<Engine::IRandomSource> random, Di::Optional<CosmeticColorService> colors,
                   Di::Optional<Di::SignalBus> signals,
                   Di::Optional<Framework::Data::ISaveManager<Data::PlayerState>> player,
                   Di::Optional<Data::GameData> gameData);

    void Start() override;
    void OnEnable() override;

    // Template fields.
    bool ShowOwnAvatar = false;
    std::string Parent;

    void LoadAvatar(const std::string& playerId, const std::optional<Data::AvatarState>& avatar) override;
    void TryOn(const std::string& category, const std::string& part, const std::string& color) override;
    Data::AvatarState ShownAvatar() const override;
    void RestoreFromSocialProfile(const std::optional<Data::AvatarState>& avatar);
    // Writes the selections into the profile's avatar; true when they differ from the saved ones.
    bool SaveToSocialProfile(Data::SocialProfile* socialProfile);
    void SetCustomization(const std::string& category, const std::string& part, Selections& selectedParts,
                          Selections* colorSelections);
    void SetColor(const std::string& category, const std::string& color, Selections& colorSelections,
                  Selections& selectedParts);
    void SetPart(const std::string& category, const std::string& part, const std::optional<std::string>& color);

    Selections GetPartSelections() const { return partSelections_; }
    Selections GetColorSelections() const { return colorSelections_; }
    Engine::Color GetSkinColor() const { return skinColor_; }
    void ClearPreviousPartSelections() { previousPartSelections_.clear(); }
    const Selections& PreviousPartSelections() const { return previousPartSelections_; }

    std::vector<std::string> GetItemColorOptions(const std::string& partCategory, const std::string& partId) const;
    std::vector<std::string> GetStaticColorOptions(const std::string& partCategory, const std::string& partId) const;
    static std::string GetDefaultColor(const Data::IDataLoader& definitions, const Data::CosmeticCategory* category,
                                       const std::string& partId);
    static std::string GetPaletteOverride(const std::string& partId, const Data::CosmeticCategory* category);
    const Data::CosmeticCategory* GetCategoryConfig(const std::string& category) const;
    std::string GetFinalSpriteName(const std::string& spriteName) const;
    static bool IsHairPart(const std::string& spriteName);

    std::vector<std::string> GetCategoriesConflictingWith(const std::string& category, const std::string& part) const;
    std::vector<std::string> GetCategoriesToRestore(const std::string& category, const std::string& removedPart) const;
    std::set<std::string> GetCategoriesDisabledByEquippedItems() const;
    bool IsDisabledByEquippedItem(const std::string& category) const;
    void RefreshPartsDisabledByItems();

    // Presets and random avatars.
    // The 32-bit seed of a player id (an empty id counts as "PlayerName").
    static std::int32_t PlayerIdSeed(const std::string& playerId);
    // The 32-bit hash of a text, alternating its characters between two halves.
    static std::int32_t TextSeed(const std::string& text);
    void RandomizePreset(std::int32_t seed);
    // The part selections of the preset LoadAvatar shows for this id; null without presets.
    const Selections* GetPresetParts(const std::string& playerId);
    void RandomizeAvatar(std::int32_t seed);
    std::string SelectRandomPart(const std::string& category, Selections& selectedParts);

    // The image of a layer; null when the template has none.
    Engine::Image* PartImage(const std::string& layer) const;
    // Where the frame number for re-seeding comes from (the running frame by default).
    std::function<std::uint32_t()> FrameNumber;

private:
    struct Preset {
        Selections Parts, Colors;
    };
    void EnsureCreated();
    void ShowOwn();
    void DisableAllPartImages();
    void SetDefaultPartValues();
    void UpdateFromCurrentSelections();
    void SetOffset(Engine::Image& target, const std::string& spriteName, std::shared_ptr<Engine::Sprite> loaded);
    void ColorImage(Engine::Image& image, const Engine::Color& color);
    void ApplyTintMask(const std::string& category, const std::string& sprite,
                       const std::optional<std::string>& layerColor);
    std::vector<std::string> Filters(const std::string& category) const;
    std::vector<std::string> FreeParts(const std::string& category, bool withoutHat) const;
    std::vector<std::string> FitFilters(const std::string& category, const std::vector<std::string>& parts,
                                        const Selections& selectedParts) const;
    const std::vector<Preset>& Presets();
    void ReseedWithFrame();
    bool IsSecondaryPrefix(const std::string& category) const;
    const Data::AvatarCustomizationData& Definitions() const;

    std::shared_ptr<Data::IDataLoader> definitions_;
    std::shared_ptr<AvatarPartCatalog> catalog_;
    std::shared_ptr<IAvatarSprites> sprites_;
    std::shared_ptr<Ui::ICosmeticTintMask> tintMaskMaterial_;
    std::shared_ptr<Engine::IRandomSource> random_;
    std::shared_ptr<CosmeticColorService> colors_;
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> player_;
    std::shared_ptr<Data::GameData> gameData_;
    Di::Subscription avatarUpdated_;

    bool created_ = false;
    bool started_ = false;  // drawing the own avatar
    std::vector<std::pair<std::string, Engine::Image*>> partImages_;
    Engine::Ref<Engine::GameObject> parentObject_;
    Selections partSelections_, colorSelections_, previousPartSelections_;
    std::set<std::string> partsDisabledByItems_;
    Engine::Color skinColor_{0, 0, 0, 0};
    // The sprite each layer is waiting for: an answer for another sprite changes nothing.
    std::map<std::string, std::string> pendingSprite_;
    std::optional<std::vector<Preset>> presets_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace Pebblefen::Social
