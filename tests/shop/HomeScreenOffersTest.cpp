// The home-screen offer slots: which offer each slot picks, its start (the popup opens once, the
// tab counts down), its end (expiry, purchase, a vanished offer) and cooldown, restarts, forced
// offers, and the popups held back while a dialog plays.
#include <gtest/gtest.h>

#include <chrono>

#include "SlotTestWorld.h"
#include "shop/OfferPopupBlocker.h"
#include "support/QuietLog.h"
#include "tasks/dialog/DialogSignals.h"

namespace ShopTest {
namespace {

using namespace std::chrono;

// Joins the slot world to gtest and keeps the log quiet for the length of each test. The
// destructor turns it back on even when an ASSERT leaves the test early.
class Slots : public testing::Test, public SlotWorld {
protected:
    Slots() { TestSupport::SetLogQuiet(true); }
    ~Slots() override { TestSupport::SetLogQuiet(false); }
    int Events(const char* name, const std::string& offer) const {
        int n = 0;
        // Only events of this name that carry an OfferId equal to `offer` are counted. The
        // comparison adds 0 or 1 for each parameter, so an event without an OfferId adds nothing.
        for (const auto& s : command->sent)
            if (s.name == name)
                for (const auto& [key, value] : s.parameters) n += key == "OfferId" && value == offer;
        return n;
    }
};

TEST_F(Slots, ThreeSlotsRunThreeDifferentOffersTheFirstSlotTakingTheBestPriority) {
    // A lower number is a better priority. The offers are added as 5, 1, 3, so taking them in
    // catalog order would put "Five" in the first slot and fail.
    catalog->Add("Five", 5);
    catalog->Add("One", 1);
    catalog->Add("Three", 3);
    Home();
    EXPECT_EQ(Running(0), "One");
    EXPECT_EQ(Running(1), "Three");
    EXPECT_EQ(Running(2), "Five");
    for (const auto* id : {"One", "Three", "Five"}) EXPECT_EQ(Events("OfferStart", id), 1) << id;
    ASSERT_EQ(Home().Controllers().size(), 3u);
    for (int slot = 0; slot < 3; ++slot) EXPECT_TRUE(tabs->Visible("DynamicPack" + std::to_string(slot)));
    // Every minute the slots look again: nothing runs twice, nothing starts again.
    clock.Advance(60);
    intervals->OneMinute();
    EXPECT_EQ(Events("OfferStart", "One"), 1);
    EXPECT_EQ(offers->record.ActiveOfferIds.size(), 3u);
}

TEST_F(Slots, AnOfferRunsOnlyInTheSlotsItsFlagsAllow) {
    struct Case {
        bool s1, s2, s3;
        const char* expected[3];
    } cases[] = {
        {true, false, false, {"X", "", ""}},
        {false, true, false, {"", "X", ""}},
        {false, false, true, {"", "", "X"}},
        {false, false, false, {"", "", ""}},
    };
    for (const auto& c : cases) {
        for (int slot = 0; slot < 3; ++slot) {
            // Catalog and record are emptied before each of the twelve runs (four cases by three
            // slots). Otherwise an X left running in the record by one slot could decide what the
            // next one picks.
            catalog->offers.clear();
            offers->record = {};
            auto& x = catalog->Add("X");
            x.Slot1 = c.s1;
            x.Slot2 = c.s2;
            x.Slot3 = c.s3;
            auto controller = Slot(slot);
            controller->Initialize();
            EXPECT_EQ(Running(slot), c.expected[slot]) << c.s1 << c.s2 << c.s3 << " in slot " << slot;
            controller->Dispose();
        }
    }
}

TEST_F(Slots, TheStartOpensThePopupOnceAndTheTabReopensIt) {
    catalog->Add("Pack", 0, 30);
    auto slot = Slot(0);
    slot->Initialize();
    runtime.RunFrame(0.02);
    ASSERT_TRUE(Shown(*slot)) << "the popup opens by itself when the offer starts";
    EXPECT_EQ(slot->PackView()->Items().size(), 1u) << "the pack's one line";
    slot->PackView()->Hide();
    runtime.RunFrame(0.02);
    EXPECT_FALSE(Shown(*slot));
    // Later refreshes keep the offer and do not open the popup again.
    clock.Advance(30);
    slot->RefreshNow();
    runtime.RunFrame(0.02);
    EXPECT_FALSE(Shown(*slot));
    EXPECT_EQ(Events("OfferStart", "Pack"), 1);
    EXPECT_EQ(slot->PackView()->Items().size(), 1u) << "the lines are not piled up by refreshes";
    tabs->tabs.at("DynamicPack0").click();
    runtime.RunFrame(0.02);
    EXPECT_TRUE(Shown(*slot));
    EXPECT_EQ(Events("OfferTabClick", "Pack"), 1);
}

TEST_F(Slots, AScheduledOfferCountsDownToTheEarlierOfItsDurationAndItsScheduleThenCoolsDownFromItsEnd) {
    auto& pack = catalog->Add("Pack");
    // Two limits compete: the duration would allow 48 hours, but the schedule closes in 3. The tab
    // must therefore start from 3 * 3600 = 10800 seconds and show 10799 after the first one.
    pack.DurationInHours = 48;
    pack.IsScheduled = true;
    pack.StartDateString = "2027-01-01 00:00:00";
    pack.EndDateString = "2027-01-15 11:00:00";  // three hours from now
    pack.IsRepeatable = true;
    pack.CooldownInHours = 1;
    auto slot = Slot(0);
    slot->Initialize();
    Seconds(1);
    EXPECT_EQ(tabs->SecondsLeft("DynamicPack0"), 3 * 3600 - 1);
    // One second has already passed, so these 10798 bring the total to 10799 and leave exactly one
    // on the tab. The next second must end the offer, which pins the end to the second.
    for (int i = 0; i < 3 * 3600 - 2; ++i) {
        clock.Advance(1);
        intervals->OneSecond();
    }
    EXPECT_EQ(Running(0), "Pack");
    EXPECT_EQ(tabs->SecondsLeft("DynamicPack0"), 1);
    Seconds(1);
    EXPECT_EQ(Running(0), "") << "ended at its schedule's end";
    EXPECT_FALSE(tabs->Visible("DynamicPack0"));
    EXPECT_EQ(Events("OfferEnd", "Pack"), 1);
    // The current time is cut to milliseconds before it is compared with the recorded end.
    EXPECT_EQ(offers->record.ShownOfferIds.at("Pack"), floor<milliseconds>(time->Now()))
        << "the cooldown counts from the end";
    // Its cooldown of an hour holds it back; after it the schedule has ended, so it stays off.
    pack.EndDateString = "2027-01-20 00:00:00";
    // With the schedule moved on to 20 January, only the one-hour cooldown can hold the offer
    // back. It is still off 30 minutes after the end, and the 31 minutes added below make 61, just
    // past the hour.
    clock.Advance(30 * 60);
    slot->RefreshNow();
    EXPECT_EQ(Running(0), "");
    clock.Advance(31 * 60);
    slot->RefreshNow();
    EXPECT_EQ(Running(0), "Pack") << "a repeatable offer returns once its cooldown has passed";
}

TEST_F(Slots, ANonRepeatableOfferNeverRunsTwice) {
    auto& pack = catalog->Add("Once");
    pack.IsRepeatable = false;
    pack.DurationInHours = 1;
    // With no cooldown, IsRepeatable is the one setting here that can keep the offer from coming
    // back a day later.
    pack.CooldownInHours = 0;
    auto slot = Slot(0);
    slot->Initialize();
    EXPECT_EQ(Running(0), "Once");
    // One second past the offer's hour.
    clock.Advance(3601);
    intervals->OneSecond();
    EXPECT_EQ(Running(0), "");
    clock.Advance(24 * 3600);
    slot->RefreshNow();
    EXPECT_EQ(Running(0), "");
    EXPECT_EQ(Events("OfferStart", "Once"), 1);
}

TEST_F(Slots, ABoughtOfferEndsAtOnce) {
    catalog->Add("Pack");
    auto slot = Slot(0);
    slot->Initialize();
    // What the purchase ledger writes when it grants the pack, then the popup's tab refresh.
    offers->record.PurchasedOfferIds.push_back("Pack");
    ++offers->record.PurchasedOfferCounts["Pack"];
    // The clock has not moved since the start, so the end must come from the purchase found in the
    // record and not from the countdown.
    bus->Fire(Shop::RefreshOffersTabSignal{});
    EXPECT_EQ(Running(0), "");
    EXPECT_FALSE(tabs->Visible("DynamicPack0"));
}

TEST_F(Slots, AnOfferRemovedFromTheCatalogEndsWithOnlyItsId) {
    catalog->Add("Gone");
    auto slot = Slot(0);
    slot->Initialize();
    ASSERT_EQ(Running(0), "Gone");
    catalog->offers.clear();
    slot->RefreshNow();
    EXPECT_EQ(Running(0), "");
    const auto ends = command->Named("OfferEnd");
    ASSERT_EQ(ends.size(), 1u);
    // The whole parameter set is compared: with the definition gone from the catalog, the event
    // may carry the id and nothing else.
    EXPECT_EQ(ends[0].parameters, (Framework::Core::EventParameters{{"OfferId", "Gone"}}));
}

TEST_F(Slots, ARunningOfferSurvivesARestartWithoutANewStartOrPopup) {
    catalog->Add("Pack");
    auto first = Slot(0);
    first->Initialize();
    clock.Advance(3600);
    // The running offer outlives its controller because it is kept in the `offers` record, which
    // the second controller reads.
    first->Dispose();
    // Clears the first run's events, so the counts below belong to the second start alone.
    command->sent.clear();
    // The next start: the same record, a new controller and popup.
    auto again = Slot(0);
    again->Initialize();
    runtime.RunFrame(0.02);
    EXPECT_EQ(Running(0), "Pack");
    EXPECT_EQ(Events("OfferStart", "Pack"), 0);
    EXPECT_EQ(Events("OfferActive", "Pack"), 1);
    EXPECT_FALSE(Shown(*again));
    Seconds(1);
    // The offer runs 24 hours. One passed before the restart and one second after it, which leaves
    // 23 * 3600 - 1; a countdown begun anew would show almost 24 hours.
    EXPECT_EQ(tabs->SecondsLeft("DynamicPack0"), 23 * 3600 - 1) << "the countdown goes on from the saved start";
}

TEST_F(Slots, ForcedOffersRunRegardlessOfTheirFiltersButOnlyInTheirSlots) {
    auto& x = catalog->Add("X");
    // X is made to miss two filters, the home-screen flag and a level requirement, so that only
    // the forced list can let it run. The slot flag below is not waived by that list.
    x.IsHomeScreenOffer = false;
    x.RequirementsNew.push_back({"XpLevel", "50", ""});
    x.Slot1 = false;
    // An ordinary offer that could fill the first slot. That slot staying empty shows that a
    // forced list shuts out whatever is not on it.
    catalog->Add("Other", -5);
    offers->record.ForcedOfferIds = std::vector<std::string>{"X"};
    auto s0 = Slot(0);
    s0->Initialize();
    auto s1 = Slot(1);
    s1->Initialize();
    EXPECT_EQ(Running(0), "") << "X may not run in the first slot, and only X is forced";
    EXPECT_EQ(Running(1), "X");
}

TEST_F(Slots, WhileADialogPlaysNoOfferStartsButAnExpiredOneStillEnds) {
    Shop::OfferPopupBlocker blocker(bus);
    bus->DeclareSignal<Tasks::DialogStartedSignal>().OptionalSubscriber();
    bus->DeclareSignal<Tasks::DialogEndedSignal>().OptionalSubscriber();
    blocker.Initialize();
    auto& first = catalog->Add("First");
    first.DurationInHours = 1;
    // The long cooldown keeps "First" from returning after it expires, so "Second" is the one left
    // to start when the dialog ends.
    first.CooldownInHours = 48;
    catalog->Add("Second", 1);
    auto slot = Slot(0);
    slot->Initialize();
    ASSERT_EQ(Running(0), "First");
    // The popup is closed before the dialog, so a popup seen later can only have been opened by a
    // new start.
    slot->PackView()->Hide();
    bus->Fire(Tasks::DialogStartedSignal{true});
    EXPECT_TRUE(slot->BlockOfferPopups());
    clock.Advance(3601);
    intervals->OneSecond();
    EXPECT_EQ(Running(0), "") << "the countdown ends an expired offer during the dialog";
    // A refresh asks for a new offer while "Second" is free to run, so the slot stays empty
    // because of the dialog and not for want of a candidate.
    bus->Fire(Shop::RefreshOffersSignal{});
    runtime.RunFrame(0.02);
    EXPECT_EQ(Running(0), "") << "nothing starts while the dialog plays";
    EXPECT_FALSE(Shown(*slot));
    bus->Fire(Tasks::DialogEndedSignal{});
    // Refreshed by hand after the dialog's end, so the test does not claim that the end alone
    // starts an offer.
    bus->Fire(Shop::RefreshOffersSignal{});
    runtime.RunFrame(0.02);
    EXPECT_EQ(Running(0), "Second");
    EXPECT_TRUE(Shown(*slot));
}

TEST_F(Slots, ResumeRefreshesAreHeldBackFifteenSecondsUnlessTheCooldownIsReset) {
    // The first refresh runs on an empty catalog. It starts the 15-second hold without filling a
    // slot, so "Late" can only come in through a later refresh.
    Home();
    catalog->Add("Late");  // arrives after the start's refresh
    clock.Advance(5);
    // Pause(false) is the resume. It comes 5 seconds after the refresh, inside the hold.
    lifecycle->Pause(false);
    EXPECT_EQ(Running(0), "") << "within 15 s of the last refresh";
    bus->Fire(Shop::HomeScreenOffers::ResetCooldownSignal{});
    // The same resume at the same clock time now gets through, so the reset signal and not elapsed
    // time lifted the hold.
    lifecycle->Pause(false);
    EXPECT_EQ(Running(0), "Late");
}

TEST_F(Slots, ASlotWaitsForTheStoresCatalog) {
    // Must be set before Initialize, which would otherwise start the offer at once.
    purchases->ready = false;
    catalog->Add("Pack");
    auto slot = Slot(0);
    slot->Initialize();
    EXPECT_EQ(Running(0), "");
    // No clock step or refresh signal follows, so the slot must react to the store becoming ready
    // by itself.
    purchases->BecomeReady();
    EXPECT_EQ(Running(0), "Pack");
}

TEST_F(Slots, AStoreOfferWhoseProductTheStoreLacksIsNotStarted) {
    auto& pack = catalog->Add("Store");
    // The catalog id ties the offer to a store product, and the test sets up no product for it.
    pack.CatalogId = 7;
    auto slot = Slot(0);
    slot->Initialize();
    EXPECT_EQ(Running(0), "") << "shown without its product it would read as a free pack";
}

}  // namespace
}  // namespace ShopTest
