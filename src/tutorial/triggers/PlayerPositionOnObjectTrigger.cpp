/*
 * Builds an axis-aligned world box from the found renderer and tests the avatar's position against
 * it, edges included. A size set on the renderer wins over the sprite's own, and an override
 * sprite wins over one looked up by name.
 */
#include "tutorial/triggers/PlayerPositionOnObjectTrigger.h"

#include <cmath>

#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/WorldTransform.h"
#include "tutorial/engine/IAvatarPosition.h"
#include "tutorial/finders/TagFinders.h"

namespace Pebblefen::Tutorial {

bool PlayerPositionOnObjectTrigger::IsTriggered() {
    if (!Finder || !avatar_) return false;
    Engine::SpriteRenderer& renderer = Finder->GetSpriteRenderer();
    std::shared_ptr<Engine::Sprite> sprite = renderer.OverrideSprite();
    if (!sprite && sprites_ && !renderer.sprite.empty()) sprite = sprites_->Find(renderer.sprite);
    Engine::Vec2 size = renderer.size;
    if (size.x <= 0 || size.y <= 0) {
        if (!sprite) return false;
        size = sprite->WorldSize();
    }
    const Engine::Vec2 pivot = sprite ? sprite->Pivot() : Engine::Vec2{0.5f, 0.5f};
    Engine::GameObject* owner = renderer.Owner();
    if (!owner) return false;
    const auto world = Engine::WorldTransform::Of(*owner);
    // A mirrored object has a negative scale; the absolute value keeps the box's width and height
    // positive.
    const float w = size.x * std::fabs(world.scale.x), h = size.y * std::fabs(world.scale.y);
    // Width 2 under scale -3 gives w = 6; with pivot 0.5 at x = 10 the box runs from 7 to 13.
    const float left = world.tx - pivot.x * w, bottom = world.ty - pivot.y * h;
    const Data::Float2 at = avatar_->AvatarPosition();
    return at.x >= left && at.x <= left + w && at.y >= bottom && at.y <= bottom + h;
}

}  // namespace Pebblefen::Tutorial
