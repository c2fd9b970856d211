/*
 * Changes and reads the balances directly in the player record's map, with no copy of its own. A
 * change writes the entry first, then asks for a save, then tells the subscribers, who therefore
 * read the new balance. Construction seeds Coins, Gems and Energy because the typed getters expect
 * these entries, and FireCurrencySignal reads all three on each change, whichever currency moved.
 */
#include "rewards/CurrencyTracker.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "core/EventAggregator.h"
#include "core/ISendAnalyticsCommand.h"
#include "core/PebblefenEvents.h"
#include "data/CurrencyData.h"
#include "data/records/PlayerState.h"
#include "framework/core/CheckedConvert.h"
#include "framework/data/ISaveManager.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "rewards/CurrencyEventSender.h"
#include "rewards/IWalletSettings.h"

namespace Pebblefen::Rewards {

using Framework::Core::CheckedConvert;

namespace {
// Stands in when the settings give a starting energy below 1.
constexpr int kDefaultStartingEnergy = 100;

// The stored balances are doubles, the wallet counts in 32-bit floats: every stored value goes
// through float once, so a balance reads the same before and after a save.
float AsFloat(double stored) { return Framework::Core::CheckedConvert<float>(stored); }

[[noreturn]] void Unsupported(std::string_view currencyName) {
    throw std::invalid_argument("Currency type " + std::string(currencyName) + " not supported");
}

// Enumerator names exactly, or a decimal number taken as the value.
bool ParseCurrency(std::string_view name, Data::CurrencyType& out) {
    // Names are tried first, then digits. The whole text must be the number: "3" is taken as value
    // 3, while "3x" fails because parsing stops before the end. The number is not compared with
    // the enumerators, so an unknown one passes and its balance reads as 0 if the map has no such
    // entry.
    if (Data::TryParse(name, out)) return true;
    std::int32_t value = 0;
    const char* end = name.data() + name.size();
    auto [ptr, ec] = std::from_chars(name.data(), end, value);
    if (ec != std::errc() || ptr != end || name.empty()) return false;
    out = static_cast<Data::CurrencyType>(value);
    return true;
}
}  // namespace

CurrencyTracker::CurrencyTracker(std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> playerState,
                                 std::shared_ptr<Di::SignalBus> signalBus,
                                 std::shared_ptr<Core::ISendAnalyticsCommand> sendAnalyticsCommand,
                                 std::shared_ptr<Core::EventAggregator> eventAggregator,
                                 std::shared_ptr<Data::CurrencyData> currencyData,
                                 std::shared_ptr<IWalletSettings> settings)
    : playerState_(std::move(playerState)),
      signalBus_(std::move(signalBus)),
      sendAnalyticsCommand_(std::move(sendAnalyticsCommand)),
      eventAggregator_(std::move(eventAggregator)),
      currencyData_(std::move(currencyData)) {
    // The settings are needed only for this step and are not kept.
    SeedStartingBalances(*settings);
}

CurrencyTracker::~CurrencyTracker() = default;

// The map belongs to the player record, which is why a const method can hand out a changeable
// reference.
CurrencyTracker::Balances& CurrencyTracker::Currencies() const { return playerState_->Data().Currencies; }

// Only a missing entry is seeded. A stored balance of 0 is an entry too, so a player who has spent
// everything gets nothing new at the next start.
void CurrencyTracker::SeedStartingBalances(IWalletSettings& settings) {
    Balances& balances = Currencies();
    bool added = false;
    if (!balances.contains(Data::CurrencyType::Gems)) {
        balances[Data::CurrencyType::Gems] = settings.StartingGemBalance();
        added = true;
    }
    if (!balances.contains(Data::CurrencyType::Coins)) {
        balances[Data::CurrencyType::Coins] = 0;
        added = true;
    }
    if (!balances.contains(Data::CurrencyType::Energy)) {
        const int energy = settings.StartingEnergyBalance();
        // A setting of 0 or -5 gives 100, a setting of 1 gives 1. The gem setting above is taken
        // as it is.
        balances[Data::CurrencyType::Energy] = energy >= 1 ? energy : kDefaultStartingEnergy;
        added = true;
    }
    // One save covers all the seeded entries; a record that had all three is not written.
    if (added) playerState_->ForceSave();
}

void CurrencyTracker::ModifyBalance(Data::CurrencyType currency, float amount, std::string_view reason,
                                    std::string_view transactionId) {
    if (currency == Data::CurrencyType::None) {
        Engine::Log::Error("Attempting to modify a currency balance for the \"None\" currency");
        return;
    }
    Balances& balances = Currencies();
    auto it = balances.find(currency);
    // A currency without an entry starts from 0, and the write below creates the entry: a first
    // gain of 5 leaves 5.
    const float current = it == balances.end() ? 0.0f : AsFloat(it->second);
    const float balance = current + amount;
    balances[currency] = balance;
    // Requested before the subscribers run, so nothing they do can come between the change and its
    // save.
    playerState_->ForceSave();

    OnBalanceUpdated.Raise("CurrencyTracker OnBalanceUpdated", currency, balance);
    // Carries the signed amount, while the next signal splits it into a flag and a magnitude: -30
    // becomes spent with 30. An amount of 0 is sent as not spent with 0.
    FireCurrencySignal(currency, amount);
    FireBalanceChanged(ToString(currency), amount < 0,
                       Framework::Core::CheckedConvert<std::int64_t>(std::fabs(amount)));

    // This is the smallest positive float, so the test below in effect lets through whatever is
    // not zero, however small, gains and losses alike.
    constexpr float kEpsilon = std::numeric_limits<float>::denorm_min();
    if (amount > kEpsilon || amount < -kEpsilon) {
        signalBus_->Fire(CurrencyEventSender::CurrencyEventSignal{
            currency, amount, reason.empty() ? std::string("No reason") : std::string(reason), balance,
            std::string(transactionId)});
    }
}

void CurrencyTracker::ModifyBalance(float amount, std::string_view reason, std::string_view transactionId) {
    ModifyBalance(Data::CurrencyType::Coins, amount, reason, transactionId);
    // Raised after the general change has finished, with the balance read afresh; the read is
    // skipped when nobody listens.
    if (!OnGoldUpdated.Empty()) OnGoldUpdated.Raise("CurrencyTracker OnGoldUpdated", GoldBalance());
}

void CurrencyTracker::ModifyGems(int amount, std::string_view reason, std::string_view transactionId) {
    ModifyBalance(Data::CurrencyType::Gems, static_cast<float>(amount), reason, transactionId);
    if (!OnGemsUpdated.Empty()) OnGemsUpdated.Raise("CurrencyTracker OnGemsUpdated", GemBalance());
}

void CurrencyTracker::ModifyEnergy(int amount, std::string_view reason, std::string_view transactionId) {
    // The sum is formed in 64 bits so that it cannot overflow before the conversion checks it.
    // With 7.5 stored, a change of +2 reads 7 and writes 9.
    const int balance = Framework::Core::CheckedConvert<int>(static_cast<std::int64_t>(EnergyBalance()) + amount);
    SetEnergyBalance(balance);
    // A change of 0 takes the delayed save, like a spend.
    if (amount >= 1)
        playerState_->ForceSave();
    else
        playerState_->RequestSave(kEnergySpendSaveDelaySeconds);

    OnEnergyUpdated.Raise("CurrencyTracker OnEnergyUpdated", balance);
    FireCurrencySignal(Data::CurrencyType::None, 0);
    // Widened before the sign is dropped, because the magnitude of the lowest int does not fit an
    // int.
    FireBalanceChanged("Energy", amount < 0, std::llabs(static_cast<long long>(amount)));
    eventAggregator_->BatchEvent(Core::PebblefenEvents::EnergyFlow, reason, amount, balance, transactionId);
    // Tests the resulting balance only. Going from 3 by -3 sends the event; going from 3 by -5
    // ends at -2 and does not.
    if (balance == 0)
        sendAnalyticsCommand_->Invoke(Core::PebblefenEvents::ZeroEnergy, {{"Reason", std::string(reason)}});
}

float CurrencyTracker::GetBalance(Data::CurrencyType currency) const {
    const Balances& balances = Currencies();
    // Searching instead of indexing keeps a mere query from adding an entry to the saved record.
    auto it = balances.find(currency);
    return it == balances.end() ? 0.0f : AsFloat(it->second);
}

float CurrencyTracker::GetBalance(std::string_view currencyName) {
    Data::CurrencyType currency{};
    if (!ParseCurrency(currencyName, currency)) Unsupported(currencyName);
    // Asking by name for None throws, whereas the overload taking the enumerator looks it up like
    // any other currency.
    if (currency == Data::CurrencyType::None)
        throw std::invalid_argument("Attempting to get the currency balance for the \"None\" currency");
    return GetBalance(currency);
}

std::string CurrencyTracker::GetIcon(std::string_view currencyName) {
    Data::CurrencyType currency{};
    // Only these two exact names have an icon here; any other, "Energy" included, throws.
    if (currencyName == "Gems")
        currency = Data::CurrencyType::Gems;
    else if (currencyName == "Coins")
        currency = Data::CurrencyType::Coins;
    else
        Unsupported(currencyName);
    const Data::CurrencyData::Currency* entry = currencyData_->Find(currency);
    if (!entry) throw std::out_of_range("No currency data for " + std::string(currencyName));
    return entry->Icon;
}

float CurrencyTracker::GoldBalance() const { return AsFloat(Currencies().at(Data::CurrencyType::Coins)); }
int CurrencyTracker::GemBalance() const {
    return Framework::Core::CheckedConvert<int>(AsFloat(Currencies().at(Data::CurrencyType::Gems)));
}
int CurrencyTracker::EnergyBalance() const {
    return Framework::Core::CheckedConvert<int>(AsFloat(Currencies().at(Data::CurrencyType::Energy)));
}
void CurrencyTracker::SetEnergyBalance(int value) { Currencies()[Data::CurrencyType::Energy] = value; }

void CurrencyTracker::FireCurrencySignal(Data::CurrencyType type, float amount) {
    // The balances are read at firing time. If an OnBalanceUpdated subscriber made a further
    // change, they already include it, while type and amount still describe this one.
    signalBus_->Fire(CurrencySignal{EnergyBalance(), GemBalance(), GoldBalance(), &Currencies(), type, amount});
}

void CurrencyTracker::FireBalanceChanged(std::string_view currencyName, bool spent, std::int64_t amount) {
    signalBus_->Fire(BalanceChangedSignal{std::string(currencyName), spent, amount});
}

}  // namespace Pebblefen::Rewards
