#pragma once
// The tile configuration ("TileConfig"): every item chain level by level, plus the card pack
// configuration ("CardPackConfig").
#include <set>
#include <string>
#include <vector>

#include "data/OrderedMap.h"
#include "data/TileData.h"

namespace Pebblefen::Data {

struct TileConfigData {
    std::vector<ProducerData::ProducedItem> PowerMergeRewards;  // carried
    int TileLayerOffset = 0;  // added to the sorting order of every layer of an item's picture
    BubbleData BubbleConfig;
    // The chains in file order; the list position is the level.
    OrderedMap<TileType, std::vector<TileData>> Tiles;

    // Throws std::out_of_range "No config found in TileConfig.yaml for type {0}" for a kind
    // without a chain and "... for type {0} and level {1}" for a level outside the chain.
    const TileData& GetTileData(TileType type, int level) const;
    // The chain, or null.
    const std::vector<TileData>* FindChain(TileType type) const { return Tiles.Find(type); }
    bool HasLevel(TileType type, int level) const;

    // The chain exists and its last level is a producer with a storage slot. Throws for a chain
    // without levels (the loader never builds one).
    bool IsRootProducer(TileType type) const;
    // Chains none of whose levels pays a consumable, in file order.
    std::vector<TileType> GetEventTileTypes() const;
    // Chains none of whose levels is a producer or a consumable, in file order.
    std::vector<TileType> GetBasicTileTypes() const;

    // Adds every kind the producer level can make, directly or through the producers it makes.
    // Each producer level is expanded once, so producers that make each other (directly or in a
    // ring) end the walk instead of recursing for ever.
    std::set<TileType>& GetProducedTypes(const TileData& producerLevel, std::set<TileType>& types) const;
    // As above, but adds only the made kinds that have a producer level.
    std::set<TileType>& GetProducedProducers(const TileData& producerLevel, std::set<TileType>& types) const;

private:
    using Visited = std::set<std::pair<TileType, int>>;
    void CollectProduced(const TileData& level, std::set<TileType>& types, Visited& visited, bool producersOnly) const;
};

struct CardPackData {
    struct PossibleCard {
        int Rarity = 0;
        int Weight = 0;  // relative weight of that rarity
    };

    int Level = 0;
    std::string NameTag;
    int Size = 0;  // cards in the pack
    int GuaranteedRarity = 0;
    bool GuaranteedNew = false;
    std::vector<PossibleCard> PossibleCards;
};

struct CardPackConfigData {
    OrderedMap<TileType, std::vector<CardPackData>> Packs;

    // Throws std::out_of_range "No config found in CardPackConfig.yaml for type {0}" / "... and
    // level {1}".
    const CardPackData& GetPackData(TileType type, int level) const;
    bool HasLevel(TileType type, int level) const;
};

}  // namespace Pebblefen::Data
