#pragma once
// The daily challenge as far as its final reward popup needs it (IDailyChallenge), standing in
// for the achievements and the daily-challenge feature: the running challenge's instance, asked of
// the event schedule (IRunningEventInstances; none runs without it), the day's final achievement (complete once its stat in
// the player's stats reaches the target) and its claim by the popup. Once the
// island is visible, a complete and unclaimed final achievement opens
// "DailyChallengeFinalRewardView".
//
// The claim is kept in memory; an achievement also counts as claimed once the reward ledger holds
// its claim key, so after a restart the popup does not come again for a paid achievement.
//
// It stands in for the daily challenge and its achievements (IDailyChallenge) in this one file,
// bound by the rewards' user-interface install; their issue binds its own service and deletes
// this file.
#include <chrono>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "data/DataFileSource.h"
#include "data/RewardData.h"
#include "data/records/PlayerStats.h"
#include "framework/data/ISaveManager.h"
#include "platform/base/Clock.h"
#include "platform/base/Log.h"
#include "platform/base/Value.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/SignalBus.h"
#include "platform/di/Subscription.h"
#include "rewards/CollectionCatalog.h"
#include "rewards/DailyChallengeFinalRewardView.h"
#include "rewards/ICloudsCleared.h"
#include "rewards/IDailyChallenge.h"
#include "rewards/IRunningEventInstances.h"
#include "rewards/RewardClaimKeys.h"
#include "rewards/RewardLedger.h"

namespace Di {
class SignalBus;
}  // namespace Di
namespace Engine {
class IClock;
class Value;
}  // namespace Engine
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}  // namespace Pebblefen::Framework::Data
namespace Pebblefen::Data {
class IDataFileSource;
class PlayerStats;
}  // namespace Pebblefen::Data

namespace Pebblefen::Rewards {

class ICloudsCleared;
class RewardLedger;

class DailyChallengeStandIn final : public IDailyChallenge, public Di::IInitializable {
public:
    static constexpr const char* Path = "Data/Yaml/DailyChallenge.yaml";
    // The daily challenge's event config: its instances are "DailyChallengeEvent__<suffix>".
    static constexpr const char* DailyChallengeConfig = "DailyChallengeEvent";

    struct Definition {
        PebblefenAchievementLong FinalAchievement;
    };
    // An achievement claimed; SkipReward: its rewards were paid by the caller.
    struct Claim {
        std::string Achievement;
        bool SkipReward = false;
        std::string EventId;
        std::string EventInstanceId;
    };

    using Interfaces = Di::Interfaces<IDailyChallenge>;
    using StatsRecord = Framework::Data::ISaveManager<Data::PlayerStats>;
    using Deps = Di::Deps<Data::IDataFileSource, Di::Optional<StatsRecord>, RewardLedger, Engine::IClock, Di::SignalBus,
                          Di::Optional<ICloudsCleared>, Di::Optional<IRunningEventInstances>>;

    DailyChallengeStandIn(std::shared_ptr<Data::IDataFileSource> files, Di::Optional<StatsRecord> stats,
                          std::shared_ptr<RewardLedger> ledger, std::shared_ptr<Engine::IClock> clock,
                          std::shared_ptr<Di::SignalBus> signals, Di::Optional<ICloudsCleared> clouds = {},
                          Di::Optional<IRunningEventInstances> schedule = {});
    DailyChallengeStandIn(Definition definition, Di::Optional<StatsRecord> stats, std::shared_ptr<RewardLedger> ledger,
                          std::shared_ptr<Engine::IClock> clock, std::shared_ptr<Di::SignalBus> signals,
                          Di::Optional<ICloudsCleared> clouds = {}, Di::Optional<IRunningEventInstances> schedule = {});

    void Initialize() override;

    std::optional<std::string> ActiveInstanceId() const override;
    void FinalAchievementClaimed(const std::string& achievementId, const std::string& eventId,
                                 const std::string& instanceId) override;

    const PebblefenAchievementLong& FinalAchievement() const { return definition_.FinalAchievement; }
    bool IsComplete() const;
    bool IsClaimed() const;
    const std::vector<Claim>& Claims() const { return claims_; }
    // Opens the popup when the final achievement is complete and unclaimed.
    void ShowIfDue();

