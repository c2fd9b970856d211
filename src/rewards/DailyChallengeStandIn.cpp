/*
 * Decides whether the final reward popup is due and asks for it through the signal bus, at most
 * once per object. The definition is read from YAML during construction; Initialize then either
 * checks straight away or leaves the check to the clouds callback. That check joins three sources:
 * the player's stats for completion, the claims heard as signals in this run, and the ledger,
 * asked with a key built from the event instance running now.
 */
#include "rewards/DailyChallengeStandIn.h"

#include <charconv>

#include "data/DataFileSource.h"
#include "data/records/PlayerStats.h"
#include "framework/data/ISaveManager.h"
#include "platform/base/Clock.h"
#include "platform/base/Log.h"
#include "platform/base/Value.h"
#include "platform/di/SignalBus.h"
#include "rewards/CollectionCatalog.h"
#include "rewards/DailyChallengeFinalRewardView.h"
#include "rewards/ICloudsCleared.h"
#include "rewards/RewardClaimKeys.h"
#include "rewards/RewardLedger.h"

namespace Pebblefen::Rewards {

namespace {

// "2026-01-01" as midnight UTC.
std::chrono::system_clock::time_point ReadDay(const Engine::Value& v, std::string_view field) {
    const std::string& text = v.Text(field);
    int y = 0;
    unsigned m = 0, d = 0;
    const char* p = text.data();
    const char* end = text.data() + text.size();
    // Each part is parsed only if the one before it succeeded and stopped at a '-'; otherwise the
    // earlier result is carried along to the test below. "2026-01" reaches the end without an
    // error but leaves the day at 0, so day.ok() rejects it; "2026-01-01x" fails because parsing
    // stops before the end.
    auto r1 = std::from_chars(p, end, y);
    auto r2 = r1.ec == std::errc() && r1.ptr < end && *r1.ptr == '-' ? std::from_chars(r1.ptr + 1, end, m) : r1;
    auto r3 = r2.ec == std::errc() && r2.ptr < end && *r2.ptr == '-' ? std::from_chars(r2.ptr + 1, end, d) : r2;
    const std::chrono::year_month_day day{std::chrono::year{y}, std::chrono::month{m}, std::chrono::day{d}};
    if (r3.ec != std::errc() || r3.ptr != end || !day.ok())
        throw Engine::DataError(v.Mark(), field, "expected a day as YYYY-MM-DD, found '" + text + "'");
    return std::chrono::sys_days{day};
}

}  // namespace

// Feed records keep the order of the data, which decides between overlapping ones in
// TryGetActiveInstanceId. A malformed Start or End makes ReadDay throw, so no partial definition
// is returned.
DailyChallengeStandIn::Definition DailyChallengeStandIn::Parse(const Engine::Value& root) {
    Definition out;
    for (const auto& record : root.At("Feed").Items())
        out.Feed.push_back({record.At("InstanceId").Text("InstanceId"), ReadDay(record.At("Start"), "Start"),
                            ReadDay(record.At("End"), "End")});
    const auto& final = root.At("FinalAchievement");
    out.FinalAchievement.AchievementId = final.At("AchievementId").Text("AchievementId");
    out.FinalAchievement.Stat = final.GetString("Stat");
    out.FinalAchievement.Target = final.GetDouble("Target");
    out.FinalAchievement.Rewards = ReadRewardList(final.Find("Rewards"));
    return out;
}

// The file source is needed only while the arguments of the other constructor are built and is not
// kept.
DailyChallengeStandIn::DailyChallengeStandIn(std::shared_ptr<Data::IDataFileSource> files,
                                             Di::Optional<StatsRecord> stats, std::shared_ptr<RewardLedger> ledger,
                                             std::shared_ptr<Engine::IClock> clock,
                                             std::shared_ptr<Di::SignalBus> signals,
                                             Di::Optional<ICloudsCleared> clouds)
    : DailyChallengeStandIn(Parse(Engine::ParseYaml(files->ReadText(Path), Path)), std::move(stats), std::move(ledger),
                            std::move(clock), std::move(signals), std::move(clouds)) {}

// Ledger, clock and signals are used without a null check and must be set. Stats and clouds may be
// absent: without stats the achievement never counts as complete.
DailyChallengeStandIn::DailyChallengeStandIn(Definition definition, Di::Optional<StatsRecord> stats,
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

// The claim listener comes before the first check, because without clouds ShowIfDue can request
// the popup from inside this call.
void DailyChallengeStandIn::Initialize() {
    claimed_ = signals_->Subscribe<AchievementClaimedSignal>([this](const AchievementClaimedSignal& s) {
        claims_.push_back(s);
        Engine::Log::Info("[DailyChallenge] achievement " + s.Achievement + " claimed (instance '" + s.EventInstanceId +
                          "')");
    });
    if (!clouds_) return ShowIfDue();
    cleared_ = clouds_->OnCloudsCleared([this] { ShowIfDue(); });
}

// Returns the first matching record in feed order. Start is inclusive and End exclusive: with an
// End of 2026-01-08 the instance runs through 7 January, and one starting on the 8th follows at
// midnight UTC without overlap.
std::optional<std::string> DailyChallengeStandIn::TryGetActiveInstanceId(std::chrono::system_clock::time_point now,
                                                                         const std::string& eventType) const {
    for (const auto& record : definition_.Feed)
        if (GetEventPrefix(record.InstanceId).starts_with(eventType) && record.Start <= now && now < record.End)
            return record.InstanceId;
    return std::nullopt;
}

// "DailyChallengeEvent__a" gives "DailyChallengeEvent". Without a "__" find returns npos, so
// substr keeps the whole id.
std::string DailyChallengeStandIn::GetEventPrefix(const std::string& instanceId) {
    return instanceId.substr(0, instanceId.find("__"));
}

std::optional<std::string> DailyChallengeStandIn::ClaimKey(const std::string& instanceId,
                                                           const std::string& achievementId) {
    return RewardClaimKeys::Achievement(instanceId.empty() ? NoInstanceScope : instanceId, achievementId);
}

// A stat that has no entry yet is not complete, even for a target of 0; a value equal to the
// target is.
bool DailyChallengeStandIn::IsComplete() const {
    if (!stats_) return false;
    const auto& stats = stats_->Data().Stats;
    if (!stats) return false;
    auto it = stats->find(definition_.FinalAchievement.Stat);
    return it != stats->end() && it->second >= definition_.FinalAchievement.Target;
}

// Claims of this run match by achievement id alone, whatever their instance. The ledger lookup
// depends on the instance active at the moment of the call, and a missing key counts as unclaimed.
bool DailyChallengeStandIn::IsClaimed() const {
    const auto& id = definition_.FinalAchievement.AchievementId;
    for (const auto& claim : claims_)
        if (claim.Achievement == id) return true;
    const std::string instance = TryGetActiveInstanceId(clock_->UtcNow(), DailyChallengeType).value_or("");
    const auto key = ClaimKey(instance, id);
    return key && ledger_->HasClaim(*key);
}

// The flag is set only once the popup is due, so an early call leaves later ones free to try
// again. It is set before Fire so that a nested call cannot request a second popup.
void DailyChallengeStandIn::ShowIfDue() {
    if (shown_ || !IsComplete() || IsClaimed()) return;
    shown_ = true;
    DailyChallengeFinalRewardView::DailyChallengeFinalRewardViewData data{definition_.FinalAchievement};
    signals_->Fire(Ui::SignalView::ShowViewSignal{.ViewToShow = Ui::ViewType::Of<DailyChallengeFinalRewardView>(),
                                                  .Data = data,
                                                  .OverlayClickClosesView = false,
                                                  .Priority = 100});
}

}  // namespace Pebblefen::Rewards
