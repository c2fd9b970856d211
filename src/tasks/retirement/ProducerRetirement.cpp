#include "tasks/retirement/ProducerRetirement.h"

#include <algorithm>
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
bool Contains(const std::vector<Data::TileType>& list, Data::TileType type) {
    return std::find(list.begin(), list.end(), type) != list.end();
}

std::string NewTransactionId() { return Framework::Core::Guid::NewGuid().ToString(); }

// A leftover the sale may take: not boxed, trapped or bubbled, and sellable.
bool IsCleanupTile(const Data::TileConfigData& config, Board::IMergeTile& tile) {
    if (tile.IsBoxed() || tile.IsTrapped() || tile.IsBubbled()) return false;
    return config.HasLevel(tile.Type(), tile.Level()) && config.GetTileData(tile.Type(), tile.Level()).IsSellable;
}
bool IsCleanupEntry(const Data::TileConfigData& config, const Data::MergeTileData& entry) {
    if (entry.IsBoxed || entry.IsTrapped) return false;
    return config.HasLevel(entry.Type, entry.Level) && config.GetTileData(entry.Type, entry.Level).IsSellable;
}
}  // namespace

std::vector<RetirementPricing::Item> ProducerRetirement::CleanupItems::All() const {
    std::vector<RetirementPricing::Item> all;
    all.reserve(Tiles.size() + StoredEntries.size());
    for (const auto& tile : Tiles) all.emplace_back(tile->Type(), tile->Level());
    for (const auto& entry : StoredEntries) all.emplace_back(entry.Type, entry.Level);
    return all;
}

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
    Di::Optional<Board::MergeGridVfx> mergeGridVfx, Di::Optional<DialogPlayer> dialogPlayer,
    Di::Optional<Framework::Ui::IViewDisplayManager> viewDisplayManager,
    Di::Optional<Framework::Ui::ISharedOverlayView> overlayView, Di::Optional<Engine::UiSystem> ui,
    Di::Optional<Rewards::RewardHistory> rewardHistory, Di::Optional<Framework::Data::ISaveCommits> commits)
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
         mergeGridVfx.Shared(),
         dialogPlayer.Shared(),
         viewDisplayManager.Shared(),
         overlayView.Shared(),
         ui.Shared(),
         rewardHistory.Shared(),
         commits.Shared()} {}

// ---- Lifecycle ---------------------------------------------------------------------------------

void ProducerRetirement::Bind(Di::Container& c) {
    c.BindInterfacesAndSelfTo<ProducerRetirement>().AsSingle().NonLazy();
}

void ProducerRetirement::Initialize() {
    knownXpLevel_ = s_.playerState->Data().XpLevel;
    subscriptions_.push_back(s_.signals->Subscribe<Rewards::ExperienceTracker::XpUpdatedSignal>(
        [this](const Rewards::ExperienceTracker::XpUpdatedSignal& s) { OnXpUpdated(s.XpLevel); }));
    subscriptions_.push_back(s_.signals->Subscribe<Board::MergeStorageCommand::AddSignal>(
        [this](const Board::MergeStorageCommand::AddSignal& s) {
            OnStored(s.Type, s.Level, s.IsRetirement, s.IsAutomatic);
        }));
    subscriptions_.push_back(
        s_.signals->Subscribe<RetirementCleanupView::SellSignal>([this](const RetirementCleanupView::SellSignal& s) {
            s_.scheduler->Start(Sell(s.Producers), {}, "retirement cleanup sale");
        }));
}

void ProducerRetirement::Dispose() { subscriptions_.clear(); }

Data::MergeInventoryState& ProducerRetirement::Inventory() const {
    return s_.mergeGridState->Data().MergeInventoryState;
}

bool ProducerRetirement::Setting(const char* key) const { return s_.serverSettings->GetCachedValue<bool>(key); }
bool ProducerRetirement::IsAutomatic() { return Setting("AutomaticRetirement"); }
bool ProducerRetirement::IsEnabled() { return IsAutomatic() || Setting("UseRetirementCleanup"); }
double ProducerRetirement::Now() const { return s_.runtime->GetTime().unscaledTime; }

