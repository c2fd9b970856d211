#pragma once
// Which streamed world atlas holds the sprites of a stream id: the game data's
// "DynamicSpriteAtlasMap", written by the tool that groups world sprites into atlases.
//
//   DynamicSpriteAtlasMap:
//     AtlasNames: [WorldCluster_North, WorldOverlap_Props]
//     Ids: [GameHub/North, GameHub/Props]
//     AtlasIndices: [0, 1]              # parallel to Ids: an index into AtlasNames
//
// An id whose index is missing or points past AtlasNames has no atlas; a later equal id
// replaces the earlier one. Also the drop-in and fade-in of sprites that waited for their atlas
// (the game data's "DynamicSpriteAnimation", every field optional).
#include <map>
#include <string>
#include <vector>

#include "platform/base/Value.h"

namespace Pebblefen::Ui {

class DynamicSpriteAtlasMap {
public:
    std::vector<std::string> AtlasNames;
    std::vector<std::string> Ids;
    std::vector<int> AtlasIndices;

    // Reads the game data's field; a missing field gives an empty map. Throws Engine::DataError
    // for a field of the wrong shape.
    static DynamicSpriteAtlasMap FromValue(const Engine::Value& node);

    int EntryCount() const { return static_cast<int>(Ids.size()); }
    // The atlas address of the stream id, or empty (for an empty or unknown id).
    const std::string& Resolve(const std::string& id) const;

private:
    mutable std::map<std::string, std::string, std::less<>> lookup_;
    mutable bool built_ = false;
};

struct DynamicSpriteAnimationSettings {
    bool EnableDropIn = false;
    bool EnableFadeIn = true;
    float DropInHeight = 0.5f;    // world units
    float DropInDuration = 0.3f;  // seconds
    float FadeInDuration = 0.3f;  // seconds
    float MaxStartJitter = 0.2f;  // seconds

    // Reads the game data's field; what it leaves out keeps the defaults above.
    static DynamicSpriteAnimationSettings FromValue(const Engine::Value& node);
};

}  // namespace Pebblefen::Ui
