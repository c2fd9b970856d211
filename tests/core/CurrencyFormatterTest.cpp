/*
 * Checks that the currency's name picks the number format, and that a name without a format is
 * refused with an exception carrying it. The first tests build the formatter by hand, while the
 * last has a container assemble it from its bindings and calls it through its interface.
 */
#include "core/CurrencyFormatter.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "core/SimpleNumberFormatter.h"
#include "platform/di/Container.h"

namespace {

using Pebblefen::Core::CurrencyFormatter;
using Pebblefen::Core::SimpleNumberFormatter;

// The number formatter gets a null text provider, so both formats have to work without texts. The
// same 1250 is written out with a separator for gems, and divided by 1000 with two decimals for
// hearts.
TEST(CurrencyFormatterTest, GemsInFullHeartsShortened) {
    const CurrencyFormatter formatter(std::make_shared<SimpleNumberFormatter>(nullptr));
    EXPECT_EQ(formatter.FormatCurrency(1250, "Gems"), "1,250");
    EXPECT_EQ(formatter.FormatCurrency(1250, "Hearts"), "1.25K");
}

TEST(CurrencyFormatterTest, OtherCurrenciesAreRefusedByName) {
    const CurrencyFormatter formatter(std::make_shared<SimpleNumberFormatter>(nullptr));
    // Caught by hand because the message is checked too. The FAIL after the call covers the case
    // where nothing is thrown.
    try {
        formatter.FormatCurrency(1, "Coins");
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Currency not supported: Coins");
    }
}

// Returns the key between dollar signs, so a text taken from the table would stand out in a
// formatted number.
class NoTexts final : public Pebblefen::Core::ILocalizedTextProvider {
public:
    std::string GetLocalString(std::string_view key) const override { return "$" + std::string(key) + "$"; }
    std::string GetFormattedLocalString(std::string_view key,
                                        const Pebblefen::Framework::Core::FormatArg&) const override {
        return GetLocalString(key);
    }
    std::string GetFormattedLocalString(std::string_view key, const Pebblefen::Framework::Core::FormatArg&,
                                        const Pebblefen::Framework::Core::FormatArg&) const override {
        return GetLocalString(key);
    }
    void Load(const Pebblefen::Core::LanguageAssets&) override {}
    void Clear() override {}
};

// The lines an installer uses: the text table, the simple formatter and the currency formatter.
TEST(CurrencyFormatterTest, ResolvesThroughTheContainer) {
    Di::Container container{"Test"};
    container.Bind<Pebblefen::Core::ILocalizedTextProvider>().FromInstance(std::make_shared<NoTexts>());
    container.BindInterfacesAndSelfTo<SimpleNumberFormatter>().AsSingle();
    container.BindInterfacesAndSelfTo<CurrencyFormatter>().AsSingle().NonLazy();
    container.Start();
    // 2500 becomes 2.50K: the second decimal is kept even when it is zero.
    EXPECT_EQ(container.Resolve<Pebblefen::Framework::Core::ICurrencyFormatter>()->FormatCurrency(2500, "Hearts"),
              "2.50K");
    EXPECT_EQ(container.Resolve<Pebblefen::Framework::Core::INumberFormatter>()->DecimalFormat(2500), "2,500");
}

}  // namespace
