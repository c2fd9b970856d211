/*
 * Manages the main board's reward queue, which lives inside the saved grid record, and hands its
 * items out. Additions and removals end in an update signal for the button and a forced save. A
 * tap releases at most the head: a card pack through the card pack service, a random box through
 * the ledger, anything else as a tile flown onto the board. Packs and boxes are granted under a
 * claim key built from the item's id, so the id is saved before the grant, and the item leaves the
 * queue only after it. OpenAllPacks does the same for all waiting packs at once.
 */
#include "board/RewardQueueCommand.h"

#include "board/MergeGrid.h"
#include "board/RewardQueueButton.h"
#include "core/EventAggregator.h"
#include "core/ILocalizedTextProvider.h"
#include "core/PebblefenEvents.h"
#include "data/records/MergeGridState.h"
#include "framework/core/Guid.h"
#include "framework/core/Haptics.h"
#include "framework/data/ISaveManager.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "rewards/RandomRewardBoxResolver.h"
#include "rewards/RewardClaimKeys.h"
#include "rewards/RewardLedger.h"
#include "rewards/RewardSet.h"
#include "ui/MessageData.h"
#include "ui/MessageView.h"
#include "ui/SignalView.h"

namespace Pebblefen::Board {

using Data::MergeGridState;

namespace {
std::string NewId() { return Framework::Core::Guid::NewGuid().ToString(); }
// Type name and level run together, so a level 3 item gives the type's name followed by 3.
std::string ItemReason(const Data::RewardQueueItem& item) {
    return Data::ToString(item.Type) + std::to_string(item.Level);
}
}  // namespace

RewardQueueCommand::RewardQueueCommand(std::shared_ptr<GridRecord> gridState, std::shared_ptr<Di::SignalBus> signals,
                                       std::shared_ptr<Later<MergeGrid>> board,
                                       std::shared_ptr<Later<RewardQueueButton>> button,
                                       Di::Optional<Rewards::RewardLedger> ledger,
                                       std::shared_ptr<Core::EventAggregator> aggregator,
                                       Di::Optional<Framework::Core::Haptics> haptics,
                                       Di::Optional<Core::ILocalizedTextProvider> texts,
                                       Di::Optional<Rewards::ICardPacks> cardPacks)
    : gridState_(std::move(gridState)),
      signals_(std::move(signals)),
      board_(std::move(board)),
      button_(std::move(button)),
      ledger_(std::move(ledger)),
      aggregator_(std::move(aggregator)),
      haptics_(std::move(haptics)),
      texts_(std::move(texts)),
      cardPacks_(std::move(cardPacks)) {
    subscriptions_.push_back(signals_->Subscribe<RewardQueueButton::RemoveRewardSignal>([this] { Dequeue(); }));
    subscriptions_.push_back(signals_->Subscribe<OpenAllPacksSignal>([this](const OpenAllPacksSignal& s) {
        OpenAllPacks(const_cast<OpenAllPacksSignal&>(s));  // answered in the signal itself
    }));
    subscriptions_.push_back(
        signals_->Subscribe<Rewards::UnopenedPacksSignal>([this](const Rewards::UnopenedPacksSignal& s) {
            const_cast<Rewards::UnopenedPacksSignal&>(s).Count = UnopenedPackCount();  // answered in the signal
        }));
}

// Announces the queue as it was loaded, so the button need not wait for the first change. Nothing
// is saved here.
void RewardQueueCommand::Initialize() { signals_->Fire(UpdateRewardQueueSignal{&MainQueue()}); }

// Gives a reference into the saved record, so changes through it are changes to the save. The
// index operator adds an empty entry when the main board has none yet.
RewardQueueCommand::Queue& RewardQueueCommand::MainQueue() {
    return gridState_->Data().Grids[MergeGridState::InventoryKey].RewardQueue;
}

// An item without an id gets a new random key at each call, so two calls would not match. Anything
// that must find its claim again needs an id first.
std::string RewardQueueCommand::ClaimKey(const Data::RewardQueueItem& item) {
    return *Rewards::RewardClaimKeys::QueueItem(item.Id.empty() ? NewId() : item.Id);
}

std::string RewardQueueCommand::Text(const char* key) const { return texts_ ? texts_->GetLocalString(key) : key; }

void RewardQueueCommand::Changed() {
    signals_->Fire(UpdateRewardQueueSignal{&MainQueue()});
    gridState_->ForceSave();
}

// Without an aggregator the event is simply not reported; the queue works the same.
void RewardQueueCommand::Batch(const char* event, const Data::RewardQueueItem& item, std::string_view transactionId) {
    if (aggregator_) aggregator_->BatchEvent(std::string_view(event), ItemReason(item), 1, 0, transactionId);
}

void RewardQueueCommand::Push(Data::TileType type, int level, int socialAvatarId, int socialAvatarBackgroundId,
                              std::string_view transactionId, int seed) {
    Add(true, type, level, socialAvatarId, socialAvatarBackgroundId, transactionId, seed);
}

void RewardQueueCommand::Enqueue(Data::TileType type, int level, int socialAvatarId, int socialAvatarBackgroundId,
                                 std::string_view transactionId, int seed) {
    Add(false, type, level, socialAvatarId, socialAvatarBackgroundId, transactionId, seed);
}

// The id is set before the item is stored, so the first save already holds it. The queue gets a
// copy, which leaves the local item intact for the event after the save.
void RewardQueueCommand::Add(bool atHead, Data::TileType type, int level, int socialAvatarId,
                             int socialAvatarBackgroundId, std::string_view transactionId, int seed) {
    Data::RewardQueueItem item;
    item.Type = type;
    item.Level = level;
    item.SocialAvatarId = socialAvatarId;
    item.SocialAvatarBackgroundId = socialAvatarBackgroundId;
    item.Seed = seed;
    item.Id = NewId();
    auto& queue = MainQueue();
    if (atHead)
        queue.push_front(item);
    else
        queue.push_back(item);
    Changed();
    Batch("RewardEnqueue", item, transactionId);
}

// Turns the queue round once: each item is taken from the front, and those that stay go to the
// back in their old order. Deleting A from A, B, A, C leaves B, C. The length is taken beforehand,
// since the loop itself puts items back. The signal and the save follow even when nothing matched.
void RewardQueueCommand::DeleteAll(Data::TileType type) {
    auto& queue = MainQueue();
    const std::size_t n = queue.size();
    for (std::size_t i = 0; i < n; ++i) {
        Data::RewardQueueItem item = std::move(queue.front());
        queue.pop_front();
        if (item.Type == type)
            Batch("RewardQueueDelete", item, "None");
        else
            queue.push_back(std::move(item));
    }
    Changed();
}

// Each type is a full pass with its own signal and save, so three types mean three saves.
void RewardQueueCommand::DeleteAll(const std::vector<Data::TileType>& types) {
    for (Data::TileType type : types) DeleteAll(type);
}

void RewardQueueCommand::SetActiveQueue(const std::string& identifier) {
    activeQueue_ = identifier;
    auto& grids = gridState_->Data().Grids;
    auto it = grids.find(identifier);
    // Looked up with find, so an unknown identifier adds no grid to the save. An empty queue is
    // announced instead, which hides the button. It is static because the signal carries only a
    // pointer.
    if (it == grids.end()) {
        static const Queue none;
        signals_->Fire(UpdateRewardQueueSignal{&none});
        return;
    }
    signals_->Fire(UpdateRewardQueueSignal{&it->second.RewardQueue});
}

// The item must be the one in the saved queue, not a copy, or the save would not contain the new
// id. The result is true only when an id was added.
bool RewardQueueCommand::EnsureId(Data::RewardQueueItem& item) {
    if (!item.Id.empty()) return false;
    item.Id = NewId();
    gridState_->ForceSave();  // the claim key is stable before anything is granted under it
    return true;
}

// Removes whatever is at the head, so it may be called only for the head item.
void RewardQueueCommand::Released(const Data::RewardQueueItem& item) {
    MainQueue().pop_front();
    Changed();
    Batch("RewardDequeue", item, "None");
}

// The order of the tests matters: card packs and boxes must be caught before ReleaseTile, which
// would put them on the board as ordinary tiles.
void RewardQueueCommand::Dequeue() {
    auto& queue = MainQueue();
    if (queue.empty()) return;
    Data::RewardQueueItem& head = queue.front();
    // Both the card pack service and the ledger are needed to open a pack; with either missing,
    // the player gets the message below.
    if (Data::TileTypeExtensions::IsCardPack(head.Type) && cardPacks_ && ledger_) {
        EnsureId(head);
        OpenPack(head);
        return;
    }
    if (Data::TileTypeExtensions::IsCardPack(head.Type)) {
        // Without the collections the pack waits at the head.
        signals_->Fire(
            Ui::SignalView::ShowViewSignal{.ViewToShow = Ui::ViewType::Of<Ui::MessageView>(),
                                           .Data = Ui::MessageData{Text(CardPackTitleKey), Text(CardPackMessageKey)}});
        return;
    }
    if (head.Type == Data::TileType::RandomRewardBox) {
        // The id is fixed first, so a box whose release was cut short is met again under the same
        // key.
        EnsureId(head);
        OpenBox(head);
        return;
    }
    ReleaseTile(head);
}

void RewardQueueCommand::OpenBox(const Data::RewardQueueItem& item) {
    if (!ledger_) {
        Engine::Log::Error("[RewardQueue] no reward ledger: the box " + ItemReason(item) + " waits");
        return;
    }
    // The set holds one Tile reward that names the box by type and level; its contents are not
    // chosen here.
    Rewards::RewardSet set;
    Data::RewardData box;
    box.Type = Data::RewardType::Tile;
    box.Value = Data::ToString(item.Type);
    box.Level = item.Level;
    set.Rewards = {box};
    set.Reason = QueueReason;
    // A key held already (the box was opened before a stop) grants nothing: the box only leaves.
    ledger_->Grant(set, {ClaimKey(item)});
    // The item refers to the queue's head, which Released destroys before it reads its argument
    // for the event. The copy keeps it alive.
    const Data::RewardQueueItem released = item;
    Released(released);
}

void RewardQueueCommand::OpenPack(const Data::RewardQueueItem& item) {
    // The collections open the pack under its claim key; one they cannot open stays at the head.
    if (!cardPacks_->GrantShards(item)) return;
    const Data::RewardQueueItem released = item;
    Released(released);
}

// With no board, a full one or a power merge under way, the tap has no effect and the item keeps
// its place for a later tap.
void RewardQueueCommand::ReleaseTile(const Data::RewardQueueItem& item) {
    MergeGrid* board = board_->Get();
    if (!board || board->IsFull() || board->IsPowerMergeInProgress) return;
    if (haptics_) haptics_->LightClick();
    Data::MergeTileData data;
    data.Type = item.Type;
    data.Level = item.Level;
    data.SocialAvatarBackgroundId = item.SocialAvatarBackgroundId;
    data.SocialAvatarId = item.SocialAvatarId;
    data.Seed = item.Seed;
    RewardQueueButton* button = button_->Get();
    // Without a button, or when its place cannot be worked out, the tile starts from the board's
    // middle.
    const auto from = button ? button->WorldPosition() : std::nullopt;
    const auto tile = board->FlyNewTile(data, from.value_or(board->MiddlePosition()));
    if (!tile) return;  // no cell after all: the item stays at the head
    const Data::RewardQueueItem released = item;
    Released(released);
}

// The signal is request and answer in one: it names the ledger row and brings the rewards shown,
// and gets back the number of packs opened and what was added.
void RewardQueueCommand::OpenAllPacks(OpenAllPacksSignal& signal) {
    auto& queue = MainQueue();
    bool named = false;
    // All missing ids are filled in before one common save; EnsureId would save once for each
    // pack.
    for (auto& item : queue)
        if (Data::TileTypeExtensions::IsCardPack(item.Type) && item.Id.empty()) {
            item.Id = NewId();
            named = true;
        }
    if (named) gridState_->ForceSave();
    // The answer is cleared before the early returns, so a request that opens nothing reports zero
    // packs and no added rewards.
    signal.PacksOpened = 0;
    signal.AddedRewards.clear();
    signal.AddedNewIndexes.clear();
    if (!ledger_ || !cardPacks_ || !ledger_->IsPending(signal.LedgerRowId)) return;
    // The packs join the row with their keys in one ledger save, then leave the queue; a stop in
    // between leaves packs whose keys are held, which only leave when they are released.
    const auto packs = UnopenedPacks(gridState_->Data(), *ledger_);
    if (packs.empty() || !cardPacks_->OpenOnto(signal.LedgerRowId, packs, &signal.ShownRewards, signal.AddedRewards,
                                               signal.AddedNewIndexes))
        return;
    // Only packs whose key ended up on this row count. If three were offered and one key is not on
    // it, PacksOpened is 2. The packs are copies made after the ids were filled in, so their keys
    // equal those of the queued items.
    for (const auto& item : packs)
        if (!item.Id.empty() && ledger_->FindClaimRow(ClaimKey(item)) == std::optional<std::string>(signal.LedgerRowId))
            ++signal.PacksOpened;
    // With nothing opened the queue stays untouched, with no signal and no further save.
    if (signal.PacksOpened == 0) return;
    // The opened packs leave the queue, the others keep their order.
    std::erase_if(queue, [&](const Data::RewardQueueItem& q) {
        // Tested on the queue itself, not on the list of copies. A pack claimed by this row
        // earlier is therefore removed too, though not counted; one claimed by another row stays.
        return Data::TileTypeExtensions::IsCardPack(q.Type) && !q.Id.empty() && ledger_->HasClaim(ClaimKey(q)) &&
               ledger_->FindClaimRow(ClaimKey(q)) == std::optional<std::string>(signal.LedgerRowId);
    });
    Changed();
}

// Without a ledger claims cannot be checked, so no pack is reported.
int RewardQueueCommand::UnopenedPackCount() const {
    if (!ledger_) return 0;
    return static_cast<int>(UnopenedPacks(gridState_->Data(), *ledger_).size());
}

// The state is const, so the grid is looked up with find, and a save without the main board gives
// an empty list.
std::vector<Data::RewardQueueItem> RewardQueueCommand::UnopenedPacks(const MergeGridState& state,
                                                                     const Rewards::RewardLedger& ledger) {
    std::vector<Data::RewardQueueItem> packs;
    auto it = state.Grids.find(MergeGridState::InventoryKey);
    if (it == state.Grids.end()) return packs;
    // An empty id is tested first, since such a pack can hold no claim and ClaimKey would only
    // invent a key for it. A queue of one box, one claimed pack, one pack without an id and one
    // unclaimed pack gives two.
    for (const auto& item : it->second.RewardQueue)
        if (Data::TileTypeExtensions::IsCardPack(item.Type) && (item.Id.empty() || !ledger.HasClaim(ClaimKey(item))))
            packs.push_back(item);
    return packs;
}

}  // namespace Pebblefen::Board
