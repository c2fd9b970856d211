/*
 * Reads the live board and the state of the screen, asks planner_ what should follow, and carries
 * the answer out as moved tiles, saves, signals, analytics and energy. Level-ups fill a queue that
 * Tick works off step by step while isRetiring_ is false; Retire takes the chain away, drops its
 * orders and may open the clean-up popup. The popup answers with a SellSignal, which starts Sell.
 * Changes to the board are made in memory first and written by ForceSave afterwards. Initialize
 * has to run before any of these signals is heard.
 */
#include "tasks/retirement/ProducerRetirement.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <exception>

#include "board/IMergeTile.h"
#include "board/MergeArea.h"
#include "board/MergeGrid.h"
#include "board/MergeGridVfx.h"
#include "board/MergeStorageCommand.h"
#include "board/ProducerValidator.h"
#include "board/RewardQueueCommand.h"
#include "core/ISendAnalyticsCommand.h"
#include "core/IServerSettings.h"
#include "core/PebblefenEvents.h"
#include "data/DataLoader.h"
#include "data/records/MergeGridState.h"
#include "data/records/PlayerState.h"
#include "framework/core/Guid.h"
#include "framework/data/ISaveCommits.h"
#include "framework/data/ISaveManager.h"
#include "framework/ui/ISharedOverlayView.h"
#include "framework/ui/IViewDisplayManager.h"
#include "platform/async/Scheduler.h"
#include "platform/base/Log.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/WorldTransform.h"
#include "producers/storage/IMergeStorageButton.h"
#include "producers/storage/MergeStorage.h"
#include "rewards/CurrencyDisplayHold.h"
#include "rewards/CurrencyTracker.h"
#include "rewards/ExperienceTracker.h"
#include "rewards/RewardHistory.h"
#include "tasks/dialog/DialogPlayer.h"
#include "ui/SignalView.h"
#include "ui/ViewType.h"

