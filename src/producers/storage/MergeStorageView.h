#pragma once
// The storage window, with two tabs: the item slots (tap a stored item to bring it back to the
// board, tap the last row to buy the next slot for gems) and the producer slots (tap a retired
// producer to bring it back). It holds display copies only: every change goes through the
// board's storage command or the gem payment, and a bought slot is written together with its
// payment in one commit, so a stop at any moment leaves both or neither.
//
// The next slot costs (slots + 2) x (slots + 3) / 2 gems: 28 at the default 5 slots, 561 at 31;
// none is sold at 32.
//
// Template ("Templates/Views/MergeStorageView"), under "Window": "Title", "Description"
// (Text), "btnClose", the tab buttons "TabItems" and "TabProducers" (the latter with its
// "Notification" dot), the pages "Items" (rows "Row0".."Row32": Button; "Icon" (Image),
// "Needed", "Purchase" with "Purchase/Price") and "Producers" (rows "Row0".."Row7": Button;
// "Icon" (Image), "Stored", "Lock" with "Lock/Level").
#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "data/MergeGridData.h"
#include "data/TileType.h"
#include "platform/engine/Math.h"
#include "producers/effects/ProducerItem.h"
#include "producers/storage/MergeStorage.h"
#include "producers/storage/StorageRemoveRequest.h"
#include "ui/SignalView.h"

namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
class ISaveCommits;
}  // namespace Pebblefen::Framework::Data
namespace Pebblefen::Core {
class ILocalizedTextProvider;
}  // namespace Pebblefen::Core
namespace Pebblefen::Data {
class GameData;
class IDataLoader;
class PlayerState;
class MergeGridState;
}  // namespace Pebblefen::Data

namespace Pebblefen::Producers {

class IStorageTaskNeeds;

// One item-slot row.
struct MergeStorageItem {
    std::string Icon;
    Data::TileType Type = Data::TileType::None;
    int Level = 0;
    bool IsPurchasable = false;
    int PurchasePrice = 0;
    bool IsNeededForTask = false;
    bool IsSet() const { return Type != Data::TileType::None; }
};

class MergeStorageView : public Ui::SignalView {
public:
    using RemoveSignal = MergeStorageViewRemoveSignal;
    // The window opened: the producer slots are counted again.
    struct RefreshProducersSignal {};

    static constexpr int MaxStorageSlots = 32;
    static constexpr int ItemRows = 33;
    static constexpr int ProducerRows = 8;
    static constexpr const char* SlotReason = "Inventory Slot";

    struct Services {
        std::shared_ptr<Framework::Data::ISaveManager<Data::MergeGridState>> mergeGridState;
        std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> playerState;
        std::shared_ptr<Data::GameData> gameData;
        std::shared_ptr<Data::IDataLoader> dataLoader;
        std::shared_ptr<IStorageTaskNeeds> taskNeeds;
        std::shared_ptr<Core::ILocalizedTextProvider> texts;
        std::shared_ptr<Framework::Data::ISaveCommits> saveCommits;
    };

    void Construct(std::shared_ptr<Framework::Data::ISaveManager<Data::MergeGridState>> mergeGridState,
                   std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> playerState,
                   std::shared_ptr<Data::GameData> gameData, std::shared_ptr<Data::IDataLoader> dataLoader,
                   Di::Optional<IStorageTaskNeeds> taskNeeds, std::shared_ptr<Core::ILocalizedTextProvider> texts,
                   std::shared_ptr<Framework::Data::ISaveCommits> saveCommits,
                   std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                   std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                   std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter,
                   std::shared_ptr<Engine::Tweener> tweener);
    // Tests give the services by hand; Subscribe hears the storage signals.
    void SetServices(Services services) { services_ = std::move(services); }
    void Subscribe();

    static int SlotPrice(int slotsAvailable) { return (slotsAvailable + 2) * (slotsAvailable + 3) / 2; }

    // Each showing: recount the producer slots, rebuild both lists.
    void Open();
    void Rebuild();
    void RebuildStorageItems();
    void RebuildProducerItems();
    void ShowTab(bool producers);

    void OnInventorySlotClicked(std::size_t index, Engine::Vec2 position);
    void RemoveFromInventory(std::size_t index);
    void PurchaseSlot();
    void RemoveProducer(std::size_t index);
    void RemoveProducerFromInventory(std::size_t index);
    void AddToInventory(const MergeStorage::ItemStoredSignal& signal);
    void OnItemsNeeded(const std::vector<Data::MergeTileData>& neededItems);
    void OnAvailableProducerSlots(int count);

    // What the window shows.
    std::string Title;
    std::string InventoryDescription;
    std::string ProducerDescription;
    bool IsProducerSlotAvailable = false;
    bool ProducerTabShown = false;
    std::vector<MergeStorageItem> MergeStorageItems;
    std::vector<ProducerItem> ProducerItems;

protected:
    void Initialize() override;
    void SetData(const std::any& data) override;
    // The highest number of slots the window sells.
    virtual int MaxSlots() const { return MaxStorageSlots; }
    // Sends a take-out request to the storage command (each window under its own signal).
    virtual void SendRemove(const StorageRemoveRequest& request);
    // Whether a row that takes the next row's place asks again for a picture still loading.
    virtual bool ReloadsShiftedIcons() const { return true; }
    virtual void Refresh();
    std::string Text(const std::string& key) const;
    const Services& GetServices() const { return services_; }
    void SetIcon(std::size_t index);

private:
    void SetProducerSprite(std::size_t index, int topLevel);
    bool NeededForTask(int level, Data::TileType type) const;
    Engine::Vec2 RowPosition(const std::string& path) const;

    Services services_;
    std::vector<std::uint64_t> listeners_;
    std::vector<Di::Subscription> subscriptions_;
    std::uint64_t purchases_ = 0;
};

}  // namespace Pebblefen::Producers
