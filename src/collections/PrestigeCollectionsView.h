#pragma once
// Offers to start a finished collection again for another round: it shows what the round pays
// (the collection's completion rewards, in fixed slots), "Again" resets the collection (the view
// closes first, so the list that opens after shows the reset), "Back" and the cross close it.
//
// Template ("Templates/Views/PrestigeCollectionsView"): "RewardSlots" (objects with a
// CollectionRewardSlotView), "AgainButton", "BackButton", "CloseWindowButton".
#include <any>
#include <memory>
#include <vector>

#include "collections/CollectionRewardSlotView.h"
#include "platform/di/Deps.h"
#include "platform/engine/Ref.h"
#include "ui/binding/BindableList.h"
#include "ui/binding/BindableSignalView.h"

namespace Pebblefen::Rewards {
class ICollectionResolver;
}

namespace Pebblefen::Collections {

class PrestigeCollectionsView final : public Ui::BindableSignalView {
public:
    void Construct(Di::Optional<Rewards::ICollectionResolver> collections, std::shared_ptr<Ui::BindingContext> ctx,
                   std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                   std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                   std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter,
                   Di::Optional<Engine::Tweener> tweener);

    std::vector<Engine::Ref<Engine::GameObject>> RewardSlots;
    Engine::Ref<Engine::GameObject> AgainButton, BackButton, CloseWindowButton;
    Ui::BindableList<CollectionRewardItem> Rewards;

    void Start() override;
    void ResetCollection();

protected:
    void SetData(const std::any& data) override;
    void SetupBindings() override;

private:
    Di::Optional<Rewards::ICollectionResolver> collections_;
};

}  // namespace Pebblefen::Collections
