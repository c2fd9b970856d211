// A currency's display data: a currency with a consume type of its own answers with the entry
// of that type, a material (no consume type of its own, so the coins' default) with its own
// entry, never the coins'; a currency without an entry is an error naming it.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "data/CurrencyData.h"
#include "rewards/CurrencyDataLookup.h"

namespace {

using namespace Pebblefen;
using Data::ConsumeData;
using Data::CurrencyType;

std::shared_ptr<Data::CurrencyData> Currencies() {
    auto currencies = std::make_shared<Data::CurrencyData>();
    currencies->Currencies.Insert(
        CurrencyType::Coins,
        {.NameTag = "COINS", .Icon = "Atlas/Icons/Coins", .ConsumeType = ConsumeData::ConsumeType::Gold});
    currencies->Currencies.Insert(
        CurrencyType::Gems,
        {.NameTag = "GEMS", .Icon = "Atlas/Icons/Gems", .ConsumeType = ConsumeData::ConsumeType::Gem});
    currencies->Currencies.Insert(CurrencyType::Maps, {.NameTag = "MAPS", .Icon = "Atlas/Icons/Maps"});
    currencies->Currencies.Insert(CurrencyType::Research, {.NameTag = "RESEARCH", .Icon = "Atlas/Icons/Research"});
    return currencies;
}

TEST(CurrencyDataLookup, EachCurrencyShowsItsOwnIconMaterialsToo) {
    const Rewards::CurrencyDataLookup lookup(Currencies());
    const struct {
        CurrencyType currency;
        const char* icon;
    } cases[] = {
        {CurrencyType::Coins, "Atlas/Icons/Coins"},
        {CurrencyType::Gems, "Atlas/Icons/Gems"},
        {CurrencyType::Maps, "Atlas/Icons/Maps"},          // a material, not shown as coins
        {CurrencyType::Research, "Atlas/Icons/Research"},  // another, not the first material's
    };
    for (const auto& c : cases) {
        const auto* entry = lookup.GetData(c.currency);
        ASSERT_NE(entry, nullptr) << Data::ToString(c.currency);
        EXPECT_EQ(entry->Icon, c.icon) << Data::ToString(c.currency);
    }
    EXPECT_EQ(lookup.GetData(ConsumeData::ConsumeType::Gold)->Icon, "Atlas/Icons/Coins");
    EXPECT_EQ(lookup.GetData(ConsumeData::ConsumeType::Social), nullptr);
    try {
        lookup.GetData(CurrencyType::Magic);
        ADD_FAILURE() << "a currency without an entry";
    } catch (const std::out_of_range& e) {
        EXPECT_NE(std::string(e.what()).find("Magic"), std::string::npos);
    }
}

}  // namespace
