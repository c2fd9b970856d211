#pragma once
// True while the avatar stands on a world sprite: the sprite's world box (its drawn size under its
// object's scale, around its pivot) holds the avatar's position. A sprite whose size cannot be
// known (no set size, no picture found) holds nothing. The finder's error, when the tagged object
// or its renderer is missing, reaches the caller.
#include <memory>

#include "tutorial/engine/Trigger.h"

namespace Engine {
class SpriteLibrary;
}

namespace Pebblefen::Tutorial {

class IAvatarPosition;
class TutorialTagSpriteRendererFinder;

class PlayerPositionOnObjectTrigger final : public Trigger {
public:
    PlayerPositionOnObjectTrigger(std::shared_ptr<TutorialTagSpriteRendererFinder> finder,
                                  std::shared_ptr<IAvatarPosition> avatar,
                                  std::shared_ptr<Engine::SpriteLibrary> sprites)
        : Finder(std::move(finder)), avatar_(std::move(avatar)), sprites_(std::move(sprites)) {}
    bool IsTriggered() override;
    std::shared_ptr<TutorialTagSpriteRendererFinder> Finder;

private:
    std::shared_ptr<IAvatarPosition> avatar_;
    std::shared_ptr<Engine::SpriteLibrary> sprites_;
};

}  // namespace Pebblefen::Tutorial
