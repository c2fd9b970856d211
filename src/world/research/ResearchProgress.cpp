/*
 * Applies the research rules to the saved record and pays what a research earns. An
 * UnlockResearchSignal is checked first, then the points, the completed item, its reward and
 * perhaps the tome's rewards are written inside one save commit, and the completion signal goes
 * out last. Payments run through PayOnce, which lets the ledger's claim key decide whether
 * anything is granted. The order inside UnlockResearch matters, because the tome check reads the
 * list that the item was just added to.
 */
#include "world/research/ResearchProgress.h"

#include <algorithm>
#include <stdexcept>

#include "core/ISendAnalyticsCommand.h"
#include "core/PebblefenEvents.h"
#include "data/GameData.h"
#include "data/records/ResearchState.h"
#include "framework/data/ISaveCommits.h"
#include "framework/data/ISaveManager.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "rewards/RewardLedger.h"
#include "rewards/RewardSignalHandler.h"
#include "tasks/TaskMarker.h"
#include "world/research/GiveTomeCommand.h"

namespace Pebblefen::World {

ResearchProgress::ResearchProgress(std::shared_ptr<Core::ISendAnalyticsCommand> analyticsProvider,
                                   std::shared_ptr<Data::GameData> gameData, std::shared_ptr<Di::SignalBus> signalBus,
                                   std::shared_ptr<ResearchRecord> researchState,
                                   std::shared_ptr<GiveTomeCommand> giveTome,
                                   std::shared_ptr<Rewards::RewardLedger> ledger,
                                   std::shared_ptr<Framework::Data::ISaveCommits> commits)
    : analytics_(std::move(analyticsProvider)),
      gameData_(std::move(gameData)),
      signals_(std::move(signalBus)),
      research_(std::move(researchState)),
      giveTome_(std::move(giveTome)),
      ledger_(std::move(ledger)),
      commits_(std::move(commits)) {}

void ResearchProgress::Initialize() {
    subscriptions_.push_back(signals_->Subscribe<Tasks::TaskMarker::TaskCompletedSignal>(
        [this](const Tasks::TaskMarker::TaskCompletedSignal& s) {
            // The task id only has to contain the name, so a longer id built around it matches
            // too.
            if (s.TaskId.find(ActiveTierTask) != std::string::npos) InitActiveTier();
        }));
    subscriptions_.push_back(
        signals_->Subscribe<UnlockResearchSignal>([this](const UnlockResearchSignal& s) { UnlockResearch(s); }));
    InitActiveTier();
}

// The handlers capture this, so the subscriptions have to go before the object does.
void ResearchProgress::Dispose() { subscriptions_.clear(); }

void ResearchProgress::AwardProgress(int amount) {
    try {
        analytics_->Invoke(Core::PebblefenEvents::ResearchBalanceIncrement, {{"Value", std::to_string(amount)}});
        research_->Data().ResearchBalance += amount;
        research_->ForceSave();
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("[ResearchProgress] Research points not added: ") + e.what());
    }
}

void ResearchProgress::GiveTome(const std::string& tomeId, bool showFancyUnlock) {
    giveTome_->Invoke(tomeId, showFancyUnlock);
}

void ResearchProgress::UnlockResearch(const UnlockResearchSignal& signal) {
    // Both lookups come before the commit opens, so an unknown id throws while the record is still
    // untouched.
    const Data::ResearchTier* tome = gameData_->ResearchTiers.FindTier(signal.TomeId);
    if (!tome) throw std::invalid_argument("No tome found with id " + signal.TomeId);
    auto found = std::find_if(tome->Items.begin(), tome->Items.end(),
                              [&](const Data::ResearchItemData& i) { return i.CachedName == signal.RecipeId; });
    if (found == tome->Items.end()) throw std::invalid_argument("No recipe found with id " + signal.RecipeId);
    const Data::ResearchItemData& item = *found;
    auto& state = research_->Data();
    // Only an item not yet researched, of a tome the player has, is researched.
    if (state.IsResearched(item.CachedName) || !state.HasTome(tome->CachedName)) return;
    // An exact balance is enough: 5 points against a cost of 5 pass and leave 0.
    if (state.ResearchBalance < item.Cost) return;

    {
        // The commit lives until the closing brace, ahead of the signal below, so listeners are
        // called only after its scope has ended.
        auto commit = commits_->BeginCommit();
        state.ResearchBalance -= item.Cost;
        // The item must be listed before GrantTierRewards runs, because that method counts what is
        // still missing. For the last of four items the count would otherwise be 1 and the tome
        // would pay nothing.
        state.Completed.push_back(item.CachedName);
        analytics_->Invoke(Core::PebblefenEvents::ResearchRecipeUnlock,
                           {{"Id", signal.RecipeId}, {"Value", std::to_string(item.Cost)}});
        GrantItemRewards(item);
        GrantTierRewards(*tome);
        research_->ForceSave();
    }
    signals_->Fire(ResearchCompleteSignal{signal.RecipeId});
}

