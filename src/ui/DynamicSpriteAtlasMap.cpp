/*
 * Reads a sprite-to-atlas table and the drop-in and fade-in settings from parsed data, and answers
 * which atlas belongs to a sprite id. The table is two parallel lists, Ids and AtlasIndices, the
 * latter pointing into AtlasNames; Resolve joins them into a lookup on first use.
 */
#include "ui/DynamicSpriteAtlasMap.h"

namespace Pebblefen::Ui {

namespace {

std::vector<std::string> Texts(const Engine::Value& node, std::string_view field) {
    std::vector<std::string> out;
    const Engine::Value* list = node.Find(field);
    // A missing or null field counts as an empty list; any other non-list goes to Fail.
    if (!list || list->IsNull()) return out;
    if (!list->IsList()) list->Fail(field, "expected a list");
    for (const auto& item : list->Items()) out.push_back(item.Text(field));
    return out;
}

}  // namespace

DynamicSpriteAtlasMap DynamicSpriteAtlasMap::FromValue(const Engine::Value& node) {
    DynamicSpriteAtlasMap map;
    if (node.IsNull()) return map;
    if (!node.IsMap()) node.Fail("DynamicSpriteAtlasMap", "expected a mapping");
    map.AtlasNames = Texts(node, "AtlasNames");
    map.Ids = Texts(node, "Ids");
    if (const Engine::Value* list = node.Find("AtlasIndices"); list && !list->IsNull()) {
        if (!list->IsList()) list->Fail("AtlasIndices", "expected a list");
        for (const auto& item : list->Items()) map.AtlasIndices.push_back(static_cast<int>(item.AsInt("AtlasIndices")));
    }
    return map;
}

const std::string& DynamicSpriteAtlasMap::Resolve(const std::string& id) const {
    static const std::string none;
    if (id.empty()) return none;
    // Built once, by the first call with a non-empty id, so later changes to the lists are not
    // seen. With AtlasNames {a, b} and AtlasIndices {1, 5}, the first id gives b and the second
    // the empty string. Ids beyond the shorter list are left out, and a repeated id takes its last
    // valid entry.
    if (!built_) {
        built_ = true;
        for (std::size_t i = 0; i < Ids.size() && i < AtlasIndices.size(); ++i) {
            const int index = AtlasIndices[i];
            if (index >= 0 && index < static_cast<int>(AtlasNames.size()))
                lookup_.insert_or_assign(Ids[i], AtlasNames[static_cast<std::size_t>(index)]);
        }
    }
    auto it = lookup_.find(id);
    return it == lookup_.end() ? none : it->second;
}

DynamicSpriteAnimationSettings DynamicSpriteAnimationSettings::FromValue(const Engine::Value& node) {
    DynamicSpriteAnimationSettings s;
    if (node.IsNull()) return s;
    if (!node.IsMap()) node.Fail("DynamicSpriteAnimation", "expected a mapping");
    // The struct's own initial values are passed as fallbacks, so the defaults are kept in one
    // place.
    s.EnableDropIn = node.GetBool("EnableDropIn", s.EnableDropIn);
    s.EnableFadeIn = node.GetBool("EnableFadeIn", s.EnableFadeIn);
    s.DropInHeight = static_cast<float>(node.GetDouble("DropInHeight", s.DropInHeight));
    s.DropInDuration = static_cast<float>(node.GetDouble("DropInDuration", s.DropInDuration));
    s.FadeInDuration = static_cast<float>(node.GetDouble("FadeInDuration", s.FadeInDuration));
    s.MaxStartJitter = static_cast<float>(node.GetDouble("MaxStartJitter", s.MaxStartJitter));
    return s;
}

}  // namespace Pebblefen::Ui