namespace Pebblefen::Tasks {

using Board::RetirementCleanupItemData;
using Board::RetirementCleanupView;
using Core::PebblefenEvents;
using Data::MergeGridState;

namespace {
// Gives a fresh id at each call, so steps that belong together must share one result, as the hold,
// payment and releases in Sell do.
std::string NewTransactionId() { return Framework::Core::Guid::NewGuid().ToString(); }
}  // namespace

// The braces fill Services by position, so the arguments must keep the order of its fields.
// planner_ is built from s_ and not from the parameters, which are already moved from by then;
// this relies on s_ being declared before planner_.
ProducerRetirement::ProducerRetirement(
    std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Data::IDataLoader> dataLoader,
    std::shared_ptr<Board::MergeGrid> mergeGrid, std::shared_ptr<Board::MergeArea> mergeArea,
    std::shared_ptr<Producers::MergeStorage> mergeStorage,
    std::shared_ptr<Board::MergeStorageCommand> mergeStorageCommand,
    std::shared_ptr<Board::RewardQueueCommand> rewardQueueCommand,
    std::shared_ptr<Framework::Data::ISaveManager<Data::MergeGridState>> mergeGridState,
    std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> playerState,
    std::shared_ptr<Rewards::CurrencyTracker> currencyTracker, std::shared_ptr<Core::ISendAnalyticsCommand> analytics,
    std::shared_ptr<Core::IServerSettings> serverSettings, std::shared_ptr<Board::ProducerValidator> producerValidator,
    std::shared_ptr<Engine::Runtime> runtime, std::shared_ptr<Async::Scheduler> scheduler,
    std::shared_ptr<Board::MergeGridVfx> mergeGridVfx, Di::Optional<DialogPlayer> dialogPlayer,
    Di::Optional<Framework::Ui::IViewDisplayManager> viewDisplayManager,
    Di::Optional<Framework::Ui::ISharedOverlayView> overlayView, std::shared_ptr<Engine::UiSystem> ui,
    Di::Optional<Rewards::RewardHistory> rewardHistory, std::shared_ptr<Framework::Data::ISaveCommits> commits)
    : s_{std::move(signals),
         std::move(dataLoader),
         std::move(mergeGrid),
         std::move(mergeArea),
         std::move(mergeStorage),
         std::move(mergeStorageCommand),
         std::move(rewardQueueCommand),
         std::move(mergeGridState),
         std::move(playerState),
         std::move(currencyTracker),
         std::move(analytics),
         std::move(serverSettings),
         std::move(producerValidator),
         std::move(runtime),
         std::move(scheduler),
         mergeGridVfx,
         dialogPlayer.Shared(),
         viewDisplayManager.Shared(),
         overlayView.Shared(),
         ui,
         rewardHistory.Shared(),
         commits},
      planner_(s_.dataLoader, s_.mergeGridState, s_.mergeStorage) {}

// ---- Lifecycle ---------------------------------------------------------------------------------

void ProducerRetirement::Bind(Di::Container& c) {
    c.BindInterfacesAndSelfTo<ProducerRetirement>().AsSingle().NonLazy();
}

// The saved level goes to the planner before the XP subscription exists, so the first level update
// already finds a known level to compare with.
void ProducerRetirement::Initialize() {
    planner_.SetKnownLevel(s_.playerState->Data().XpLevel);
    subscriptions_.push_back(s_.signals->Subscribe<Rewards::ExperienceTracker::XpUpdatedSignal>(
        [this](const Rewards::ExperienceTracker::XpUpdatedSignal& s) { OnXpUpdated(s.XpLevel); }));
    subscriptions_.push_back(s_.signals->Subscribe<Producers::MergeStorage::ItemStoredSignal>(
        [this](const Producers::MergeStorage::ItemStoredSignal& s) {
            OnStored(s.Type, s.Level, s.IsRetirement, s.IsAutomatic);
        }));
    // Sell is a coroutine, so the handler hands it to the scheduler and returns at once.
    subscriptions_.push_back(
        s_.signals->Subscribe<RetirementCleanupView::SellSignal>([this](const RetirementCleanupView::SellSignal& s) {
            s_.scheduler->Start(Sell(s.Producers), {}, "retirement cleanup sale");
        }));
}

// The handlers capture this, so the subscriptions must not outlive the service.
void ProducerRetirement::Dispose() { subscriptions_.clear(); }

// Looked up at each call and not kept, so a changed cached value counts from the next call on.
bool ProducerRetirement::Setting(const char* key) const { return s_.serverSettings->GetCachedValue<bool>(key); }
bool ProducerRetirement::IsAutomatic() { return Setting("AutomaticRetirement"); }
// Automatic retirement brings the clean-up with it; the second setting matters when the first is
// off.
bool ProducerRetirement::IsEnabled() { return IsAutomatic() || Setting("UseRetirementCleanup"); }
// Unscaled time, so the quiet period runs on at the same pace when game time is slowed or paused.
double ProducerRetirement::Now() const { return s_.runtime->GetTime().unscaledTime; }

// The producer states are synced before the write, so that the saved record holds their current
// values.
void ProducerRetirement::ForceSave() {
    s_.mergeGrid->SyncProducerStates();
    s_.mergeGridState->ForceSave();
}

// Takes a snapshot in which Items[i] and Tiles[i] are the same tile. The planner answers with
// indices into Items, and Retire and Sell use them on Tiles, so the two lists must grow together.
// The shared pointers keep the tiles alive while callers remove them from the grid, and callers
// loop over this copy, not over the grid they are changing.
ProducerRetirement::BoardTiles ProducerRetirement::ReadBoard() const {
    BoardTiles board;
    for (const auto& [cell, tile] : s_.mergeGrid->Tiles()) {
        RetirementPlanner::BoardItem item;
        item.Type = tile->Type();
        item.Level = tile->Level();
        item.Boxed = tile->IsBoxed();
        item.Trapped = tile->IsTrapped();
        item.Bubbled = tile->IsBubbled();
        if (const auto* state = tile->ProducerState()) item.State = *state;
        board.Items.push_back(std::move(item));
        board.Tiles.push_back(tile);
    }
    return board;
}

// ---- The quiet board and the queue --------------------------------------------------------------

RetirementPlanner::QuietFacts ProducerRetirement::Quiet() const {
    // An optional service that is absent counts as not in the way: without a dialog player, for
    // example, DialogPlaying is false. A grid without an active config does not count as the main
    // grid.
    RetirementPlanner::QuietFacts facts;
    facts.BoardOpen = s_.mergeArea->IsOpen();
    const Data::MergeGridConfig* config = s_.mergeGrid->ActiveGridConfig();
    facts.MainGrid = config && config->Identifier == MergeGridState::InventoryKey;
    facts.DialogPlaying = s_.dialogPlayer && s_.dialogPlayer->IsPlaying();
    facts.OverlayActive = s_.overlayView && s_.overlayView->IsActive();
    facts.ViewShown = s_.viewDisplayManager && !s_.viewDisplayManager->NothingDisplayed();
    facts.Touching = s_.ui && s_.ui->Touch().PointersDown() > 0;
    facts.PowerMerge = s_.mergeGrid->IsPowerMergeInProgress;
    return facts;
}

bool ProducerRetirement::IsMergeGridClear() const { return RetirementPlanner::IsMergeGridClear(Quiet()); }

// Unlike IsMergeGridClear, which judges this moment alone, this also passes the time, so the
// planner can ask for a quiet spell of QuietSeconds.
bool ProducerRetirement::IsReadyToRetire() { return planner_.IsReadyToRetire(Quiet(), Now()); }

// Does at most one step per call, and none while a retirement is waiting to show its popup.
void ProducerRetirement::Tick() {
    if (isRetiring_) return;
    // The level-up queue goes first: while it holds anything, the repair pass is not even asked
    // whether it is due.
    const bool queued = !planner_.Inventory().PendingRetirements.empty();
    const bool cleanupDue = !queued && IsDeprecationCleanupDue();
    // The board is read only when a step could follow.
    const RetirementPlanner::QuietFacts facts = queued || cleanupDue ? Quiet() : RetirementPlanner::QuietFacts{};
    switch (planner_.Next(facts, Now(), cleanupDue)) {
        case RetirementPlanner::Step::RetireNext: RetireNextPending(); break;
        case RetirementPlanner::Step::CleanUpNext: CleanUpNextDeprecated(); break;
        case RetirementPlanner::Step::Wait: break;
    }
}

// Saves just when the planner reports a change, so an XP gain that opens nothing costs no write.
void ProducerRetirement::OnXpUpdated(int xpLevel) {
    if (planner_.QueueOpenedChains(xpLevel, IsAutomatic())) ForceSave();
}

// The chain leaves the queue, and that is saved, before the check below. One that was retired by
// hand in the meantime, or whose setting was switched off, is thus dropped from the queue instead
// of coming up again every quiet period.
void ProducerRetirement::RetireNextPending() {
    const Data::TileType type = planner_.TakeNextPending();
    ForceSave();
    if (IsAutomatic() && !s_.mergeStorage->IsRetired(type))
        s_.scheduler->Start(Retire(type, "LevelUp"), {}, "producer retirement");
}

// Handles retirements made by hand. Automatic ones are passed over because Retire drops the orders
// and shows the clean-up itself.
void ProducerRetirement::OnStored(Data::TileType type, int level, bool isRetirement, bool isAutomatic) {
    if (!isRetirement || isAutomatic || !IsEnabled()) return;
    DropOrders({type});
    ShowCleanup(type, level, false);
}

// ---- The repair pass -----------------------------------------------------------------------------

bool ProducerRetirement::IsDeprecationCleanupDue() {
    // Both the setting and the finished producer check are handed over; the planner decides from
    // them and its own record.
    return planner_.IsDeprecationCleanupDue(Setting("AutoRepairRetirement"), s_.producerValidator->HasValidated());
}

// Takes the first of these that applies: one chain to repair, then the leftovers popup, then a
// plain save. The first call also makes the review and goes straight on, so it can start a repair
// in the same step.
void ProducerRetirement::CleanUpNextDeprecated() {
    if (!planner_.IsReviewed()) Review();
    if (const auto type = planner_.TakeNextRepair()) {
        ForceSave();
        s_.scheduler->Start(Retire(*type, "DeprecationCleanup"), {}, "producer retirement");
        return;
    }
    // Reached once no repair is left, so the leftovers of the whole pass are offered in one popup.
    // If none of them is still worth offering, the save below records that they were taken.
    if (!planner_.Inventory().PendingDeprecationLeftovers.empty()) {
        const auto leftovers = planner_.TakeRepairLeftovers();
        if (ShowLeftovers(leftovers)) return;
    }
    ForceSave();
}

// Reads the board twice, because dropping orders runs other code in between and the offer should
// count what lies there afterwards. In the event, Value is the number of chains to retire and
// Level the number of leftover items.
void ProducerRetirement::Review() {
    const BoardTiles board = ReadBoard();
    const RetirementPlanner::Review review = planner_.MakeReview(
        board.Items, std::chrono::time_point_cast<std::chrono::milliseconds>(s_.runtime->Clock().UtcNow()));
    if (!review.Leftovers.empty()) DropOrders(review.Leftovers);
    const BoardTiles now = ReadBoard();
    const auto offered = planner_.GetLeftoversToOffer(review.Leftovers, now.Items);
    const int leftovers = planner_.GetCleanupItems(planner_.GetProducedTypes(offered), now.Items).Count();
    s_.analytics->Invoke(PebblefenEvents::RetirementCleanupView,
                         {{"Value", std::to_string(review.ToRetire)}, {"Level", std::to_string(leftovers)}});
}

// ---- Retiring ----------------------------------------------------------------------------------

Engine::Vec2 ProducerRetirement::StorageButtonPosition() const {
    // Used both as the place retired tiles fly to and as the place the energy for stored items
    // flies from.
    if (auto* button = s_.mergeStorageCommand->StorageButton()) return button->WorldPosition();
    // Without a storage button on the screen the tiles leave over the board's top right corner.
    return s_.mergeGrid->CellCenter({1, 5}) + Engine::Vec2{1.5f, 1.5f};
}

// The arguments are taken by value because the coroutine outlives the call that started it.
// Nothing is awaited before the save, so the changes in memory and the write happen in one run,
// with no other scheduled task in between. Without a plan it ends with nothing changed.
Async::Task<void> ProducerRetirement::Retire(Data::TileType type, std::string reason) {
    const BoardTiles board = ReadBoard();
    const std::optional<RetirementPlanner::Retirement> plan = planner_.PlanRetirement(type, board.Items);
    if (!plan) co_return;

    // Every copy leaves and every retired entry arrives in memory, then the record is written
    // once: a stop now finds the producer either untouched or wholly retired.
    planner_.KeepRetired(type, *plan);
    const Engine::Vec2 target = StorageButtonPosition();
    for (std::size_t index : plan->Tiles) {
        const auto& tile = board.Tiles[index];
        // Can come back empty, in which case there is nothing to fly. The flights are started
        // without waiting, so the save below does not depend on them.
        auto removed = s_.mergeGrid->RemoveTile(s_.mergeGrid->CellCenter(tile->GridPosition()), true);
        if (removed) s_.scheduler->Start(removed->AnimateAndDestroy(target, FlySeconds), {}, "retired tile flight");
    }
    if (!plan->Tiles.empty()) s_.mergeGrid->UpdateTileBackgrounds();
    // Has to come before the save, so that the remaining copies leave the record in the same write
    // that adds the retired entries.
    planner_.ClearCopies(type);
    ForceSave();
    if (plan->Queued > 0) s_.rewardQueueCommand->DeleteAll(type);  // refreshes the queue's button

    s_.analytics->Invoke(PebblefenEvents::AutoRetiredProducer, {{"Type", Data::ToString(type)},
                                                                {"Level", std::to_string(plan->TopLevel)},
                                                                {"Value", std::to_string(plan->Total())},
                                                                {"Reason", reason}});
    // A plan that keeps no producer states has no retirement to record in storage.
    if (!plan->States.empty()) s_.mergeStorage->RecordRetirement(type, plan->TopLevel);
    DropOrders({type});

    // Holds Tick back until the popup has been asked for, so the next chain cannot start in
    // between.
    isRetiring_ = true;
    // An exception must not skip the reset below: with isRetiring_ left true, Tick would return
    // early from then on.
    try {
        // The flights take 0.6 s and the wait is 1.1 s, so the popup comes about half a second
        // after the tiles land. With no tile on the board there is nothing to watch and no wait.
        if (!plan->Tiles.empty()) co_await s_.scheduler->Delay(CleanupDelaySeconds);
        ShowCleanup(type, plan->TopLevel, true);
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("Producer retirement's clean-up failed: ") + e.what());
    }
    isRetiring_ = false;
}

