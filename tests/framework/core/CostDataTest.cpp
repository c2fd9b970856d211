/*
 * Checks that a cost is shown as its shortest plain number, a blank and the currency.
 */
#include "framework/core/CostData.h"

#include <gtest/gtest.h>

namespace {
using Pebblefen::Framework::Core::CostData;

struct CostCase {
    float cost;
    const char* currency;
    const char* text;
};

class CostDataTest : public testing::TestWithParam<CostCase> {};

TEST_P(CostDataTest, ShowsTheCostThenTheCurrency) {
    EXPECT_EQ((CostData{GetParam().currency, GetParam().cost}.ToString()), GetParam().text);
}

// Whole amounts lose their decimals, so 2.0 gives 2, and an empty currency still leaves the blank
// behind the number.
INSTANTIATE_TEST_SUITE_P(Costs, CostDataTest,
                         testing::Values(CostCase{4.99f, "USD", "4.99 USD"}, CostCase{2.0f, "Gems", "2 Gems"},
                                         CostCase{0.1f, "EUR", "0.1 EUR"}, CostCase{-1.5f, "", "-1.5 "}));

}  // namespace
