/*
 * Adapts a framework interface to the signal bus: the constructor takes the bus, and each Invoke
 * call goes out on it as a signal.
 */
#pragma once
// Framework code's way to an unlock splash: fires ShowFancyUnlockCommand's signal.
#include <memory>

#include "framework/ui/IFancyUnlockProvider.h"
#include "platform/di/Deps.h"

namespace Di {
// A declaration is enough while the header only holds a pointer; the source file includes the full
// type.
class SignalBus;
}

namespace Pebblefen::Rewards {

class FancyUnlockProvider final : public Framework::Ui::IFancyUnlockProvider {
public:
    using Deps = Di::Deps<Di::SignalBus>;
    using Interfaces = Di::Interfaces<Framework::Ui::IFancyUnlockProvider>;
    explicit FancyUnlockProvider(std::shared_ptr<Di::SignalBus> signals) : signals_(std::move(signals)) {}

    void Invoke(const std::string& title, const std::string& description, const std::string& giftIcon, int priority,
                bool autoDismiss) override;

private:
    std::shared_ptr<Di::SignalBus> signals_;
};

}  // namespace Pebblefen::Rewards