    static Definition Parse(const Engine::Value& root);

private:
    Definition definition_;
    Di::Optional<StatsRecord> stats_;
    std::shared_ptr<RewardLedger> ledger_;
    std::shared_ptr<Engine::IClock> clock_;
    std::shared_ptr<Di::SignalBus> signals_;
    Di::Optional<ICloudsCleared> clouds_;
    Di::Optional<IRunningEventInstances> schedule_;
    std::vector<Claim> claims_;
    bool shown_ = false;
    Di::Subscription cleared_;
};

inline DailyChallengeStandIn::Definition DailyChallengeStandIn::Parse(const Engine::Value& root) {
    Definition out;
    const auto& final = root.At("FinalAchievement");
    out.FinalAchievement.AchievementId = final.At("AchievementId").Text("AchievementId");
    out.FinalAchievement.Stat = final.GetString("Stat");
    out.FinalAchievement.Target = final.GetDouble("Target");
    out.FinalAchievement.Rewards = ReadRewardList(final.Find("Rewards"));
    return out;
}

inline DailyChallengeStandIn::DailyChallengeStandIn(
    std::shared_ptr<Data::IDataFileSource> files, Di::Optional<StatsRecord> stats, std::shared_ptr<RewardLedger> ledger,
    std::shared_ptr<Engine::IClock> clock, std::shared_ptr<Di::SignalBus> signals, Di::Optional<ICloudsCleared> clouds,
    Di::Optional<IRunningEventInstances> schedule)
    : DailyChallengeStandIn(Parse(Engine::ParseYaml(files->ReadText(Path), Path)), std::move(stats), std::move(ledger),
                            std::move(clock), std::move(signals), std::move(clouds), std::move(schedule)) {}

inline DailyChallengeStandIn::DailyChallengeStandIn(Definition definition, Di::Optional<StatsRecord> stats,
                                                    std::shared_ptr<RewardLedger> ledger,
                                                    std::shared_ptr<Engine::IClock> clock,
                                                    std::shared_ptr<Di::SignalBus> signals,
                                                    Di::Optional<ICloudsCleared> clouds,
                                                    Di::Optional<IRunningEventInstances> schedule)
    : definition_(std::move(definition)),
      stats_(std::move(stats)),
      ledger_(std::move(ledger)),
      clock_(std::move(clock)),
      signals_(std::move(signals)),
      clouds_(std::move(clouds)),
      schedule_(std::move(schedule)) {}

inline void DailyChallengeStandIn::Initialize() {
    if (!clouds_) return ShowIfDue();
    cleared_ = clouds_->OnCloudsCleared([this] { ShowIfDue(); });
}

inline std::optional<std::string> DailyChallengeStandIn::ActiveInstanceId() const {
    if (!schedule_) return std::nullopt;
    return schedule_->RunningInstanceId(DailyChallengeConfig, clock_->UtcNow());
}

inline void DailyChallengeStandIn::FinalAchievementClaimed(const std::string& achievementId, const std::string& eventId,
                                                           const std::string& instanceId) {
    claims_.push_back({achievementId, true, eventId, instanceId});
    Engine::Log::Info("[DailyChallenge] achievement " + achievementId + " claimed (instance '" + instanceId + "')");
}

inline bool DailyChallengeStandIn::IsComplete() const {
    if (!stats_) return false;
    const auto& stats = stats_->Data().Stats;
    if (!stats) return false;
    auto it = stats->find(definition_.FinalAchievement.Stat);
    return it != stats->end() && it->second >= definition_.FinalAchievement.Target;
}

inline bool DailyChallengeStandIn::IsClaimed() const {
    const auto& id = definition_.FinalAchievement.AchievementId;
    for (const auto& claim : claims_)
        if (claim.Achievement == id) return true;
    const std::string instance = ActiveInstanceId().value_or("");
    const auto key = ClaimKey(instance, id);
    return key && ledger_->HasClaim(*key);
}

inline void DailyChallengeStandIn::ShowIfDue() {
    if (shown_ || !IsComplete() || IsClaimed()) return;
    shown_ = true;
    DailyChallengeFinalRewardView::DailyChallengeFinalRewardViewData data{definition_.FinalAchievement};
    signals_->Fire(Ui::SignalView::ShowViewSignal{.ViewToShow = Ui::ViewType::Of<DailyChallengeFinalRewardView>(),
                                                  .Data = data,
                                                  .OverlayClickClosesView = false,
                                                  .Priority = 100});
}

}  // namespace Pebblefen::Rewards
