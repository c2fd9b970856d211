/*
 * Holds the rules of one island task: whether it shows, what its button counts, what a repeatable
 * task draws, and how its completion is paid and recorded. CheckActivation gathers the facts that
 * DecideActivation judges, and RequirementsAtStart and RewardsAtStart tell the caller whether to
 * load, draw or keep. On completion, GrantReward pays single rewards through the ledger, while
 * RecordCompletion takes the requirements and updates the saved task state. Requirements are
 * checked, shown and taken with the same CostMultiplier, so a change to it must reach all three.
 */
#include "tasks/IslandTask.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "core/ISendAnalyticsCommand.h"
#include "core/PebblefenEvents.h"
#include "data/AdventureConfig.h"
#include "data/AreaData.h"
#include "data/GameData.h"
#include "data/RandomUtil.h"
#include "data/TaskRequirementOverrideData.h"
#include "data/records/CraftingState.h"
#include "data/records/MergeGridState.h"
#include "data/records/PlayerState.h"
#include "data/records/TaskState.h"
#include "framework/core/ITimeProvider.h"
#include "framework/data/ISaveCommits.h"
#include "orders/IRequirementsChecker.h"
#include "orders/IRequirementsProcessor.h"
#include "platform/base/Log.h"
#include "rewards/RewardClaimKeys.h"
#include "rewards/RewardGranter.h"
#include "rewards/RewardLanding.h"
#include "rewards/RewardLedger.h"
#include "tasks/TaskData.h"
#include "tasks/TaskProgressionTracker.h"
#include "tasks/TaskRegistry.h"
#include "tasks/story/StoryDataCache.h"

