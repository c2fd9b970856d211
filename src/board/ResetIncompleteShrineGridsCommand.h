#pragma once
// Starts every unfinished shrine board afresh: the saved board of each shrine that was started
// but not healed is deleted (each with its own forced save and analytics event), so its next
// visit builds it from its layout again; healed shrines and the main board stay. The board
// screen closes first, whichever board it shows. The settings view's reset asks for it.
#include <memory>
#include <vector>

#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/Subscription.h"

namespace Di {
class SignalBus;
}
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}  // namespace Pebblefen::Framework::Data
namespace Pebblefen::Data {
class MergeGridState;
}  // namespace Pebblefen::Data
namespace Pebblefen::Core {
class ISendAnalyticsCommand;
}  // namespace Pebblefen::Core

namespace Pebblefen::Board {

class ResetIncompleteShrineGridsCommand final : public Di::IInitializable, public Di::IDisposable {
public:
    struct Signal {};

    using GridRecord = Framework::Data::ISaveManager<Data::MergeGridState>;
    using Deps = Di::Deps<Di::SignalBus, GridRecord, Core::ISendAnalyticsCommand>;
    ResetIncompleteShrineGridsCommand(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<GridRecord> gridState,
                                      std::shared_ptr<Core::ISendAnalyticsCommand> analytics);

    // Hears its signal and the settings view's reset.
    void Initialize() override;
    void Dispose() override;
    void Invoke();

private:
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<GridRecord> gridState_;
    std::shared_ptr<Core::ISendAnalyticsCommand> analytics_;
    std::vector<Di::Subscription> subscriptions_;
};

}  // namespace Pebblefen::Board
