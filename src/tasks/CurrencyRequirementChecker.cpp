/*
 * Checks currency requirements against the wallet and looks up their icons. CurrentRequirementMet
 * compares the balance with ScaledAmount, which CurrencyRequirementProcessor also calls when it
 * takes the payment. Both must go on sharing it: with different rounding, a task could pass the
 * check and then be refused at payment.
 */
#include "tasks/CurrencyRequirementChecker.h"

#include "data/CurrencyData.h"
#include "framework/core/CheckedConvert.h"
#include "platform/di/PluginRegistry.h"
#include "platform/ui/Image.h"
#include "rewards/CurrencyTracker.h"

namespace Pebblefen::Tasks {

CurrencyRequirementChecker::CurrencyRequirementChecker(std::shared_ptr<Rewards::CurrencyTracker> wallet,
                                                       std::shared_ptr<Data::CurrencyData> currencies)
    : wallet_(std::move(wallet)), currencies_(std::move(currencies)) {}

int CurrencyRequirementChecker::ScaledAmount(const Data::TaskRequirement& requirement, float multiplier) {
    // A quantity of 15 with a multiplier of 1.5 gives 22.5, so 22 is asked.
    const float product = static_cast<float>(requirement.QtyNeeded()) * multiplier;
    return Framework::Core::CheckedConvert<int>(product);
}

bool CurrencyRequirementChecker::CurrentRequirementMet(const Data::TaskRequirement& requirement, float multiplier) {
    return wallet_->GetBalance(requirement.Currency()) >= static_cast<float>(ScaledAmount(requirement, multiplier));
}

// The check above uses the untruncated balance, but as the amount asked is whole, 21.9 counts as
// 21 here and falls short of 22 either way.
int CurrencyRequirementChecker::GetCurrentCount(const Data::TaskRequirement& requirement) {
    return Framework::Core::CheckedConvert<int>(wallet_->GetBalance(requirement.Currency()));
}

std::string CurrencyRequirementChecker::Icon(const Data::TaskRequirement& requirement) const {
    // A currency that is not in the table gives an empty icon name, which SetIcon then assigns as
    // the sprite.
    const auto* currency = currencies_->Currencies.Find(requirement.Currency());
    return currency ? currency->Icon : std::string();
}

void CurrencyRequirementChecker::SetIcon(Engine::Image& target, const Data::TaskRequirement& requirement) {
    target.sprite = Icon(requirement);
}

std::string CurrencyRequirementChecker::GetIconOrPlaceholder(const Data::TaskRequirement& requirement, SpriteCallback) {
    return Icon(requirement);
}

PF_PLUGIN(RequirementChecker, CurrencyRequirementChecker);

}  // namespace Pebblefen::Tasks
