/*
 * Fills the game data from its definition records, then answers lookups over the loaded lists and
 * hands out item sprites. The Read overload for GameData covers the whole asset and rejects
 * duplicate chains and characters, so the lookups for those can stop at the first match. Lookups
 * scan the lists in order and return pointers or references into them, which hold only while the
 * lists stay unchanged. The SetMergeTile overloads and GetMergeTileOrPlaceholder go through
 * GetMergeTileAsync, which answers at once or when the loader delivers; until SetMergeTileSprites
 * has supplied a loader, it answers with an empty sprite name.
 */
#include "data/GameData.h"

#include <memory>
#include <stdexcept>

#include "data/DefinitionReaders.h"
#include "framework/ui/SpriteTargetBinder.h"

namespace Pebblefen::Data {

// With 30 table entries, levels 0 to 29 come from the table, while 30 and -1 both get the default.
// Callers therefore never have to check the range.
const ExperienceLevelData& GameData::GetExperienceLevel(int level) const {
    if (level >= 0 && level < static_cast<int>(ExperienceLevels.size()))
        return ExperienceLevels[static_cast<std::size_t>(level)];
    return DefaultExperienceLevel;
}

const PortraitData& GameData::GetPortrait(DialogCharacter character, DialogMood mood) const {
    for (const auto& npc : NpcData) {
        if (npc.NpcId != character) continue;
        if (const PortraitData* portrait = npc.FindPortrait(mood)) return *portrait;
        // The character exists but lacks this mood. The scan need not go on, because loading
        // refuses a second entry for the same character.
        throw std::invalid_argument("No mood matching " + ToString(mood) +
                                    " was found in the GameData.NpcData portrait definitions");
    }
    throw std::invalid_argument("No character matching " + ToString(character) +
                                " was found in the GameData.NpcData list");
}

const MergeTileSetMetadata* GameData::GetTileSetMetadata(TileType type) const {
    for (const auto& m : MergeTileSetsMetadata)
        if (m.Type == type) return &m;
    return nullptr;
}

// The -1 lies below the first level, 0, so a loop from 0 up to and including the result runs zero
// times for a chain without metadata.
int GameData::GetMaxMergeLevel(TileType type) const {
    const MergeTileSetMetadata* m = GetTileSetMetadata(type);
    return m ? m->MaxLevel : -1;
}

// Compares against the recipe's CachedName. The pointer leads into the building's own recipe list,
// so the caller must not free it or keep it across a change of CraftBuildings.
const RecipeData* GameData::GetRecipe(const std::string& recipeName) const {
    for (const auto& building : CraftBuildings)
        for (const auto& recipe : building.Recipes)
            if (recipe.CachedName == recipeName) return &recipe;
    return nullptr;
}

// The reverse of GetDisabledTile over the same pairs. A tile name that stands only on the enabled
// side gives null here.
const std::string* GameData::GetEnabledTile(const std::string& disabledTile) const {
    for (const auto& t : ToggleTiles)
        if (t.Disabled == disabledTile) return &t.Enabled;
    return nullptr;
}

const std::string* GameData::GetDisabledTile(const std::string& buildingTile) const {
    for (const auto& t : ToggleTiles)
        if (t.Enabled == buildingTile) return &t.Disabled;
    return nullptr;
}

// Returns a reference, so an unknown id cannot be answered with null and throws instead. The first
// item with the id wins.
const BaseItemData& GameData::GetItemDefinition(ItemId itemId) const {
    for (const auto& item : Items)
        if (item.itemId == itemId) return item;
    throw std::invalid_argument("No definition found for item " + ToString(itemId));
}

// Keeps the order of Items and gives an empty vector when no item has the kind. The pointers refer
// to the elements of Items, not to copies.
std::vector<const BaseItemData*> GameData::GetItemDefinitions(LegacyItemKind kind) const {
    std::vector<const BaseItemData*> out;
    for (const auto& item : Items)
        if (item.Kind == kind) out.push_back(&item);
    return out;
}

// Both immediate answers run `onLoaded` before this method returns, so callers must be ready for a
// call from inside their own. `onLoaded` must hold a function here, since calling an empty
// std::function throws std::bad_function_call.
void GameData::GetMergeTileAsync(TileType type, int level, SpriteCallback onLoaded) const {
    if (!sprites_) {
        onLoaded({});
        return;
    }
    std::string cached = sprites_->GetCachedMergeTile(type, level);
    // An empty name means "not cached", so it leads to a load and is not passed on as an answer.
    if (!cached.empty()) {
        onLoaded(cached);
        return;
    }
    sprites_->LoadMergeTileSpriteAsync(type, level, std::move(onLoaded));
}

std::string GameData::GetMergeTileOrPlaceholder(TileType type, int level, SpriteCallback onLoaded) const {
    // The inner callback may run during the call (cached sprite) or later; `state` tells which.
    struct State {
        bool inCall = true;
        bool delivered = false;
        std::string sprite;
    };
    // Shared ownership keeps the state alive for a callback that runs after this method has
    // returned.
    auto state = std::make_shared<State>();
    GetMergeTileAsync(type, level, [state, onLoaded](const std::string& sprite) {
        if (state->inCall) {
            // An empty sprite during the call counts as not delivered, so the caller gets the
            // loading icon, as happens when there is no atlas loader.
            state->delivered = !sprite.empty();
            state->sprite = sprite;
            return;
        }
        // A late answer can no longer be returned, so it goes to `onLoaded`. A failed load stays
        // silent and the caller keeps its placeholder.
        if (!sprite.empty() && onLoaded) onLoaded(sprite);
    });
    // Must follow the request: cleared earlier, a cached sprite would go to `onLoaded` while the
    // method returned the loading icon.
    state->inCall = false;
    return state->delivered ? state->sprite : LoadingIcon();
}

// A binder given through SetSpriteTargets is used as it is; otherwise one is made here, which a
// const method can do because the member is mutable.
Framework::Ui::SpriteTargetBinder& GameData::SpriteTargets() const {
    if (!spriteTargets_) spriteTargets_ = std::make_shared<Framework::Ui::SpriteTargetBinder>();
    return *spriteTargets_;
}

// Hands the binder a lookup to run instead of a finished sprite. That lookup may answer before it
// returns, when the sprite is cached or there is no loader.
void GameData::SetMergeTile(const Engine::Ref<Engine::Image>& target, TileType type, int level,
                            SpriteCallback onApplied) const {
    SpriteTargets().Bind(
        target, LoadingIcon(), [this, type, level](auto answer) { GetMergeTileAsync(type, level, std::move(answer)); },
        onApplied);
}

// The same request for a world sprite; the target's type selects the Bind overload.
void GameData::SetMergeTile(const Engine::Ref<Engine::SpriteRenderer>& target, TileType type, int level,
                            SpriteCallback onApplied) const {
    SpriteTargets().Bind(
        target, LoadingIcon(), [this, type, level](auto answer) { GetMergeTileAsync(type, level, std::move(answer)); },
        onApplied);
}

std::string GameData::GetMergeTile(TileType, int) const {
    throw std::logic_error(
        "Merge tile atlases load asynchronously, so a synchronous lookup can return LoadingIcon forever. Use "
        "SetMergeTile(target, ...) or GetMergeTileOrPlaceholder.");
}

// XpRequired must be present and at least 1: a record with 0 or -5 fails, one with 1 passes.
void Read(RecordReader& r, ExperienceLevelData& out) {
    r.Required("XpRequired", out.XpRequired);
    r.Field("Rewards", out.Rewards);
    r.Field("MaxOrderRewardValue", out.MaxOrderRewardValue);
    // A level that needs no experience would be passed over and over in one grant.
    if (out.XpRequired < 1) r.Fail("XpRequired", "a level needs at least 1 experience point");
}

void Read(RecordReader& r, ToggleTile& out) {
    r.Required("Enabled", out.Enabled);
    r.Required("Disabled", out.Disabled);
}

void Read(RecordReader& r, TabInfo& out) {
    r.Required("TabId", out.TabId);
    r.Field("Icon", out.Icon);
}

// Checks only the outer shape and keeps the whole node in Source for later reading. A null node is
// accepted, so an asset may have a name and no content.
void ReadLinkedAsset(const Engine::Value& node, const std::string& assetName, DefinitionAsset& out) {
    if (!node.IsMap() && !node.IsNull()) node.Fail({}, "expected a mapping for " + assetName);
    out.CachedName = assetName;
    out.Source = node;
}

// Reads the fields common to the event kinds. Each key is marked as carried first, so the values
// are then fetched from the node directly and not through the reader.
void Read(RecordReader& r, EventDataBase& out) {
    for (const auto& [key, value] : r.Node().Entries()) r.Carried(key);  // the event kinds read the rest
    const Engine::Value& node = r.Node();
    if (const Engine::Value* type = node.Find("EventType")) ReadValue(*type, "EventType", out.EventType, r.Context());
    // Only the first entry spells out std::pair; it fixes the element type to which the braced
    // entries after it convert.
    for (auto [key, field] : {std::pair{"TabIcon", &out.TabIcon},
                              {"PointsIcon", &out.PointsIcon},
                              {"TimerIcon", &out.TimerIcon},
                              {"BannerImage", &out.BannerImage},
                              {"FreeTrackIcon", &out.FreeTrackIcon},
                              {"PremiumTrackIcon", &out.PremiumTrackIcon},
                              {"StartDate", &out.StartDate},
                              {"EndDate", &out.EndDate},
                              {"Title", &out.Title},
                              {"Subtitle", &out.Subtitle},
                              {"Description", &out.Description},
                              {"VipBundleId", &out.VipBundleId},
                              {"DeluxeBundleId", &out.DeluxeBundleId},
                              {"DeluxeUpgradeBundleId", &out.DeluxeUpgradeBundleId},
                              {"PremiumValueLabel", &out.PremiumValueLabel},
                              {"StatId", &out.StatId}})
        *field = node.GetString(key);
    // Stands outside the table because its key differs from the field's name, while the table's
    // keys equal theirs.
    out.BonusEventConfigName = node.GetString("BonusEventConfig");
}

void Read(RecordReader& r, AchievementSet& out) {
    r.Field("Events", out.Events);
    r.Field("DailyRefreshLimit", out.DailyRefreshLimit);
    r.Field("WeeklyRefreshLimit", out.WeeklyRefreshLimit);
    // Emptied before the key is looked up, so a set that is read again keeps no old entries even
    // when the list is absent.
    out.Achievements.clear();
    if (const Engine::Value* list = r.Take("Achievements")) {
        if (!list->IsList()) list->Fail("Achievements", "expected a list");
        for (const auto& item : list->Items()) out.Achievements.push_back(ReadAchievement(item, r.Context()));
    }
    // A chain link counts on its parent's statistic, and what it names must exist.
    for (const auto& a : out.Achievements) {
        // Links are checked after the whole list is in, so a parent may stand below its child in
        // the file.
        if (!a->ParentId.empty()) {
            const AchievementDataBase* parent = out.GetAchievement(a->ParentId);
            // The next check dereferences `parent`, so this relies on Fail not returning.
            if (!parent) r.Fail("Achievements", a->AchievementId + " names the unknown parent " + a->ParentId);
            if (parent->StatId != a->StatId)
                r.Fail("Achievements", "Achievement " + a->AchievementId + " is a child of " + a->ParentId +
                                           ", but the stat IDs do not match");
        }
        // A prerequisite only has to exist; unlike a parent, it may count on a different
        // statistic.
        for (const auto& p : a->Prerequisites)
            if (!out.Contains(p)) r.Fail("Achievements", a->AchievementId + " needs the unknown achievement " + p);
    }
}

namespace {
// Appends to `out` without clearing it, and leaves it untouched when the key is absent.
void ReadCollections(RecordReader& r, std::vector<CollectionData>& out) {
    const Engine::Value* list = r.Take("AvailableCollections");
    if (!list) return;
    if (!list->IsList()) list->Fail("AvailableCollections", "expected a list");
    for (const auto& item : list->Items()) {
        CollectionData c;
        std::string name = item.GetString("CachedName");
        // The name is checked before the item is linked, because it becomes the collection's
        // CachedName.
        if (name.empty()) item.Fail("CachedName", "a collection needs its asset name");
        ReadLinkedAsset(item, name, c);
        out.push_back(std::move(c));
    }
}
}  // namespace

// Reads the base part first, then the game's own lists, and compares entries with each other only
// once the lists are complete.
void Read(RecordReader& r, GameData& out) {
    r.Field("PrivacyPolicyUrl", out.PrivacyPolicyUrl);
    r.Field("EnvironmentConfig", out.EnvironmentConfig);
    r.Field("UseLocalBundles", out.UseLocalBundles);
    r.Field("AssetBundleLocation", out.AssetBundleLocation);

    r.Field("DynamicSpriteAnimation", out.DynamicSpriteAnimation);
    r.Field("DynamicSpriteAtlasMap", out.DynamicSpriteAtlasMap);
    r.Required("MergeTileSetsMetadata", out.MergeTileSetsMetadata);
    r.Field("ToggleTiles", out.ToggleTiles);
    r.Field("StaticLoadingIcon", out.StaticLoadingIcon);
    r.Field("LoadingSpinnerSheet", out.LoadingSpinnerSheet);
    r.Field("LoadingSpinnerColumns", out.LoadingSpinnerColumns);
    r.Field("LoadingSpinnerFrameCount", out.LoadingSpinnerFrameCount);
    r.Field("LoadingSpinnerFps", out.LoadingSpinnerFps);
    r.Field("CraftBuildings", out.CraftBuildings);
    r.Field("ResearchTiers", out.ResearchTiers);
    r.Field("LockedTome", out.LockedTome);
    r.Field("OrderCatalog", out.OrderCatalog);
    r.Field("DebugOrder", out.DebugOrder);
    r.Field("DefaultMerchantPortrait", out.DefaultMerchantPortrait);
    r.Field("ExperienceLevels", out.ExperienceLevels);
    // Required because GetExperienceLevel falls back on it for levels outside the table, even when
    // ExperienceLevels is empty.
    r.Required("DefaultExperienceLevel", out.DefaultExperienceLevel);
    r.Field("XpSprites", out.XpSprites);
    r.Field("BaseTrophy", out.BaseTrophy);
    r.Field("NpcData", out.NpcData);
    r.Field("DefaultPortrait", out.DefaultPortrait);
    ReadCollections(r, out.AvailableCollections);
    r.Field("Buffs", out.Buffs);
    r.Field("LoyaltyOn", out.LoyaltyOn);
    r.Field("LoyaltyOff", out.LoyaltyOff);
    r.Field("LoyaltyPrize", out.LoyaltyPrize);
    r.Field("EnergyBoostIcons", out.EnergyBoostIcons);
    r.Field("EnergyBoostInfoPanelHeaders", out.EnergyBoostInfoPanelHeaders);
    r.Field("AvatarPrefab", out.AvatarPrefab);
    r.Field("AvatarPresets", out.AvatarPresets);
    r.Field("EmptyCosmeticIcon", out.EmptyCosmeticIcon);
    r.Field("PathAdjustment", out.PathAdjustment);
    r.Field("PathPulseColors", out.PathPulseColors);
    r.Field("RepeatPathPulse", out.RepeatPathPulse);
    r.Field("PathPulseRepeatInterval", out.PathPulseRepeatInterval);
    r.Field("PathColor", out.PathColor);
    r.Field("CloudSprites", out.CloudSprites);
    r.Field("ActiveShaderIndex", out.ActiveShaderIndex);
    r.Field("CorruptionShaders", out.CorruptionShaders);
    r.Field("CorruptionMaterial", out.CorruptionMaterial);
    r.Field("ProducerAssets", out.ProducerAssets);
    r.Field("Shop", out.Shop);
    r.Field("DefaultTaskIcon", out.DefaultTaskIcon);
    r.Field("AppUpdateIcon", out.AppUpdateIcon);
    r.Field("NotificationIcon", out.NotificationIcon);
    r.Field("UnreadDialogIcon", out.UnreadDialogIcon);
    r.Field("DefaultTabSecondaryIcon", out.DefaultTabSecondaryIcon);
    r.Field("TabRegistry", out.TabRegistry);
    r.Field("DebugImageButtonPrefab", out.DebugImageButtonPrefab);
    r.Field("Items", out.Items);

    // Each chain has one metadata entry; a second would never be read.
    for (std::size_t i = 0; i < out.MergeTileSetsMetadata.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (out.MergeTileSetsMetadata[i].Type == out.MergeTileSetsMetadata[j].Type)
                r.Fail("MergeTileSetsMetadata",
                       ToString(out.MergeTileSetsMetadata[i].Type) + " has two metadata entries");
    // GetPortrait stops at the first entry for a character, so moods in a second one could not be
    // found. Each entry is compared with those before it, which covers every pair once.
    for (std::size_t i = 0; i < out.NpcData.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (out.NpcData[i].NpcId == out.NpcData[j].NpcId)
                r.Fail("NpcData", ToString(out.NpcData[i].NpcId) + " has two NpcData entries");
}

}  // namespace Pebblefen::Data
