// The offer catalogs read typed from their files: schedules, weekday masks, products, lines and
// requirements, with the content checks that refuse offers the game could not sell.
#include <gtest/gtest.h>

#include <chrono>

#include "TestContent.h"
#include "data/DataLoader.h"
#include "data/offers/OfferData.h"

namespace Pebblefen {
namespace {

using namespace std::chrono;
using Data::OfferDayOfWeek;
using Testing::LoadedPack;
using Testing::PackFiles;

// Adds the time of day to midnight UTC of the given date. The parts are not checked, so callers
// have to pass a real date.
Engine::UtcTime At(int y, unsigned m, unsigned d, int h = 0, int min = 0, int s = 0) {
    return sys_days(year(y) / month(m) / day(d)) + hours(h) + minutes(min) + seconds(s);
}

// The first offer fills in most fields and the second leaves many of them out, so together they
// check both the reading and the defaults.
TEST(OfferData, ReadsEveryFieldOfAPackOffer) {
    LoadedPack pack(PackFiles().With("Data/OfferCatalog.yaml", R"(
Offers:
  - CachedName: Weekend
    CatalogId: None
    GemCost: 40
    Priority: 3
    DayOfWeek: Sat|Sun
    TriggerType: Immediately
    StartDateString: "2027-01-02"
    EndDateString: "01/31/2027 18:30:00"
    IsHomeScreenOffer: true
    Slot3: true
    BackgroundImage: Bg
    IconImage: Icon
    CooldownInHours: 12
    RequirementsNew: [{Type: XpLevel, Value1: "3", Value2: "9"}]
    CurrencyItems: [{CurrencyType: Seed2, Value: 4}, {CurrencyType: Tile, CurrencyDetail: Wood, CurrencyDetailSecondary: "1", Value: 2}]
  - CachedName: Shopfront
    CatalogId: Bundle00499_1
    IsStoreOffer: true
    FeaturedBackgroundSprite: FeatBg
    FeaturedImageSprite: FeatImg
    Requirements: {OutOfEnergy: ""}
)"));
    const auto& offers = pack.Load().OfferCatalog().Offers;
    // Stops the test before the indexing below if an offer is missing.
    ASSERT_EQ(offers.size(), 2u);
    const Data::OfferData& w = offers[0];
    // Neither PackId nor Identifier is written in the YAML; both come out equal to CachedName.
    EXPECT_EQ(w.PackId, "Weekend");
    EXPECT_EQ(w.Identifier, "Weekend");
    EXPECT_EQ(w.CatalogId, Data::kNoCatalogId);
    EXPECT_EQ(w.GemCost, 40);
    EXPECT_EQ(w.DayOfWeek, OfferDayOfWeek::Sat | OfferDayOfWeek::Sun);
    // Two single flags can add up to 96 only as 32 and 64, so this pins the numbers behind the
    // names.
    EXPECT_EQ(static_cast<int>(w.DayOfWeek), 96);
    EXPECT_EQ(w.TriggerType, Data::OfferTriggerType::Immediately);
    EXPECT_TRUE(w.IsScheduled) << "written dates schedule the offer";
    EXPECT_EQ(w.StartDate(), At(2027, 1, 2));
    // The start and end dates are written in different forms on purpose; a single offer may mix
    // them.
    EXPECT_EQ(w.EndDate(), At(2027, 1, 31, 18, 30));
    // Only Slot3 is written. Slot1 and Slot2 are on by default, while Slot3 is off unless set, as
    // the second offer shows.
    EXPECT_TRUE(w.Slot1 && w.Slot2 && w.Slot3);
    EXPECT_EQ(w.CooldownInHours, 12);
    EXPECT_TRUE(w.IsRepeatable);
    EXPECT_EQ(w.RequirementsNew, (std::vector<Data::OfferRequirement>{{"XpLevel", "3", "9"}}));
    ASSERT_EQ(w.CurrencyItems.size(), 2u);
    EXPECT_EQ(w.CurrencyItems[1].CurrencyDetailSecondary, "1");
    // Built from the offer's name and the field's name, "Weekend" + "BackgroundImageUrl", and not
    // from the BackgroundImage value "Bg".
    EXPECT_EQ(w.BackgroundImageUrl, "WeekendBackgroundImageUrl");
    EXPECT_EQ(w.FeaturedImage, "WeekendFeaturedImage");
    EXPECT_EQ(w.PrimaryImageSprite, "Bg") << "a home-screen offer shows its popup images";
    EXPECT_EQ(w.SecondaryImageSprite, "Icon");

    const Data::OfferData& s = offers[1];
    // The product is written by name and stored as a number.
    EXPECT_EQ(s.CatalogId, 300);
    EXPECT_FALSE(s.IsScheduled);
    EXPECT_EQ(s.CooldownInHours, 24);
    EXPECT_FALSE(s.Slot3);
    EXPECT_EQ(s.PrimaryImageSprite, "FeatBg") << "a shop offer shows its featured images";
    EXPECT_EQ(s.SecondaryImageSprite, "FeatImg");
    // The key of the old map becomes the requirement's type, and both values come out empty.
    EXPECT_EQ(s.RequirementsNew, (std::vector<Data::OfferRequirement>{{"OutOfEnergy", "", ""}}))
        << "the older requirement map becomes the list";
}

// The problem field is only a piece of the expected message, so text around it, such as a file
// position, does not matter.
struct OfferFault {
    const char* name;
    const char* file;
    const char* text;
    const char* problem;
};

class OfferContentCheck : public testing::TestWithParam<OfferFault> {};

TEST_P(OfferContentCheck, RefusesTheCatalog) {
    const OfferFault& f = GetParam();
    // Replaces a single file of the test pack. Building the pack does not load it, so the error
    // arises inside the try block below.
    LoadedPack pack(PackFiles().With(f.file, f.text));
    try {
        pack.Load();
        FAIL() << "the load should fail";
    } catch (const std::exception& e) {
        // Any standard exception is accepted and the message decides. The full text is printed on
        // a mismatch, which shows when the load failed for some other reason.
        EXPECT_NE(std::string(e.what()).find(f.problem), std::string::npos) << e.what();
    }
}

// The second row leaves out CatalogId and is still refused for its gem price, because a pack offer
// counts as sold in the store until it names None. "2027-02-30" has the right form but is no real
// day. The discount range excludes 1, so a factor of 1 is refused just as the row expects.
INSTANTIATE_TEST_SUITE_P(
    Offers, OfferContentCheck,
    testing::Values(
        OfferFault{"StoreOfferWithGemCost", "Data/OfferCatalog.yaml",
                   "Offers:\n  - {CachedName: A, CatalogId: Premium1, GemCost: 10}\n",
                   "a pack sold in the store has no gem price"},
        OfferFault{"GemCostWithoutNamingNone", "Data/OfferCatalog.yaml", "Offers:\n  - {CachedName: A, GemCost: 10}\n",
                   "a pack sold in the store has no gem price"},
        OfferFault{"UnknownProduct", "Data/OfferCatalog.yaml", "Offers:\n  - {CachedName: A, CatalogId: Premium11}\n",
                   "'Premium11' is no store product"},
        OfferFault{
            "UnknownLineKind", "Data/OfferCatalog.yaml",
            "Offers:\n  - CachedName: A\n    CatalogId: None\n    CurrencyItems: [{CurrencyType: Gem, Value: 1}]\n",
            "'Gem' is no kind of pack line"},
        OfferFault{
            "TileLineWithoutType", "Data/OfferCatalog.yaml",
            "Offers:\n  - CachedName: A\n    CatalogId: None\n    CurrencyItems: [{CurrencyType: Tile, Value: 1}]\n",
            "a Tile line names what it grants"},
        OfferFault{"UnreadableEndDate", "Data/OfferCatalog.yaml",
                   "Offers:\n  - {CachedName: A, CatalogId: None, EndDateString: \"2027-02-30\"}\n",
                   "EndDate: '2027-02-30' is not a date"},
        OfferFault{"UnknownWeekday", "Data/OfferCatalog.yaml",
                   "Offers:\n  - {CachedName: A, CatalogId: None, DayOfWeek: Sat|Funday}\n",
                   "expected a OfferDayOfWeek name"},
        OfferFault{"DiscountOfAHundredPercent", "Data/OfferCatalog.yaml",
                   "Offers:\n  - {CachedName: A, CatalogId: None, DiscountFactor: 1}\n", "a discount lies in [0, 1)"},
        OfferFault{"RollingOfferWithoutEntries", "Data/RollingOfferCatalog.yaml",
                   "Offers:\n  - {CachedName: R, Entries: []}\n", "a rolling offer has at least one entry"}),
    [](const testing::TestParamInfo<OfferFault>& param) { return std::string(param.param.name); });

TEST(OfferData, ReadsTheOfferFamilies) {
    LoadedPack pack(PackFiles()
                        .With("Data/ChoiceOfferCatalog.yaml", R"(
Offers:
  - CachedName: Pick
    Title: PICK
    Entries:
      - {CachedName: PickA, CatalogId: Bundle00199_1, CurrencyItems: [{CurrencyType: Gems, Value: 5}]}
      - {CachedName: PickB}
)")
                        .With("Data/RollingOfferCatalog.yaml", R"(
Offers:
  - CachedName: Roll
    CooldownInHours: 168
    Entries:
      - {CachedName: Roll1, CatalogId: None, FrameBackground: Free}
      - {CachedName: Roll2, CatalogId: 296}
)"));
    const Data::DataLoader& d = pack.Load();
    const auto& pick = d.ChoiceOfferCatalog().Offers.at(0);
    EXPECT_EQ(pick.PackId, "Pick");
    EXPECT_EQ(pick.Title, "PICK");
    ASSERT_EQ(pick.Entries.size(), 2u);
    // Bundle00199_1 is given by name here, and the rolling offer below gives 296 directly. Both
    // forms lead to the same product number.
    EXPECT_EQ(pick.Entries[0].CatalogId, 296);
    // Differs from a pack offer, which counts as a store product when CatalogId is left out.
    EXPECT_EQ(pick.Entries[1].CatalogId, Data::kNoCatalogId) << "an entry starts free";
    EXPECT_EQ(pick.Entries[1].Identifier, "PickB");
    const auto& roll = d.RollingOfferCatalog().Offers.at(0);
    EXPECT_EQ(roll.CooldownInHours, 168);
    EXPECT_EQ(roll.Entries[0].FrameBackground, "Free");
    EXPECT_EQ(roll.Entries[1].CatalogId, 296);
    // A catalog that this test does not supply reads as an empty list.
    EXPECT_TRUE(d.GuaranteedShardOfferCatalog().Offers.empty());
}

// ParseOfferDate does not throw. Empty and unreadable text give the same earliest time, so a
// caller cannot tell them apart from the result; the content check above is what refuses a bad end
// date at load.
TEST(OfferData, DatesReadInTheirWrittenFormsAndElseGiveTheEarliestTime) {
    struct Case {
        const char* text;
        Engine::UtcTime expected;
    };
    // In the slash form the month comes first: 01/04/2027 is 4 January. Month 13 and hour 25 have
    // the right form but are out of range, and they are rejected rather than carried over into the
    // next year or day.
    for (const Case& c :
         {Case{"2027-01-04", At(2027, 1, 4)}, Case{"2027-01-04 10:30", At(2027, 1, 4, 10, 30)},
          Case{"2027-01-04T10:30:15Z", At(2027, 1, 4, 10, 30, 15)}, Case{"01/04/2027 10:30:00", At(2027, 1, 4, 10, 30)},
          Case{"", Engine::UtcTime::min()}, Case{"soon", Engine::UtcTime::min()},
          Case{"2027-13-01", Engine::UtcTime::min()}, Case{"2027-01-04 25:00", Engine::UtcTime::min()}})
        EXPECT_EQ(Data::ParseOfferDate(c.text), c.expected) << c.text;
}

TEST(OfferData, WeekdayFlagsFollowTheUniversalDate) {
    // 2027-01-03 is a Sunday.
    const OfferDayOfWeek week[] = {OfferDayOfWeek::Sun, OfferDayOfWeek::Mon, OfferDayOfWeek::Tue, OfferDayOfWeek::Wed,
                                   OfferDayOfWeek::Thu, OfferDayOfWeek::Fri, OfferDayOfWeek::Sat};
    for (unsigned i = 0; i < 7; ++i) {
        // The last second of each day is used, since any shift to a later time zone would move it
        // to the next day. The index i = 0 gives Sunday 3 January and i = 6 gives Saturday 9
        // January.
        EXPECT_EQ(Data::OfferExtensions::FromDate(At(2027, 1, 3 + i, 23, 59, 59)), week[i]) << i;
        EXPECT_EQ(Data::OfferExtensions::FromWeekday(i), week[i]);
    }
    // Weekday numbers run from 0 for Sunday to 6 for Saturday. 7 is refused and not taken as
    // another Sunday.
    EXPECT_THROW(Data::OfferExtensions::FromWeekday(7), std::invalid_argument);
}

}  // namespace
}  // namespace Pebblefen
