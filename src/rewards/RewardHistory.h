#pragma once
// The reward history the player reads: what was received in the last 14 days, newest first,
// built at read time from its own log (grants no ledger records, items bought, board events,
// support gifts), the delivered rows of the reward ledger and the delivered store purchases.
// Nothing is granted or changed through it; recording never fails a grant.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "data/RewardData.h"
#include "data/TileType.h"
#include "data/records/RewardHistoryState.h"
#include "framework/data/ISaveData.h"
#include "platform/di/Deps.h"

namespace Engine {
class IClock;
}
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}  // namespace Pebblefen::Framework::Data
namespace Pebblefen::Core {
class ILocalizedTextProvider;
}  // namespace Pebblefen::Core
namespace Pebblefen::Data {
class RewardLedgerState;
struct RewardLedgerRow;
}  // namespace Pebblefen::Data

namespace Pebblefen::Rewards {

class RewardInfo;
class IPurchaseHistory;

using Data::RewardHistoryKind;

struct RewardHistoryItem {
    Framework::Data::SaveTime Utc;
    std::string Title;
    std::string Detail;
    Data::RewardData Icon;  // the reward whose picture leads the row
    bool HasIcon = false;
    std::string Origin;  // opened boxes only
    std::vector<Data::RewardData> Rewards;
};

class RewardHistory {
public:
    using SaveTime = Framework::Data::SaveTime;
    using Deps = Di::Deps<Framework::Data::ISaveManager<Data::RewardHistoryState>,
                          Framework::Data::ISaveManager<Data::RewardLedgerState>, Engine::IClock, RewardInfo,
                          Core::ILocalizedTextProvider, Di::Optional<IPurchaseHistory>>;

    RewardHistory(std::shared_ptr<Framework::Data::ISaveManager<Data::RewardHistoryState>> log,
                  std::shared_ptr<Framework::Data::ISaveManager<Data::RewardLedgerState>> ledger,
                  std::shared_ptr<Engine::IClock> clock, std::shared_ptr<RewardInfo> info = {},
                  std::shared_ptr<Core::ILocalizedTextProvider> texts = {},
                  Di::Optional<IPurchaseHistory> purchases = {});

    // Before every single grant. Grants a pending ledger row shows later, and grants from
    // sources the history leaves out (orders, packs, tutorials, debug, ...), are not recorded.
    void RecordGrant(const Data::RewardData& reward, std::string_view reason, std::string_view transactionId,
                     std::string_view eventId);
    // A board event of a history-tracked kind: a merge's result, an emptied producer, a sale.
    void RecordTile(RewardHistoryKind kind, Data::TileType type, int level);
    void RecordSupportGift(const Data::RewardData& reward);
    std::vector<RewardHistoryItem> GetItems(SaveTime nowUtc) const;

    // Where a grant comes from, or empty when it is not recorded.
    static std::string SourceFor(const Data::RewardData& reward, std::string_view reason, std::string_view eventId);

private:
    void Add(RewardHistoryKind kind, const std::string& source, const Data::RewardData& reward);
    bool IsLedgerGrant(std::string_view transactionId) const;
    std::vector<RewardHistoryItem> FromHistory(const Data::RewardHistoryEntry& entry) const;
    std::vector<RewardHistoryItem> FromRewardLedger(const Data::RewardLedgerRow& row) const;
    void OpenedBoxItems(const std::vector<Data::RewardData>& rewards, const Data::RewardLedgerRow& row, SaveTime when,
                        const std::string& origin, bool decorate, std::vector<RewardHistoryItem>& out) const;
    std::string Localize(std::string_view key) const;
    std::string Format(std::string_view key, const std::string& argument) const;
    std::string RewardName(const Data::RewardData& reward) const;
    std::string RewardLine(const Data::RewardData& reward) const;
    std::string Describe(const std::vector<Data::RewardData>& rewards) const;
    std::string SourceName(const std::string& source) const;

    std::shared_ptr<Framework::Data::ISaveManager<Data::RewardHistoryState>> log_;
    std::shared_ptr<Framework::Data::ISaveManager<Data::RewardLedgerState>> ledger_;
    std::shared_ptr<Engine::IClock> clock_;
    std::shared_ptr<RewardInfo> info_;
    std::shared_ptr<Core::ILocalizedTextProvider> texts_;
    std::shared_ptr<IPurchaseHistory> purchases_;
};

}  // namespace Pebblefen::Rewards