void ProducerRetirement::ForceSave() {
    s_.mergeGrid->SyncProducerStates();
    s_.mergeGridState->ForceSave();
}

// ---- The quiet board and the queue --------------------------------------------------------------

bool ProducerRetirement::IsMergeGridClear() const {
    if (!s_.mergeArea->IsOpen()) return false;
    const Data::MergeGridConfig* config = s_.mergeGrid->ActiveGridConfig();
    if (!config || config->Identifier != MergeGridState::InventoryKey) return false;
    // No tutorial runs in this game yet, so no tutorial step can be active.
    if (s_.dialogPlayer && s_.dialogPlayer->IsPlaying()) return false;
    if (s_.overlayView && s_.overlayView->IsActive()) return false;
    if (s_.viewDisplayManager && !s_.viewDisplayManager->NothingDisplayed()) return false;
    return true;
}

bool ProducerRetirement::IsReadyToRetire() {
    if (!IsMergeGridClear()) {
        clearSince_ = -1;
        return false;
    }
    if (clearSince_ < 0) clearSince_ = Now();
    const bool touching = s_.ui && s_.ui->Touch().PointersDown() > 0;
    return Now() - clearSince_ >= QuietSeconds && !touching && !s_.mergeGrid->IsPowerMergeInProgress;
}

void ProducerRetirement::Tick() {
    if (isRetiring_) return;
    if (!Inventory().PendingRetirements.empty()) {
        if (IsReadyToRetire()) {
            clearSince_ = -1;
            RetireNextPending();
        }
        return;
    }
    if (!IsDeprecationCleanupDue()) {
        clearSince_ = -1;
        return;
    }
    if (IsReadyToRetire()) {
        clearSince_ = -1;
        CleanUpNextDeprecated();
    }
}

void ProducerRetirement::OnXpUpdated(int xpLevel) {
    const int old = knownXpLevel_;
    knownXpLevel_ = xpLevel;
    if (xpLevel <= old || !IsAutomatic()) return;
    auto& pending = Inventory().PendingRetirements;
    for (const auto& [type, chain] : s_.dataLoader->TileConfig().Tiles) {
        if (chain.empty()) continue;
        const auto& top = chain.back();
        const int unlock = top.Producer ? top.Producer->StorageUnlockLevel : 0;
        if (old + 1 < unlock && unlock <= xpLevel + 1 && !Contains(pending, type)) pending.push_back(type);
    }
    ForceSave();
}

void ProducerRetirement::RetireNextPending() {
    auto& pending = Inventory().PendingRetirements;
    const Data::TileType type = pending.front();
    pending.erase(pending.begin());
    ForceSave();
    if (IsAutomatic() && !s_.mergeStorage->IsRetired(type))
        s_.scheduler->Start(Retire(type, "LevelUp"), {}, "producer retirement");
}

void ProducerRetirement::OnStored(Data::TileType type, int level, bool isRetirement, bool isAutomatic) {
    if (!isRetirement || isAutomatic || !IsEnabled()) return;
    DropOrders({type});
    ShowCleanup(type, level, false);
}

// ---- The repair pass -----------------------------------------------------------------------------

bool ProducerRetirement::IsDeprecationCleanupDue() {
    const auto& inventory = Inventory();
    const bool work = !inventory.DeprecationCleanupTime || !inventory.PendingDeprecationRetirements.empty() ||
                      !inventory.PendingDeprecationLeftovers.empty();
    return work && Setting("AutoRepairRetirement") && s_.producerValidator->HasValidated();
}

