#pragma once
// Pays the gems of surveys through the reward ledger, one popup each: SurveyGemRewardAmount gems
// under the claim key "survey:<id>" (title "SURVEY_REWARD_TITLE", reason "SurveyReward").
//
// An in-game survey is paid when the player collects it, before it is recorded completed. A
// reward link of the outside survey is paid once the world has loaded; then the outside survey is
// recorded completed, the active survey ends, and the engine settles the link. A repeated or
// resumed payment finds its claim key held and pays nothing.
#include <memory>
#include <string>

#include "framework/data/ISaveManager.h"
#include "platform/async/Task.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/Subscription.h"

namespace Async {
class Scheduler;
}  // namespace Async
namespace Pebblefen::Framework::Core {
class ICoreServerSettings;
}  // namespace Pebblefen::Framework::Core
namespace Pebblefen::Rewards {
class ICloudsCleared;
class RewardLedger;
}  // namespace Pebblefen::Rewards

namespace Pebblefen::Hud {

class SurveyController;
class SurveyData;

class SurveyRewarder final : public Di::IInitializable, public Di::IDisposable {
public:
    static constexpr const char* TitleKey = "SURVEY_REWARD_TITLE";
    static constexpr const char* Reason = "SurveyReward";

    using SurveyRecord = Framework::Data::ISaveManager<SurveyData>;
    using Deps = Di::Deps<SurveyController, SurveyRecord, Framework::Core::ICoreServerSettings, Rewards::RewardLedger,
                          Di::Optional<Rewards::ICloudsCleared>, Async::Scheduler>;
    SurveyRewarder(std::shared_ptr<SurveyController> controller, std::shared_ptr<SurveyRecord> saveData,
                   std::shared_ptr<Framework::Core::ICoreServerSettings> settings,
                   std::shared_ptr<Rewards::RewardLedger> ledger, Di::Optional<Rewards::ICloudsCleared> clouds,
                   std::shared_ptr<Async::Scheduler> scheduler);
    ~SurveyRewarder() override;

    void Initialize() override;
    void Dispose() override;

    // The reward of the outside survey `surveyId`, across frames (it waits for the world).
    Async::Task<void> GrantReward(std::string surveyId, std::string playerId);
    // Grants the gems of `surveyId`; false when its claim was paid before.
    bool Pay(const std::string& surveyId);
    bool WorldLoaded() const { return worldLoaded_; }

private:
    std::shared_ptr<SurveyController> controller_;
    std::shared_ptr<SurveyRecord> saveData_;
    std::shared_ptr<Framework::Core::ICoreServerSettings> settings_;
    std::shared_ptr<Rewards::RewardLedger> ledger_;
    Di::Optional<Rewards::ICloudsCleared> clouds_;
    std::shared_ptr<Async::Scheduler> scheduler_;
    Di::Subscription cloudsCleared_;
    std::uint64_t rewardListener_ = 0, collectListener_ = 0;
    bool worldLoaded_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace Pebblefen::Hud