void ResearchProgress::InitActiveTier() {
    // No active tome and an unknown one both return before the save; neither changes the record.
    const auto& active = research_->Data().ActiveTier;
    if (!active) {
        Engine::Log::Info("Active research tier was null");
        return;
    }
    const Data::ResearchTier* tier = gameData_->ResearchTiers.FindTier(*active);
    if (!tier) {
        Engine::Log::Error("Could not find a new research tome with name " + *active);
        return;
    }
    Engine::Log::Info("Research Tier has " + std::to_string(tier->Items.size()));
    research_->ForceSave();
}

std::vector<const Data::ResearchItemData*> ResearchProgress::GetIncompleteItems(
    const std::vector<Data::ResearchItemData>& items) const {
    // The pointers refer to the caller's vector, so they hold only while it lives and is not
    // resized.
    std::vector<const Data::ResearchItemData*> incomplete;
    for (const auto& item : items)
        if (!research_->Data().IsResearched(item.CachedName)) incomplete.push_back(&item);
    return incomplete;
}

void ResearchProgress::GrantItemRewards(const Data::ResearchItemData& item) {
    PayOnce(ItemClaimKey(item.CachedName), {item.RewardData});
}

void ResearchProgress::GrantTierRewards(const Data::ResearchTier& tome) {
    // This runs after each research, and leaving here is the usual case until the last item is
    // done.
    if (!GetIncompleteItems(tome.Items).empty()) return;
    Engine::Log::Info("Research tier completed");
    analytics_->Invoke(Core::PebblefenEvents::ResearchTomeComplete, {{"Id", tome.CachedName}});
    std::vector<Data::RewardData> rewards;
    for (const auto& entry : tome.Rewards) {
        Engine::Log::Info("Tier reward: " + entry.RewardData.Name);
        rewards.push_back(entry.RewardData);
    }
    PayOnce(TomeClaimKey(tome.CachedName), rewards);
    // The tome is listed whichever answer PayOnce gives. Nothing is saved here: UnlockResearch
    // calls ForceSave afterwards, and another caller would have to do the same.
    research_->Data().CompletedTomes.push_back(tome.CachedName);
}

bool ResearchProgress::PayOnce(const std::string& claimKey, const std::vector<Data::RewardData>& rewards) {
    Rewards::RewardSet set;
    set.Rewards = rewards;
    set.Reason = RewardReason;
    set.TransactionId = "None";
    // The claim row is written in the research's commit, delivered as soon as it is paid.
    auto row = ledger_->OpenClaim(set, {claimKey});
    if (!row) {
        Engine::Log::Warning("[ResearchProgress] '" + claimKey + "' was paid before; not paid again");
        return false;
    }
    for (const auto& reward : rewards) Grant(reward);
    ledger_->MarkDelivered(*row);
    return true;
}

void ResearchProgress::Grant(const Data::RewardData& reward) {
    // The reward handler routes it to the granter of its type; a type without one is logged
    // ("No rewarder found for type …") and the rest goes on.
    signals_->Fire(Rewards::RewardSignalHandler::GrantRewardSignal{reward, RewardReason, "None", "", ""});
}

}  // namespace Pebblefen::World
