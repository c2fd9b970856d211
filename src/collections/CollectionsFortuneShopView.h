#pragma once
// The fortune shop: duplicate shards are its currency. It shows what the player's duplicates are
// worth and the collection's entries, each with its price; an entry costing more than the
// duplicates are worth shows disabled and takes no purchase. A purchase asks the collections to
// pay the reward and take duplicates worth the price; the shop opens again, with fresh values,
// once the reward popup closes.
//
// Template ("Templates/Views/CollectionsFortuneShopView"): "DuplicatesLabel" (text),
// "CloseButton", "Rows" (one object per entry, in order; each with "Icon" (image), "Amount" and
// "BuyButton" with its "Cost" text and its "Disabled" face, shown while it cannot be bought).
#include <any>
#include <memory>
#include <string>
#include <vector>

#include "data/CollectionData.h"
#include "data/RewardData.h"
#include "platform/di/Deps.h"
#include "platform/engine/Ref.h"
#include "rewards/RewardListItemView.h"
#include "ui/SignalView.h"

namespace Engine {
class Text;
}
namespace Pebblefen::Rewards {
class RewardInfo;
}

namespace Pebblefen::Collections {

class CollectionsFortuneShopView final : public Ui::SignalView {
public:
    struct RewardEntry {
        int Cost = 0;
        Rewards::RewardListItemView::RewardListItem Reward;
        bool IsDisabled = false;
    };
    using FortuneShopEntry = Data::CollectionData::FortuneShopEntry;
    struct CollectionsFortuneShopViewData {
        int DuplicatesValue = 0;
        std::vector<FortuneShopEntry> Rewards;
    };

    // The entries as the shop shows them for duplicates worth `duplicatesValue`.
    static std::vector<RewardEntry> Entries(int duplicatesValue, const std::vector<FortuneShopEntry>& rewards,
                                            const Rewards::RewardInfo* rewardInfo);

    void Construct(Di::Optional<Rewards::RewardInfo> rewardInfo,
                   std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                   std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                   std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter,
                   Di::Optional<Engine::Tweener> tweener);

    int DuplicatesValue = 250;
    std::vector<RewardEntry> Rewards;

    Engine::Ref<Engine::Text> DuplicatesLabel;
    Engine::Ref<Engine::GameObject> CloseButton;
    std::vector<Engine::Ref<Engine::GameObject>> Rows;

    void Start() override;
    // An entry's buy button. A disabled entry is refused.
    void PurchaseItem(const RewardEntry& entry);
    void CloseShop() { Close(); }

protected:
    void SetData(const std::any& data) override;

private:
    void Refresh();

    Di::Optional<Rewards::RewardInfo> rewardInfo_;
};

}  // namespace Pebblefen::Collections
