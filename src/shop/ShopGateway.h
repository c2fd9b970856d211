#pragma once
// The user interface's way to the shops. The HUD's bars, the dialogs, the gem payments and the
// merge-chain view live in the user-interface scene and ask for a shop through Rewards::IShops;
// the shops' controller lives in the game scene below it and registers here while it runs. Until
// it does (and after it has gone) no shop is open, and asking for one does nothing.
#include <memory>
#include <string>

#include "platform/di/Deps.h"
#include "rewards/IShops.h"

namespace Di {
class SignalBus;
}

namespace Pebblefen::Shop {

class ShopGateway final : public Rewards::IShops {
public:
    using Interfaces = Di::Interfaces<Rewards::IShops>;
    using Deps = Di::Deps<Di::SignalBus>;
    explicit ShopGateway(std::shared_ptr<Di::SignalBus> signals) : signals_(std::move(signals)) {}

    // The running shops; a later registration replaces an earlier one, Unregister forgets only
    // the one given.
    void Register(const std::shared_ptr<Rewards::IShops>& shops) { shops_ = shops; }
    void Unregister(const Rewards::IShops* shops) {
        if (shops_.lock().get() == shops) shops_.reset();
    }

    bool IsOpen(int shopId) const override;
    // Fires DisplayShopCommand::Signal, which the game scene hears.
    void OpenShop(int shopId, const std::string& reason, bool saleFocused = false) override;

private:
    std::shared_ptr<Di::SignalBus> signals_;
    std::weak_ptr<Rewards::IShops> shops_;
};

}  // namespace Pebblefen::Shop
