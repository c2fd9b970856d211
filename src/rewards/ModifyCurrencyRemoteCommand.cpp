/*
 * Turns a command's Id and Quantity into one wallet call and returns the line that reports it. The
 * wallet is checked before the Id, so without one the command throws whatever it names.
 */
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

using Data::RemoteCommandData;

ModifyCurrencyRemoteCommand::ModifyCurrencyRemoteCommand(std::shared_ptr<CurrencyTracker> wallet,
                                                         Di::Optional<Core::ILocalizedTextProvider> texts)
    : wallet_(std::move(wallet)), texts_(std::move(texts)) {}

std::string ModifyCurrencyRemoteCommand::Invoke(const RemoteCommandData& data) {
    if (!wallet_) throw std::runtime_error("ModifyCurrency: the wallet is not part of this game");
    Data::CurrencyType currency = Data::CurrencyType::None;
    // None is tested apart from the parse, because "None" can parse as a valid member and still
    // names no balance.
    if (!data.Id || !Data::ParseEnumId(*data.Id, currency) || currency == Data::CurrencyType::None) {
        Engine::Log::Warning("[ModifyCurrencyRemoteCommand] '" + data.Id.value_or("") +
                             "' names no currency: nothing changed");
        return {};
    }
    const int amount = data.Quantity;
    switch (currency) {
        case Data::CurrencyType::Energy: wallet_->ModifyEnergy(amount, Reason, "None"); break;
        case Data::CurrencyType::Gems: wallet_->ModifyGems(amount, Reason, "None"); break;
        case Data::CurrencyType::Coins: wallet_->ModifyBalance(static_cast<float>(amount), Reason, "None"); break;
        default: wallet_->ModifyBalance(currency, static_cast<float>(amount), Reason, "None"); break;
    }
    std::string key = Data::ToString(currency);
    // The character goes in as unsigned char because toupper is undefined for negative values.
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    // The amount is the one asked for, not read back from the wallet. Without texts the key itself
    // is the name: Gems with -5 gives "-5 GEMS".
    return std::to_string(amount) + " " + (texts_ ? texts_->GetLocalString(key) : key);
}

PF_PLUGIN(Data::RemoteCommand, ModifyCurrencyRemoteCommand);

}  // namespace Pebblefen::Rewards
