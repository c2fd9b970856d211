#pragma once
// Which collection definition is the current one. With no season running (no active instance in
// the collection record) it is the default: the first collection GameData lists. With one, it is
// the definition the event schedule registered under the instance's prefix ("Memories01__3" runs
// Memories01); an instance whose definition is gone (a retired season in an old save) is warned
// about once per id and plays the default until the season service moves it on.
#include <memory>
#include <string>

#include "data/CollectionData.h"
#include "data/records/CollectionState.h"
#include "platform/di/Deps.h"
#include "rewards/ICollectionResolver.h"

namespace Pebblefen::Data {
class DataLoader;
}  // namespace Pebblefen::Data
namespace Pebblefen::Events {
class EventSchedule;
}  // namespace Pebblefen::Events
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}  // namespace Pebblefen::Framework::Data

namespace Pebblefen::Collections {

class CollectionResolver final : public Rewards::ICollectionResolver {
public:
    using CollectionRecord = Framework::Data::ISaveManager<Data::CollectionState>;
    using Interfaces = Di::Interfaces<Rewards::ICollectionResolver>;
    using Deps = Di::Deps<CollectionRecord, Data::DataLoader, Di::Optional<Events::EventSchedule>>;

    CollectionResolver(std::shared_ptr<CollectionRecord> record, std::shared_ptr<Data::DataLoader> data,
                       Di::Optional<Events::EventSchedule> schedule = {});

    const Data::CollectionData* Current() override;
    // The first collection GameData lists; null when it lists none.
    const Data::CollectionData* DefaultCollection() const;

private:
    std::shared_ptr<CollectionRecord> record_;
    std::shared_ptr<Data::DataLoader> data_;
    Di::Optional<Events::EventSchedule> schedule_;
    std::string lastUnresolvedInstance_;
};

}  // namespace Pebblefen::Collections
