#pragma once
// The three offer families: a choice of entries, an entry that promises a shard the player
// lacks, and a rolling chain whose entries unlock one after another (contents
// "Data/ChoiceOfferCatalog", "Data/GuaranteedShardOfferCatalog", "Data/RollingOfferCatalog").
// An entry with CatalogId None is free; any other is sold through the store.
#include <string>
#include <vector>

#include "data/offers/OfferTypes.h"

namespace Pebblefen::Data {

// One entry of a choice or guaranteed-shard offer.
struct AbstractOfferEntryData : IPackContents {};
struct ChoiceOfferEntryData final : AbstractOfferEntryData {};
struct GuaranteedShardOfferEntryData final : AbstractOfferEntryData {};

template <class Entry>
struct AbstractOfferData : IOfferData {
    std::string Title;
    std::string HeaderPrefab;
    std::string Icon;
    bool Slot1 = true;
    bool Slot2 = true;
    std::string startDateMessage, endDateMessage;
    bool IsRepeatable = true;
    std::vector<Entry> Entries;
};
struct ChoiceOfferData final : AbstractOfferData<ChoiceOfferEntryData> {};
struct GuaranteedShardOfferData final : AbstractOfferData<GuaranteedShardOfferEntryData> {};

struct RollingOfferEntryData final : IPackContents {
    std::string FrameBackground;
};

struct RollingOfferData final : IOfferData {
    std::string Title;
    std::string Header;
    std::string Icon;
    std::string startDateMessage, endDateMessage;
    std::vector<RollingOfferEntryData> Entries;
};

template <class Offer>
struct AbstractOfferCatalog {
    std::string CachedName;
    std::vector<Offer> Offers;
};
struct ChoiceOfferCatalog final : AbstractOfferCatalog<ChoiceOfferData> {};
struct GuaranteedShardOfferCatalog final : AbstractOfferCatalog<GuaranteedShardOfferData> {};
struct RollingOfferCatalog final : AbstractOfferCatalog<RollingOfferData> {};

}  // namespace Pebblefen::Data
