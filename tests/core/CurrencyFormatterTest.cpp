#include "core/CurrencyFormatter.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "core/SimpleNumberFormatter.h"

namespace {

using TeskCore::Core::Util::CurrencyFormatter;
using TeskCore::Core::Util::SimpleNumberFormatter;

TEST(CurrencyFormatterTest, GemsInFullHeartsShortened) {
    const CurrencyFormatter formatter(std::make_shared<SimpleNumberFormatter>(nullptr));
    EXPECT_EQ(formatter.FormatCurrency(1250, "Gems"), "1,250");
    EXPECT_EQ(formatter.FormatCurrency(1250, "Hearts"), "1.25K");
}

TEST(CurrencyFormatterTest, OtherCurrenciesAreRefusedByName) {
    const CurrencyFormatter formatter(std::make_shared<SimpleNumberFormatter>(nullptr));
    try {
        formatter.FormatCurrency(1, "Coins");
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Currency not supported: Coins");
    }
}

}  // namespace
