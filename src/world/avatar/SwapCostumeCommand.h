#pragma once
// Puts a costume on the fox, takes it off, or (without a costume named) cycles through the
// costume libraries, then "None": each change is saved in the player record at once, and a
// costume put on or taken off by name is sent to analytics. The board's clothing tiles hear
// every change and take their costume off when they leave the board (Board::IWornCostume).
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/IWornCostume.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/Subscription.h"

namespace Di {
class SignalBus;
}
namespace Pebblefen::Core {
class ISendAnalyticsCommand;
}
namespace Pebblefen::Data {
struct CostumeData;
class PlayerState;
}  // namespace Pebblefen::Data
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}

namespace Pebblefen::World {

class FoxCostume;

class SwapCostumeCommand final : public Board::IWornCostume, public Di::IInitializable {
public:
    struct Signal {
        std::optional<std::string> CostumeId;  // none: the next costume in the cycle
        std::string Id;
        int TierIndex = 0;
    };

    using PlayerRecord = Framework::Data::ISaveManager<Data::PlayerState>;
    using Deps =
        Di::Deps<Di::SignalBus, PlayerRecord, Data::CostumeData, Core::ISendAnalyticsCommand, Di::Optional<FoxCostume>>;
    using Interfaces = Di::Interfaces<Board::IWornCostume>;
    SwapCostumeCommand(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<PlayerRecord> playerState,
                       std::shared_ptr<Data::CostumeData> costumes,
                       std::shared_ptr<Core::ISendAnalyticsCommand> analyticsProvider,
                       Di::Optional<FoxCostume> costume);

    void Initialize() override;
    void Invoke(const Signal& signal);

    // The cycle: every library's name in order, then "None".
    const std::vector<std::string>& Costumes() const { return costumes_; }
    int Index() const { return index_; }

    ListenerId AddOnCostumeChanged(Handler handler) override;
    void RemoveOnCostumeChanged(ListenerId id) override;
    void TakeOff() override;

private:
    void Changed(const std::string& costumeId);

    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<PlayerRecord> playerState_;
    std::shared_ptr<Core::ISendAnalyticsCommand> analytics_;
    std::shared_ptr<FoxCostume> costume_;
    std::vector<std::string> costumes_;
    int index_ = 0;
    Di::Subscription subscription_;
    std::vector<std::pair<ListenerId, Handler>> listeners_;
    ListenerId lastId_ = 0;
};

}  // namespace Pebblefen::World
