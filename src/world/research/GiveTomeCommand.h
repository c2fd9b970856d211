#pragma once
// A research tome received: listed among the player's tomes (a tome received twice is listed
// twice), the first one received becoming the active tome, saved at once; with the popup when a
// story dialog gives it:
//
//   giveTome.Invoke("Tome00-CafeSecrets", /*showFancyUnlock*/ true);   // "New Tome" and its title
//
// A name of no tome changes nothing and says nothing.
#include <memory>
#include <string>

#include "platform/di/Deps.h"

namespace Di {
class SignalBus;
}
namespace Pebblefen::Core {
class ISendAnalyticsCommand;
}
namespace Pebblefen::Data {
class GameData;
class ResearchState;
}  // namespace Pebblefen::Data
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}

namespace Pebblefen::World {

class GiveTomeCommand {
public:
    static constexpr const char* PopupTitle = "New Tome";
    static constexpr int PopupPriority = 2;

    using ResearchRecord = Framework::Data::ISaveManager<Data::ResearchState>;
    using Deps = Di::Deps<Core::ISendAnalyticsCommand, ResearchRecord, Di::SignalBus, Data::GameData>;
    GiveTomeCommand(std::shared_ptr<Core::ISendAnalyticsCommand> analyticsProvider,
                    std::shared_ptr<ResearchRecord> researchState, std::shared_ptr<Di::SignalBus> signalBus,
                    std::shared_ptr<Data::GameData> gameData);

    void Invoke(const std::string& tomeId, bool showFancyUnlock);

private:
    std::shared_ptr<Core::ISendAnalyticsCommand> analytics_;
    std::shared_ptr<ResearchRecord> research_;
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Data::GameData> gameData_;
};

}  // namespace Pebblefen::World
