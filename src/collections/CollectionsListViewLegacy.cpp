/*
 * Registers the older list's layout with the view system and adds one piece of drag behaviour to
 * the page it inherits. The fields bound here live in the base class, which fills and reads them,
 * so this class keeps no data of its own. At the end of a drag it raises a flag in the base before
 * handing the event on.
 */
#include "collections/CollectionsListViewLegacy.h"

#include "collections/ShardDuplicates.h"
#include "framework/core/INumberFormatter.h"
#include "framework/core/ITimeProvider.h"
#include "framework/core/IntervalTimers.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "rewards/IInfoScreens.h"
#include "ui/DynamicViewPresenter.h"

namespace Pebblefen::Collections {

using View = CollectionsListViewLegacy;

// Each member is declared in CollectionsListView, so &View::TitleText has the base class in its
// type; the cast turns it into a pointer to a member of this class. The prestige title, the book
// halves and their sprites are not registered, so this layout cannot supply them by name.
PF_SIGNAL_VIEW(
    CollectionsListViewLegacy, "CollectionsListViewLegacy",
    .Field("TitleText", static_cast<Engine::Ref<Engine::Text> View::*>(&View::TitleText))
        .Field("TimeRemainingText", static_cast<Engine::Ref<Engine::Text> View::*>(&View::TimeRemainingText))
        .Field("TotalProgressSlider", static_cast<Engine::Ref<Engine::Slider> View::*>(&View::TotalProgressSlider))
        .Field("TotalProgressText", static_cast<Engine::Ref<Engine::Text> View::*>(&View::TotalProgressText))
        .Field("RewardContainer", static_cast<Engine::Ref<Engine::GameObject> View::*>(&View::RewardContainer))
        .Field("SetScrollRect", static_cast<Engine::Ref<Engine::ScrollRect> View::*>(&View::SetScrollRect))
        .Field("SetContainer", static_cast<Engine::Ref<Engine::GameObject> View::*>(&View::SetContainer))
        .Field("RewardTemplate", static_cast<Engine::Ref<Engine::GameObject> View::*>(&View::RewardTemplate))
        .Field("SetTemplate", static_cast<Engine::Ref<Engine::GameObject> View::*>(&View::SetTemplate))
        .Field("CloseWindowButton", static_cast<Engine::Ref<Engine::GameObject> View::*>(&View::CloseWindowButton))
        .Field("InfoButton", static_cast<Engine::Ref<Engine::GameObject> View::*>(&View::InfoButton))
        .Field("FortuneShopButton", static_cast<Engine::Ref<Engine::GameObject> View::*>(&View::FortuneShopButton))
        .Field("FortuneShopBadge", static_cast<Engine::Ref<Engine::GameObject> View::*>(&View::FortuneShopBadge))
        .Field("PrestigePanel", static_cast<Engine::Ref<Engine::GameObject> View::*>(&View::PrestigePanel))
        .Field("PrestigeButton", static_cast<Engine::Ref<Engine::GameObject> View::*>(&View::PrestigeButton)));

void View::OnEndDrag(Engine::PointerEventData& e) {
    // Raised before the base handler runs, so the flag already holds for whatever that handler or
    // the release sets off.
    ignoreNextSelection_ = true;
    CollectionsListView::OnEndDrag(e);
}

}  // namespace Pebblefen::Collections
