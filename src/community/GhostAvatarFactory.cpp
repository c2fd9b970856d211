/*
 * Turns a seed into a fixed avatar by indexing the presets that hold an avatar map, then copying
 * that preset's selections and background into a new state.
 */
#include "community/GhostAvatarFactory.h"

#include <vector>

#include "data/GameData.h"

namespace Pebblefen::Community {

namespace {
// A missing key or a value that isn't a map leaves `out` as it was, and nested entries are
// skipped.
void CopyMap(const Engine::Value& avatar, const char* key, std::map<std::string, std::string>& out) {
    if (const auto* map = avatar.Find(key); map && map->IsMap())
        for (const auto& [k, v] : map->Entries())
            if (v.IsScalar()) out[k] = v.Text(k);
}
}  // namespace

Data::AvatarState GhostAvatarFactory::Create(std::int32_t avatarSeed, const Data::GameData* gameData) {
    if (!gameData) return {};
    std::vector<const Engine::Value*> candidates;
    for (const auto& preset : gameData->AvatarPresets)
        if (preset.Avatar.IsMap()) candidates.push_back(&preset.Avatar);
    if (candidates.empty()) return {};
    // The unsigned cast keeps a negative seed in range: with four candidates, -1 reads as
    // 4294967295 and picks index 3.
    const Engine::Value& chosen = *candidates[static_cast<std::uint32_t>(avatarSeed) % candidates.size()];
    Data::AvatarState out;
    CopyMap(chosen, "AvatarPartSelections", out.AvatarPartSelections);
    CopyMap(chosen, "AvatarColorSelections", out.AvatarColorSelections);
    if (const auto* background = chosen.Find("AvatarBackground"); background && background->IsScalar())
        out.AvatarBackground = background->Text("AvatarBackground");
    return out;
}

}  // namespace Pebblefen::Community
