/*
 * Builds lookup lists of avatar sprites from the layout data and answers queries from them.
 * PartsMap is the gate: it runs Import while the map is empty, and Parts and Contains both go
 * through it, so callers need no setup call. Import hands the sprites that pass its filters to
 * File, which fills the map and the flat name set together. Reset empties both, so a list pointer
 * obtained from Parts must not be kept across it.
 */
#include "social/AvatarPartCatalog.h"

#include <algorithm>

#include "data/CosmeticsData.h"
#include "data/DataLoader.h"

namespace Pebblefen::Social {

namespace {

bool StartsWith(const std::string& text, const std::string& prefix) { return text.rfind(prefix, 0) == 0; }

bool EndsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// A body-specific sprite's name without its body ending.
std::string BaseName(const std::string& sprite) {
    // The ending has matched in full, so the last "_body_" is the one to cut:
    // "hair_top_bun_body_a" gives "hair_top_bun".
    if (EndsWith(sprite, "_body_a") || EndsWith(sprite, "_body_b")) return sprite.substr(0, sprite.rfind("_body_"));
    return sprite;
}

}  // namespace

AvatarPartCatalog::AvatarPartCatalog(std::shared_ptr<Data::IDataLoader> definitions,
                                     std::shared_ptr<Data::CustomizationLayerData> layers)
    : definitions_(std::move(definitions)), layers_(std::move(layers)) {}

const std::vector<AvatarPartCatalog::Group>& AvatarPartCatalog::Groups() {
    static const std::vector<Group> groups = {
        {"body", {"body"}},
        {"head", {"head"}},
        {"hair", {"hair_front", "hair_back", "hair_top"}},
        {"fhair", {"fhair"}},
        {"eyes", {"eyes"}},
        {"eyebrow", {"eyebrow"}},
        {"nose", {"nose"}},
        {"lips", {"lips"}},
        {"clothes", {"clothes_top", "clothes_under"}},
        {"glasses", {"glasses"}},
        {"pin", {"pin"}},
        {"skin", {"skin"}},
        {"background", {"bg"}},
        {"mask", {"mask_front", "mask_back"}},
        {"hat", {"hat_front", "hat_back"}},
        {"accessory_head", {"accessory_head"}},
        {"accessory_neck", {"accessory_neck"}},
        {"jacket_top", {"jacket_top", "jacket_back"}},
        {"outfit_top", {"outfit_top", "outfit_back"}},
        {"tattoo_face", {"tattoo_face"}},
        {"tattoo_arms", {"tattoo_arms"}},
        {"tattoo_body", {"tattoo_body"}},
        {"tattoo_neck", {"tattoo_neck"}},
    };
    return groups;
}

const std::map<std::string, std::vector<std::string>>& AvatarPartCatalog::PartsMap() {
    // An import that files nothing leaves the map empty, so the next query runs it again.
    if (partsMap_.empty()) Import();
    return partsMap_;
}

const std::vector<std::string>* AvatarPartCatalog::Parts(const std::string& key) {
    const auto& map = PartsMap();
    auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}

bool AvatarPartCatalog::Contains(const std::string& spriteName) {
    // Called only for the build it may trigger; the set is filled by the same import as the map.
    PartsMap();
    return allParts_.contains(spriteName);
}

void AvatarPartCatalog::Reset() {
    partsMap_.clear();
    allParts_.clear();
}

void AvatarPartCatalog::File(const std::string& key, const std::string& sprite) {
    auto& list = partsMap_[key];
    // A sprite can reach one key twice, for instance through the layer "body" and a category keyed
    // "body"; this check lists it once, in order of arrival.
    if (std::find(list.begin(), list.end(), sprite) == list.end()) list.push_back(sprite);
    allParts_.insert(sprite);
}

void AvatarPartCatalog::Import() {
    Reset();
    if (!layers_) return;
    const auto& data = definitions_->AvatarCustomizationData();
    std::vector<std::pair<std::string, std::string>> prefixes;  // category key -> prefix
    for (const auto& [key, category] : data.Cosmetics)
        prefixes.emplace_back(key, category.Prefix.empty() ? key : category.Prefix);
    for (const auto& [sprite, transform] : layers_->TransformMapping) {
        if (sprite.find("_tintmask") != std::string::npos) continue;
        if (!data.Enabled.empty()) {
            // Both body variants are tested under one shared name, but the full sprite name is
            // what gets filed.
            const std::string base = BaseName(sprite);
            if (std::none_of(data.Enabled.begin(), data.Enabled.end(), [&](const std::string& enabled) {
                    return Data::AvatarCustomizationData::MatchesPrefix(base, enabled);
                }))
                continue;
        }
        for (const auto& group : Groups())
            for (std::size_t i = 0; i < group.Layers.size(); ++i) {
                const std::string layer = group.Layers[i];
                // The added underscore keeps a layer from claiming longer words: "head" takes
                // "head_round" but not "headband_red".
                if (!StartsWith(sprite, layer + "_")) continue;
                File(layer, sprite);
                // Only a group's first layer stands for the group: this loop files
                // "hair_front_bob" under "hair_front" and "hair", but "hair_back_bob" under
                // "hair_back" alone.
                if (i == 0 && layer != group.Key) File(group.Key, sprite);
            }
        for (const auto& [key, prefix] : prefixes)
            if (StartsWith(sprite, prefix + "_")) File(key, sprite);
    }
}

}  // namespace Pebblefen::Social
