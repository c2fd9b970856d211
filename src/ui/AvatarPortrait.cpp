/*
 * Turns a loosely typed record into an avatar state by copying the scalar entries of its part map
 * and colour map, skipping entries of other kinds.
 */
#include "ui/AvatarPortrait.h"

namespace Pebblefen::Ui {

std::optional<Data::AvatarState> AvatarFromRecord(const Engine::Value& record) {
    if (!record.IsMap()) return std::nullopt;
    const auto* parts = record.Find("AvatarPartSelections");
    if (!parts || !parts->IsMap()) return std::nullopt;
    Data::AvatarState avatar;
    for (const auto& [key, value] : parts->Entries())
        if (value.IsScalar()) avatar.AvatarPartSelections[key] = value.Text(key);
    // Colours are optional: without them the avatar still comes back with its parts.
    if (const auto* colours = record.Find("AvatarColorSelections"); colours && colours->IsMap())
        for (const auto& [key, value] : colours->Entries())
            if (value.IsScalar()) avatar.AvatarColorSelections[key] = value.Text(key);
    return avatar;
}

}  // namespace Pebblefen::Ui
