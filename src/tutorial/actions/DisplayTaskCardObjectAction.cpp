/*
 * Scrolls the first task card strip found so that the finder's card comes into view, and does
 * nothing when the card, strip or content is missing.
 */
#include "tutorial/actions/DisplayTaskCardObjectAction.h"

#include "orders/cards/TaskCardView.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiSystem.h"
#include "tutorial/engine/ObjectFinder.h"

namespace Pebblefen::Tutorial {

Async::Task<void> DisplayTaskCardObjectAction::Invoke() {
    auto* card = finder_ ? finder_->GetObject() : nullptr;
    if (!card || !card->GetTransform().isRect) co_return;
    // Layout runs first so that the content width read below is current.
    if (ui_) ui_->Layout();
    auto strips = runtime_->Scenes().FindObjectsOfType<Orders::TaskCardView>();
    auto* scroll = strips.empty() ? nullptr : strips.front()->Scroll.Get();
    auto* content = scroll ? scroll->content.Get() : nullptr;
    if (!content) co_return;
    const auto placement = Engine::PlacementOf(*content);
    const float width = placement ? placement->rect.w : 0;
    if (!(width > 0)) co_return;
    // A card at x = 600 in content 2400 wide gives 0.25; below StartRatio the strip goes to its
    // start instead. The vertical position is kept.
    const float ratio = card->GetTransform().anchoredPosition.x / width;
    const auto at = scroll->NormalizedPosition();
    scroll->SetNormalizedPosition({ratio < StartRatio ? 0.0f : ratio, at.y});
}

}  // namespace Pebblefen::Tutorial
