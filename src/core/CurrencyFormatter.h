#pragma once
// Gems are written in full ("1,250"), Hearts shortened ("1.25K"); any other currency name is a
// caller's error (std::invalid_argument "Currency not supported: <name>").
#include <memory>
#include <string>

#include "framework/core/ICurrencyFormatter.h"
#include "framework/core/INumberFormatter.h"
#include "platform/di/Deps.h"

namespace Pebblefen::Core {

class CurrencyFormatter final : public Framework::Core::ICurrencyFormatter {
public:
    using Deps = Di::Deps<Framework::Core::INumberFormatter>;
    using Interfaces = Di::Interfaces<Framework::Core::ICurrencyFormatter>;

    explicit CurrencyFormatter(std::shared_ptr<Framework::Core::INumberFormatter> numberFormatter);

    std::string FormatCurrency(float value, const std::string& currency) const override;

private:
    std::shared_ptr<Framework::Core::INumberFormatter> numberFormatter;
};

}  // namespace Pebblefen::Core
