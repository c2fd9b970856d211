#pragma once
// Definition assets that the loader fetches for features that own their records. Each keeps its
// asset name and the record as written; the owning feature reads its members from `Source`.
// Members that the loading and lookups here need are typed.
#include <string>
#include <vector>

#include "platform/base/Value.h"

namespace Pebblefen::Data {

struct DefinitionAsset {
    std::string CachedName;  // the asset's name, also its address
    Engine::Value Source;
};

struct TipJarData : DefinitionAsset {};
struct DuelEventData : DefinitionAsset {};
struct CardPackEventData : DefinitionAsset {};
struct CollectionData : DefinitionAsset {};

// An achievement event definition. Its bonus event follows an instance the player completed:
// the bonus's instance with the same suffix runs in its place.
struct EventDataBase : DefinitionAsset {
    std::string Title;
    std::string BonusEventConfigName;                 // the bonus event's address; empty for none
    const EventDataBase* BonusEventConfig = nullptr;  // the loaded bonus event, set by the loader
};

// The achievement events ("AchievementSet"), by address.
struct AchievementSet {
    std::vector<std::string> Events;
};

}  // namespace Pebblefen::Data
