#pragma once
// The season pass's end-claim window: what the player reached and never claimed (each reached
// free milestone, each reached VIP milestone of a VIP owner, and the deluxe cycles still owed),
// shown as reward cells. Closing pays it all in one reward popup under the instance's end key,
// marks those milestones claimed and counts the cycles; the data's OnClose runs when that popup
// closes, or at once when nothing was paid.
//
// Template fields: "CloseButton" (also a "ClaimButton" when the layout has one), "ListContainer",
// "CellTemplate" (a reward cell with "Icon" and "Amount", hidden).
#include <any>
#include <memory>
#include <optional>

#include "achievements/GlimmercupPassClaims.h"
#include "achievements/MilestoneEventSystem.h"
#include "platform/engine/Ref.h"
#include "ui/binding/BindableList.h"
#include "ui/binding/BindableSignalView.h"

namespace Pebblefen::Rewards {
class RewardInfo;
}

namespace Pebblefen::Achievements {

class GlimmercupPassEventEndClaimView : public Ui::BindableSignalView {
public:
    struct Cell {
        int Index = 0;
        Data::RewardData Reward;
        bool operator==(const Cell& o) const { return Index == o.Index && Reward.Value == o.Reward.Value; }
    };

    void Construct(Di::Optional<GlimmercupPassClaims> claims, Di::Optional<Rewards::RewardInfo> rewardInfo,
                   std::shared_ptr<Ui::BindingContext> ctx,
                   std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                   std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                   std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter,
                   Di::Optional<Engine::Tweener> tweener);

    void Start() override;
    void OnCloseClicked();

    Ui::BindableList<Cell> Cells;
    Engine::Ref<Engine::GameObject> CloseButton, ClaimButton, ListContainer, CellTemplate;

protected:
    void SetData(const std::any& data) override;
    void SetupBindings() override;

private:
    Di::Optional<GlimmercupPassClaims> claims_;
    Di::Optional<Rewards::RewardInfo> rewardInfo_;
    std::optional<MilestoneEventSystem::EndClaimViewData> data_;
};

}  // namespace Pebblefen::Achievements
