#pragma once
// Grants a tutorial step's rewards in the reward popup ("TutorialAction" its reason), once per
// step and running collection: the claim is keyed by the tutorial, the step and the collection
// event's instance, so a step that runs again after a restart (one cut off before the step was
// saved) grants nothing twice; the ledger shows a popup the restart cut off again. No list:
// nothing granted.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/RewardData.h"
#include "tutorial/engine/TutorialAction.h"

namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}
namespace Pebblefen::Data {
class CollectionState;
}
namespace Pebblefen::Rewards {
class RewardLedger;
}

namespace Pebblefen::Tutorial {

class RewardItemsAction final : public TutorialAction {
public:
    static constexpr const char* Reason = "TutorialAction";
    using CollectionRecord = Framework::Data::ISaveManager<Data::CollectionState>;

    RewardItemsAction(std::optional<std::vector<Data::RewardData>> rewards,
                      std::shared_ptr<Rewards::RewardLedger> ledger, std::shared_ptr<CollectionRecord> collections)
        : rewards_(std::move(rewards)), ledger_(std::move(ledger)), collections_(std::move(collections)) {}
    void JoinStep(const std::string& phaseName, const std::string& stepName) override;
    Async::Task<void> Invoke() override;
    // The claim key of the next run (none outside a step).
    std::optional<std::string> ClaimKey() const;

private:
    std::optional<std::vector<Data::RewardData>> rewards_;
    std::shared_ptr<Rewards::RewardLedger> ledger_;
    std::shared_ptr<CollectionRecord> collections_;
    std::string phase_, step_;
};

}  // namespace Pebblefen::Tutorial
