/*
 * Fills the restart prompt from the current collection and turns its clicks into either a plain
 * close or a close followed by a reset signal. Construct keeps the resolver, Start wires the
 * buttons, and SetData reads the resolver anew whenever it runs. The reset itself is left to
 * whoever hears the signal, so nothing here touches the saved record.
 */
#include "collections/PrestigeCollectionsView.h"

#include "collections/CollectionsViewSignals.h"
#include "data/CollectionData.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweener.h"
#include "rewards/ContentEndView.h"
#include "rewards/ICollectionResolver.h"
#include "ui/DynamicViewPresenter.h"

namespace Pebblefen::Collections {

using View = PrestigeCollectionsView;

PF_SIGNAL_VIEW(PrestigeCollectionsView, "PrestigeCollectionsView",
               .Field("RewardSlots", &View::RewardSlots)
                   .Field("AgainButton", &View::AgainButton)
                   .Field("BackButton", &View::BackButton)
                   .Field("CloseWindowButton", &View::CloseWindowButton));

void View::Construct(Di::Optional<Rewards::ICollectionResolver> collections, std::shared_ptr<Ui::BindingContext> ctx,
                     std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                     std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                     std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter,
                     Di::Optional<Engine::Tweener> tweener) {
    collections_ = std::move(collections);
    Ui::BindableSignalView::Construct(std::move(ctx), std::move(overlayView), std::move(viewDisplayManager),
                                      std::move(signals), std::move(viewPresenter), std::move(tweener));
}

void View::Start() {
    Ui::BindableSignalView::Start();
    // The handlers hold a Ref and test it on each click instead of capturing this, so a click that
    // arrives once the view is gone does nothing.
    Engine::Ref<View> self = SelfRef<View>();
    Rewards::ContentEndView::AddClickHandler(AgainButton.Get(), [self](Engine::PointerEventData&) {
        if (auto* view = self.Get()) view->ResetCollection();
    });
    for (auto* button : {BackButton.Get(), CloseWindowButton.Get()})
        Rewards::ContentEndView::AddClickHandler(button, [self](Engine::PointerEventData&) {
            if (auto* view = self.Get()) view->Close();
        });
}

void View::SetupBindings() {
    // The pool follows the order of RewardSlots, and no slot objects are created here.
    std::vector<Engine::GameObject*> pool;
    for (const auto& slot : RewardSlots) pool.push_back(slot.Get());
    BindFixedList<CollectionRewardItem, CollectionRewardSlotView>(Rewards, pool);
}

// The argument is ignored. Without a resolver, a current collection or completion rewards it
// returns before Replace, so the list keeps what it held.
void View::SetData(const std::any&) {
    const auto* collection = collections_ ? collections_->Current() : nullptr;
    if (!collection || collection->CompletionRewards.empty()) return;
    std::vector<CollectionRewardItem> items;
    for (const auto& reward : collection->CompletionRewards) items.push_back({reward, false});
    Rewards.Replace(std::move(items));
}

void View::ResetCollection() {
    Close();
    Signals()->Fire(PrestigeCollectionResetSignal{});
}

}  // namespace Pebblefen::Collections
