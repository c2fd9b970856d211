// The shipped cosmetic events' content: a thrift shop without slots would never stock anything,
// so the shipped one has slots, each with rarities to draw from and a default price in the shop's
// points; every progression item has a price; every cosmetic for sale has its name and
// description texts.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "data/DataLoader.h"

namespace EventsTest {
namespace {

using namespace Pebblefen;

class ShippedCosmetics : public ::testing::Test {
protected:
    ShippedCosmetics() : achievements(Data::LoadAchievementSet(files)), loader(files, variants, achievements) {
        loader.LoadAll();
        std::ifstream in(std::string(PF_CONTENT_DIR) + "/Text/UIStrings/en.txt");
        for (std::string line; std::getline(in, line);)
            if (auto comma = line.find(','); comma != std::string::npos) keys.insert(line.substr(0, comma));
    }
    Data::FolderDataFileSource files{PF_CONTENT_DIR};
    Data::NoAssetVariants variants;
    Data::AchievementSet achievements;
    Data::DataLoader loader;
    std::set<std::string> keys;
};

TEST_F(ShippedCosmetics, TheThriftShopHasSlotsWithRaritiesAndDefaultPrices) {
    const auto& shop = loader.ThriftShopEventData();
    ASSERT_FALSE(shop.Slots.empty());
    for (const auto& slot : shop.Slots) {
        EXPECT_FALSE(slot.Rarities.empty());
        EXPECT_TRUE(slot.DefaultRewardCosts.Contains(Data::CurrencyType::ThriftShopPoints));
    }
    EXPECT_TRUE(keys.count(shop.TitleLabel)) << shop.TitleLabel;
}

TEST_F(ShippedCosmetics, EveryCosmeticForSaleHasItsPriceNameAndDescription) {
    const auto& progression = loader.CosmeticProgressionEventData();
    ASSERT_FALSE(progression.Levels.empty());
    EXPECT_TRUE(keys.count(progression.TitleLabel)) << progression.TitleLabel;
    std::set<std::string> cosmetics;
    for (const auto& level : progression.Levels)
        for (const auto& item : level.Items) {
            EXPECT_GT(item.Cost, 0);
            if (item.Item.IsCosmetic()) cosmetics.insert(item.Item.Value);
        }
    for (const auto& entry : loader.CosmeticsData().Entries.value_or(std::vector<Data::CosmeticEntry>{}))
        if (entry.ThriftShopEnabled) cosmetics.insert(entry.EntitlementName);
    for (const auto& id : cosmetics) {
        EXPECT_TRUE(keys.count(id + "_NAME")) << id;
        EXPECT_TRUE(keys.count(id + "_DESCRIPTION")) << id;
    }
}

}  // namespace
}  // namespace EventsTest
