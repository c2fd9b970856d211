#pragma once
// Opens the research window on ShowResearchViewSignal, with the active tome; without an active
// tome it logs an error and opens nothing. Unsubscribes when its island goes.
#include <memory>
#include <optional>
#include <string>

#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/Subscription.h"

namespace Di {
class SignalBus;
}
namespace Pebblefen::Data {
class GameData;
class ResearchState;
struct ResearchTier;
}  // namespace Pebblefen::Data
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}

namespace Pebblefen::World {

// What the research window shows.
struct ResearchViewData {
    bool ShowProgress = false;
    Data::ResearchState* ResearchState = nullptr;     // the live record
    const Data::ResearchTier* CurrentTier = nullptr;  // none when the active tome names none
    std::string ResearchItemName;
    int ProgressAmount = 0;
};

class ResearchCommands final : public Di::IInitializable, public Di::IDisposable {
public:
    struct ShowResearchViewSignal {};
    static constexpr const char* ViewName = "ResearchCurrencyView";

    using ResearchRecord = Framework::Data::ISaveManager<Data::ResearchState>;
    using Deps = Di::Deps<Di::SignalBus, ResearchRecord, Data::GameData>;
    ResearchCommands(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<ResearchRecord> researchState,
                     std::shared_ptr<Data::GameData> gameData);

    void Initialize() override;
    void Dispose() override;
    void ShowView();

private:
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<ResearchRecord> research_;
    std::shared_ptr<Data::GameData> gameData_;
    std::optional<Di::Subscription> subscription_;
};

}  // namespace Pebblefen::World
