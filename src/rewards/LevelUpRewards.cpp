/*
 * Pays the rewards of the level being completed and raises the level, as two chains that do not
 * wait for each other. LevelUp sends off one flight per reward, and each flight's end calls Land,
 * which grants through the level's ledger row. Meanwhile RaiseLevel waits on the scheduler and
 * fires the signal. The ledger row, not this object, holds what has been granted; the only state
 * kept here is the flag that stops overlapping level-ups.
 */
#include "rewards/LevelUpRewards.h"

#include <stdexcept>

#include "data/GameData.h"
#include "platform/async/Scheduler.h"
#include "platform/base/Guarded.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Runtime.h"
#include "rewards/ExperienceTracker.h"
#include "rewards/RandomRewardBoxResolver.h"
#include "rewards/RewardClaimKeys.h"
#include "rewards/RewardGranter.h"
#include "rewards/RewardLanding.h"
#include "rewards/RewardLedger.h"

namespace Pebblefen::Rewards {

LevelUpRewards::LevelUpRewards(std::shared_ptr<Data::GameData> gameData, std::shared_ptr<Di::SignalBus> signals,
                               std::shared_ptr<RewardLedger> ledger, std::shared_ptr<RewardLanding> landing,
                               Di::All<RewardGranter> granters, std::shared_ptr<ExperienceTracker> experience,
                               std::shared_ptr<Engine::Runtime> runtime)
    : gameData_(std::move(gameData)),
      signals_(std::move(signals)),
      ledger_(std::move(ledger)),
      landing_(std::move(landing)),
      granters_(std::move(granters)),
      experience_(std::move(experience)),
      runtime_(std::move(runtime)) {}

void LevelUpRewards::Initialize() {
    subscription_ = signals_->Subscribe<LevelUpRequestSignal>([this](const LevelUpRequestSignal& s) {
        // LevelUp returns once the flights are sent off and the level rise is scheduled, so the
        // asker gets its answer before the level changes.
        const bool started = LevelUp(s.RowPositions);
        if (s.OnStarted) s.OnStarted(started);
    });
}

bool LevelUpRewards::LevelUp(const std::vector<Engine::Vec2>& rowPositions) {
    if (levellingUp_ || !experience_->IsLevelUpAvailable()) return false;
    levellingUp_ = true;
    // Read once, so every slot is paid against the same level whatever happens during the loop.
    const int level = experience_->XpLevel();
    const int rewards = static_cast<int>(gameData_->GetExperienceLevel(level).Rewards.size());
    for (int index = 0; index < rewards; ++index) {
        const auto row = static_cast<std::size_t>(index);
        // With two positions and three rewards, index 2 starts from position 0; with no positions
        // at all, each starts from a default Vec2.
        const Engine::Vec2 from = row < rowPositions.size() ? rowPositions[row]
                                  : rowPositions.empty()    ? Engine::Vec2{}
                                                            : rowPositions.front();
        // A reward that can't be paid (no granter for its type) is logged; the others and the
        // level rise go on.
        Engine::Guarded("LevelUpRewards.LevelUp", [&] { GrantReward(level, index, from); });
    }
    runtime_->Scheduler().Start(RaiseLevel(), Async::Lifetime(alive_), "LevelUpRewards.LevelUp");
    return true;
}

Async::Task<void> LevelUpRewards::RaiseLevel() {
    auto& scheduler = runtime_->Scheduler();
    co_await scheduler.NextFrame();
    co_await scheduler.Delay(1);
    // Cleared before the signal, so a handler that asks for the next level-up straight away is not
    // refused because of this one.
    levellingUp_ = false;
    signals_->Fire(ExperienceTracker::LevelUpSignal{});
}

RewardGranter& LevelUpRewards::GranterFor(int type) const {
    // The first granter that handles the type wins; null entries are skipped.
    for (const auto& granter : granters_)
        if (granter && static_cast<int>(granter->HandlesType()) == type) return *granter;
    throw std::runtime_error("No rewarder found for type " + Data::ToString(static_cast<Data::RewardType>(type)));
}

std::string LevelUpRewards::LevelRow(int level) {
    const auto key = RewardClaimKeys::PlayerLevel(level);
    // Looked up before opening, so the level's later slots, and a later attempt at the same level,
    // join the existing row instead of claiming again. An empty result means there is no row to
    // pay from.
    if (auto row = ledger_->FindClaimRow(*key)) return *row;
    RewardSet set;
    set.Rewards = gameData_->GetExperienceLevel(level).Rewards;
    set.Reason = Reason;
    auto opened = ledger_->OpenClaim(set, {key});
    return opened ? *opened : std::string();
}

void LevelUpRewards::GrantReward(int level, int index, Engine::Vec2 fromPosition) {
    const auto& rewards = gameData_->GetExperienceLevel(level).Rewards;
    if (index < 0 || index >= static_cast<int>(rewards.size())) return;
    const Data::RewardData reward = rewards[static_cast<std::size_t>(index)];
    // Found before the row is opened, so a type without a granter throws before this call touches
    // the ledger.
    RewardGranter& granter = GranterFor(static_cast<int>(reward.Type));
    const std::string rowId = LevelRow(level);
    if (rowId.empty()) return;
    granter.FlyParticle(reward, fromPosition, {}, [this, rowId, index] { Land(rowId, index); });
}

void LevelUpRewards::Land(const std::string& rowId, int slot) {
    auto data = ledger_->RowSet(rowId);
    if (!data || !ledger_->IsPending(rowId)) return;  // delivered: everything landed before
    const auto order = RewardLanding::Order(*data);
    // The slot's own place in the landing order: the other rewards first, then the boxes, then
    // their contents (a box lands with its contents).
    int through = -1, plain = 0;
    // Example: for a plain reward, a box and a plain reward, with a landing order of 5 items, slot
    // 0 lands through 0 and slot 2 through 1, as the box is not counted. Slot 1, the box, lands
    // through 4, the end of the order.
    for (int i = 0; i < static_cast<int>(data->Rewards.size()); ++i) {
        const bool box = RandomRewardBoxResolver::IsBox(data->Rewards[static_cast<std::size_t>(i)]);
        if (i == slot) {
            through = box ? static_cast<int>(order.size()) - 1 : plain;
            break;
        }
        if (!box) ++plain;
    }
    landing_->LandThrough(rowId, order, through, [&](const RewardLanding::Item& item) {
        // Looked up per item, since a landing can also cover items of other types than the reward
        // that flew.
        GranterFor(static_cast<int>(item.Reward.Type))
            .GrantReward(item.Reward, item.Reason, data->TransactionId, "", "");
    });
    // Decided by the count and not by the slot, because flights may end in any order: with 4 of 5
    // items granted the row stays pending.
    if (landing_->GrantedCount(rowId) >= static_cast<int>(order.size())) ledger_->MarkDelivered(rowId);
}

}  // namespace Pebblefen::Rewards
