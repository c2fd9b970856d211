/*
 * Shows the stored tiles and the producers as two tabs of rows and turns clicks into requests.
 * Rebuild fills MergeStorageItems and ProducerItems from the save and Refresh draws them, so
 * handlers change the lists first and redraw after. A take-out only fires a request; the row
 * changes when the request's OnSuccess comes back. Sprites may arrive later through callbacks,
 * which check that their row still fits before writing. Construct has to run first, since it
 * supplies the services and the bus.
 */
#include "producers/storage/MergeStorageView.h"

#include <algorithm>

#include "core/ILocalizedTextProvider.h"
#include "data/DataLoader.h"
#include "data/GameData.h"
#include "data/records/MergeGridState.h"
#include "data/records/PlayerState.h"
#include "framework/data/ISaveCommits.h"
#include "framework/data/ISaveManager.h"
#include "framework/ui/ViewChildren.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "producers/storage/IStorageTaskNeeds.h"
#include "producers/storage/MergeStorageRequirementMonitor.h"
#include "producers/storage/ProducerSlotMonitor.h"
#include "rewards/ScreenPoints.h"
#include "rewards/SpendGemsCommand.h"
#include "ui/DynamicViewPresenter.h"

namespace Pebblefen::Producers {

PF_SIGNAL_VIEW(MergeStorageView, "MergeStorageView");

namespace {

using Framework::Ui::ChildComponent;
using Framework::Ui::SetText;
using Framework::Ui::ShowChild;

std::string ItemRow(std::size_t i) { return "Window/Items/Row" + std::to_string(i); }
std::string ProducerRow(std::size_t i) { return "Window/Producers/Row" + std::to_string(i); }

}  // namespace

void MergeStorageView::Construct(
    std::shared_ptr<Framework::Data::ISaveManager<Data::MergeGridState>> mergeGridState,
    std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> playerState,
    std::shared_ptr<Data::GameData> gameData, std::shared_ptr<Data::IDataLoader> dataLoader,
    Di::Optional<IStorageTaskNeeds> taskNeeds, std::shared_ptr<Core::ILocalizedTextProvider> texts,
    std::shared_ptr<Framework::Data::ISaveCommits> saveCommits,
    std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
    std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager, std::shared_ptr<Di::SignalBus> signals,
    std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter, std::shared_ptr<Engine::Tweener> tweener) {
    // Filled before Subscribe, which looks up its texts through services_; the bus arrives with
    // the base Construct and is also needed there.
    services_ = {mergeGridState, playerState, gameData, dataLoader, taskNeeds, texts, saveCommits};
    Ui::SignalView::Construct(std::move(overlayView), std::move(viewDisplayManager), std::move(signals),
                              std::move(viewPresenter), std::move(tweener));
    Subscribe();
}

void MergeStorageView::Subscribe() {
    // A repeated call starts from nothing, so no signal is handled twice. The texts are set before
    // the bus check and are there even without a bus.
    subscriptions_.clear();
    Title = Text("STORAGE");
    InventoryDescription = Text("STORAGE_DESCRIPTION");
    ProducerDescription = Text("STORAGE_PRODUCER_DESCRIPTION");
    auto* bus = Signals();
    if (!bus) return;
    subscriptions_.push_back(bus->Subscribe<MergeStorage::ItemStoredSignal>(
        [this](const MergeStorage::ItemStoredSignal& s) { AddToInventory(s); }));
    subscriptions_.push_back(bus->Subscribe<MergeStorageRequirementMonitor::ItemsNeededSignal>(
        [this](const MergeStorageRequirementMonitor::ItemsNeededSignal& s) { OnItemsNeeded(s.NeededItems); }));
    subscriptions_.push_back(bus->Subscribe<ProducerSlotMonitor::AvailableProducerSlots>(
        [this](const ProducerSlotMonitor::AvailableProducerSlots& s) { OnAvailableProducerSlots(s.Count); }));
}

std::string MergeStorageView::Text(const std::string& key) const {
    return services_.texts ? services_.texts->GetLocalString(key) : key;
}

void MergeStorageView::Initialize() {
    Ui::SignalView::Initialize();
    auto listen = [this](const std::string& path, std::function<void()> action) {
        if (auto* button = Framework::Ui::ChildComponent<Engine::Button>(*this, path))
            listeners_.push_back(button->onClick.AddListener(std::move(action), Lifetime()));
    };
    listen("Window/btnClose", [this] { Close(); });
    listen("Window/TabItems", [this] { ShowTab(false); });
    listen("Window/TabProducers", [this] { ShowTab(true); });
    // Widget row i stands for MergeStorageItems[i]. The handler looks the item up at click time,
    // so it stays right after the list is rebuilt or shifted, and the position is measured at the
    // click too.
    for (std::size_t i = 0; i < ItemRows; ++i)
        listen(ItemRow(i), [this, i] { OnInventorySlotClicked(i, RowPosition(ItemRow(i))); });
    for (std::size_t i = 0; i < ProducerRows; ++i) listen(ProducerRow(i), [this, i] { RemoveProducer(i); });
}

void MergeStorageView::SetData(const std::any&) { Open(); }

void MergeStorageView::Open() {
    // Fired before the rebuild, so changes that listeners make during the call are part of the
    // rows drawn below.
    if (auto* bus = Signals()) bus->Fire(MergeStorageView::RefreshProducersSignal{});
    Rebuild();
}

void MergeStorageView::Rebuild() {
    RebuildStorageItems();
    RebuildProducerItems();
    Refresh();
}

void MergeStorageView::ShowTab(bool producers) {
    ProducerTabShown = producers;
    Refresh();
}

bool MergeStorageView::NeededForTask(int level, Data::TileType type) const {
    return services_.taskNeeds && services_.taskNeeds->HasTask(level, type);
}

// Starts a sprite lookup for one row: the returned picture is used at once and the callback may
// replace it. An index alone does not identify an item, because removals move rows up, so type and
// level are copied into the callback and compared with the row it finds.
void MergeStorageView::SetIcon(std::size_t index) {
    if (!services_.gameData) return;
    MergeStorageItem& row = MergeStorageItems[index];
    std::weak_ptr<void> alive = Lifetime();
    const Data::TileType type = row.Type;
    const int level = row.Level;
    row.Icon = services_.gameData->GetMergeTileOrPlaceholder(
        type, level, [this, alive, index, type, level](const std::string& sprite) {
            // Dropped when the row was removed or shows another item by now.
            if (alive.expired() || index >= MergeStorageItems.size()) return;
            MergeStorageItem& held = MergeStorageItems[index];
            if (held.Type != type || held.Level != level) return;
            held.Icon = sprite;
            Refresh();
        });
}

// Builds one row for each stored entry in save order, then empty rows up to SlotsAvailable, then
// one purchasable row while more slots can be sold. With 3 entries and 5 slots, rows 0 to 2 hold
// tiles, 3 and 4 are empty and 5 is purchasable at SlotPrice(5).
void MergeStorageView::RebuildStorageItems() {
    if (!services_.mergeGridState) return;
    const auto& inventory = services_.mergeGridState->Data().MergeInventoryState;
    MergeStorageItems.clear();
    for (const auto& entry : inventory.Contents)
        MergeStorageItems.push_back({{}, entry.Type, entry.Level, false, 0, NeededForTask(entry.Level, entry.Type)});
    for (std::size_t i = 0; i < MergeStorageItems.size(); ++i) SetIcon(i);
    while (static_cast<int>(MergeStorageItems.size()) < inventory.SlotsAvailable) MergeStorageItems.push_back({});
    if (inventory.SlotsAvailable < MaxSlots())
        MergeStorageItems.push_back({{}, Data::TileType::None, 0, true, SlotPrice(inventory.SlotsAvailable), false});
}

// Works like SetIcon, but the type alone identifies the row, because each entry of Tiles gives at
// most one producer row.
void MergeStorageView::SetProducerSprite(std::size_t index, int topLevel) {
    if (!services_.gameData) return;
    ProducerItem& row = ProducerItems[index];
    std::weak_ptr<void> alive = Lifetime();
    const Data::TileType type = row.Type;
    row.Sprite = services_.gameData->GetMergeTileOrPlaceholder(
        type, topLevel, [this, alive, index, type](const std::string& sprite) {
            if (alive.expired() || index >= ProducerItems.size() || ProducerItems[index].Type != type) return;
            ProducerItems[index].Sprite = sprite;
            Refresh();
        });
}

void MergeStorageView::RebuildProducerItems() {
    ProducerItems.clear();
    if (!services_.dataLoader || !services_.mergeGridState) return;
    struct Chain {
        Data::TileType type;
        int top;
        const Data::ProducerData* producer;
    };
    std::vector<Chain> chains;
    for (const auto& [type, levels] : services_.dataLoader->TileConfig().Tiles) {
        // Only chains whose last level is a producer count. Levels are numbered from 0, so a chain
        // of 8 has top level 7.
        if (levels.empty() || !levels.back().Producer) continue;
        chains.push_back({type, static_cast<int>(levels.size()) - 1, &*levels.back().Producer});
    }
    // Orders the rows by DeprecatedLevel; the stable sort leaves chains with equal values in
    // config order, so they do not swap places between rebuilds.
    std::stable_sort(chains.begin(), chains.end(), [](const Chain& a, const Chain& b) {
        return a.producer->DeprecatedLevel < b.producer->DeprecatedLevel;
    });
    const auto& retired = services_.mergeGridState->Data().MergeInventoryState.DeprecatedProducers;
    // The level used is one above XpLevel: with XpLevel 4 it is 5, so a chain unlocking at 5 is
    // shown and one unlocking at 6 is locked. Without player state it is 1.
    const int shownLevel = services_.playerState ? services_.playerState->Data().XpLevel + 1 : 1;
    std::vector<std::pair<std::size_t, int>> sprites;
    for (const Chain& chain : chains) {
        const int unlock = chain.producer->StorageUnlockLevel;
        if (unlock <= 0) continue;
        const auto held = std::count_if(retired.begin(), retired.end(), [&](const Data::MergeTileData& e) {
            return e.Type == chain.type && e.Level == chain.top;
        });
        ProducerItem row;
        row.Level = unlock;
        // A producer held in storage is shown whatever the level, so it can still be taken out. A
        // locked row gets type None, which makes RemoveProducer refuse it, and no sprite is
        // requested for it.
        if (held < 1 && shownLevel < unlock) {
            row.Type = Data::TileType::None;
            row.IsLocked = true;
            row.IsStored = true;
        } else {
            row.Type = chain.type;
            row.IsStored = held > 0;
            sprites.emplace_back(ProducerItems.size(), chain.top);
        }
        ProducerItems.push_back(row);
    }
    // Sprites are requested once the list is complete, so a callback that answers during the call
    // redraws all rows and not a part of them.
    for (const auto& [index, top] : sprites) SetProducerSprite(index, top);
}

void MergeStorageView::OnInventorySlotClicked(std::size_t index, Engine::Vec2 position) {
    if (index >= MergeStorageItems.size()) return;
    const MergeStorageItem& item = MergeStorageItems[index];
    auto* bus = Signals();
    if (!bus) return;
    if (item.IsPurchasable) {
        // The payment and the slot are written as one: a stop between them loses neither.
        std::optional<Framework::Data::ISaveCommits::Scope> commit;
        // Held until the return below, so it covers everything done during Fire, including
        // PurchaseSlot when it is called from there. Without saveCommits the purchase goes ahead
        // with no shared commit.
        if (services_.saveCommits) commit.emplace(services_.saveCommits->BeginCommit());
        bus->Fire(Rewards::SpendGemsCommand::Signal{item.PurchasePrice, SlotReason, [this] { PurchaseSlot(); }});
        return;
    }
    if (!item.IsSet()) return;
    StorageRemoveRequest request;
    request.Index = static_cast<int>(index);
    request.Icon = item.Icon;
    request.Position = position;
    // The row is left alone until the request succeeds, so a refused one needs no undo. The weak
    // lifetime keeps a late answer from touching a view that is gone.
    request.OnSuccess = [this, index, alive = std::weak_ptr<void>(Lifetime())] {
        if (!alive.expired()) RemoveFromInventory(index);
    };
    SendRemove(request);
}

void MergeStorageView::SendRemove(const StorageRemoveRequest& request) {
    if (auto* bus = Signals()) bus->Fire(RemoveSignal{request});
}

// Closes the gap by copying each later row one place up; where the next row is the purchasable
// one, an empty row is written instead, so the offer is not doubled. With MaxSlots above 4, [A, B,
// empty, purchasable] and index 0 give [B, empty, empty, purchasable]. Only the rows change here,
// not the save.
void MergeStorageView::RemoveFromInventory(std::size_t index) {
    auto& rows = MergeStorageItems;
    for (std::size_t i = index; i + 1 < rows.size(); ++i) {
        const MergeStorageItem next = rows[i + 1];
        if (next.IsPurchasable) {
            rows[i] = {};
        } else {
            rows[i] = {next.Icon, next.Type, next.Level, false, 0, next.IsNeededForTask};
            // A row still showing the loading icon has a lookup tied to its old index, whose
            // answer may be dropped there, so the item asks again from its new place.
            if (ReloadsShiftedIcons() && services_.gameData && rows[i].IsSet() &&
                rows[i].Icon == services_.gameData->LoadingIcon())
                SetIcon(i);
        }
    }
    if (static_cast<int>(rows.size()) == MaxSlots() && !rows.empty()) rows.back() = {};
    Refresh();
}

// Runs as the payment's callback. The new slot is added to the save and written before the rows
// change. Going from 5 slots to 6, row 5 turns from purchasable to empty and row 6 is added at
// SlotPrice(6); once the list holds MaxSlots rows, no further one is offered.
void MergeStorageView::PurchaseSlot() {
    if (!services_.mergeGridState) return;
    ++purchases_;
    auto& inventory = services_.mergeGridState->Data().MergeInventoryState;
    inventory.SlotsAvailable += 1;
    services_.mergeGridState->ForceSave();
    if (!MergeStorageItems.empty() && MergeStorageItems.back().IsPurchasable) MergeStorageItems.back() = {};
    if (static_cast<int>(MergeStorageItems.size()) < MaxSlots())
        MergeStorageItems.push_back({{}, Data::TileType::None, 0, true, SlotPrice(inventory.SlotsAvailable), false});
    Refresh();
}

void MergeStorageView::RemoveProducer(std::size_t index) {
    if (index >= ProducerItems.size()) return;
    const ProducerItem& row = ProducerItems[index];
    if (row.Type == Data::TileType::None || row.IsLocked || !row.IsStored) return;
    auto* bus = Signals();
    if (!bus) return;
    StorageRemoveRequest request;
    request.IsProducer = true;
    request.Index = static_cast<int>(index);
    request.Type = row.Type;
    request.OnSuccess = [this, index, alive = std::weak_ptr<void>(Lifetime())] {
        if (!alive.expired()) RemoveProducerFromInventory(index);
    };
    SendRemove(request);
}

// Looks at the save again instead of just clearing the flag, because several producers of one type
// may be stored: with two and one taken out, the row stays stored. The taken entry must have left
// DeprecatedProducers before OnSuccess is called.
void MergeStorageView::RemoveProducerFromInventory(std::size_t index) {
    if (index >= ProducerItems.size() || !services_.mergeGridState) return;
    const auto& retired = services_.mergeGridState->Data().MergeInventoryState.DeprecatedProducers;
    const Data::TileType type = ProducerItems[index].Type;
    ProducerItems[index].IsStored =
        std::any_of(retired.begin(), retired.end(), [type](const Data::MergeTileData& e) { return e.Type == type; });
    Refresh();
}

void MergeStorageView::AddToInventory(const MergeStorage::ItemStoredSignal& signal) {
    if (signal.IsRetirement) return;
    // The first empty row is taken; when there is none, the signal leaves the rows as they are.
    for (std::size_t i = 0; i < MergeStorageItems.size(); ++i) {
        MergeStorageItem& row = MergeStorageItems[i];
        if (row.IsSet() || row.IsPurchasable) continue;
        row.Type = signal.Type;
        row.Level = signal.Level;
        row.IsNeededForTask = NeededForTask(signal.Level, signal.Type);
        SetIcon(i);
        Refresh();
        return;
    }
}

// Matches by type and level, so every copy of a needed tile is marked. The flag of each tile row
// is overwritten, so an empty list clears them all.
void MergeStorageView::OnItemsNeeded(const std::vector<Data::MergeTileData>& neededItems) {
    for (auto& row : MergeStorageItems) {
        if (!row.IsSet()) continue;
        row.IsNeededForTask = std::any_of(neededItems.begin(), neededItems.end(), [&](const Data::MergeTileData& e) {
            return e.Type == row.Type && e.Level == row.Level;
        });
    }
    Refresh();
}

void MergeStorageView::OnAvailableProducerSlots(int count) {
    IsProducerSlotAvailable = count > 0;
    Refresh();
}

Engine::Vec2 MergeStorageView::RowPosition(const std::string& path) const {
    auto* owner = Owner();
    auto* row = owner ? owner->Find(path) : nullptr;
    if (!row) return {};
    return Rewards::ScreenPoints::CenterOf(*row).value_or(Engine::Vec2{});
}

void MergeStorageView::Refresh() {
    // With no owner there is nothing to draw on; the lists keep their changes for a later Refresh.
    if (!Owner()) return;
    Framework::Ui::SetText(*this, "Window/Title", Title);
    Framework::Ui::SetText(*this, "Window/Description", ProducerTabShown ? ProducerDescription : InventoryDescription);
    Framework::Ui::ShowChild(*this, "Window/Items", !ProducerTabShown);
    Framework::Ui::ShowChild(*this, "Window/Producers", ProducerTabShown);
    Framework::Ui::ShowChild(*this, "Window/TabProducers/Notification", IsProducerSlotAvailable);
    Framework::Ui::ShowChild(*this, "Window/TabItems/Selected", !ProducerTabShown);
    Framework::Ui::ShowChild(*this, "Window/TabProducers/Selected", ProducerTabShown);
    for (std::size_t i = 0; i < ItemRows; ++i) {
        const std::string path = ItemRow(i);
        const bool used = i < MergeStorageItems.size();
        Framework::Ui::ShowChild(*this, path, used);
        if (!used) continue;
        const MergeStorageItem& row = MergeStorageItems[i];
        Framework::Ui::ShowChild(*this, path + "/Icon", row.IsSet() && !row.Icon.empty());
        if (auto* image = Framework::Ui::ChildComponent<Engine::Image>(*this, path + "/Icon")) image->sprite = row.Icon;
        Framework::Ui::ShowChild(*this, path + "/Needed", row.IsSet() && row.IsNeededForTask && !row.IsPurchasable);
        Framework::Ui::ShowChild(*this, path + "/Purchase", row.IsPurchasable);
        Framework::Ui::SetText(*this, path + "/Purchase/Price", std::to_string(row.PurchasePrice));
        if (auto* button = Framework::Ui::ChildComponent<Engine::Button>(*this, path))
            button->interactable = row.IsSet() || row.IsPurchasable;
    }
    for (std::size_t i = 0; i < ProducerRows; ++i) {
        const std::string path = ProducerRow(i);
        const bool used = i < ProducerItems.size();
        Framework::Ui::ShowChild(*this, path, used);
        if (!used) continue;
        const ProducerItem& row = ProducerItems[i];
        if (auto* image = Framework::Ui::ChildComponent<Engine::Image>(*this, path + "/Icon"))
            image->sprite = row.Sprite;
        // Locked rows carry IsStored true as well, so the stored mark also tests the lock. A
        // locked row shows the question mark and its unlock level in place of the picture.
        Framework::Ui::ShowChild(*this, path + "/Icon", !row.IsLocked);
        Framework::Ui::ShowChild(*this, path + "/Question", row.IsLocked);
        Framework::Ui::ShowChild(*this, path + "/Stored", row.IsStored && !row.IsLocked);
        Framework::Ui::ShowChild(*this, path + "/Lock", row.IsLocked);
        Framework::Ui::SetText(*this, path + "/Lock/Level", std::to_string(row.Level));
        if (auto* button = Framework::Ui::ChildComponent<Engine::Button>(*this, path))
            button->interactable = !row.IsLocked && row.IsStored && row.Type != Data::TileType::None;
    }
}

}  // namespace Pebblefen::Producers
