/*
 * Reads the item chains and card packs and answers lookups on them. Both are maps from an item
 * type to a list whose position is the level; CheckLevels enforces that at load, so the getters
 * can index directly after a range test. The classifying methods scan whole chains, and
 * CollectProduced follows producers to what they make on behalf of the two GetProduced methods.
 * The check against the game data is deferred until the definitions can be asked.
 */
#include "data/TileConfigData.h"

#include <stdexcept>

#include "data/DataLoader.h"
#include "data/DefinitionReaders.h"

namespace Pebblefen::Data {

namespace {
// Being noreturn, it lets a lookup use its pointer straight after the null test.
[[noreturn]] void NoConfig(const char* file, TileType type) {
    throw std::out_of_range(std::string("No config found in ") + file + " for type " + ToString(type));
}
[[noreturn]] void NoConfig(const char* file, TileType type, int level) {
    throw std::out_of_range(std::string("No config found in ") + file + " for type " + ToString(type) + " and level " +
                            std::to_string(level));
}

bool HasConsume(const std::vector<TileData>& chain) {
    for (const auto& level : chain)
        if (level.Consume) return true;
    return false;
}
bool HasProducer(const std::vector<TileData>& chain) {
    for (const auto& level : chain)
        if (level.Producer) return true;
    return false;
}

// Each level of a chain must say its own position, and a chain needs at least one level.
template <class Level>
void CheckLevels(const Engine::Value& chainsNode, const std::string& fileLabel,
                 const OrderedMap<TileType, std::vector<Level>>& chains) {
    // Walks the file's node beside the map already read from it, so that a failure can point at
    // the offending entry. Item i of a chain's node must be the source of element i of its list.
    for (const auto& [keyText, chainNode] : chainsNode.Entries()) {
        TileType type{};
        if (!TryParse(keyText, type)) continue;
        const auto* chain = chains.Find(type);
        // A chain written as null is reported at the enclosing map, an empty list at the list
        // itself.
        if (!chain || chain->empty())
            (chainNode.IsNull() ? chainsNode : chainNode)
                .Fail(keyText, "a chain needs at least one level in " + fileLabel);
        // Levels written as 0, 1, 3 fail at position 2, since level 3 stands there. Without this
        // rule a lookup by level would return another level's data.
        for (std::size_t i = 0; i < chain->size(); ++i) {
            if ((*chain)[i].Level == static_cast<int>(i)) continue;
            const Engine::Value& item = chainNode.Items()[i];
            const Engine::Value* levelNode = item.Find("Level");
            (levelNode ? *levelNode : item)
                .Fail("Level", "level " + std::to_string((*chain)[i].Level) + " stands at position " +
                                   std::to_string(i) + " of " + keyText + "; Level must equal the position");
        }
    }
}
}  // namespace

// A chain of five levels accepts 0 to 4. The reference points into Tiles and holds only while that
// chain is left unchanged.
const TileData& TileConfigData::GetTileData(TileType type, int level) const {
    const auto* chain = Tiles.Find(type);
    if (!chain) NoConfig("TileConfig.yaml", type);
    if (level < 0 || level >= static_cast<int>(chain->size())) NoConfig("TileConfig.yaml", type, level);
    return (*chain)[static_cast<std::size_t>(level)];
}

bool TileConfigData::HasLevel(TileType type, int level) const {
    const auto* chain = Tiles.Find(type);
    return chain && level >= 0 && level < static_cast<int>(chain->size());
}

// Only the last level decides: a chain whose final level is no producer, or has a
// StorageUnlockLevel of 0, gives false even if an earlier level would qualify.
bool TileConfigData::IsRootProducer(TileType type) const {
    const auto* chain = Tiles.Find(type);
    if (!chain) return false;
    if (chain->empty()) throw std::logic_error("The chain of " + ToString(type) + " in TileConfig.yaml has no levels");
    const TileData& last = chain->back();
    return last.Producer && last.Producer->StorageUnlockLevel > 0;
}

// One consumable at any level excludes the whole chain. Producer chains stay in, which is the
// difference from GetBasicTileTypes.
std::vector<TileType> TileConfigData::GetEventTileTypes() const {
    std::vector<TileType> out;
    for (const auto& [type, chain] : Tiles)
        if (!HasConsume(chain)) out.push_back(type);
    return out;
}

std::vector<TileType> TileConfigData::GetBasicTileTypes() const {
    std::vector<TileType> out;
    for (const auto& [type, chain] : Tiles)
        if (!HasConsume(chain) && !HasProducer(chain)) out.push_back(type);
    return out;
}

// Walks depth first, with visited holding the type and level pairs already expanded. It is kept
// apart from types because the caller's set may arrive filled, and a kind already in it must still
// be expanded. The starting level is not in visited: if A at level 3 makes B, and B at level 0
// makes A, the walk expands A3 once more, then stops at B0, and A is in its own result.
void TileConfigData::CollectProduced(const TileData& level, std::set<TileType>& types, Visited& visited,
                                     bool producersOnly) const {
    if (!level.Producer || !level.Producer->ProducedItems) return;
    for (const auto& item : *level.Producer->ProducedItems) {
        if (item.Type == TileType::None) continue;  // a currency output names no item kind
        // Added before the chain lookup, so a made kind without a chain is still listed.
        if (!producersOnly) types.insert(item.Type);
        const auto* chain = Tiles.Find(item.Type);
        if (!chain) continue;
        // Follows each producer level of the made kind, whatever level the item comes out at. An
        // item made at level 0 counts as a producer even if its chain starts producing at level 4.
        for (std::size_t i = 0; i < chain->size(); ++i) {
            const TileData& producerLevel = (*chain)[i];
            if (!producerLevel.Producer) continue;
            if (producersOnly) types.insert(item.Type);
            if (!visited.insert({item.Type, static_cast<int>(i)}).second) continue;
            CollectProduced(producerLevel, types, visited, producersOnly);
        }
    }
}

// Adds to the caller's set and returns that same set, so the results of several levels can be
// gathered in one. Each call starts with a fresh visited.
std::set<TileType>& TileConfigData::GetProducedTypes(const TileData& producerLevel, std::set<TileType>& types) const {
    Visited visited;
    CollectProduced(producerLevel, types, visited, false);
    return types;
}

std::set<TileType>& TileConfigData::GetProducedProducers(const TileData& producerLevel,
                                                         std::set<TileType>& types) const {
    Visited visited;
    CollectProduced(producerLevel, types, visited, true);
    return types;
}

const CardPackData& CardPackConfigData::GetPackData(TileType type, int level) const {
    const auto* packs = Packs.Find(type);
    if (!packs) NoConfig("CardPackConfig.yaml", type);
    if (level < 0 || level >= static_cast<int>(packs->size())) NoConfig("CardPackConfig.yaml", type, level);
    return (*packs)[static_cast<std::size_t>(level)];
}

bool CardPackConfigData::HasLevel(TileType type, int level) const {
    const auto* packs = Packs.Find(type);
    return packs && level >= 0 && level < static_cast<int>(packs->size());
}

void Read(RecordReader& r, TileConfigData& out) {
    // The wand's bonus table: an entry of type None stands for a draw that gives nothing.
    if (const Engine::Value* rewards = r.Take("PowerMergeRewards")) {
        if (!rewards->IsList()) rewards->Fail("PowerMergeRewards", "expected a list");
        // Entries read from the file replace the ones out already holds instead of joining them.
        out.PowerMergeRewards.clear();
        for (const auto& item : rewards->Items()) {
            RecordReader entry(item, r.Context(), "PowerMergeRewards");
            ProducerData::ProducedItem reward;
            entry.Field("Type", reward.Type);
            entry.Field("Level", reward.Level);
            entry.Field("Weight", reward.Weight);
            out.PowerMergeRewards.push_back(reward);
        }
    }
    r.Field("TileLayerOffset", out.TileLayerOffset);
    r.Field("BubbleConfig", out.BubbleConfig);
    r.Required("Tiles", out.Tiles);
    // The pointer is used untested because Required has already dealt with a record that lacks the
    // key.
    const Engine::Value* tiles = r.Node().Find("Tiles");
    CheckLevels(*tiles, "the tile configuration", out.Tiles);
    // Every chain needs its metadata: the merge rule reads the highest level from it.
    for (const auto& [keyText, chainNode] : tiles->Entries()) {
        TileType type{};
        TryParse(keyText, type);
        // Deferred because the metadata belongs to the game data, which is reached through the
        // DataLoader. The lambda keeps its own copy of type; returning no text means the chain
        // passed, and the mark ties a failure to the chain's place in the file.
        r.Context().Defer(chainNode.Mark(), keyText, [type](const DataLoader& d) -> std::string {
            if (d.GameData().GetTileSetMetadata(type)) return {};
            return "chain " + ToString(type) + " has no entry in GameData.MergeTileSetsMetadata";
        });
    }
}

void Read(RecordReader& r, CardPackData::PossibleCard& out) {
    r.Field("Rarity", out.Rarity);
    r.Field("Weight", out.Weight);
}

void Read(RecordReader& r, CardPackData& out) {
    r.Required("Level", out.Level);
    r.Required("NameTag", out.NameTag);
    r.Required("Size", out.Size);
    r.Required("GuaranteedRarity", out.GuaranteedRarity);
    r.Field("GuaranteedNew", out.GuaranteedNew);
    r.Required("PossibleCards", out.PossibleCards);
    if (out.Size < 1) r.Fail("Size", "a pack holds at least one card");
}

void Read(RecordReader& r, CardPackConfigData& out) {
    r.Required("Packs", out.Packs);
    const Engine::Value* packs = r.Node().Find("Packs");
    // The key type admits any item type, so kinds that are not card packs are refused here.
    for (const auto& [type, levels] : out.Packs)
        if (!TileTypeExtensions::IsCardPack(type)) packs->Fail(ToString(type), "not a card pack item type");
    // Packs follow the same rule as chains, which lets GetPackData use the level as an index.
    CheckLevels(*packs, "the card pack configuration", out.Packs);
}

}  // namespace Pebblefen::Data