// Takes the retired producers but sends the types they produce, since those are what orders ask
// for. Where the signal is not declared, nothing is dropped or refunded.
void ProducerRetirement::DropOrders(const std::vector<Data::TileType>& producers) {
    if (!s_.signals->IsDeclared<Orders::DropOrdersSignal>()) return;
    Orders::DropOrdersSignal signal;
    signal.Types = GetProducedTypes(producers);
    signal.Reason = "Retired";
    // The receiver reports through this callback what had already been handed in, and
    // RefundHandedIn turns it into energy.
    signal.OnDropped = [this](const Orders::DropOrdersSignal::HandedIn& handedIn) { RefundHandedIn(handedIn); };
    s_.signals->Fire(signal);
}

// ---- Leftovers -----------------------------------------------------------------------------------

std::set<Data::TileType> ProducerRetirement::GetProducedTypes(const std::vector<Data::TileType>& producers) const {
    return planner_.GetProducedTypes(producers);
}

std::vector<Data::TileType> ProducerRetirement::GetLeftoversToOffer(
    const std::vector<Data::TileType>& producers) const {
    return planner_.GetLeftoversToOffer(producers, ReadBoard().Items);
}

// Called for one producer, by OnStored with isAutomatic false and by Retire with true; the planner
// weighs that flag and the items found before anything is shown.
void ProducerRetirement::ShowCleanup(Data::TileType producer, int level, bool isAutomatic) {
    const std::vector<Data::TileType> producers{producer};
    const auto cleanup = planner_.GetCleanupItems(GetProducedTypes(producers), ReadBoard().Items);
    if (planner_.ShouldOffer(producer, cleanup, isAutomatic)) ShowView(producer, level, producers, cleanup);
}