void ProducerRetirement::CleanUpNextDeprecated() {
    auto& inventory = Inventory();
    if (!inventory.DeprecationCleanupTime) Review();
    if (!inventory.PendingDeprecationRetirements.empty()) {
        const Data::TileType type = inventory.PendingDeprecationRetirements.front();
        inventory.PendingDeprecationRetirements.erase(inventory.PendingDeprecationRetirements.begin());
        ForceSave();
        s_.scheduler->Start(Retire(type, "DeprecationCleanup"), {}, "producer retirement");
        return;
    }
    if (!inventory.PendingDeprecationLeftovers.empty()) {
        auto leftovers = std::move(inventory.PendingDeprecationLeftovers);
        inventory.PendingDeprecationLeftovers.clear();
        if (ShowLeftovers(leftovers)) return;
    }
    ForceSave();
}

void ProducerRetirement::Review() {
    const Data::TileConfigData& config = s_.dataLoader->TileConfig();
    std::vector<Data::TileType> eligible;
    for (const auto& [type, chain] : config.Tiles)
        if (s_.mergeStorage->IsProducerSlotUnlocked(type)) eligible.push_back(type);
    std::stable_sort(eligible.begin(), eligible.end(), [&](Data::TileType a, Data::TileType b) {
        const int ua = config.FindChain(a)->back().Producer->StorageUnlockLevel;
        const int ub = config.FindChain(b)->back().Producer->StorageUnlockLevel;
        return ua != ub ? ua < ub : a < b;
    });
    std::set<Data::TileType> outside;
    for (const auto& [cell, tile] : s_.mergeGrid->Tiles())
        if (!tile->IsBubbled()) outside.insert(tile->Type());
    for (const auto& entry : Inventory().Contents) outside.insert(entry.Type);
    auto& grids = s_.mergeGridState->Data().Grids;
    if (auto grid = grids.find(MergeGridState::InventoryKey); grid != grids.end())
        for (const auto& item : grid->second.RewardQueue) outside.insert(item.Type);
    std::vector<Data::TileType> toRetire, leftovers;
    for (Data::TileType type : eligible) {
        if (outside.count(type))
            toRetire.push_back(type);
        else if (s_.mergeStorage->IsRetired(type))
            leftovers.push_back(type);
    }
    auto& inventory = Inventory();
    inventory.PendingDeprecationRetirements.insert(inventory.PendingDeprecationRetirements.end(), toRetire.begin(),
                                                   toRetire.end());
    inventory.PendingDeprecationLeftovers.insert(inventory.PendingDeprecationLeftovers.end(), leftovers.begin(),
                                                 leftovers.end());
    inventory.DeprecationCleanupTime =
        std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::system_clock::now());
    if (!leftovers.empty()) DropOrders(leftovers);
    s_.analytics->Invoke(
        PebblefenEvents::RetirementCleanupView,
        {{"Value", std::to_string(toRetire.size())},
         {"Level", std::to_string(GetCleanupItems(GetProducedTypes(GetLeftoversToOffer(leftovers))).Count())}});
}

// ---- Retiring ----------------------------------------------------------------------------------

Engine::Vec2 ProducerRetirement::StorageButtonPosition() const {
    if (auto* button = s_.mergeStorageCommand->StorageButton()) return button->WorldPosition();
    // Without a storage button on the screen the tiles leave over the board's top right corner.
    return s_.mergeGrid->CellCenter({1, 5}) + Engine::Vec2{1.5f, 1.5f};
}

