#pragma once
// Gems are written in full ("1,250"), Hearts shortened ("1.25K"); any other currency name is a
// caller's error (std::invalid_argument "Currency not supported: <name>").
#include <memory>
#include <string>

#include "framework/core/ICurrencyFormatter.h"
#include "framework/core/INumberFormatter.h"
#include "platform/di/Deps.h"

namespace TeskCore::Core::Util {

class CurrencyFormatter final : public ICurrencyFormatter {
public:
    using Deps = Di::Deps<Tesk::Core::Util::INumberFormatter>;
    using Interfaces = Di::Interfaces<ICurrencyFormatter>;

    explicit CurrencyFormatter(std::shared_ptr<Tesk::Core::Util::INumberFormatter> numberFormatter);

    std::string FormatCurrency(float value, const std::string& currency) const override;

private:
    std::shared_ptr<Tesk::Core::Util::INumberFormatter> numberFormatter;
};

}  // namespace TeskCore::Core::Util