// Returns false when nothing is left to offer, which tells CleanUpNextDeprecated to save by
// itself. The popup stands for several producers here, so it gets None and level 0 in place of a
// single one.
bool ProducerRetirement::ShowLeftovers(const std::vector<Data::TileType>& producers) {
    const auto offer = GetLeftoversToOffer(producers);
    if (offer.empty()) return false;
    ShowView(Data::TileType::None, 0, offer, planner_.GetCleanupItems(GetProducedTypes(offer), ReadBoard().Items));
    return true;
}

// The offer is marked and saved before the popup is requested, so a stop while it is open does not
// lose the mark.
void ProducerRetirement::ShowView(Data::TileType producer, int level, const std::vector<Data::TileType>& producers,
                                  const RetirementPlanner::CleanupItems& items) {
    if (planner_.MarkOffered(producers)) ForceSave();
    RetirementCleanupView::Data data;
    data.Producer = producer;
    data.ProducerLevel = level;
    data.Producers = producers;
    for (const auto& [item, count] : RetirementPlanner::Groups(items))
        data.Items.push_back({item.first, item.second, count});
    // The total is the sum of the single prices: 2, 2 and 5 show as 9. Sell works its prices out
    // anew, so the amount paid can differ if the board has changed since.
    for (int price : planner_.Prices(items, producers)) data.EnergyValue += price;
    // INT_MIN is the lowest priority an int can give.
    s_.signals->Fire(Ui::SignalView::ShowViewSignal{.ViewToShow = Ui::ViewType::Of<RetirementCleanupView>(),
                                                    .Data = data,
                                                    .OverlayClickClosesView = false,
                                                    .Priority = INT_MIN});
}

