#pragma once
// The older storage window (a plain window; nothing in the game opens it: the storage button and
// the board's open-with-storage signal open MergeStorageView). It works as the newer one
// with these differences: slots are sold up to 30; its rows are MergeStorageItemView list items
// that send their own signals (a set row asks to be taken out, the purchasable row to be
// bought); it also lists the material currencies with their balances, kept up to date from the
// wallet; a producer row that is absent logs "ProducerItem was null"; a row that takes the next
// row's place keeps whatever picture that row had; before its first data it shows placeholder
// content.
#include <vector>

#include "data/CurrencyType.h"
#include "producers/storage/MergeStorageItemView.h"
#include "producers/storage/MergeStorageView.h"

namespace Pebblefen::Data {
struct CurrencyData;
}  // namespace Pebblefen::Data

namespace Pebblefen::Producers {

struct CurrencyItem {
    Data::CurrencyType Type = Data::CurrencyType::None;
    std::string Icon;
    int Quantity = 0;
    int RawType = 0;
    std::string Detail1, Detail2;
};

class MergeStorageListView : public MergeStorageView {
public:
    using RemoveSignal = MergeStorageListViewRemoveSignal;
    static constexpr int MaxStorageSlots = 30;

    void Construct(Di::Optional<Framework::Data::ISaveManager<Data::MergeGridState>> mergeGridState,
                   Di::Optional<Framework::Data::ISaveManager<Data::PlayerState>> playerState,
                   Di::Optional<Data::GameData> gameData, Di::Optional<Data::IDataLoader> dataLoader,
                   Di::Optional<IStorageTaskNeeds> taskNeeds, Di::Optional<Core::ILocalizedTextProvider> texts,
                   Di::Optional<Framework::Data::ISaveCommits> saveCommits,
                   Di::Optional<Data::CurrencyData> currencyData,
                   std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                   std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                   std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter,
                   Di::Optional<Engine::Tweener> tweener);
    // The currency records for the material list (tests give them).
    void SetCurrencyData(std::shared_ptr<Data::CurrencyData> currencyData) { currencyData_ = std::move(currencyData); }
    // Hears its rows' signals and the wallet's balance event besides the newer window's signals.
    void SubscribeRows();
    void SetDefaultValues();
    void RebuildCurrencyItems();
    void OnBalanceChanged(Data::CurrencyType type, double balance);
    // Producer-row clicks arrive here by index (the layout binds them); none for an absent row.
    void RemoveProducerRow(const ProducerItem* row, std::size_t index);

    std::vector<CurrencyItem> CurrencyItems;

protected:
    void Initialize() override;
    void SetData(const std::any& data) override;
    int MaxSlots() const override { return MaxStorageSlots; }
    void SendRemove(const StorageRemoveRequest& request) override;
    bool ReloadsShiftedIcons() const override { return false; }
    // Also tells each row what it shows, so its click sends the right signal.
    void Refresh() override;

private:
    bool IsMaterial(Data::CurrencyType type) const;

    std::shared_ptr<Data::CurrencyData> currencyData_;
    std::vector<Di::Subscription> rowSubscriptions_;
    std::shared_ptr<Di::SignalBus> rowSignals_;
};

}  // namespace Pebblefen::Producers
