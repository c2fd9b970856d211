#pragma once
// Sprites by name, from sprite atlases. The game asks for a sprite by its name and never by its
// atlas: the two mapping assets ("CustomizationLayerData" for avatar and cosmetic layers,
// "MergeTilesAtlasMapping" for items) say which atlas holds which name. An atlas is loaded on
// first need and kept; requests for sprites of an atlas that is still loading share its one
// load; resolved sprites are cached under the name asked for. Every failure answers the callback
// with null (never leaves it waiting) and is reported: mapping and sprite misses to analytics,
// atlas load failures to the error log.
//
// An atlas reference is an atlas address ("Atlas/Avatar"), or an address, a colon and the
// sprite's name inside that atlas ("Atlas/Avatar:hat_red") when it differs from the name the
// game asks for. Item sprites are named "<item type>_<level>" ("Coffee_3").
//
// With a sprite library, every resolved sprite is also added to it under the name asked for, so
// images that name the sprite draw it. With load settings whose delay is above 0 and a scheduler,
// each atlas load lands that many game milliseconds after it started at the earliest.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/IAtlasCache.h"
#include "data/CosmeticsData.h"
#include "data/TileType.h"
#include "framework/ui/AssetOperation.h"
#include "framework/ui/IAssetLoads.h"
#include "framework/ui/SpriteAtlas.h"
#include "platform/async/Scheduler.h"
#include "platform/base/Clock.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteLibrary.h"
#include "ui/AtlasLoadSettings.h"
#include "ui/IAssetErrorReports.h"

namespace Pebblefen::Ui {

class AtlasAssetLoader final : public Di::IInitializable, public Core::IAtlasCache {
public:
    using Interfaces = Di::Interfaces<Core::IAtlasCache>;
    using SpriteCallback = std::function<void(std::shared_ptr<Engine::Sprite>)>;
    using SpriteAtlas = Framework::Ui::SpriteAtlas;
    // Loaded once the loader starts, so the first portrait opens without a wait.
    static constexpr const char* PortraitReferenceLayer = "manager_portraits_reference_layer";

    using Deps = Di::Deps<Data::CustomizationLayerData, Data::AtlasMappingData, IAssetErrorReports,
                          Framework::Ui::IAssetLoads, Engine::IClock, Di::Optional<Engine::SpriteLibrary>,
                          Di::Optional<AtlasLoadSettings>, Di::Optional<Async::Scheduler>>;
    // Builds the mapping from both assets (an item name replaces an equal customization name).
    AtlasAssetLoader(std::shared_ptr<Data::CustomizationLayerData> customizationLayerData,
                     std::shared_ptr<Data::AtlasMappingData> mergeTilesAtlasMapping,
                     std::shared_ptr<IAssetErrorReports> errorReports,
                     std::shared_ptr<Framework::Ui::IAssetLoads> loads, std::shared_ptr<Engine::IClock> clock,
                     Di::Optional<Engine::SpriteLibrary> sprites = {}, Di::Optional<AtlasLoadSettings> settings = {},
                     Di::Optional<Async::Scheduler> scheduler = {});
    ~AtlasAssetLoader() override;
    AtlasAssetLoader(const AtlasAssetLoader&) = delete;
    AtlasAssetLoader& operator=(const AtlasAssetLoader&) = delete;

    // Preloads the portrait reference layer.
    void Initialize() override;

    // Answers at once (before returning) from the cache, else once the atlas has loaded.
    void LoadSpriteAsync(const std::string& spriteName, SpriteCallback callback);
    // The loading core: the sprite `spriteName` from the atlas `atlasReference`.
    void LoadSpriteFromAtlasAsync(const std::string& spriteName, const std::string& atlasReference,
                                  SpriteCallback callback);
    // The cached sprite, or null; an entry whose sprite was destroyed is dropped.
    std::shared_ptr<Engine::Sprite> GetCachedSprite(const std::string& spriteName);
    bool HasSpriteLoaded(const std::string& spriteName) const { return spriteCache_.count(spriteName) != 0; }
    // The mapping or the cache knows the name (false for an empty name).
    bool HasSpriteDefinition(const std::string& spriteName) const;

    static std::string GetMergeTileKey(Data::TileType type, int level);
    std::shared_ptr<Engine::Sprite> GetCachedMergeTile(Data::TileType type, int level) {
        return GetCachedSprite(GetMergeTileKey(type, level));
    }
    void LoadMergeTileSpriteAsync(Data::TileType type, int level, SpriteCallback callback);

    // Where an avatar layer sits on its portrait; logs an error and gives nothing when unknown.
    std::optional<Data::TransformData> GetTransformData(const std::string& spriteName) const;

    // Loads every name not yet cached; `completion` (may be empty) runs once all have answered,
    // at once when nothing needed loading, with whether every one of them resolved.
    void PreloadSprites(const std::vector<std::string>& spriteNames, std::function<void(bool allLoaded)> completion);

    // Drops both caches and lets go of atlas loads still running (their requests answer null).
    void ClearCache();

    const std::map<std::string, std::shared_ptr<Engine::Sprite>>& SpriteCache() const { return spriteCache_; }
    const Atlases& AtlasCache() const override { return atlasCache_; }
    const std::map<std::string, std::string>& AtlasMapping() const { return atlasMapping_; }
    int LoadingAtlasesCount() const { return static_cast<int>(loadingAtlases_.size()); }
    int PendingSpriteLoads() const { return pendingSpriteLoads_; }
    // The load settings in use (null without them: no delay).
    const std::shared_ptr<AtlasLoadSettings>& LoadSettings() const { return settings_; }

private:
    enum class Phase { Cached, InFlight, Fresh };
    void Resolve(const std::shared_ptr<SpriteAtlas>& atlas, const std::string& spriteName, const std::string& innerName,
                 const std::string& atlasAddress, Phase phase, double started, const SpriteCallback& answer);
    void Cache(const std::string& spriteName, const std::shared_ptr<Engine::Sprite>& sprite);
    void Uncache(const std::string& spriteName);
    // The atlas load of `address`, held back by the debug delay when one is set.
    Framework::Ui::AssetOperation StartAtlasLoad(const std::string& address);
    void ReportSpriteMiss(const std::string& innerName, const std::string& atlasAddress, const char* phase,
                          long long elapsedMs);
    long long ElapsedMs(double started) const;

    std::shared_ptr<Data::CustomizationLayerData> customizationLayerData_;
    std::shared_ptr<Data::AtlasMappingData> mergeTilesAtlasMapping_;
    std::shared_ptr<IAssetErrorReports> errorReports_;
    std::shared_ptr<Framework::Ui::IAssetLoads> loads_;
    std::shared_ptr<Engine::IClock> clock_;
    std::shared_ptr<Engine::SpriteLibrary> sprites_;
    std::shared_ptr<AtlasLoadSettings> settings_;
    std::shared_ptr<Async::Scheduler> scheduler_;

    std::map<std::string, std::shared_ptr<Engine::Sprite>> spriteCache_;
    std::map<std::string, std::shared_ptr<SpriteAtlas>> atlasCache_;
    std::map<std::string, Framework::Ui::AssetOperation> loadingAtlases_;
    std::map<std::string, std::string> atlasMapping_;
    int pendingSpriteLoads_ = 0;
    // Load completions may arrive after the loader is gone; they check this first.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace Pebblefen::Ui