Async::Task<void> ProducerRetirement::Retire(Data::TileType type, std::string reason) {
    const auto* chain = s_.dataLoader->TileConfig().FindChain(type);
    if (!chain || chain->empty()) co_return;
    const int topLevel = static_cast<int>(chain->size()) - 1;
    std::vector<std::shared_ptr<Board::IMergeTile>> tiles;
    for (const auto& [cell, tile] : s_.mergeGrid->Tiles())
        if (tile->Type() == type && !tile->IsBubbled()) tiles.push_back(tile);
    auto& inventory = Inventory();
    std::vector<Data::MergeTileData> stored;
    for (const auto& entry : inventory.Contents)
        if (entry.Type == type) stored.push_back(entry);
    int queued = 0;
    auto& grids = s_.mergeGridState->Data().Grids;
    auto grid = grids.find(MergeGridState::InventoryKey);
    if (grid != grids.end())
        for (const auto& item : grid->second.RewardQueue) queued += item.Type == type;
    const int total = static_cast<int>(tiles.size() + stored.size()) + queued;
    if (total == 0) co_return;

    std::vector<std::optional<Data::ProducerState>> states;
    for (const auto& tile : tiles)
        if (tile->Level() == topLevel)
            states.push_back(tile->ProducerState() ? std::optional(*tile->ProducerState()) : std::nullopt);
    for (const auto& entry : stored)
        if (entry.Level == topLevel) states.push_back(entry.ProducerState);
    if (grid != grids.end())
        for (const auto& item : grid->second.RewardQueue)
            if (item.Type == type && item.Level == topLevel) states.emplace_back();
    if (states.empty() && !s_.mergeStorage->IsRetired(type)) states.emplace_back();

    // Every copy leaves and every retired entry arrives in memory, then the record is written
    // once: a stop now finds the producer either untouched or wholly retired.
    for (const auto& state : states) {
        Data::MergeTileData entry;
        entry.Type = type;
        entry.Level = topLevel;
        entry.ProducerState = state;
        inventory.DeprecatedProducers.push_back(std::move(entry));
    }
    const Engine::Vec2 target = StorageButtonPosition();
    for (const auto& tile : tiles) {
        auto removed = s_.mergeGrid->RemoveTile(s_.mergeGrid->CellCenter(tile->GridPosition()), true);
        if (removed) s_.scheduler->Start(removed->AnimateAndDestroy(target, FlySeconds), {}, "retired tile flight");
    }
    if (!tiles.empty()) s_.mergeGrid->UpdateTileBackgrounds();
    std::erase_if(inventory.Contents, [type](const Data::MergeTileData& e) { return e.Type == type; });
    if (grid != grids.end())
        std::erase_if(grid->second.RewardQueue, [type](const Data::RewardQueueItem& i) { return i.Type == type; });
    ForceSave();
    if (queued > 0) s_.rewardQueueCommand->DeleteAll(type);  // refreshes the queue's button

    s_.analytics->Invoke(PebblefenEvents::AutoRetiredProducer, {{"Type", Data::ToString(type)},
                                                                {"Level", std::to_string(topLevel)},
                                                                {"Value", std::to_string(total)},
                                                                {"Reason", reason}});
    if (!states.empty()) s_.signals->Fire(Board::MergeStorageCommand::AddSignal{type, topLevel, true, true});
    DropOrders({type});

    isRetiring_ = true;
    try {
        if (!tiles.empty()) co_await s_.scheduler->Delay(CleanupDelaySeconds);
        ShowCleanup(type, topLevel, true);
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("Producer retirement's clean-up failed: ") + e.what());
    }
    isRetiring_ = false;
}

void ProducerRetirement::DropOrders(const std::vector<Data::TileType>& producers) {
    if (!s_.signals->IsDeclared<Orders::DropOrdersSignal>()) return;
    Orders::DropOrdersSignal signal;
    signal.Types = GetProducedTypes(producers);
    signal.Reason = "Retired";
    signal.OnDropped = [this](const Orders::DropOrdersSignal::HandedIn& handedIn) { RefundHandedIn(handedIn); };
    s_.signals->Fire(signal);
}

// ---- Leftovers -----------------------------------------------------------------------------------

std::set<Data::TileType> ProducerRetirement::GetProducedTypes(const std::vector<Data::TileType>& producers) const {
    const Data::TileConfigData& config = s_.dataLoader->TileConfig();
    std::set<Data::TileType> types;
    for (Data::TileType producer : producers)
        if (const auto* chain = config.FindChain(producer))
            for (const Data::TileData& level : *chain)
                if (level.Producer) config.GetProducedTypes(level, types);
    return types;
}

