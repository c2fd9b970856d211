/*
 * Fills the row's children from an item and turns a release into a click on the handler. SetItem
 * keeps its own copy of the item, and Tap later reads that copy, not what the row displays.
 */
#include "rewards/RewardListItemView.h"

#include "data/TileType.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "rewards/ITileClickHandler.h"
#include "rewards/RewardImage.h"

namespace Pebblefen::Rewards {

PF_INJECTABLE_COMPONENT(RewardListItemView, "RewardListItemView");

void RewardListItemView::Construct(Di::Optional<ITileClickHandler> clickHandler) {
    clickHandler_ = clickHandler.Shared();
}

void RewardListItemView::SetItem(const RewardListItem& item) {
    // Stored before the owner check, so Item() and Tap work even when there is no object to draw
    // on.
    item_ = item;
    auto* object = Owner();
    if (!object) return;
    if (auto* amount = object->Find("Amount"))
        if (auto* text = amount->GetComponent<Engine::Text>()) text->text = item.RewardAmount;
    if (auto* image = object->Find("Image"))
        if (auto* reward = image->GetComponent<RewardImage>()) reward->SetReward(item.Reward);
}

void RewardListItemView::OnPointerUp(Engine::PointerEventData& e) {
    if (e.dragging) return;
    Tap();
}

void RewardListItemView::Tap() {
    if (!item_.Reward.IsTile() || !clickHandler_) return;
    Data::TileType type = Data::TileType::None;
    // A value that names no tile type ends the tap here, so the handler gets only parsed types.
    if (!Data::TryParse(item_.Reward.Value, type)) return;
    clickHandler_->Click(type, item_.Reward.Level, item_.Reward.Seed);
}

}  // namespace Pebblefen::Rewards
