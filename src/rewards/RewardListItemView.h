#pragma once
// One row of a reward list: the reward's picture (a RewardImage on the child "Image") and its
// amount (the child "Amount", a Text). Releasing the pointer on the row without dragging opens
// the item's information when the reward is an item whose value names an item kind; other
// rewards ignore taps.
#include <memory>
#include <string>

#include "data/RewardData.h"
#include "platform/di/Deps.h"
#include "platform/engine/Component.h"
#include "platform/ui/PointerEvents.h"

namespace Pebblefen::Rewards {

class ITileClickHandler;

class RewardListItemView : public Engine::Component,
                           public Engine::IPointerDownHandler,
                           public Engine::IPointerUpHandler {
public:
    struct RewardListItem {
        std::string RewardAmount;
        Data::RewardData Reward;
    };

    // The amount label's defaults.
    static constexpr int LabelLeft = 15;
    static constexpr int LabelTop = 50;
    static constexpr int LabelFontSize = 50;

    void Construct(Di::Optional<ITileClickHandler> clickHandler);
    void SetClickHandler(std::shared_ptr<ITileClickHandler> clickHandler) { clickHandler_ = std::move(clickHandler); }

    void SetItem(const RewardListItem& item);
    const RewardListItem& Item() const { return item_; }

    // The press makes the row the receiver of the release.
    void OnPointerDown(Engine::PointerEventData&) override {}
    void OnPointerUp(Engine::PointerEventData& e) override;
    // The tap itself (a release that ends no drag).
    void Tap();

private:
    std::shared_ptr<ITileClickHandler> clickHandler_;
    RewardListItem item_;
};

}  // namespace Pebblefen::Rewards
