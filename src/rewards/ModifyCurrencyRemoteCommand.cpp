#include "rewards/ModifyCurrencyRemoteCommand.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "core/ILocalizedTextProvider.h"
#include "data/CurrencyType.h"
#include "platform/base/Log.h"
#include "platform/di/PluginRegistry.h"
#include "rewards/CurrencyTracker.h"

namespace Pebblefen::Rewards {

using Data::Command::RemoteCommandData;

ModifyCurrencyRemoteCommand::ModifyCurrencyRemoteCommand(
    Di::Optional<CurrencyTracker> wallet, Di::Optional<Tesk::Core::Util::Locale::ILocalizedTextProvider> texts)
    : wallet_(std::move(wallet)), texts_(std::move(texts)) {}

std::string ModifyCurrencyRemoteCommand::Invoke(const RemoteCommandData& data) {
    if (!wallet_) throw std::runtime_error("ModifyCurrency: the wallet is not part of this game");
    CurrencyType currency = CurrencyType::None;
    if (!data.Id || !Data::Command::ParseEnumId(*data.Id, currency) || currency == CurrencyType::None) {
        Engine::Log::Warning("[ModifyCurrencyRemoteCommand] '" + data.Id.value_or("") +
                             "' names no currency: nothing changed");
        return {};
    }
    const int amount = data.Quantity;
    switch (currency) {
        case CurrencyType::Energy: wallet_->ModifyEnergy(amount, Reason, "None"); break;
        case CurrencyType::Gems: wallet_->ModifyGems(amount, Reason, "None"); break;
        case CurrencyType::Coins: wallet_->ModifyBalance(static_cast<float>(amount), Reason, "None"); break;
        default: wallet_->ModifyBalance(currency, static_cast<float>(amount), Reason, "None"); break;
    }
    std::string key = ToString(currency);
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return std::to_string(amount) + " " + (texts_ ? texts_->GetLocalString(key) : key);
}

PF_PLUGIN(Data::Command::RemoteCommand, ModifyCurrencyRemoteCommand);

}  // namespace Pebblefen::Rewards