ProducerRetirement::CleanupItems ProducerRetirement::GetCleanupItems(
    const std::set<Data::TileType>& producedTypes) const {
    const Data::TileConfigData& config = s_.dataLoader->TileConfig();
    CleanupItems items;
    for (const auto& [cell, tile] : s_.mergeGrid->Tiles())
        if (producedTypes.count(tile->Type()) && IsCleanupTile(config, *tile)) items.Tiles.push_back(tile);
    const auto& contents = Inventory().Contents;
    for (std::size_t i = 0; i < contents.size(); ++i)
        if (producedTypes.count(contents[i].Type) && IsCleanupEntry(config, contents[i])) {
            items.Stored.push_back(i);
            items.StoredEntries.push_back(contents[i]);
        }
    return items;
}

std::vector<Data::TileType> ProducerRetirement::GetLeftoversToOffer(
    const std::vector<Data::TileType>& producers) const {
    const Data::TileConfigData& config = s_.dataLoader->TileConfig();
    std::set<Data::TileType> available;
    for (const auto& [cell, tile] : s_.mergeGrid->Tiles())
        if (IsCleanupTile(config, *tile)) available.insert(tile->Type());
    for (const auto& entry : Inventory().Contents)
        if (IsCleanupEntry(config, entry)) available.insert(entry.Type);
    std::vector<Data::TileType> offer;
    for (Data::TileType producer : producers) {
        if (!s_.mergeStorage->IsRetired(producer) || Contains(Inventory().CleanupShown, producer)) continue;
        const auto made = GetProducedTypes({producer});
        if (std::any_of(made.begin(), made.end(), [&](Data::TileType t) { return available.count(t) != 0; }))
            offer.push_back(producer);
    }
    return offer;
}

void ProducerRetirement::ShowCleanup(Data::TileType producer, int level, bool isAutomatic) {
    const std::vector<Data::TileType> producers{producer};
    auto cleanup = GetCleanupItems(GetProducedTypes(producers));
    if (isAutomatic || (!Contains(Inventory().CleanupShown, producer) && cleanup.Count() > 0))
        ShowView(producer, level, producers, cleanup);
}

bool ProducerRetirement::ShowLeftovers(const std::vector<Data::TileType>& producers) {
    const auto offer = GetLeftoversToOffer(producers);
    if (offer.empty()) return false;
    ShowView(Data::TileType::None, 0, offer, GetCleanupItems(GetProducedTypes(offer)));
    return true;
}

void ProducerRetirement::ShowView(Data::TileType producer, int level, const std::vector<Data::TileType>& producers,
                                  const CleanupItems& items) {
    auto& shown = Inventory().CleanupShown;
    bool appended = false;
    for (Data::TileType p : producers)
        if (!Contains(shown, p)) {
            shown.push_back(p);
            appended = true;
        }
    if (appended) ForceSave();
    std::map<RetirementPricing::Item, int> groups;
    const auto all = items.All();
    for (const auto& item : all) ++groups[item];
    RetirementCleanupView::Data data;
    data.Producer = producer;
    data.ProducerLevel = level;
    data.Producers = producers;
    for (const auto& [item, count] : groups) data.Items.push_back({item.first, item.second, count});
    const auto prices = RetirementPricing::PriceItems(all, GetProducersByItem(producers));
    for (int price : prices) data.EnergyValue += price;
    s_.signals->Fire(Ui::SignalView::ShowViewSignal{.ViewToShow = Ui::ViewType::Of<RetirementCleanupView>(),
                                                    .Data = data,
                                                    .OverlayClickClosesView = false,
                                                    .Priority = INT_MIN});
}

// ---- The sale and the refund -----------------------------------------------------------------------

