#pragma once
// What the popups that list rewards and grant them through the reward ledger share (the
// completion popup, the event's unclaimed rewards): their services, and the row of rewards,
// centred on the list object, each row's icon a placeholder until the reward's picture loads.
#include <memory>
#include <string>
#include <vector>

#include "data/RewardData.h"
#include "rewards/RewardRows.h"
#include "ui/SignalView.h"

namespace Pebblefen::Rewards {

class RewardInfo;
class RewardLedger;

class RewardListPopup : public Ui::SignalView {
public:
    void Construct(std::shared_ptr<RewardLedger> ledger, std::shared_ptr<RewardInfo> rewardInfo,
                   std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                   std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                   std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter,
                   Di::Optional<Engine::Tweener> tweener);

protected:
    // Replaces the rows of `list` (nothing without one) by copies of `rowTemplate`, `spacing`
    // apart in a line centred on the list; the n-th row shows the n-th reward's picture.
    void ShowRows(Engine::GameObject* list, const std::string& rowTemplate, float spacing,
                  const std::vector<RewardRow>& rows, const std::vector<Data::RewardData>& rewards);

    RewardLedger& Ledger() { return *ledger_; }
    RewardInfo& Info() { return *rewardInfo_; }

private:
    std::shared_ptr<RewardLedger> ledger_;
    std::shared_ptr<RewardInfo> rewardInfo_;
};

}  // namespace Pebblefen::Rewards
