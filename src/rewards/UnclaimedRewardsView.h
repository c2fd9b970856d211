#pragma once
// The rewards a timed event ended with and the player never collected: a title, a description,
// the list of rewards and a claim button. Claiming grants them through the reward ledger once
// per event instance and reason (the claim key "{instance}:end:{reason}"); a second claim of
// the same rewards only runs the event's callback. A tap on the overlay leaves it open.
//
// Template fields: "TitleLabel", "DescriptionLabel" (Text), "RewardList" (rows of
// "RowTemplate": "Icon", "Amount"), "ClaimButton" (Button).
#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/RewardData.h"
#include "platform/engine/Ref.h"
#include "rewards/RewardListPopup.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine

namespace Pebblefen::Rewards {

class UnclaimedRewardsView : public RewardListPopup {
public:
    struct UnclaimedRewardsData {
        std::string Title, Description;
        std::string RewardReason;
        std::string EventId, EventInstanceId;
        std::vector<Data::RewardData> UnclaimedRewards;
        std::function<void()> OnClaim;
    };
    struct Entry {
        Data::RewardData Reward;
        std::string Amount;
    };

    // The claim button.
    void Claim();
    // The amount text of a row: none for a decoration, the value of a currency-like reward, and
    // for an item none at quantity 1, else "x{quantity}".
    static std::string GetRewardString(const Data::RewardData& reward);

    std::vector<Entry> Entries;
    Engine::Ref<Engine::Text> TitleLabel, DescriptionLabel;
    Engine::Ref<Engine::GameObject> RewardList;
    Engine::Ref<Engine::Button> ClaimButton;
    std::string RowTemplate = "Templates/Rewards/UnclaimedRewardRow";
    float RowSpacing = 200;

protected:
    void Initialize() override;
    void SetData(const std::any& data) override;

private:
    void Rebuild();

    std::optional<UnclaimedRewardsData> data_;
};

}  // namespace Pebblefen::Rewards
