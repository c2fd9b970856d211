#pragma once
// The reward ledger: a reward set shown in a reward popup is granted once per claim key and each
// of its items at most once, across restarts.
//
//   ledger.Grant(set, {RewardClaimKeys::Rank(instanceId)});   // false: the key was used before
//
// A set is a RewardSet (RewardSet.h): the ledger's own record of what to grant and show.
// Grant writes a pending row (random reward boxes rolled now and kept), force-saves it and
// presents it through the reward-view queue; the popup lands item after item through
// TryClaimLanding (RewardLanding.h has the crash-safe form), and its close marks the row
// delivered. A row still pending after a restart is presented again (RewardLedgerReplay), at
// most three times in all; landings already granted are not granted again. Delivered rows, and
// with them their claim keys, are kept 14 days, at most the 200 most recent; those of a ranked
// event's rank and tiers 45 days, outside the 200, since its recovery looks for them up to 30
// days past the event's end.
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "data/RewardData.h"
#include "data/TileType.h"
#include "framework/data/ISaveData.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "rewards/RewardSet.h"

namespace Engine {
class IClock;
}  // namespace Engine
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}  // namespace Pebblefen::Framework::Data
namespace Pebblefen::Framework::Core {
class ICrashReporter;
}  // namespace Pebblefen::Framework::Core
namespace Pebblefen::Core {
class ILocalizedTextProvider;
class ISendAnalyticsCommand;
}  // namespace Pebblefen::Core
namespace Pebblefen::Data {
class RewardLedgerState;
struct RewardLedgerRow;
}  // namespace Pebblefen::Data

namespace Pebblefen::Rewards {

class IRewardViewQueue;
class RandomRewardBoxResolver;
class RewardLanding;

class RewardLedger final : public Di::IInitializable, public std::enable_shared_from_this<RewardLedger> {
public:
    using Row = Data::RewardLedgerRow;
    using LedgerRecord = Framework::Data::ISaveManager<Data::RewardLedgerState>;
    using Pack = RewardSet::Pack;
    // Keys that are none or empty are dropped.
    using ClaimKeys = std::vector<std::optional<std::string>>;

    static constexpr const char* CrystalBallView = "CollectionOpenCrystalBallView";
    static constexpr const char* MultiRewardViewName = "MultiRewardView";

    using Deps = Di::Deps<LedgerRecord, IRewardViewQueue, RandomRewardBoxResolver, RewardLanding, Engine::IClock,
                          Core::ISendAnalyticsCommand, Core::ILocalizedTextProvider,
                          Di::Optional<Framework::Core::ICrashReporter>>;

    RewardLedger(std::shared_ptr<LedgerRecord> record, std::shared_ptr<IRewardViewQueue> views,
                 std::shared_ptr<RandomRewardBoxResolver> boxes, std::shared_ptr<RewardLanding> landing,
                 std::shared_ptr<Engine::IClock> clock, std::shared_ptr<Core::ISendAnalyticsCommand> analytics,
                 std::shared_ptr<Core::ILocalizedTextProvider> texts = {},
                 Di::Optional<Framework::Core::ICrashReporter> crashReporter = {});

    // Prunes (saving when anything went) and hears the queue's failed showings.
    void Initialize() override;

    bool HasClaim(std::string_view key) const;
    // The id of the row holding the key, none when no row does.
    std::optional<std::string> FindClaimRow(std::string_view key) const;
    // The set of a row as its popup shows and lands it (boxes rolled, the title in the player's
    // language); none for a missing row.
    std::optional<RewardSet> RowSet(std::string_view rowId) const;
    // Opens and presents a new row; false (nothing shown) when a key is already held. `onClosed`
    // runs once the row's popup has closed and the row is delivered. `popupType` empty: the
    // multi-reward popup.
    bool Grant(const RewardSet& set, const ClaimKeys& keys = {}, std::function<void()> onClosed = {},
               std::string_view popupType = {}, bool recovered = false);
    // Opens a row without a popup (the caller lands and delivers it); its id, none when refused.
    std::optional<std::string> OpenClaim(const RewardSet& set, const ClaimKeys& keys = {});
    // Adds further containers' rewards to a pending row; false for a missing or delivered row, a
    // random reward box among the rewards, or a key already held.
    bool Extend(std::string_view rowId, const std::vector<Pebblefen::Data::RewardData>& rewards,
                const std::vector<int>& newIndexes, const ClaimKeys& keys, const std::vector<Pack>& packs);
    bool IsPending(std::string_view rowId) const;
    // Presents a pending row that OpenClaim opened (its popup lands and delivers it); false, with
    // nothing shown, for a missing or delivered row.
    bool PresentOpened(std::string_view rowId, std::function<void()> onClosed = {});
    std::optional<std::vector<Pack>> Packs(std::string_view rowId) const;
    // RewardLanding::TryClaimLanding.
    bool TryClaimLanding(std::string_view rowId, int index);
    void MarkDelivered(std::string_view rowId);
    void MarkPresentFailed(std::string_view rowId);
    // Presents again, oldest first, the pending rows not shown in this run; a row presented three
    // times already is given up (delivered, note "PresentFailed", its rest not granted).
    void ReplayUndelivered();

    // "PackCrystalBall:1" -> (PackCrystalBall, 1).
    static bool TryParseContainerTile(std::string_view text, Pebblefen::Data::TileType& type, int& level);
    static std::optional<std::vector<Pack>> PackBreakdown(const Row& row);
    // The rewards plus the items of every saved box content.
    static int ItemCount(const Row& row);
    static std::string ResolveViewType(const Row& row);
    static void Log(const Row& row, std::string_view transition);

    // The keys as the ledger keeps them: none and empty dropped, duplicates dropped, order kept.
    static std::vector<std::string> FilterKeys(const ClaimKeys& keys);

private:
    Pebblefen::Data::RewardLedgerState& State() const;
    const Row* Holder(const std::vector<std::string>& keys) const;
    Row CreateRow(const RewardSet& set, std::vector<std::string> keys, std::string_view popupType, bool recovered);
    std::string Open(Row row);
    void Present(const std::string& rowId, std::function<void()> onClosed);
    RewardSet ShownSet(const Row& row) const;
    Framework::Data::SaveTime Now() const;

    std::shared_ptr<LedgerRecord> record_;
    std::shared_ptr<IRewardViewQueue> views_;
    std::shared_ptr<RandomRewardBoxResolver> boxes_;
    std::shared_ptr<RewardLanding> landing_;
    std::shared_ptr<Engine::IClock> clock_;
    std::shared_ptr<Core::ISendAnalyticsCommand> analytics_;
    std::shared_ptr<Core::ILocalizedTextProvider> texts_;
    Di::Optional<Framework::Core::ICrashReporter> crashReporter_;
    std::set<std::string> presentedThisRun_;  // lower-case ids
};

}  // namespace Pebblefen::Rewards
