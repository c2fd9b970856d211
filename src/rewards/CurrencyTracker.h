#pragma once
// The wallet: the one service through which the player's balances change. Balances live in the
// player record (PlayerState.Currencies); the wallet seeds a first start's balances, applies
// each change with its side effects in a fixed order and answers balance queries.
//
// A general change, ModifyBalance(currency, amount, reason, transactionId):
//   new balance (32-bit float arithmetic) -> force-save the player record -> OnBalanceUpdated ->
//   CurrencySignal {Type, Amount} -> BalanceChangedSignal {currency, earned or spent, amount} ->
//   CurrencyEventSignal when the amount is not zero.
// An energy change, ModifyEnergy(amount, reason, transactionId), the production tap's path:
//   new whole-number balance -> force-save for a gain, a save one second later for a spend ->
//   OnEnergyUpdated -> CurrencySignal {None, 0} -> BalanceChangedSignal {"Energy", ...} -> a batched
//   "EnergyFlow" delta -> "ZeroEnergy" at once when the balance reaches 0.
// Balances are not clamped: a change that overdraws leaves a negative balance, so callers check
// affordability first. Main thread only; subscribers run inside the change.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "data/CurrencyType.h"
#include "framework/core/EventHandlers.h"
#include "framework/data/ISaveManager.h"
#include "framework/rewards/ICurrencyTracker.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"

namespace Di {
class SignalBus;
}  // namespace Di
namespace Pebblefen::Data {
struct CurrencyData;
class PlayerState;
}  // namespace Pebblefen::Data
namespace Pebblefen::Core {
class EventAggregator;
class ISendAnalyticsCommand;
}  // namespace Pebblefen::Core

namespace Pebblefen::Rewards {

class IWalletSettings;

class CurrencyTracker final : public Framework::Rewards::ICurrencyTracker, public Di::IInitializable {
public:
    using Balances = std::map<Data::CurrencyType, double>;

    // Fired after every change. `Balances` is the live map of the player record: read it, never
    // change it. An energy change through ModifyEnergy leaves Type None and Amount 0.
    struct CurrencySignal {
        int EnergyBalance = 0;
        int GemBalance = 0;
        float GoldBalance = 0;
        const std::map<Data::CurrencyType, double>* Balances = nullptr;
        Data::CurrencyType Type = Data::CurrencyType::None;
        float Amount = 0;
    };
    // After every change, energy's too: the currency's name ("Coins", "Energy", ...), whether
    // the balance fell, and by how much in whole units (the achievements count
    // "<Currency>_Earned" and "<Currency>_Spent" from it, the shop's offers the energy).
    struct BalanceChangedSignal {
        std::string Currency;
        bool Spent = false;
        std::int64_t Amount = 0;
    };

    // Seconds until the player record is written after an energy spend.
    static constexpr int kEnergySpendSaveDelaySeconds = 1;

    using Interfaces = Di::Interfaces<Framework::Rewards::ICurrencyTracker>;
    using Deps = Di::Deps<Framework::Data::ISaveManager<Data::PlayerState>, Di::SignalBus, Core::ISendAnalyticsCommand,
                          Core::EventAggregator, Data::CurrencyData, IWalletSettings>;

    // Seeds the starting balances that are missing (and then force-saves the record).
    CurrencyTracker(std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> playerState,
                    std::shared_ptr<Di::SignalBus> signalBus,
                    std::shared_ptr<Core::ISendAnalyticsCommand> sendAnalyticsCommand,
                    std::shared_ptr<Core::EventAggregator> eventAggregator,
                    std::shared_ptr<Data::CurrencyData> currencyData, std::shared_ptr<IWalletSettings> settings);
    ~CurrencyTracker() override;

    void Initialize() override {}

    // The general change. The None currency is logged and ignored.
    void ModifyBalance(Data::CurrencyType currency, float amount, std::string_view reason,
                       std::string_view transactionId);
    // Coins, then OnGoldUpdated.
    void ModifyBalance(float amount, std::string_view reason, std::string_view transactionId) override;
    // Gems, then OnGemsUpdated.
    void ModifyGems(int amount, std::string_view reason, std::string_view transactionId) override;
    // Energy with its own effects (see above); a fractional part of the stored energy is dropped.
    void ModifyEnergy(int amount, std::string_view reason, std::string_view transactionId);

    // 0 when the currency has no entry.
    float GetBalance(Data::CurrencyType currency) const;
    // By enumerator name (a decimal number is taken as the currency's value).
    float GetBalance(std::string_view currencyName) override;
    std::string GetIcon(std::string_view currencyName) override;

    // The typed balances read the entry directly and throw std::out_of_range when it is missing
    // (the starting balances keep Coins, Gems and Energy present). Gems and energy are whole
    // numbers, truncated toward zero.
    float GoldBalance() const;
    int GemBalance() const;
    int EnergyBalance() const;
    // Writes the entry and nothing else: no save, no signal.
    void SetEnergyBalance(int value);

    Framework::Core::EventHandlers<float> OnGoldUpdated;
    Framework::Core::EventHandlers<int> OnGemsUpdated;
    Framework::Core::EventHandlers<int> OnEnergyUpdated;
    Framework::Core::EventHandlers<Data::CurrencyType, float> OnBalanceUpdated;

private:
    Balances& Currencies() const;
    void SeedStartingBalances(IWalletSettings& settings);
    void FireCurrencySignal(Data::CurrencyType type, float amount);
    void FireBalanceChanged(std::string_view currencyName, bool spent, std::int64_t amount);

    std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> playerState_;
    std::shared_ptr<Di::SignalBus> signalBus_;
    std::shared_ptr<Core::ISendAnalyticsCommand> sendAnalyticsCommand_;
    std::shared_ptr<Core::EventAggregator> eventAggregator_;
    std::shared_ptr<Data::CurrencyData> currencyData_;
};

}  // namespace Pebblefen::Rewards
