// The tip jar as the board sees it until the social features bring the real one: switched on by
// the remote "IsTipJarEnabled", never full, and filled by adding to the social currency.
#include <memory>

#include "board/BoardStandIns.h"
#include "board/ITipJar.h"
#include "core/IServerSettings.h"
#include "platform/di/Container.h"
#include "platform/di/Deps.h"
#include "rewards/CurrencyTracker.h"

namespace Pebblefen::Board {
namespace {

class TipJarStandIn final : public ITipJar {
public:
    using Deps = Di::Deps<Core::IServerSettings, Rewards::CurrencyTracker>;
    TipJarStandIn(std::shared_ptr<Core::IServerSettings> settings, std::shared_ptr<Rewards::CurrencyTracker> wallet)
        : settings_(std::move(settings)), wallet_(std::move(wallet)) {}

    bool IsActive() const override { return settings_->GetCachedValue<bool>("IsTipJarEnabled"); }
    bool IsComplete() const override { return false; }
    void Increment(int amount) override {
        wallet_->ModifyBalance(Data::CurrencyType::Social, static_cast<float>(amount), "TipJar", "None");
    }

private:
    std::shared_ptr<Core::IServerSettings> settings_;
    std::shared_ptr<Rewards::CurrencyTracker> wallet_;
};

}  // namespace

void BindTipJarStandIn(Di::Container& c) { c.Bind<ITipJar>().To<TipJarStandIn>().AsSingle(); }

}  // namespace Pebblefen::Board
