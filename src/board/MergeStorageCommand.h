#pragma once
// Moves tiles between the board and item storage. It decides whether a dragged tile may go into
// storage, stores a tile (the player's drop on the storage button, or a retirement) and announces
// it, and answers the storage windows' requests to bring a stored item or retired producer back
// onto the board, on the free cell nearest the board's middle.
//
// Storage and the main board are one saved record: a take-out places the tile first and then
// writes the record once, so a stop at any moment finds the item either still stored or on the
// board, never neither and never both. A full board refuses every take-out and keeps the entry.
//
// What went in and came out is told by the storage itself (Producers::MergeStorage's
// ItemStoredSignal and ItemTakenSignal), once the move is final.
#include <memory>
#include <optional>

#include "board/Later.h"
#include "data/MergeGridData.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/Subscription.h"
#include "producers/storage/IMergeStorageButton.h"
#include "producers/storage/StorageRemoveRequest.h"

namespace Di {
class SignalBus;
}  // namespace Di
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}  // namespace Pebblefen::Framework::Data
namespace Pebblefen::Data {
class IDataLoader;
class MergeGridState;
}  // namespace Pebblefen::Data
namespace Pebblefen::Producers {
class MergeStorage;
}  // namespace Pebblefen::Producers

namespace Pebblefen::Board {

class IMergeTile;
class MergeGrid;
class OnboardingSwitches;

class MergeStorageCommand final : public Di::IInitializable, public Di::IDisposable {
public:
    static constexpr const char* FullBoardMessage = "Can't remove from storage.  Merge grid is full";

    using Deps = Di::Deps<Di::SignalBus, Producers::MergeStorage, Later<MergeGrid>,
                          Framework::Data::ISaveManager<Data::MergeGridState>, Data::IDataLoader, OnboardingSwitches,
                          Later<Producers::IMergeStorageButton>>;
    MergeStorageCommand(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Producers::MergeStorage> storage,
                        std::shared_ptr<Later<MergeGrid>> board,
                        std::shared_ptr<Framework::Data::ISaveManager<Data::MergeGridState>> gridState,
                        std::shared_ptr<Data::IDataLoader> dataLoader, std::shared_ptr<OnboardingSwitches> onboarding,
                        std::shared_ptr<Later<Producers::IMergeStorageButton>> button);

    // Subscribes to both storage windows' requests; Dispose drops them.
    void Initialize() override;
    void Dispose() override;

    // Whether the dragged tile may be dropped into storage: with the onboarding switch
    // "BlockProducerStorage" on, a root producer only when it would retire into its slot;
    // otherwise any tile whose chain's producer slot is open, else while an item slot is free.
    bool CanStoreItem(IMergeTile& tile) const;
    // Stores the tile (saved at once; the storage tells it).
    void Add(Data::TileType type, int level, std::optional<Data::ProducerState> producerState, bool isAutomatic);
    // A window's request: the item of slot Index (IsProducer: RemoveProducer) back on the board.
    void Remove(const Producers::StorageRemoveRequest& request);
    // The first retired producer of request.Type back on the board; nothing when none is stored.
    void RemoveProducer(const Producers::StorageRemoveRequest& request);

    // The storage button, when the board screen has one.
    Producers::IMergeStorageButton* StorageButton() const { return button_ ? button_->Get() : nullptr; }

private:
    // Places the taken entry and saves storage and board together; false (entry put back by the
    // caller) when the board could not take it.
    bool Place(const Data::MergeTileData& entry);

    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Producers::MergeStorage> storage_;
    std::shared_ptr<Later<MergeGrid>> board_;
    std::shared_ptr<Framework::Data::ISaveManager<Data::MergeGridState>> gridState_;
    std::shared_ptr<Data::IDataLoader> dataLoader_;
    std::shared_ptr<OnboardingSwitches> onboarding_;
    std::shared_ptr<Later<Producers::IMergeStorageButton>> button_;
    Di::Subscription onRemoveNew_, onRemoveOld_;
};

}  // namespace Pebblefen::Board
