/*
 * Picks the current collection by reading the saved active instance on every call, so a season
 * change needs no notification here. The schedule is asked first, and whatever it cannot answer
 * falls back to the default.
 */
#include "collections/CollectionResolver.h"

#include "data/DataLoader.h"
#include "events/EventSchedule.h"
#include "framework/data/ISaveManager.h"
#include "platform/base/Log.h"
#include "ui/IEventSchedule.h"

namespace Pebblefen::Collections {

CollectionResolver::CollectionResolver(std::shared_ptr<CollectionRecord> record, std::shared_ptr<Data::DataLoader> data,
                                       Di::Optional<Events::EventSchedule> schedule)
    : record_(std::move(record)), data_(std::move(data)), schedule_(std::move(schedule)) {}

const Data::CollectionData* CollectionResolver::DefaultCollection() const {
    if (!data_) return nullptr;
    const auto& available = data_->GameData().AvailableCollections;
    // Points into GameData's own list, so callers must not free it; null means no loader or an
    // empty list.
    return available.empty() ? nullptr : &available.front();
}

const Data::CollectionData* CollectionResolver::Current() {
    const auto& active = record_->Data().ActiveEventInstance;
    if (!active || active->empty()) return DefaultCollection();
    if (schedule_)
        if (const auto* config =
                schedule_->GetConfig<Data::CollectionData>(Ui::IEventSchedule::GetEventPrefix(*active)))
            return config;
    // Only the latest id is remembered: repeated calls for one id log once, but A, B, A logs three
    // times. A missing schedule also leads here.
    if (*active != lastUnresolvedInstance_) {
        lastUnresolvedInstance_ = *active;
        Engine::Log::Warning("[CollectionResolver] Active instance '" + *active +
                             "' has no registered CollectionData (likely a retired collection from an old save "
                             "pending transition). Using default until it transitions.");
    }
    return DefaultCollection();
}

}  // namespace Pebblefen::Collections
