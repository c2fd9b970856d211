#pragma once
// A ghost opponent's face: one of the game's avatar presets, picked by the ghost's seed.
#include <cstdint>

#include "data/records/AvatarState.h"

namespace Pebblefen::Data {
class GameData;
}

namespace Pebblefen::Community {

class GhostAvatarFactory {
public:
    // The preset at the seed (read unsigned) modulo the presets that carry an avatar, in list
    // order; an empty avatar without any (or without game data).
    static Data::AvatarState Create(std::int32_t avatarSeed, const Data::GameData* gameData);
};

}  // namespace Pebblefen::Community
