/*
 * Fills one reward slot from the item bound to it and turns a tap into a request to show that
 * reward's information. Bind stores the item, then updates whichever template parts are set:
 * picture, amount, tick and button. The button's listener reads the stored item at tap time and
 * passes it to Inspect, which decides whether anything opens. Without the optional reward info the
 * sprite and amount text stay as they were.
 */
#include "collections/CollectionRewardSlotView.h"

#include "data/TileType.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rewards/ITileClickHandler.h"
#include "rewards/RewardInfo.h"

namespace Pebblefen::Collections {

using Slot = CollectionRewardSlotView;

PF_INJECTABLE_COMPONENT(CollectionRewardSlotView, "CollectionRewardSlotView",
                        .Field("RewardImage", &Slot::RewardImage)
                            .Field("ValueText", &Slot::ValueText)
                            .Field("Checkmark", &Slot::Checkmark)
                            .Field("RewardButton", &Slot::RewardButton)
                            .Field("CollectedTint", &Slot::CollectedTint));

void CollectionRewardSlotView::Construct(Di::Optional<Rewards::RewardInfo> rewardInfo,
                                         Di::Optional<Rewards::ITileClickHandler> tileClicks) {
    rewardInfo_ = std::move(rewardInfo);
    tileClicks_ = std::move(tileClicks);
}

bool CollectionRewardSlotView::Inspect(const Data::RewardData& reward, Rewards::ITileClickHandler* tileClicks) {
    Data::TileType type{};
    // The handler is tested first and the parse last, so type is used only after TryParse has
    // succeeded; any failed test returns false with no click made.
    if (!tileClicks || !reward.IsTile() || !Data::TryParse(reward.Value, type)) return false;
    tileClicks->Click(type, reward.Level, reward.Seed);
    return true;
}

void CollectionRewardSlotView::Bind(const CollectionRewardItem& item) {
    item_ = item;
    if (auto* image = RewardImage.Get()) {
        image->color = item.IsCollected ? CollectedTint : Engine::Color::White();
        if (rewardInfo_) {
            // A tile's sprite may arrive after this call, so the callback holds a weak token and a
            // Ref instead of this; once the view is destroyed the token has expired and the sprite
            // is dropped.
            std::weak_ptr<int> alive = alive_;
            Engine::Ref<Engine::Image> target = RewardImage;
            image->sprite = item.Reward.IsTile()
                                ? rewardInfo_->GetRewardSpriteOrPlaceholder(item.Reward,
                                                                            [alive, target](const std::string& sprite) {
                                                                                if (alive.expired()) return;
                                                                                if (auto* i = target.Get())
                                                                                    i->sprite = sprite;
                                                                            })
                                : rewardInfo_->GetImmediateRewardSprite(item.Reward);
        }
    }
    if (auto* text = ValueText.Get(); text && rewardInfo_) text->text = rewardInfo_->GetRewardAmount(item.Reward);
    if (auto* check = Checkmark.Get()) check->SetActive(item.IsCollected);
    if (auto* object = RewardButton.Get())
        if (auto* button = object->GetComponent<Engine::Button>()) {
            button->interactable = true;
            // Bind can run again on the same slot. Without this, three binds would leave three
            // listeners and one tap would call Inspect three times.
            button->onClick.RemoveAllListeners();
            Engine::Ref<CollectionRewardSlotView> self = SelfRef<CollectionRewardSlotView>();
            button->onClick.AddListener([self] {
                if (auto* slot = self.Get()) Inspect(slot->item_.Reward, slot->tileClicks_.get());
            });
        }
}

}  // namespace Pebblefen::Collections
