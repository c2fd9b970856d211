/*
 * Reacts to two controller events and funnels both into one payment routine. A collected in-game
 * survey is paid directly inside the event callback; a reward link starts a coroutine that first
 * waits for the world flag, then pays, records, ends, saves and settles in that order. The claim
 * key passed to the ledger is what lets either path run again for the same survey without paying
 * twice.
 */
#include "hud/survey/SurveyRewarder.h"

#include "data/RewardData.h"
#include "framework/core/ICoreServerSettings.h"
#include "hud/survey/SurveyController.h"
#include "hud/survey/SurveyData.h"
#include "platform/async/Scheduler.h"
#include "platform/base/Log.h"
#include "rewards/ICloudsCleared.h"
#include "rewards/RewardClaimKeys.h"
#include "rewards/RewardLedger.h"
#include "rewards/RewardSet.h"

namespace Pebblefen::Hud {

SurveyRewarder::SurveyRewarder(std::shared_ptr<SurveyController> controller, std::shared_ptr<SurveyRecord> saveData,
                               std::shared_ptr<Framework::Core::ICoreServerSettings> settings,
                               std::shared_ptr<Rewards::RewardLedger> ledger,
                               Di::Optional<Rewards::ICloudsCleared> clouds,
                               std::shared_ptr<Async::Scheduler> scheduler)
    : controller_(std::move(controller)),
      saveData_(std::move(saveData)),
      settings_(std::move(settings)),
      ledger_(std::move(ledger)),
      clouds_(std::move(clouds)),
      scheduler_(std::move(scheduler)) {}

SurveyRewarder::~SurveyRewarder() { Dispose(); }

void SurveyRewarder::Initialize() {
    if (clouds_)
        cloudsCleared_ = clouds_->OnCloudsCleared([this] { worldLoaded_ = true; });
    else
        worldLoaded_ = true;  // a container without the world: nothing to wait for
    // A listener id of 0 means "not subscribed". Run this once per Dispose: a second run would
    // overwrite the ids, and the earlier listeners could no longer be removed.
    rewardListener_ = controller_->OnSurveyReward.Add([this](const std::string& surveyId, const std::string& playerId) {
        // The task outlives this callback, so GrantReward takes its strings by value. The weak
        // token expires together with this object, which lets the scheduler tell that the task's
        // owner is gone.
        scheduler_->Start(GrantReward(surveyId, playerId), std::weak_ptr<int>(alive_), "survey reward");
    });
    collectListener_ = controller_->OnSurveyCollected.Add([this](const SurveyController::Survey& survey) {
        if (survey) Pay(survey->SurveyId);
    });
}

void SurveyRewarder::Dispose() {
    cloudsCleared_ = {};
    // Each id is swapped for 0 as it is removed, so the destructor's call after an explicit
    // Dispose finds nothing left to do.
    if (rewardListener_) controller_->OnSurveyReward.Remove(std::exchange(rewardListener_, 0));
    if (collectListener_) controller_->OnSurveyCollected.Remove(std::exchange(collectListener_, 0));
}

bool SurveyRewarder::Pay(const std::string& surveyId) {
    Data::RewardData gems;
    gems.Type = Data::RewardType::Currency;
    gems.Currency = Data::CurrencyType::Gems;
    gems.Value = std::to_string(settings_->SurveyGemRewardAmount());
    Rewards::RewardSet set;
    set.Rewards = {gems};
    set.TitleKey = TitleKey;
    set.Reason = Reason;
    // The ledger decides by the claim key, not by the amount: a second call for the same survey
    // returns false even if the configured gem amount has changed in between.
    if (ledger_->Grant(set, {Rewards::RewardClaimKeys::Survey(surveyId)})) return true;
    Engine::Log::Info("[Survey] the gems of survey " + surveyId + " were paid before");
    return false;
}

Async::Task<void> SurveyRewarder::GrantReward(std::string surveyId, std::string playerId) {
    (void)playerId;
    auto loaded = [this] { return worldLoaded_; };
    co_await scheduler_->WaitUntil(loaded);
    // The result is ignored on purpose of the flow: a link resumed after its gems were granted
    // gets false here, yet must still be recorded, ended and settled. Settling comes last, after
    // the forced save, so an interrupted run leaves the link unsettled.
    Pay(surveyId);
    saveData_->Data().MarkCompleted(surveyId);
    controller_->EndSurvey(surveyId);
    saveData_->ForceSave();
    controller_->RewardSettled(surveyId);
}

}  // namespace Pebblefen::Hud