RetirementPricing::ProducerMap ProducerRetirement::GetProducersByItem(const std::vector<Data::TileType>& roots) const {
    return RetirementPricing::GetProducersByItem(s_.dataLoader->TileConfig(), roots);
}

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
    auto cleanup = GetCleanupItems(GetProducedTypes(producers));
    const auto prices = RetirementPricing::PriceItems(cleanup.All(), GetProducersByItem(producers));
    const std::string transactionId = NewTransactionId();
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
        if (s_.commits) commit.emplace(s_.commits->BeginCommit());
        for (std::size_t i = 0; i < cleanup.Tiles.size(); ++i) {
            const auto& tile = cleanup.Tiles[i];
            const RetirementPricing::Item item{tile->Type(), tile->Level()};
            auto burst = std::find_if(bursts.begin(), bursts.end(), [&](const Burst& b) { return b.item == item; });
            if (burst == bursts.end())
                burst = bursts.insert(bursts.end(), Burst{item, Engine::WorldPositionOf(tile->Object()), 0});
            burst->energy += prices[i];
            RecordSale(item.first, item.second, prices[i]);
            if (s_.mergeGridVfx) s_.mergeGridVfx->SpawnExplosion(*tile);
            if (auto removed = s_.mergeGrid->RemoveTile(s_.mergeGrid->CellCenter(tile->GridPosition()), true))
                removed->Destroy(false);
        }
        int storedEnergy = 0;
        for (std::size_t i = 0; i < cleanup.StoredEntries.size(); ++i) {
            const int price = prices[cleanup.Tiles.size() + i];
            storedEnergy += price;
            RecordSale(cleanup.StoredEntries[i].Type, cleanup.StoredEntries[i].Level, price);
        }
        auto& contents = Inventory().Contents;
        for (auto it = cleanup.Stored.rbegin(); it != cleanup.Stored.rend(); ++it)
            contents.erase(contents.begin() + static_cast<std::ptrdiff_t>(*it));
        s_.mergeGrid->UpdateTileBackgrounds();
        ForceSave();
        for (const auto& burst : bursts) amount += burst.energy;
        amount += storedEnergy;
        if (storedEnergy > 0)
            bursts.insert(bursts.begin(), Burst{{Data::TileType::None, 0}, StorageButtonPosition(), storedEnergy});
        if (amount != 0) {
            s_.signals->Fire(
                Rewards::CurrencyDisplayHold::HoldSignal{transactionId, {{Data::CurrencyType::Energy, amount}}});
            s_.currencyTracker->ModifyBalance(Data::CurrencyType::Energy, static_cast<float>(amount),
                                              "RetirementCleanup", transactionId);
        }
    }
    if (s_.signals->IsDeclared<Orders::CompleteOrderRequirementSignal>())
        s_.signals->Fire(Orders::CompleteOrderRequirementSignal{});
    if (amount == 0) co_return;
    for (const Burst& burst : bursts) {
        if (burst.energy == 0) continue;
        Data::ConsumeData consume;
        consume.Type = Data::ConsumeData::ConsumeType::Energy;
        consume.Amount = burst.energy;
        auto signals = s_.signals;
        const int energy = burst.energy;
        auto release = [signals, transactionId, energy] {
            signals->Fire(
                Rewards::CurrencyDisplayHold::ReleaseSignal{transactionId, Data::CurrencyType::Energy, energy});
        };
        if (s_.mergeGridVfx)
            s_.mergeGridVfx->PlayCurrencyEffect(consume, burst.from, release);
        else
            release();
        co_await s_.scheduler->Delay(BurstSpacingSeconds);
    }
}

void ProducerRetirement::RefundHandedIn(const Orders::DropOrdersSignal::HandedIn& handedIn) {
    if (handedIn.empty()) return;
    const Data::TileConfigData& config = s_.dataLoader->TileConfig();
    std::vector<Data::TileType> roots;
    for (const auto& [type, chain] : config.Tiles)
        if (!chain.empty() && config.IsRootProducer(type)) roots.push_back(type);
    std::vector<RetirementPricing::Item> items;
    for (const auto& entry : handedIn) items.emplace_back(entry.Type, entry.Level);
    int sum = 0;
    for (int price : RetirementPricing::PriceItems(items, GetProducersByItem(roots))) sum += price;
    if (sum != 0)
        s_.currencyTracker->ModifyBalance(Data::CurrencyType::Energy, static_cast<float>(sum), "RetiredOrder",
                                          NewTransactionId());
}

}  // namespace Pebblefen::Tasks
