/*
 * Runs a storage window on the base class's row logic and adds row-level signals and a list of
 * material currencies. Construct subscribes, Initialize puts in sample rows, and SetData replaces
 * them through the base rebuild before filling CurrencyItems. Refresh rebinds the row components,
 * so a click comes back over the bus as an index into MergeStorageItems and goes to the base click
 * handler. Wallet signals change single CurrencyItems entries in between.
 */
#include "producers/storage/MergeStorageListView.h"

#include "core/ILocalizedTextProvider.h"
#include "data/CurrencyData.h"
#include "data/DataLoader.h"
#include "data/GameData.h"
#include "data/records/MergeGridState.h"
#include "data/records/PlayerState.h"
#include "framework/data/ISaveCommits.h"
#include "framework/data/ISaveManager.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweener.h"
#include "producers/storage/IStorageTaskNeeds.h"
#include "rewards/CurrencyTracker.h"
#include "ui/DynamicViewPresenter.h"

namespace Pebblefen::Producers {

PF_SIGNAL_VIEW(MergeStorageListView, "MergeStorageListView");

void MergeStorageListView::Construct(
    Di::Optional<Framework::Data::ISaveManager<Data::MergeGridState>> mergeGridState,
    Di::Optional<Framework::Data::ISaveManager<Data::PlayerState>> playerState, Di::Optional<Data::GameData> gameData,
    Di::Optional<Data::IDataLoader> dataLoader, Di::Optional<IStorageTaskNeeds> taskNeeds,
    Di::Optional<Core::ILocalizedTextProvider> texts, Di::Optional<Framework::Data::ISaveCommits> saveCommits,
    Di::Optional<Data::CurrencyData> currencyData, std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
    std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager, std::shared_ptr<Di::SignalBus> signals,
    std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter, Di::Optional<Engine::Tweener> tweener) {
    currencyData_ = currencyData.Shared();
    // Copied before the call below moves signals away; Refresh hands this pointer to the rows.
    rowSignals_ = signals;
    MergeStorageView::Construct(std::move(mergeGridState), std::move(playerState), std::move(gameData),
                                std::move(dataLoader), std::move(taskNeeds), std::move(texts), std::move(saveCommits),
                                std::move(overlayView), std::move(viewDisplayManager), std::move(signals),
                                std::move(viewPresenter), std::move(tweener));
    SubscribeRows();
}

void MergeStorageListView::Initialize() {
    MergeStorageView::Initialize();
    // Overwrites the rows outright, so it must run before SetData; real rows built earlier would
    // be replaced by the samples.
    SetDefaultValues();
}

void MergeStorageListView::SubscribeRows() {
    rowSubscriptions_.clear();
    auto* bus = Signals();
    if (!bus) return;
    rowSubscriptions_.push_back(
        bus->Subscribe<MergeStorageItemView::RemoveItemSignal>([this](const MergeStorageItemView::RemoveItemSignal& s) {
            // A negative index turns into a very large size_t and fails the bounds check in
            // OnInventorySlotClicked, so it is ignored.
            OnInventorySlotClicked(static_cast<std::size_t>(s.Index), s.Position);
        }));
    rowSubscriptions_.push_back(
        bus->Subscribe<MergeStorageItemView::AddSlotSignal>([this](const MergeStorageItemView::AddSlotSignal& s) {
            OnInventorySlotClicked(static_cast<std::size_t>(s.Index), {});
        }));
    rowSubscriptions_.push_back(bus->Subscribe<Rewards::CurrencyTracker::CurrencySignal>(
        [this](const Rewards::CurrencyTracker::CurrencySignal& s) {
            if (s.Type == Data::CurrencyType::None || !s.Balances) return;
            auto it = s.Balances->find(s.Type);
            if (it != s.Balances->end()) OnBalanceChanged(s.Type, it->second);
        }));
}

void MergeStorageListView::Refresh() {
    MergeStorageView::Refresh();
    auto* owner = Owner();
    if (!owner) return;
    // Rebound on every redraw because the row components stay in place while the items move
    // between them: after the item in row 0 is taken out, row 0 must answer for the item that was
    // in row 1.
    for (std::size_t i = 0; i < MergeStorageItems.size(); ++i)
        if (auto* row = owner->Find("Window/Items/Row" + std::to_string(i)))
            if (auto* item = row->GetComponent<MergeStorageItemView>())
                item->Bind(rowSignals_, static_cast<int>(i), MergeStorageItems[i].IsSet(),
                           MergeStorageItems[i].IsPurchasable);
}

void MergeStorageListView::SetData(const std::any& data) {
    MergeStorageView::SetData(data);
    RebuildCurrencyItems();
}

// The body reads like the base method, but RemoveSignal is looked up in this class and means
// MergeStorageListViewRemoveSignal.
void MergeStorageListView::SendRemove(const StorageRemoveRequest& request) {
    if (auto* bus = Signals()) bus->Fire(RemoveSignal{request});
}

bool MergeStorageListView::IsMaterial(Data::CurrencyType type) const {
    const Data::CurrencyData::Currency* entry = currencyData_ ? currencyData_->Find(type) : nullptr;
    return entry && entry->IsMaterial;
}

void MergeStorageListView::RebuildCurrencyItems() {
    // Cleared before the check, so without player state the list ends up empty and does not keep
    // the samples.
    CurrencyItems.clear();
    const auto& player = GetServices().playerState;
    if (!player) return;
    for (const auto& [type, balance] : player->Data().Currencies) {
        if (!IsMaterial(type)) continue;
        // Find cannot return null here: IsMaterial was true only because both currencyData_ and
        // the entry exist. The cast drops fractions, so 12.9 becomes 12.
        CurrencyItems.push_back({type, currencyData_->Find(type)->Icon, static_cast<int>(balance)});
    }
}

// An entry already listed is updated in place, so the list keeps its order; a material not listed
// yet goes to the end.
void MergeStorageListView::OnBalanceChanged(Data::CurrencyType type, double balance) {
    if (!IsMaterial(type)) return;
    for (auto& item : CurrencyItems)
        if (item.Type == type) {
            item.Quantity = static_cast<int>(balance);
            return;
        }
    CurrencyItems.push_back({type, currencyData_->Find(type)->Icon, static_cast<int>(balance)});
}

void MergeStorageListView::RemoveProducerRow(const ProducerItem* row, std::size_t index) {
    if (!row) {
        Engine::Log::Error("ProducerItem was null");
        return;
    }
    RemoveProducer(index);
}

void MergeStorageListView::SetDefaultValues() {
    // Gives 11 rows: indexes 0 to 6 hold a level 0 Coffee tile, 7 to 9 are empty and 10 is
    // purchasable at 100. Nothing is redrawn here.
    MergeStorageItems.assign(7, MergeStorageItem{{}, Data::TileType::Coffee, 0, false, 0, false});
    MergeStorageItems.insert(MergeStorageItems.end(), 3, MergeStorageItem{});
    MergeStorageItems.push_back({{}, Data::TileType::None, 0, true, 100, false});
    CurrencyItems = {{Data::CurrencyType::Maps, {}, 5},
                     {Data::CurrencyType::Research, {}, 6},
                     {Data::CurrencyType::Gems, {}, 12},
                     {Data::CurrencyType::Energy, {}, 100}};
}

}  // namespace Pebblefen::Producers
