#pragma once
// Island progress became adventures: a player who was part way through exactly one island gets
// the adventure that leads there as the running one.
#include <memory>

#include "data/AdventureConfig.h"
#include "data/records/AdventureState.h"
#include "data/records/PlayerState.h"
#include "framework/data/IDataFix.h"
#include "framework/data/ISaveManager.h"
#include "platform/di/Deps.h"

namespace Pebblefen::Data {

class V001AdventureIslandProgressFix final : public Framework::Data::IDataFix<Data::AdventureState> {
public:
    using Deps = Di::Deps<Framework::Data::ISaveManager<Pebblefen::Data::PlayerState>, AdventureConfig>;
    V001AdventureIslandProgressFix(
        std::shared_ptr<Framework::Data::ISaveManager<Pebblefen::Data::PlayerState>> playerState,
        std::shared_ptr<AdventureConfig> adventureConfig);

    int Version() const override { return 1; }
    void Apply(Data::AdventureState& data) override;

private:
    std::shared_ptr<Framework::Data::ISaveManager<Pebblefen::Data::PlayerState>> playerState_;
    std::shared_ptr<AdventureConfig> adventureConfig_;
};

}  // namespace Pebblefen::Data