// ---- The sale and the refund -----------------------------------------------------------------------

RetirementPricing::ProducerMap ProducerRetirement::GetProducersByItem(const std::vector<Data::TileType>& roots) const {
    return planner_.GetProducersByItem(roots);
}

// Only reports the sale; the energy itself is credited in Sell. The event carries the energy under
// Value, with Price fixed at 0.
void ProducerRetirement::RecordSale(Data::TileType type, int level, int price) {
    s_.analytics->Invoke(PebblefenEvents::SellItem, {{"Type", Data::ToString(type)},
                                                     {"Level", std::to_string(level)},
                                                     {"Price", "0"},
                                                     {"Value", std::to_string(price)},
                                                     {"Reason", "RetirementCleanup"}});
    if (s_.rewardHistory) s_.rewardHistory->RecordTile(Data::RewardHistoryKind::Sold, type, level);
}

Async::Task<void> ProducerRetirement::Sell(std::vector<Data::TileType> producers) {
    // What lies on the board and in storage now, not what the popup listed.
    const BoardTiles board = ReadBoard();
    const auto cleanup = planner_.GetCleanupItems(GetProducedTypes(producers), board.Items);
    // One list for both kinds, tiles first and stored entries after them. With 3 tiles and 2
    // stored entries, prices 0 to 2 belong to the tiles and 3 and 4 to the entries.
    const auto prices = planner_.Prices(cleanup, producers);
    const std::string transactionId = NewTransactionId();
    // One energy effect for each kind of item, meaning the same type and level, so a full board
    // does not send one for every tile.
    struct Burst {
        RetirementPricing::Item item;
        Engine::Vec2 from;
        int energy = 0;
    };
    std::vector<Burst> bursts;
    int amount = 0;
    {
        // Items out and energy in, written as one: a stop never finds them sold but unpaid, nor
        // paid and still there to sell again.
        std::optional<Framework::Data::ISaveCommits::Scope> commit;
        // The scope ends with this block, ahead of the first co_await, so the commit is never held
        // open while the coroutine waits.
        if (s_.commits) commit.emplace(s_.commits->BeginCommit());
        for (std::size_t i = 0; i < cleanup.Tiles.size(); ++i) {
            const auto& tile = board.Tiles[cleanup.Tiles[i]];
            const RetirementPricing::Item item = cleanup.TileItems[i];
            // A new kind starts its burst at the place of its first tile, read while that tile is
            // still on the board. Later tiles of the kind add to it: two tiles priced 2 give one
            // burst of 4 from where the first one lay.
            auto burst = std::find_if(bursts.begin(), bursts.end(), [&](const Burst& b) { return b.item == item; });
            if (burst == bursts.end())
                burst = bursts.insert(bursts.end(), Burst{item, Engine::WorldPositionOf(tile->Object()), 0});
            burst->energy += prices[i];
            RecordSale(item.first, item.second, prices[i]);
            // Comes before the removal, while the tile still has its place on the grid.
            if (s_.mergeGridVfx) s_.mergeGridVfx->SpawnExplosion(*tile);
            if (auto removed = s_.mergeGrid->RemoveTile(s_.mergeGrid->CellCenter(tile->GridPosition()), true))
                removed->Destroy(false);
        }
        int storedEnergy = 0;
        for (std::size_t i = 0; i < cleanup.StoredEntries.size(); ++i) {
            // Skips past the prices of the tiles: with 3 tiles, the first stored entry reads
            // prices[3].
            const int price = prices[cleanup.Tiles.size() + i];
            storedEnergy += price;
            RecordSale(cleanup.StoredEntries[i].Type, cleanup.StoredEntries[i].Level, price);
        }
        planner_.RemoveSoldFromStorage(cleanup);
        s_.mergeGrid->UpdateTileBackgrounds();
        ForceSave();
        // The tile bursts are summed before the storage burst joins the list; the other way round,
        // the stored energy would count twice. With bursts of 4 and 5 and 3 from storage, amount
        // is 4 + 5 + 3 = 12.
        for (const auto& burst : bursts) amount += burst.energy;
        amount += storedEnergy;
        // Stored items share one burst, placed first, that starts from the storage button.
        if (storedEnergy > 0)
            bursts.insert(bursts.begin(), Burst{{Data::TileType::None, 0}, StorageButtonPosition(), storedEnergy});
        if (amount != 0) {
            // The hold is announced before the balance changes, so the display can keep back the
            // amount until the bursts release it. The parts released add up to the amount held, 3
            // + 4 + 5 = 12 in the example above.
            s_.signals->Fire(
                Rewards::CurrencyDisplayHold::HoldSignal{transactionId, {{Data::CurrencyType::Energy, amount}}});
            s_.currencyTracker->ModifyBalance(Data::CurrencyType::Energy, static_cast<float>(amount),
                                              "RetirementCleanup", transactionId);
        }
    }
    // Sent even when the sale brought no energy, since items have left the board and storage all
    // the same.
    if (s_.signals->IsDeclared<Orders::CompleteOrderRequirementSignal>())
        s_.signals->Fire(Orders::CompleteOrderRequirementSignal{});
    // Nothing was held in this case, so there is nothing to release.
    if (amount == 0) co_return;
    for (const Burst& burst : bursts) {
        // Takes neither an effect nor a pause, and leaves the released sum as it is.
        if (burst.energy == 0) continue;
        Data::ConsumeData consume;
        consume.Type = Data::ConsumeData::ConsumeType::Energy;
        consume.Amount = burst.energy;
        auto signals = s_.signals;
        const int energy = burst.energy;
        // Captures copies and not this or the loop's burst, because the effect may call it after
        // the coroutine has moved on or ended.
        auto release = [signals, transactionId, energy] {
            signals->Fire(
                Rewards::CurrencyDisplayHold::ReleaseSignal{transactionId, Data::CurrencyType::Energy, energy});
        };
        // The hold is let go on both paths: by the effect's callback, or at once when there are no
        // effects.
        if (s_.mergeGridVfx)
            s_.mergeGridVfx->PlayCurrencyEffect(consume, burst.from, release);
        else
            release();
        // Staggers the bursts by 0.08 s, so the fifth starts about 0.32 s after the first.
        co_await s_.scheduler->Delay(BurstSpacingSeconds);
    }
}

// Pays for all the items of one report in a single balance change under its own transaction id. No
// hold is placed, as no effect follows that would release it. A sum of 0 leaves the balance
// untouched.
void ProducerRetirement::RefundHandedIn(const Orders::DropOrdersSignal::HandedIn& handedIn) {
    std::vector<RetirementPricing::Item> items;
    for (const auto& entry : handedIn) items.emplace_back(entry.Type, entry.Level);
    const int sum = planner_.Refund(items);
    if (sum != 0)
        s_.currencyTracker->ModifyBalance(Data::CurrencyType::Energy, static_cast<float>(sum), "RetiredOrder",
                                          NewTransactionId());
}

}  // namespace Pebblefen::Tasks
