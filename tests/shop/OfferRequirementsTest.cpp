// The filters every offer passes: trigger, dates and weekdays, cooldown since it ended.
#include <gtest/gtest.h>

#include <chrono>

#include "ShopTestWorld.h"
#include "data/offers/OfferData.h"
#include "shop/OfferRequirements.h"

namespace ShopTest {
namespace {

using namespace std::chrono;
using Data::OfferDayOfWeek;

// Checks the offer filters against a clock that the tests move by hand. Each test edits the one
// offer and asks Requirements(), which builds and initializes the filters on first use and returns
// the same instance afterwards. Later changes to the offer, the clock or the saved record
// therefore show up in the next check.
class Filters : public testing::Test, public OfferWorld {
protected:
    Filters() {
        // Saturday 2027-01-02 12:00 universal time.
        clock.SetUtc(sys_days(year(2027) / 1 / 2) + hours(12));
        offer.PackId = "Pack";
    }
    // Built on first use so that a test can arrange the fakes before Initialize runs; the session
    // test needs this to start with a store that is not ready.
    Shop::OfferRequirements& Requirements() {
        if (!filters) {
            // Called for its effect: the provider member is handed to the constructor next.
            Provider();
            filters = std::make_shared<Shop::OfferRequirements>(appLifecycle, time, provider, offers, purchases);
            filters->Initialize();
        }
        return *filters;
    }
    ~Filters() override {
        if (filters) filters->Dispose();
    }

    Data::OfferData offer;
    // Made from the base's clock, which exists before these members; the tests rely on
    // clock.Advance showing through it.
    std::shared_ptr<Time> time = std::make_shared<Time>(clock);
    std::shared_ptr<AnalyticsTest::FakeLifecycle> appLifecycle = std::make_shared<AnalyticsTest::FakeLifecycle>();
    std::shared_ptr<Shop::OfferRequirements> filters;
};

TEST_F(Filters, AWeekendMaskPassesOnlyOnSaturdaysAndSundays) {
    offer.DayOfWeek = OfferDayOfWeek::Sat | OfferDayOfWeek::Sun;
    const bool expected[] = {true, true, false, false, false, false, false};  // Sat, Sun, Mon ... Fri
    // Each pass asks first and then moves a whole day, so index 0 is Saturday 2 January and index
    // 6 is Friday 8 January, all at noon.
    for (bool pass : expected) {
        EXPECT_EQ(Requirements().IsScheduled(offer), pass);
        clock.Advance(24 * 3600);
    }
}

TEST_F(Filters, AScheduledOfferRunsBetweenItsDatesBothIncluded) {
    offer.IsScheduled = true;
    offer.StartDateString = "2027-01-02 12:00:00";
    offer.EndDateString = "2027-01-02 13:00:00";
    EXPECT_TRUE(Requirements().IsScheduled(offer));
    // 12:00 plus 3600 seconds is exactly the end, 13:00:00, which still passes; one second more
    // does not.
    clock.Advance(3600);
    EXPECT_TRUE(Requirements().IsScheduled(offer));
    clock.Advance(1);
    EXPECT_FALSE(Requirements().IsScheduled(offer));
    offer.EndDateString = "";  // an end that is missing never passes
    EXPECT_FALSE(Requirements().IsScheduled(offer));
    offer.StartDateString = "later";  // a start that does not read bounds nothing
    offer.EndDateString = "2030-01-01";
    EXPECT_TRUE(Requirements().IsScheduled(offer));
}

TEST_F(Filters, TheCooldownCountsFromTheTimeSaved) {
    offer.CooldownInHours = 24;
    EXPECT_TRUE(Requirements().IsNotCoolingDown(offer)) << "never shown";
    // 23 h 30 min of the 24 are over, so the offer has 30 minutes left to wait. Saved times hold
    // whole milliseconds, hence the floor.
    offers->record.ShownOfferIds["Pack"] = floor<milliseconds>(time->Now() - minutes(23 * 60 + 30));
    EXPECT_FALSE(Requirements().IsNotCoolingDown(offer));
    // Now exactly 24 hours have passed, and that already counts as cooled down.
    clock.Advance(30 * 60);
    EXPECT_TRUE(Requirements().IsNotCoolingDown(offer));
}

TEST_F(Filters, ASessionStartOfferMayStartOnlyJustAfterAStartOrResume) {
    offer.TriggerType = Data::OfferTriggerType::SessionStart;
    // Has to come before the first Requirements() call, which initializes the filters.
    purchases->ready = false;
    EXPECT_FALSE(Requirements().ShowImmediatelyOrSessionStart(offer)) << "no session before the store's catalog";
    purchases->BecomeReady();
    EXPECT_TRUE(Requirements().ShowImmediatelyOrSessionStart(offer));
    clock.Advance(6);
    EXPECT_FALSE(Requirements().ShowImmediatelyOrSessionStart(offer));
    // Leaving and coming back opens the window again: 4.9 seconds after the resume still pass,
    // while 6 seconds after the start did not.
    appLifecycle->Pause(true);
    appLifecycle->Pause(false);
    EXPECT_TRUE(Requirements().ShowImmediatelyOrSessionStart(offer));
    clock.Advance(4.9);
    EXPECT_TRUE(Requirements().ShowImmediatelyOrSessionStart(offer));
    offer.TriggerType = Data::OfferTriggerType::Immediately;
    clock.Advance(3600);
    EXPECT_TRUE(Requirements().ShowImmediatelyOrSessionStart(offer));
}

TEST_F(Filters, RequirementsAreAskedOfTheProvider) {
    // Level 3 lies within 2 to 4, so the list as a whole can only fail on its gem line.
    record->record.XpLevel = 3;
    offer.RequirementsNew = {{"XpLevel", "2", "4"}, {"GemBalanceLessThan", "10", ""}};
    EXPECT_FALSE(Requirements().IsRequirementsMet(offer));
    const Data::OfferRequirement* level = Shop::OfferRequirements::ContainsRequirement(offer, "XpLevel");
    ASSERT_NE(level, nullptr);
    EXPECT_TRUE(Requirements().IsRequirementMet(*level));
    EXPECT_EQ(Shop::OfferRequirements::ContainsRequirement(offer, "OutOfEnergy"), nullptr);
}

}  // namespace
}  // namespace ShopTest
