/*
 * Keeps a pooled reward widget reusable by recording its authored place once and restoring it at
 * each return. OnSpawned clears the reward data of the previous use, while OnDespawned undoes what
 * a show did to the object.
 */
#include "rewards/MultiRewardItemView.h"

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Pebblefen::Rewards {

PF_COMPONENT(MultiRewardItemView, "MultiRewardItemView",
             .Field("Image", &MultiRewardItemView::Image)
                 .Field("Text", &MultiRewardItemView::Text)
                 .Field("Trail", &MultiRewardItemView::Trail)
                 .Field("CanvasGroup", &MultiRewardItemView::CanvasGroup)
                 .Field("New", &MultiRewardItemView::New)
                 .Field("CardPack", &MultiRewardItemView::CardPack));

void MultiRewardItemView::SetAlpha(float alpha) {
    if (auto* group = CanvasGroup.Get()) group->alpha = alpha;
}

float MultiRewardItemView::Alpha() const {
    auto* group = CanvasGroup.Get();
    return group ? group->alpha : 1.0f;
}

void MultiRewardItemView::OnSpawned() {
    auto* object = Owner();
    if (!object) return;
    // Recorded on the first spawn only, before a show has moved the widget; later spawns keep that
    // record.
    if (!authored_) {
        authored_ = object->GetTransform();
        if (auto* parent = object->Parent()) home_ = parent->SelfRef();
    }
    Reward.reset();
    DisplayOnly = false;
}

void MultiRewardItemView::OnDespawned() {
    if (auto* badge = CardPack.Get()) badge->SetActive(false);
    if (auto* badge = New.Get()) badge->SetActive(false);
    if (auto* trail = Trail.Get()) trail->SetActive(false);
    auto* object = Owner();
    if (!object) return;
    // The parent comes first and the authored transform last, so the final local values are the
    // authored ones whatever the parent change did to them.
    if (auto* home = home_.Get()) object->SetParent(home);
    if (authored_) object->GetTransform() = *authored_;
    SetAlpha(1);
}

}  // namespace Pebblefen::Rewards
