#pragma once
// The daily challenge as far as its final reward popup needs it (IDailyChallenge), standing in
// for the achievements and the daily-challenge feature: the running challenge's instance from the
// schedule feed (TryGetActiveInstanceId), the day's final achievement (complete once its stat in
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

#include <charconv>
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
    static constexpr const char* DailyChallengeType = "DailyChallenge";

    struct FeedRecord {
        std::string InstanceId;
        std::chrono::system_clock::time_point Start, End;
    };
    struct Definition {
        std::vector<FeedRecord> Feed;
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
                          Di::Optional<ICloudsCleared>>;

    DailyChallengeStandIn(std::shared_ptr<Data::IDataFileSource> files, Di::Optional<StatsRecord> stats,
                          std::shared_ptr<RewardLedger> ledger, std::shared_ptr<Engine::IClock> clock,
                          std::shared_ptr<Di::SignalBus> signals, Di::Optional<ICloudsCleared> clouds = {});
    DailyChallengeStandIn(Definition definition, Di::Optional<StatsRecord> stats, std::shared_ptr<RewardLedger> ledger,
                          std::shared_ptr<Engine::IClock> clock, std::shared_ptr<Di::SignalBus> signals,
                          Di::Optional<ICloudsCleared> clouds = {});

    void Initialize() override;

    // The instance of that event type running at `now`; none when none runs.
    std::optional<std::string> TryGetActiveInstanceId(std::chrono::system_clock::time_point now,
                                                      const std::string& eventType) const;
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
    std::vector<Claim> claims_;
    bool shown_ = false;
    Di::Subscription cleared_;
};

namespace Detail {

// "2026-01-01" as midnight UTC.
inline std::chrono::system_clock::time_point ReadDay(const Engine::Value& v, std::string_view field) {
    const std::string& text = v.Text(field);
    int y = 0;
    unsigned m = 0, d = 0;
    const char* p = text.data();
    const char* end = text.data() + text.size();
    auto r1 = std::from_chars(p, end, y);
    auto r2 = r1.ec == std::errc() && r1.ptr < end && *r1.ptr == '-' ? std::from_chars(r1.ptr + 1, end, m) : r1;
    auto r3 = r2.ec == std::errc() && r2.ptr < end && *r2.ptr == '-' ? std::from_chars(r2.ptr + 1, end, d) : r2;
    const std::chrono::year_month_day day{std::chrono::year{y}, std::chrono::month{m}, std::chrono::day{d}};
    if (r3.ec != std::errc() || r3.ptr != end || !day.ok())
        throw Engine::DataError(v.Mark(), field, "expected a day as YYYY-MM-DD, found '" + text + "'");
    return std::chrono::sys_days{day};
}

}  // namespace Detail

inline DailyChallengeStandIn::Definition DailyChallengeStandIn::Parse(const Engine::Value& root) {
    Definition out;
    for (const auto& record : root.At("Feed").Items())
        out.Feed.push_back({record.At("InstanceId").Text("InstanceId"), Detail::ReadDay(record.At("Start"), "Start"),
                            Detail::ReadDay(record.At("End"), "End")});
    const auto& final = root.At("FinalAchievement");
    out.FinalAchievement.AchievementId = final.At("AchievementId").Text("AchievementId");
    out.FinalAchievement.Stat = final.GetString("Stat");
    out.FinalAchievement.Target = final.GetDouble("Target");
    out.FinalAchievement.Rewards = ReadRewardList(final.Find("Rewards"));
    return out;
}

inline DailyChallengeStandIn::DailyChallengeStandIn(
    std::shared_ptr<Data::IDataFileSource> files, Di::Optional<StatsRecord> stats, std::shared_ptr<RewardLedger> ledger,
    std::shared_ptr<Engine::IClock> clock, std::shared_ptr<Di::SignalBus> signals, Di::Optional<ICloudsCleared> clouds)
    : DailyChallengeStandIn(Parse(Engine::ParseYaml(files->ReadText(Path), Path)), std::move(stats), std::move(ledger),
                            std::move(clock), std::move(signals), std::move(clouds)) {}

inline DailyChallengeStandIn::DailyChallengeStandIn(Definition definition, Di::Optional<StatsRecord> stats,
                                                    std::shared_ptr<RewardLedger> ledger,
                                                    std::shared_ptr<Engine::IClock> clock,
                                                    std::shared_ptr<Di::SignalBus> signals,
                                                    Di::Optional<ICloudsCleared> clouds)
    : definition_(std::move(definition)),
      stats_(std::move(stats)),
      ledger_(std::move(ledger)),
      clock_(std::move(clock)),
      signals_(std::move(signals)),
      clouds_(std::move(clouds)) {}

inline void DailyChallengeStandIn::Initialize() {
    if (!clouds_) return ShowIfDue();
    cleared_ = clouds_->OnCloudsCleared([this] { ShowIfDue(); });
}

inline std::optional<std::string> DailyChallengeStandIn::TryGetActiveInstanceId(
    std::chrono::system_clock::time_point now, const std::string& eventType) const {
    for (const auto& record : definition_.Feed)
        if (EventPrefix(record.InstanceId).starts_with(eventType) && record.Start <= now && now < record.End)
            return record.InstanceId;
    return std::nullopt;
}

inline std::optional<std::string> DailyChallengeStandIn::ActiveInstanceId() const {
    return TryGetActiveInstanceId(clock_->UtcNow(), DailyChallengeType);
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
    const std::string instance = TryGetActiveInstanceId(clock_->UtcNow(), DailyChallengeType).value_or("");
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
