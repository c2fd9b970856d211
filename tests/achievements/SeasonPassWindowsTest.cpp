// The season pass's purchase window: the prices and bonus lists follow what the player owns, and
// an ended pass tells a player without VIP how many VIP rewards wait.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "achievements/GlimmercupPassEventPurchaseView.h"

namespace {

using namespace Pebblefen;
using Achievements::GlimmercupPassEventPurchaseView;
using Achievements::MilestoneEventSystem;

Data::RewardData Gems(const char* value) {
    Data::RewardData r;
    r.Type = Data::RewardType::Currency;
    r.Currency = Data::CurrencyType::Gems;
    r.Value = value;
    return r;
}

// The deluxe list has two entries and the upgrade list one, and their prices differ too, so a
// result shows which offer was picked. The VIP list also has one entry, so size alone does not
// tell it from the upgrade list.
MilestoneEventSystem::MilestoneEventData Window(bool expired) {
    MilestoneEventSystem::MilestoneEventData data;
    data.PremiumTrackPrice = "€4.99";
    data.DeluxeTrackPrice = "€9.99";
    data.DeluxeUpgradeTrackPrice = "€7.99";
    data.IsExpired = expired;
    data.ActiveEventData.VipBonusRewards = {Gems("25")};
    data.ActiveEventData.DeluxeBonusRewards = {Gems("60"), Gems("1")};
    data.ActiveEventData.DeluxeUpgradeBonusRewards = {Gems("35")};
    return data;
}

struct LookCase {
    const char* name;
    bool expired, vip;
    int reached;
    const char* deluxePrice;
    // Compared as an optional: nullopt demands that no claim text is set, and an empty string
    // would not match it.
    std::optional<std::string> claimText;
    bool deluxeVip, endSign;
    std::size_t deluxeRewards;
};

class PurchaseLook : public testing::TestWithParam<LookCase> {};

TEST_P(PurchaseLook, PricesBonusesAndTheClaimTextFollowOwnershipAndTheEnd) {
    const auto& c = GetParam();
    // Held in a named local, so the window data is still alive when the reward lists are read
    // through the pointers in look.
    const auto data = Window(c.expired);
    const auto look = GlimmercupPassEventPurchaseView::Compose(data, c.vip, c.reached);
    EXPECT_EQ(look.VipPrice, "€4.99");
    EXPECT_EQ(look.DeluxePrice, c.deluxePrice);
    EXPECT_EQ(look.ClaimText, c.claimText);
    EXPECT_EQ(look.VipPurchased, c.vip) << "the VIP panel's check mark";
    EXPECT_EQ(look.ShowDeluxeVip, c.deluxeVip) << "the deluxe panel's VIP text and plus sign";
    EXPECT_EQ(look.ShowEndSign, c.endSign);
    // ASSERT rather than EXPECT, because the next line dereferences the pointer.
    ASSERT_NE(look.VipRewards, nullptr);
    EXPECT_EQ(look.VipRewards->size(), 1u);
    ASSERT_NE(look.DeluxeRewards, nullptr);
    EXPECT_EQ(look.DeluxeRewards->size(), c.deluxeRewards);
}

// The rows cover all four combinations of ended and VIP. Owning VIP moves the deluxe offer from
// €9.99 with two bonuses to €7.99 with one, ended or not. The last row has 3 rewards reached as
// well, yet expects no claim text, so the count alone must not produce it.
INSTANTIATE_TEST_SUITE_P(
    Table, PurchaseLook,
    testing::Values(LookCase{"RunningWithoutVip", false, false, 0, "€9.99", std::nullopt, true, false, 2},
                    LookCase{"RunningWithVipOffersTheUpgrade", false, true, 0, "€7.99", std::nullopt, false, false, 1},
                    LookCase{"EndedWithoutVipCountsTheWaitingRewards", true, false, 3, "€9.99",
                             "Claim your 3 VIP rewards!", true, true, 2},
                    LookCase{"EndedWithVipKeepsThePanelsTexts", true, true, 3, "€7.99", std::nullopt, false, true, 1}),
    [](const auto& param) { return std::string(param.param.name); });

}  // namespace