namespace Pebblefen::Tasks {

namespace {

using Data::TaskState;

// A whole number with its thousands grouped ("1,250").
std::string Grouped(long long value) {
    // The sign is put back at the end so that it is not counted as a digit.
    std::string digits = std::to_string(value < 0 ? -value : value);
    // Works from the right, so an insertion does not shift the positions still to come. For
    // 1234567 the commas go in at index 4 and then 1, giving 1,234,567; for 123 the start is 0 and
    // the loop does not run, so there is no leading comma.
    for (int i = static_cast<int>(digits.size()) - 3; i > 0; i -= 3) digits.insert(static_cast<std::size_t>(i), ",");
    return value < 0 ? "-" + digits : digits;
}

// A number as the invariant culture writes it: the shortest digits that read back.
std::string Invariant(double value) {
    char buffer[64];
    // to_chars ignores the locale and writes no terminator, so the string is cut at the returned
    // end pointer.
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::to_string(value);
}

}  // namespace

IslandTask::IslandTask(Services services, std::shared_ptr<TaskData> data, std::string markerIdentifier,
                       bool useMarkerIdentifier)
    : s_(std::move(services)),
      data_(std::move(data)),
      markerIdentifier_(std::move(markerIdentifier)),
      useMarkerIdentifier_(useMarkerIdentifier) {}

const std::string& IslandTask::Identifier() const { return data_->CachedName(); }

bool IslandTask::Contains(const std::vector<std::string>& list) const {
    return std::find(list.begin(), list.end(), Identifier()) != list.end();
}

// ---- State -----------------------------------------------------------------------------------

bool IslandTask::IsCompleted() const {
    const TaskState& state = s_.taskState->Data();
    // With this flag the marker's own entry decides, so markers that share one task can be
    // complete independently of each other. UpdateCompleted writes both sets, whichever one is
    // read here.
    if (useMarkerIdentifier_) return state.CompletedTaskMarkersHash.count(markerIdentifier_) != 0;
    return state.CompletedTasksHash.count(Identifier()) != 0;
}

bool IslandTask::ArePrerequisitesMet() const { return s_.registry->ArePrerequisitesMet(*data_); }
bool IslandTask::NeedsActivation() const { return s_.registry->NeedsActivation(*data_); }
bool IslandTask::IsCooldownExpired() const { return s_.registry->IsCooldownExpired(*data_); }

// A task without an area is not held back by the story.
bool IslandTask::IsAreaInStory() const { return data_->AreaNameId.empty() || s_.story->HasArea(data_->AreaNameId); }

bool IslandTask::HasAllRequirements() const { return s_.checker->IsMet(data_->Requirements(), CostMultiplier()); }

int IslandTask::ShippedCoinCost() const {
    // Takes the first coin requirement and ignores later ones; a task without coins gives 0. The
    // amount must stay unmultiplied, because CostMultiplier is itself derived from it.
    for (const auto& r : data_->Requirements())
        if (r.IsCurrency() && r.Currency() == Data::CurrencyType::Coins) return r.QtyNeeded();
    return 0;
}

float IslandTask::CostMultiplier() const {
    if (!s_.overrides) return 1.0f;
    return s_.overrides->GetMultiplier(Identifier(), ShippedCoinCost());
}

void IslandTask::ActivateTask() {
    s_.taskState->Data().ActivatedTasks.push_back(Identifier());
    s_.taskState->ForceSave();
}

// ---- Showing ---------------------------------------------------------------------------------

IslandTask::Activation IslandTask::DecideActivation(const ActivationFacts& facts) {
    // The order of these tests is the rule. A task still waiting for its activation is disabled
    // even if it is recorded as completed, and completion outranks the prerequisites. A running
    // cooldown, a marker already shown or an area outside the story gives Unchanged and not
    // Disable, so a visible marker stays. For example, an open task with its cooldown over and its
    // area in the story gives Enable when hidden and Unchanged when shown.
    if (facts.RequiresActivation && !facts.Activated) return Activation::Disable;
    if (facts.Completed) return Activation::Completed;
    if (!facts.PrerequisitesMet) return Activation::Disable;
    if (!facts.CooldownExpired || facts.Shown || !facts.AreaInStory) return Activation::Unchanged;
    return Activation::Enable;
}

IslandTask::Activation IslandTask::CheckActivation(bool shown) const {
    // A fact that is not asked keeps its default, which has no effect because DecideActivation
    // returns before reading it. Reordering the tests there means reordering the questions here.
    ActivationFacts facts;
    facts.RequiresActivation = data_->RequiresActivation;
    facts.Activated = Contains(s_.taskState->Data().ActivatedTasks);
    // Asked in the order the rule reads them, and only as far as it reads them.
    if (!facts.RequiresActivation || facts.Activated) {
        facts.Completed = IsCompleted();
        if (!facts.Completed) {
            facts.PrerequisitesMet = ArePrerequisitesMet();
            if (facts.PrerequisitesMet) {
                facts.CooldownExpired = IsCooldownExpired();
                facts.Shown = shown;
                if (facts.CooldownExpired && !shown) facts.AreaInStory = IsAreaInStory();
            }
        }
    }
    return DecideActivation(facts);
}

bool IslandTask::PickButtonRequirement() {
    const auto& requirements = data_->Requirements();
    if (requirements.empty()) {
        Engine::Log::Error("No requirements set for task " + Identifier());
        return false;
    }
    // The button follows the first requirement only. It is stored as a copy, so after
    // LoadRequirements replaces the list it has to be picked again; until a pick succeeds
    // ButtonProgress gives nothing.
    buttonRequirement_ = requirements.front();
    return true;
}

std::string IslandTask::ProgressText(long long have, long long needed) {
    // The count is capped at the need: 1300 of 1250 reads "1,250/1,250", while 3 of 1250 reads
    // "3/1,250".
    return Grouped(std::min(needed, have)) + "/" + Grouped(needed);
}

std::optional<std::string> IslandTask::ButtonProgress() const {
    if (!buttonRequirement_) return std::nullopt;
    const int have = s_.checker->GetCurrentCount(*buttonRequirement_);
    // The fraction is dropped, not rounded: a need of 25 at a multiplier of 1.5 is 37.5 and shows
    // as 37.
    const auto needed = static_cast<long long>(std::trunc(buttonRequirement_->QtyNeeded() * CostMultiplier()));
    return ProgressText(have, needed);
}

std::vector<int> IslandTask::RequirementsMet() const {
    return s_.checker->CountCurrentRequirementsMet(data_->Requirements(), CostMultiplier());
}

bool IslandTask::AreAllMet(const std::vector<int>& met) const {
    const auto& requirements = data_->Requirements();
    // Compares sizes only, so met must hold one entry for each requirement that is met. A task
    // without requirements counts as not met.
    return met.size() == requirements.size() && !requirements.empty();
}

bool IslandTask::ReportRequirementsMet(const std::vector<int>& met, bool buttonShown) {
    // While the button is hidden a change is not stored either, so it is still reported by the
    // first call made once the button shows. An unchanged list is not reported twice in a row.
    if (met == reportedRequirementsMet_ || !buttonShown) return false;
    reportedRequirementsMet_ = met;
    return true;
}

std::string IslandTask::Icon(const Data::TaskRequirement& requirement,
                             std::function<void(const std::string&)> onLoaded) const {
    std::string icon = s_.checker->GetIconOrPlaceholder(requirement, std::move(onLoaded));
    // The loading icon becomes an empty name, so the caller can tell that the real one is not
    // there yet; onLoaded has already gone to the checker.
    if (icon == s_.gameData->LoadingIcon()) icon.clear();
    return icon;
}

int IslandTask::CurrentCount(const Data::TaskRequirement& requirement) const {
    return s_.checker->GetCurrentCount(requirement);
}

std::string IslandTask::Portrait() const {
    const Data::StoryEvent* event = s_.storyCache->GetStoryEvent(Identifier());
    return event && !event->TaskPortraitOverride.empty() ? event->TaskPortraitOverride : s_.gameData->DefaultPortrait;
}

// ---- Repeatable tasks ------------------------------------------------------------------------

IslandTask::SavedDraw IslandTask::RestoreRule(bool saved, std::size_t savedCount, std::size_t designedCount,
                                              bool randomize) {
    // A saved draw is used only while it has as many entries as the design. With 2 saved against 3
    // designed it is passed over, giving Draw for a randomized task and Keep for a fixed one. A
    // matching draw is loaded even when randomize is off.
    if (saved && savedCount == designedCount) return SavedDraw::Load;
    return randomize ? SavedDraw::Draw : SavedDraw::Keep;
}

IslandTask::SavedDraw IslandTask::RequirementsAtStart() const {
    const auto& saved = s_.taskState->Data().RepeatTaskRequirements;
    auto it = saved.find(Identifier());
    return RestoreRule(it != saved.end(), it != saved.end() ? it->second.size() : 0, data_->Requirements().size(),
                       data_->RandomizeRequirements);
}

IslandTask::SavedDraw IslandTask::RewardsAtStart() const {
    const auto& saved = s_.taskState->Data().RepeatTaskRewards;
    auto it = saved.find(Identifier());
    return RestoreRule(it != saved.end(), it != saved.end() ? it->second.size() : 0, data_->Rewards().size(),
                       data_->RandomizeRewards);
}

void IslandTask::DrawRequirements() {
    // From the designed levels every time (they are not written over), so a later draw is not
    // bounded by an earlier one.
    std::vector<Data::TaskRequirementState> drawn;
    for (const auto& r : data_->TaskRequirements) {
        if (!r.IsTile()) continue;
        // The designed level is the ceiling: with Range's upper end exclusive, a level of 3 draws
        // 0 to 3. The quantity is kept as designed.
        drawn.push_back({r.Type(), s_.random->Range(0, r.Level() + 1), r.QtyNeeded()});
    }
    // The draw goes only into the saved state; LoadRequirements is what puts it into the task data
    // and so has to follow.
    s_.taskState->Data().RepeatTaskRequirements[Identifier()] = std::move(drawn);
    s_.taskState->ForceSave();
}

void IslandTask::LoadRequirements() {
    Engine::Log::Info("Loading saved requirements for repeatable task " + Identifier());
    // Needs a saved draw: for an id without one, operator[] adds an empty entry and the task would
    // be left with no requirements.
    const auto& saved = s_.taskState->Data().RepeatTaskRequirements[Identifier()];
    std::vector<Data::TaskRequirement> loaded;
    const std::size_t count = std::min(saved.size(), data_->Requirements().size());
    for (std::size_t i = 0; i < count; ++i) {
        Data::TaskRequirement r;
        r.Init(saved[i].Type, saved[i].Level, saved[i].QtyNeeded);
        loaded.push_back(r);
    }
    data_->SetRequirements(std::move(loaded));
}

void IslandTask::DrawRewards() {
    std::vector<Data::RewardData> drawn;
    for (const auto& reward : data_->TaskRewards) {
        int amount = 0;
        try {
            // stoi throws for text that does not begin with a number and for a number beyond int's
            // range. Either way the designed reward is kept, so the draw still has one entry per
            // designed reward, as the count test in RestoreRule expects.
            amount = std::stoi(reward.Value);
        } catch (const std::exception&) {
            Engine::Log::Error("[TaskMarker] Reward '" + reward.Value + "' of repeatable task " + Identifier() +
                               " is not a whole number; it is paid as written");
            drawn.push_back(reward);
            continue;
        }
        Data::RewardData next;
        next.Type = reward.Type;
        next.Currency = reward.Currency;
        // Pays between half and the full designed amount. For 25 the halving is whole-number
        // division, so with an exclusive upper end the draw runs from 12 to 25.
        const int value = s_.random->Range(amount / 2, amount + 1);
        next.Value = std::to_string(value);
        next.Name = std::to_string(value) + " " + Data::ToString(reward.Type);
        drawn.push_back(next);
    }
    s_.taskState->Data().RepeatTaskRewards[Identifier()] = std::move(drawn);
    s_.taskState->ForceSave();
}

void IslandTask::LoadRewards() {
    Engine::Log::Info("Loading saved rewards for repeatable task " + Identifier());
    // As with the requirements, an id without a saved draw would end up with an empty reward list.
    const auto& saved = s_.taskState->Data().RepeatTaskRewards[Identifier()];
    std::vector<Data::RewardData> loaded;
    const std::size_t count = std::min(saved.size(), data_->Rewards().size());
    for (std::size_t i = 0; i < count; ++i) {
        Data::RewardData r;
        r.Name = saved[i].Name;
        r.Type = saved[i].Type;
        r.Value = saved[i].Value;
        r.Currency = saved[i].Currency;
        loaded.push_back(r);
    }
    data_->SetRewards(std::move(loaded));
}

// ---- Completion ------------------------------------------------------------------------------

std::optional<IslandTask::GrantedReward> IslandTask::GrantReward(int index) {
    // An empty result means that this call paid nothing: the index is negative or past the last
    // reward, or the reward's flag is already set.
    if (index < 0) return std::nullopt;
    auto& record = s_.taskState;
    const std::string& id = Identifier();
    auto& granted = record->Data().TaskRewardsGranted;
    if (!granted.count(id)) granted[id] = std::vector<bool>(TaskState::RewardFlagCount, false);
    if (record->Data().IsRewardGranted(id, static_cast<std::size_t>(index))) return std::nullopt;
    const auto& rewards = data_->Rewards();
    if (static_cast<std::size_t>(index) >= rewards.size()) return std::nullopt;
    const Data::RewardData& reward = rewards[static_cast<std::size_t>(index)];
    Rewards::RewardGranter* granter = nullptr;
    for (const auto& g : s_.granters)
        if (g->HandlesType() == reward.Type) {
            granter = g.get();
            break;
        }
    // Thrown before a claim is opened, so a reward type without a granter leaves no row behind in
    // the ledger.
    if (!granter) throw std::logic_error("No rewarder found for type " + Data::ToString(reward.Type));

    // Through the ledger, under a key of this completion and reward: the claim, the grant and the
    // task's flag are written together, so a stop at any moment pays it once and never loses it.
    const auto counts = record->Data().TaskCompletionCount;
    const int completions = counts.count(id) ? counts.at(id) : 0;
    // The completion count keeps repeats apart. With an id of "t" and no completions yet, the
    // second reward's key is "task:t:0:1"; once UpdateCompleted has raised the count, the next
    // round gets a different key and is not taken for the one already paid.
    const std::string key = "task:" + id + ":" + std::to_string(completions) + ":" + std::to_string(index);
    auto& ledger = *s_.ledger;
    // A row left by an attempt that was cut off is taken up again, and a new claim is opened only
    // when there is none.
    std::optional<std::string> rowId = ledger.FindClaimRow(key);
    if (!rowId) {
        Rewards::RewardSet set;
        set.Rewards = {reward};
        set.Reason = "TaskReward";
        rowId = ledger.OpenClaim(set, {key});
    }
    {
        std::optional<Framework::Data::ISaveCommits::Scope> commit;
        if (s_.commits) commit.emplace(s_.commits->BeginCommit());
        // Without a row the granter is not run, yet the flag below is still set, so later calls
        // return early.
        if (rowId) s_.landing->Land(*rowId, 0, [&] { granter->GrantReward(reward, "TaskReward", "None", {}, {}); });
        record->Data().MarkRewardGranted(id, static_cast<std::size_t>(index));
        record->ForceSave();
    }
    // Comes after the block so that the commit scope has closed: delivery is marked only when the
    // grant and the flag are through.
    if (rowId) ledger.MarkDelivered(*rowId);
    return GrantedReward{reward, granter};
}

bool IslandTask::AdvanceSetProgress() {
    s_.progression->IncrementProgress(data_->AreaNameId);
    return IsSetCompleted();
}

bool IslandTask::IsSetCompleted() const { return s_.progression->IsCompleted(data_->AreaNameId); }

std::optional<int> IslandTask::RecordCompletion() {
    // A grid task's items left its own board when the board's completion flew them off (and the
    // main board shows again by now): there is nothing more to check or to take.
    if (data_->IsGridTask) return UpdateCompleted();
    // Read once, so the check and the removal work with the same amounts.
    const float multiplier = CostMultiplier();
    // The sequence may have taken long: what it consumes must still be there now.
    if (!s_.checker->IsMet(data_->Requirements(), multiplier)) {
        Engine::Log::Error("[TaskMarker] The requirements of task " + Identifier() +
                           " are no longer there; the completion is not recorded");
        // The area's progress was raised beforehand by AdvanceSetProgress; without this step back
        // the set would count a task that is still open. The empty result tells the caller that
        // nothing was taken or recorded.
        s_.progression->RevertProgress(data_->AreaNameId);
        return std::nullopt;
    }
    // The items taken and the completion recorded in one write.
    std::optional<Framework::Data::ISaveCommits::Scope> commit;
    // The scope is a local of this function, so it stays open through the forced save inside
    // UpdateCompleted.
    if (s_.commits) commit.emplace(s_.commits->BeginCommit());
    s_.processor->RemoveRequirements(data_->Requirements(), multiplier);
    return UpdateCompleted();
}

int IslandTask::UpdateCompleted() {
    auto& state = s_.taskState->Data();
    const std::string& id = Identifier();
    // A repeatable task enters neither completed set, so this record does not make IsCompleted
    // true for it. With a cooldown of 3 hours, finishing at 10:00 stores 13:00 as the moment it
    // ends; with 0 hours no cooldown is written.
    if (!data_->IsRepeatable) {
        state.CompletedTasksHash.insert(id);
        state.CompletedTaskMarkersHash.insert(markerIdentifier_);
    } else if (data_->CooldownHours > 0) {
        state.TaskCooldown[id] = std::chrono::time_point_cast<std::chrono::milliseconds>(
            s_.time->Now() + std::chrono::hours(data_->CooldownHours));
    }
    // A repeat pays its rewards again: this completion's reward flags go with its record.
    state.TaskRewardsGranted.erase(id);
    ++state.TaskCompletionCount[id];
    ++state.TaskCompletionCount[markerIdentifier_];
    s_.taskState->ForceSave();
    return state.TaskCompletionCount[id];
}

void IslandTask::SendCompleted(int count) {
    // The values go out as text, and Invariant keeps the distance's decimal point independent of
    // the locale.
    Framework::Core::EventParameters parameters{
        {"Id", Identifier()},
        {"MergeCount", std::to_string(s_.gridState->Data().MergeCount)},
        {"DistanceTraveled", Invariant(s_.playerState->Data().DistanceTravelled)},
        {"Count", std::to_string(count)}};
    s_.analytics->Invoke(Core::PebblefenEvents::TaskCompleted, parameters);
}

std::vector<Data::RewardData> IslandTask::ProcessRewards(const std::vector<Data::RewardData>& rewards) const {
    std::vector<Data::RewardData> out;
    for (const Data::RewardData& reward : rewards) {
        // Only a building upgrade without a Value is still open and gets resolved below; other
        // rewards pass through unchanged.
        if (reward.Type != Data::RewardType::BuildingUpgrade || !reward.Value.empty()) {
            out.push_back(reward);
            continue;
        }
        // The next recipe to unlock: the first of a building the player has that is not yet
        // available to it.
        const auto& buildings = s_.craftingState->Data().CraftBuildingState;
        bool found = false;
        for (const auto& building : s_.gameData->CraftBuildings) {
            auto owned = buildings.find(building.BuildingId);
            if (owned == buildings.end()) continue;
            const auto& available = owned->second.AvailableRecipes;
            for (const auto& recipe : building.Recipes)
                // A recipe every player has from the start is never announced again.
                if (!recipe.Unlocked &&
                    std::find(available.begin(), available.end(), recipe.CachedName) == available.end()) {
                    // This only names the recipe, with the building in Name and the recipe in
                    // Value; nothing is unlocked here.
                    Data::RewardData next;
                    next.Type = Data::RewardType::BuildingUpgrade;
                    next.Name = Data::ToString(building.BuildingId);
                    next.Value = recipe.CachedName;
                    out.push_back(next);
                    found = true;
                    break;
                }
            // The inner break leaves only the recipe loop, so found carries the stop outward.
            // Buildings are tried in the order of the game data, and those the player lacks are
            // skipped.
            if (found) break;
        }
        // The open upgrade is then dropped, so the result can be shorter than the input.
        if (!found)
            Engine::Log::Warning("[TaskMarker] No recipe left to unlock for a building upgrade of task " +
                                 Identifier());
    }
    return out;
}

Rewards::RewardSet IslandTask::IslandRewards() const {
    Rewards::RewardSet set;
    set.Rewards = ProcessRewards(data_->Rewards());
    set.Reason = "TaskReward";
    return set;
}

std::optional<std::string> IslandTask::IslandClaimKey() const {
    return Rewards::RewardClaimKeys::LevelComplete("island", Identifier());
}

std::string IslandTask::CurrentIslandName() const {
    if (!s_.adventures) return {};
    const auto& islands = s_.adventures->Islands();
    const int land = s_.playerState->Data().CurrentLand;
    // The saved index is checked against the configured list; a negative or too large one gives an
    // empty name, as does a missing adventure configuration.
    if (land >= 0 && land < static_cast<int>(islands.size())) return islands[static_cast<std::size_t>(land)].IslandName;
    return {};
}

const Data::IslandData* IslandTask::RecordIslandCompleted() {
    const std::string island = CurrentIslandName();
    Engine::Log::Info("Completed island: " + island);
    s_.playerState->Data().CompletedIslands.push_back(island);
    s_.playerState->ForceSave();
    s_.craftingState->Data().TriggerRefresh = true;
    s_.craftingState->ForceSave();
    if (!s_.adventures || s_.adventures->Islands().empty()) return nullptr;
    // This is the first configured island, whichever one was just completed. The pointer leads
    // into the configuration's own list and is valid only as long as that list stands unchanged.
    return &s_.adventures->Islands().front();
}

}  // namespace Pebblefen::Tasks
