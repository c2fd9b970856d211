#pragma once
// A data asset of themed art by slot: backgrounds, platforms and the panels of a few views.
// A sprite is named by its address in the sprite library.
#include <string>
#include <vector>

namespace Engine {
class Value;
}

namespace Pebblefen::Framework::Core {

enum class SpriteId {
    Background = 0,
    LeavesPlatform = 1,
    CloudPlatform = 2,
    Nest = 3,
    Branch = 4,
    TreeHole = 5,
    Swing = 6,
    DayStartingWorld = 7,
    FlowerbedPlatform = 8,
    SunflowerPlatform = 9,
    SunflowerStem = 10,
    LilyPadPlatform = 11,
    SurpriseViewPanel = 12,
    SurpriseViewCloseButton = 13,
    WelcomeBackPanel = 14,
    WelcomeBackCloseButton = 15,
};

struct SpriteValue {
    SpriteId Id = SpriteId::Background;
    std::string Sprite;
};

class SpriteSet {
public:
    std::vector<SpriteValue> SpriteList;

    // Reads "SpriteList", a list of {Id, Sprite}; Id is the slot's number. Throws
    // Engine::DataError for a value of the wrong shape or an id out of range.
    static SpriteSet Read(const Engine::Value& doc);

    // The sprite of the first entry for `id`; throws MissingDataEntryError (BaseGameData.h) when
    // the set has none.
    const std::string& GetSprite(SpriteId id) const;
};

}  // namespace Pebblefen::Framework::Core
