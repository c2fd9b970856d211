/*
 * Ties the template's "Image" entry to the field and sets the sprite; an unset image is left
 * alone.
 */
#include "rewards/RewardItemView.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/ui/Image.h"

namespace Pebblefen::Rewards {

PF_COMPONENT(RewardItemView, "RewardItemView", .Field("Image", &RewardItemView::Image));

void RewardItemView::SetSprite(const std::string& sprite) {
    if (auto* image = Image.Get()) image->sprite = sprite;
}

}  // namespace Pebblefen::Rewards
