/*
 * Listens for items entering and leaving storage and turns each reported move into one analytics
 * event, reading the storage totals from the saved grid state at the moment the signal is handled.
 */
#include "board/StorageEventSender.h"

#include "core/ISendAnalyticsCommand.h"
#include "core/PebblefenEvents.h"
#include "data/records/MergeGridState.h"
#include "framework/data/ISaveManager.h"
#include "platform/di/SignalBus.h"
#include "producers/storage/MergeStorage.h"

namespace Pebblefen::Board {

StorageEventSender::StorageEventSender(std::shared_ptr<Di::SignalBus> signals,
                                       std::shared_ptr<Framework::Data::ISaveManager<Data::MergeGridState>> gridState,
                                       std::shared_ptr<Core::ISendAnalyticsCommand> analytics)
    : signals_(std::move(signals)), gridState_(std::move(gridState)), analytics_(std::move(analytics)) {}

// Nothing is reported until this runs. Each call appends two more subscriptions, so a second call
// without Dispose between would report every move twice.
void StorageEventSender::Initialize() {
    subscriptions_.push_back(signals_->Subscribe<Producers::MergeStorage::ItemStoredSignal>(
        [this](const Producers::MergeStorage::ItemStoredSignal& s) {
            // Automatic additions still change the totals, so the next reported balance can jump
            // by more than one.
            if (s.IsAutomatic) return;
            Report(s.Type, s.Level, s.IsRetirement ? "AddProducerSlot" : "Add");
        }));
    subscriptions_.push_back(signals_->Subscribe<Producers::MergeStorage::ItemTakenSignal>(
        [this](const Producers::MergeStorage::ItemTakenSignal& s) {
            Report(s.Type, s.Level, s.IsProducerSlot ? "RemoveProducerSlot" : "Remove");
        }));
}

// Dropping the subscriptions tolerates ones that are already gone.
void StorageEventSender::Dispose() { subscriptions_.clear(); }

// The totals come from the grid state, not from the signal, so they match the move only as far as
// that state is already updated when the signal fires.
void StorageEventSender::Report(Data::TileType type, int level, const char* reason) {
    const auto& storage = gridState_->Data().MergeInventoryState;
    Framework::Core::EventParameters parameters{{"Type", Data::ToString(type)},
                                                {"Level", std::to_string(level)},
                                                {"Reason", reason},
                                                {"Balance", std::to_string(storage.Contents.size())},
                                                {"Value", std::to_string(storage.SlotsAvailable)}};
    analytics_->Invoke(Core::PebblefenEvents::StorageMove, parameters);
}

}  // namespace Pebblefen::Board
