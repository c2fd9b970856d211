#pragma once
// Buys a decoration: with enough of its price's currency the price is taken and the decoration
// joins the owned set, both in one save commit (a stop in between loses neither), then the
// "New Decoration!" unlock shows and the decoration lists refresh. Too little leaves everything
// as it is ("Cant afford this item"; the shop then offers the gem shop). A decoration already
// owned is not sold again: nothing is charged and nothing shows.
#include <memory>

#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/Subscription.h"

namespace Di {
class SignalBus;
}
namespace Pebblefen::Framework::Data {
class ISaveCommits;
template <class T>
class ISaveManager;
}  // namespace Pebblefen::Framework::Data
namespace Pebblefen::Data {
class PlayerState;
}
namespace Pebblefen::Rewards {
class CurrencyTracker;
}

namespace Pebblefen::Data {
class DecorationCatalog;
struct DecorationData;
}  // namespace Pebblefen::Data

namespace Pebblefen::World {

// Buy this decoration (the decoration shop's buy button).
struct UnlockDecorationSignal {
    const Pebblefen::Data::DecorationData* Data = nullptr;
};

class UnlockDecorationCommand final : public Di::IInitializable {
public:
    static constexpr const char* Reason = "UnlockDecoration";

    using PlayerRecord = Framework::Data::ISaveManager<Data::PlayerState>;
    using Interfaces = Di::Interfaces<Di::IInitializable>;
    using Deps =
        Di::Deps<Di::SignalBus, Rewards::CurrencyTracker, PlayerRecord, Di::Optional<Framework::Data::ISaveCommits>>;
    UnlockDecorationCommand(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Rewards::CurrencyTracker> wallet,
                            std::shared_ptr<PlayerRecord> playerState,
                            Di::Optional<Framework::Data::ISaveCommits> commits = {});

    void Initialize() override;
    void Invoke(const UnlockDecorationSignal& signal);

private:
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Rewards::CurrencyTracker> wallet_;
    std::shared_ptr<PlayerRecord> playerState_;
    std::shared_ptr<Framework::Data::ISaveCommits> commits_;
    Di::Subscription subscription_;
};

}  // namespace Pebblefen::World
