#pragma once
// The reward queue: board items earned but not placed at once (tile rewards of tasks, orders, the
// shop and events, tiles that found no free cell, a sale taken back on a full board) wait in the
// main board's saved record, first in first out. Every change of the queue is force-saved in the
// same call and announced with UpdateRewardQueueSignal; the board screen's button shows the head
// item and the count, and a tap on it releases the head:
//   - a board item goes onto the free cell nearest the button (the board's middle), and leaves
//     the queue only once its tile exists: on a full board, during a power merge or when no cell
//     is found after all, it stays at the head;
//   - a random reward box opens through the reward ledger under the item's claim key
//     ("queue:<Id>"): an item from an older save without an Id first gets one, saved, so a stop
//     between the ledger's row and the queue's save never opens it twice;
//   - a card pack opens the same way, its shards rolled by the collections, into the card-pack
//     popup's row; the popup's "open all" opens every further pack into that row (each pack's
//     key joins the row, so a stop never opens one twice).
// Additions and deletions always act on the main board ("Inventory"); another board's queue is
// only ever shown (SetActiveQueue).
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "board/Later.h"
#include "data/MergeGridData.h"
#include "data/RewardData.h"
#include "data/TileType.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/Subscription.h"
#include "rewards/ICardPacks.h"
#include "rewards/IRewardQueue.h"

namespace Di {
class SignalBus;
}  // namespace Di
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}  // namespace Pebblefen::Framework::Data
namespace Pebblefen::Core {
class ILocalizedTextProvider;
class EventAggregator;
}  // namespace Pebblefen::Core
namespace Pebblefen::Framework::Core {
class Haptics;
}  // namespace Pebblefen::Framework::Core
namespace Pebblefen::Rewards {
class RewardLedger;
}  // namespace Pebblefen::Rewards
namespace Pebblefen::Data {
class MergeGridState;
}  // namespace Pebblefen::Data

namespace Pebblefen::Board {

class MergeGrid;
class RewardQueueButton;

class RewardQueueCommand final : public Rewards::IRewardQueue, public Di::IInitializable {
public:
    using Queue = std::deque<Data::RewardQueueItem>;
    // After every change of the main queue, and when a board's queue is to be shown.
    struct UpdateRewardQueueSignal {
        const Queue* RewardQueue = nullptr;
    };
    // The card-pack popup's request to open every queued pack into its ledger row; the handler
    // writes the last three fields back.
    using OpenAllPacksSignal = Rewards::OpenAllPacksSignal;

    static constexpr const char* QueueReason = "RewardQueue";
    static constexpr const char* CardPackTitleKey = "REWARD_QUEUE_CARD_PACK_TITLE";
    static constexpr const char* CardPackMessageKey = "REWARD_QUEUE_CARD_PACK_MESSAGE";
    static constexpr const char* OpenPackReason = "OpenPack";
    static constexpr const char* FragmentsTitleKey = "FRAGMENTS_FOUND_TITLE";

    using GridRecord = Framework::Data::ISaveManager<Data::MergeGridState>;
    using Interfaces = Di::Interfaces<Rewards::IRewardQueue>;
    using Deps =
        Di::Deps<GridRecord, Di::SignalBus, Later<MergeGrid>, Later<RewardQueueButton>,
                 Di::Optional<Rewards::RewardLedger>, Core::EventAggregator, Di::Optional<Framework::Core::Haptics>,
                 Di::Optional<Core::ILocalizedTextProvider>, Di::Optional<Rewards::ICardPacks>>;
    RewardQueueCommand(std::shared_ptr<GridRecord> gridState, std::shared_ptr<Di::SignalBus> signals,
                       std::shared_ptr<Later<MergeGrid>> board, std::shared_ptr<Later<RewardQueueButton>> button,
                       Di::Optional<Rewards::RewardLedger> ledger = {},
                       std::shared_ptr<Core::EventAggregator> aggregator = {},
                       Di::Optional<Framework::Core::Haptics> haptics = {},
                       Di::Optional<Core::ILocalizedTextProvider> texts = {},
                       Di::Optional<Rewards::ICardPacks> cardPacks = {});

    // Shows the saved queue at once.
    void Initialize() override;

    // At the head (released next) / at the tail of the main queue.
    void Push(Data::TileType type, int level, int socialAvatarId, int socialAvatarBackgroundId,
              std::string_view transactionId, int seed) override;
    void Enqueue(Data::TileType type, int level, int socialAvatarId, int socialAvatarBackgroundId,
                 std::string_view transactionId, int seed) override;
    // Every item of the type(s), the others keeping their order; saved once per type.
    void DeleteAll(Data::TileType type);
    void DeleteAll(const std::vector<Data::TileType>& types);
    // Releases the head item (the button's tap).
    void Dequeue();
    void OpenAllPacks(OpenAllPacksSignal& signal);
    int UnopenedPackCount() const;
    // Shows that board's queue on the button.
    void SetActiveQueue(const std::string& identifier);
    // The board whose queue is shown ("Inventory" at the start).
    const std::string& ActiveQueue() const { return activeQueue_; }

    // "queue:" and the item's Id (a new identifier each time for an item without one).
    static std::string ClaimKey(const Data::RewardQueueItem& item);
    // The main queue's card packs that have no Id or whose key the ledger has not recorded.
    static std::vector<Data::RewardQueueItem> UnopenedPacks(const Data::MergeGridState& state,
                                                            const Rewards::RewardLedger& ledger);

    // The main board's queue (made when missing).
    Queue& MainQueue();

private:
    void Add(bool atHead, Data::TileType type, int level, int socialAvatarId, int socialAvatarBackgroundId,
             std::string_view transactionId, int seed);
    void Changed();
    void Batch(const char* event, const Data::RewardQueueItem& item, std::string_view transactionId);
    // Gives an item without an Id a new one and saves; true when it had to.
    bool EnsureId(Data::RewardQueueItem& item);
    void OpenBox(const Data::RewardQueueItem& item);
    void OpenPack(const Data::RewardQueueItem& item);
    void ReleaseTile(const Data::RewardQueueItem& item);
    void Released(const Data::RewardQueueItem& item);
    std::string Text(const char* key) const;

    std::shared_ptr<GridRecord> gridState_;
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Later<MergeGrid>> board_;
    std::shared_ptr<Later<RewardQueueButton>> button_;
    Di::Optional<Rewards::RewardLedger> ledger_;
    std::shared_ptr<Core::EventAggregator> aggregator_;
    Di::Optional<Framework::Core::Haptics> haptics_;
    Di::Optional<Core::ILocalizedTextProvider> texts_;
    Di::Optional<Rewards::ICardPacks> cardPacks_;
    std::vector<Di::Subscription> subscriptions_;
    std::string activeQueue_ = "Inventory";
};

}  // namespace Pebblefen::Board
