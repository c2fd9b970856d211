#pragma once
// Until the adventure tracker comes: the running adventure is the one the adventure record
// names, or, while the record names none yet, the first adventure of the variant in force that
// is not completed. An empty id (the last adventure completed) means none.
#include <memory>

#include "platform/di/Deps.h"
#include "world/travel/IActiveAdventure.h"

namespace Pebblefen::Data {
struct AdventureConfig;
class AdventureState;
}  // namespace Pebblefen::Data
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}

namespace Pebblefen::World {

class ActiveAdventureStandIn final : public IActiveAdventure {
public:
    using AdventureRecord = Framework::Data::ISaveManager<Data::AdventureState>;
    using Deps = Di::Deps<Data::AdventureConfig, AdventureRecord>;
    using Interfaces = Di::Interfaces<IActiveAdventure>;
    ActiveAdventureStandIn(std::shared_ptr<Data::AdventureConfig> config, std::shared_ptr<AdventureRecord> state);

    const Data::AdventureData* ActiveAdventure() const override;

private:
    std::shared_ptr<Data::AdventureConfig> config_;
    std::shared_ptr<AdventureRecord> state_;
};

}  // namespace Pebblefen::World
