/*
 * Builds the full event definition by copying the shared fields and then reading the extra ones
 * from the record held in `Source`; it also checks that tile events name a usable board tile. From
 * fills one key at a time, so a key that is absent costs nothing but its default. TileTypeOf reads
 * the tile kind alone and turns bad input into None, which lets TileChainProblems go over plain
 * base events and report a problem as text.
 */
#include "achievements/EventData.h"

#include "data/DefinitionReaders.h"
#include "data/TileConfigData.h"

namespace Pebblefen::Achievements {

namespace {

// A missing key and an explicit null are treated alike: `out` is not touched, so the member
// initializer's value survives.
template <class T>
void Take(const Engine::Value& source, std::string_view key, T& out, Data::LoadContext& context) {
    const Engine::Value* v = source.Find(key);
    if (!v || v->IsNull()) return;
    Data::ReadValue(*v, key, out, context);
}

}  // namespace

EventData EventData::From(const Data::EventDataBase& base) {
    EventData out;
    // Assigning through the base reference replaces the shared part only; the members added by
    // EventData still hold their initial values.
    static_cast<Data::EventDataBase&>(out) = base;
    const Engine::Value& s = base.Source;
    // Without a map there is nothing to look keys up in, so the result carries the shared fields
    // and defaults, and no error is raised.
    if (!s.IsMap()) return out;
    Data::LoadContext context;
    Take(s, "TileType", out.TileType, context);
    Take(s, "CurrencyData", out.CurrencyData, context);
    // The first entry is spelled as a std::pair to fix the type of the whole list (key, pointer to
    // string); the braced entries after it convert to that, so only std::string members fit here.
    for (auto [key, field] : {std::pair{"EventButton", &out.EventButton},
                              {"EventViewName", &out.EventViewName},
                              {"EventViewPrefabName", &out.EventViewPrefabName},
                              {"StartEventViewName", &out.StartEventViewName},
                              {"StartEventViewPrefabName", &out.StartEventViewPrefabName},
                              {"EndViewName", &out.EndViewName},
                              {"EndViewPrefabName", &out.EndViewPrefabName},
                              {"EndClaimViewName", &out.EndClaimViewName},
                              {"EndClaimViewPrefabName", &out.EndClaimViewPrefabName},
                              {"PurchaseViewName", &out.PurchaseViewName},
                              {"PurchaseViewPrefabName", &out.PurchaseViewPrefabName},
                              {"SharedAchievementSourceName", &out.SharedAchievementSourceName},
                              {"DeluxeRewardIcon", &out.DeluxeRewardIcon}})
        Take(s, key, *field, context);
    Take(s, "VipBonusRewards", out.VipBonusRewards, context);
    Take(s, "DeluxeBonusRewards", out.DeluxeBonusRewards, context);
    Take(s, "DeluxeUpgradeBonusRewards", out.DeluxeUpgradeBonusRewards, context);
    Take(s, "DeluxeBonusOrderCurrency", out.DeluxeBonusOrderCurrency, context);
    Take(s, "DeluxeRewardPointsRequired", out.DeluxeRewardPointsRequired, context);
    Take(s, "DeluxeRepeatingRewards", out.DeluxeRepeatingRewards, context);
    return out;
}

std::vector<std::string> EventData::TileChainProblems(const std::vector<Data::EventDataBase>& events,
                                                      const Data::TileConfigData& tiles) {
    std::vector<std::string> problems;
    for (const auto& event : events) {
        const bool producer = event.EventType == Data::AchievementEventType::ProducerTile;
        if (!producer && event.EventType != Data::AchievementEventType::RewardTrackTile) continue;
        const Data::TileType type = TileTypeOf(event);
        const std::string name = event.CachedName + ": ";
        // None stands for an absent, non-scalar or unknown name alike. It is tested first, and the
        // else-if chain stops at the first problem, so an event adds at most one line.
        if (type == Data::TileType::None) {
            problems.push_back(name + "names no TileType");
        } else if (producer ? !Data::TileTypeExtensions::IsProducerTileEventType(type)
                            : !Data::TileTypeExtensions::IsRewardTrackTileEventType(type)) {
            problems.push_back(name + "TileType " + Data::ToString(type) + " is not a tile of its event kind");
        } else if (const auto* chain = tiles.FindChain(type); !chain || chain->empty()) {
            problems.push_back(name + "TileType " + Data::ToString(type) + " has no item chain");
        }
    }
    return problems;
}

Data::TileType EventData::TileTypeOf(const Data::EventDataBase& base) {
    Data::TileType type = Data::TileType::None;
    if (!base.Source.IsMap()) return type;
    const Engine::Value* v = base.Source.Find("TileType");
    // A failed parse returns None outright instead of `type`, so the result does not depend on
    // what TryParse leaves in its output.
    if (!v || !v->IsScalar() || !Data::TryParse(v->Text("TileType"), type)) return Data::TileType::None;
    return type;
}

}  // namespace Pebblefen::Achievements
