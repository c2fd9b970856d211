#pragma once
// The popup of a completed area, grid task or island: a title, the rewards in a row and a
// collect button. Collecting hands the rewards to the reward ledger under the record's claim
// key, so they are granted once, however often the same completion is collected (after a
// restart, say): this popup closes and the reward popup shows and lands them; when that one
// closes the caller's continuation runs. A key the ledger already holds grants nothing: the popup
// closes and the continuation runs at once. A record without a key is granted on every collect.
//
//   signals.Fire(SignalView::ShowViewSignal{.ViewToShow = ViewType::Of<LevelCompleteView>(),
//                .Data = LevelCompleteView::Data{.Rewards = ..., .Title = ..., .ClaimKey = ...}});
//
// Template fields: "Title" (Text), "RewardList" (the rows' parent), "CollectButton" (Button),
// "RowTemplate" (the address of a row: "Icon", "Name").
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/RewardData.h"
#include "platform/async/Task.h"
#include "platform/engine/Ref.h"
#include "rewards/RewardListPopup.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine

namespace Pebblefen::Rewards {

class LevelCompleteView : public RewardListPopup {
public:
    struct Data {
        std::function<Async::Task<void>()> Callback;  // may be empty; started, not awaited
        std::vector<Pebblefen::Data::RewardData> Rewards;
        std::string Title;  // already localised
        std::string Reason = "TaskReward";
        std::string ClaimKey;  // empty: no idempotence
    };

    static constexpr int DisplayPriority = 100;

    // The collect button.
    void Collect();
    // Closes the popup and starts the continuation.
    void OnHide();

    Engine::Ref<Engine::Text> Title;
    Engine::Ref<Engine::GameObject> RewardList;
    Engine::Ref<Engine::Button> CollectButton;
    std::string RowTemplate = "Templates/Rewards/LevelRewardRow";
    float RowSpacing = 190;

protected:
    void Initialize() override;
    void SetData(const std::any& data) override;

private:
    std::vector<Pebblefen::Data::RewardData> rewards_;
    std::function<Async::Task<void>()> onComplete_;
    std::string rewardReason_;
    std::string claimKey_;
    bool collecting_ = false;
};

}  // namespace Pebblefen::Rewards
