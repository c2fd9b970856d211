#pragma once
// One producer in a strip or a slot: the merge-chain window's "produces" / "produced by" strip
// (HasInfo: a tap opens its chain) and the storage window's producer slots (IsStored, IsLocked;
// Level is then the chain's storage unlock level).
#include <string>

#include "data/TileType.h"

namespace Pebblefen::Producers {

struct ProducerItem {
    std::string Sprite;
    Data::TileType Type = Data::TileType::None;  // None: the question-mark placeholder or a locked slot
    int Level = 0;
    bool HasInfo = false;
    bool IsProducer = false;
    bool IsStored = false;
    bool IsLocked = false;
};

}  // namespace Pebblefen::Producers
