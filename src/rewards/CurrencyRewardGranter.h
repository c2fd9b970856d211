#pragma once
// Currency rewards of every currency (`Currency`, amount in `Value`): added through the wallet's
// general balance change. A flying currency reward of a counter on the balance bar (coins, gems,
// energy, quest points) flies through the board effects (SendCurrencySignal) and is granted when
// that flight ends; the other currencies fly as sprites.
#include <memory>

#include "platform/di/Deps.h"
#include "rewards/RewardGranter.h"

namespace Pebblefen::Data {
struct CurrencyData;
}  // namespace Pebblefen::Data

namespace Pebblefen::Rewards {

class CurrencyTracker;

class CurrencyRewardGranter final : public RewardGranter {
public:
    using Deps = Di::Deps<RewardGranterServices, CurrencyTracker, Data::CurrencyData>;
    CurrencyRewardGranter(std::shared_ptr<RewardGranterServices> services, std::shared_ptr<CurrencyTracker> wallet,
                          std::shared_ptr<Data::CurrencyData> currencies);

    Data::RewardType HandlesType() const override { return Data::RewardType::Currency; }
    // Throws std::invalid_argument "Unsupported currency type {0}" for a currency that is neither
    // material nor one of the bar's counters.
    void GrantParticleReward(const Data::RewardData& reward, Engine::Vec2 from, const std::string& icon,
                             const std::string& reason, const std::string& transactionId, const std::string& eventId,
                             const std::string& eventInstanceId) override;
    // The same throw for a currency that is neither material nor a counter of the bar.
    void FlyParticle(const Data::RewardData& reward, Engine::Vec2 from, const std::string& icon,
                     std::function<void()> onArrival) override;

protected:
    void GrantRewardInternal(const Data::RewardData& reward, std::string_view reason, std::string_view transactionId,
                             std::string_view eventId, std::string_view eventInstanceId) override;

private:
    bool IsMaterial(const Data::RewardData& reward) const;

    std::shared_ptr<CurrencyTracker> wallet_;
    std::shared_ptr<Data::CurrencyData> currencies_;
};

}  // namespace Pebblefen::Rewards
