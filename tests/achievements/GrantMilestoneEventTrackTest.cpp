// The event-track support command: which bonus list each track and earlier ownership gives, the
// entries it writes, one grant per command document, and nothing granted for an unknown event or
// a reward nobody can grant.
#include <gtest/gtest.h>

#include "TrackGrantSession.h"
#include "framework/data/PosixFileSystem.h"
#include "support/TempFolder.h"

namespace {

using namespace TrackGrantTest;
using Data::CurrencyType;
using Tracks = std::vector<std::string>;

struct TrackCase {
    const char* what;
    int level;
    Tracks heldBefore;
    int gems, coins;
    Tracks after;
    const char* line;
};

class GrantMilestoneEventTrackTest : public ::testing::Test {
protected:
    std::unique_ptr<Session> Start() {
        return std::make_unique<Session>(folder.Path() / "save", std::make_shared<Framework::Data::PosixFileSystem>());
    }
    TestSupport::TempFolder folder;
};

TEST_F(GrantMilestoneEventTrackTest, EachTrackAndEarlierOwnershipGrantsItsOwnListAndWritesItsEntries) {
    const TrackCase cases[] = {
        {"VIP for a new player", 0, {}, 20, 0, {"Bats"}, "VIP track for Bats Title (20 GEMS)"},
        {"VIP again: granted again", 0, {"Bats"}, 20, 0, {"Bats"}, "VIP track for Bats Title (20 GEMS)"},
        {"a level other than 1 is VIP", 3, {}, 20, 0, {"Bats"}, "VIP track for Bats Title (20 GEMS)"},
        {"deluxe without VIP: the full list",
         1,
         {},
         50,
         40,
         {"Bats", "Bats_deluxe"},
         "Deluxe track for Bats Title (50 GEMS, 40 COINS)"},
        {"deluxe over VIP: the upgrade list",
         1,
         {"Bats"},
         30,
         0,
         {"Bats", "Bats_deluxe"},
         "Deluxe track for Bats Title (30 GEMS)"},
        {"deluxe over both",
         1,
         {"Bats", "Bats_deluxe"},
         30,
         0,
         {"Bats", "Bats_deluxe"},
         "Deluxe track for Bats Title (30 GEMS)"},
        {"another event's entries stay",
         1,
         {"Other"},
         50,
         40,
         {"Other", "Bats", "Bats_deluxe"},
         "Deluxe track for Bats Title (50 GEMS, 40 COINS)"},
    };
    for (const auto& c : cases) {
        std::filesystem::remove_all(folder.Path() / "save");
        auto s = Start();
        s->record->Data().PremiumEventTracks = c.heldBefore;
        const int gems = s->Balance(CurrencyType::Gems), coins = s->Balance(CurrencyType::Coins);
        EXPECT_EQ(s->Grant("doc-1", c.level), c.line) << c.what;
        EXPECT_EQ(s->Balance(CurrencyType::Gems) - gems, c.gems) << c.what;
        EXPECT_EQ(s->Balance(CurrencyType::Coins) - coins, c.coins) << c.what;
        EXPECT_EQ(s->Tracks(), c.after) << c.what;
        s->Settle();
        // On disk as well: the next start finds the entries and a delivered claim.
        auto again = Start();
        EXPECT_EQ(again->Tracks(), c.after) << c.what;
        ASSERT_EQ(again->ledgerRecord->Data().Rows.size(), 1u) << c.what;
        EXPECT_FALSE(again->ledgerRecord->Data().Rows[0].IsPending()) << c.what;
    }
}

TEST_F(GrantMilestoneEventTrackTest, ADocumentGrantsOnceAndAnotherDocumentGrantsAgain) {
    auto s = Start();
    const int gems = s->Balance(CurrencyType::Gems);
    s->Grant("doc-1", 1);
    // The same document again (its mark never reached the backend): the list of its first
    // attempt is not granted again, and the entries it holds now do not turn it into an upgrade.
    EXPECT_EQ(s->Grant("doc-1", 1), "Deluxe track for Bats Title (50 GEMS, 40 COINS)");
    EXPECT_EQ(s->Balance(CurrencyType::Gems) - gems, 50);
    s->Grant("doc-2", 0);
    EXPECT_EQ(s->Balance(CurrencyType::Gems) - gems, 70) << "a second command is its own grant";
    EXPECT_EQ(s->Tracks(), (Tracks{"Bats", "Bats_deluxe"}));
}

TEST_F(GrantMilestoneEventTrackTest, AnEventOutsideTheSetGrantsNothingAndShowsNoLine) {
    auto s = Start();
    const int gems = s->Balance(CurrencyType::Gems);
    EXPECT_EQ(s->Grant("doc-1", 1, "Nobody"), "");
    // Known to the data, but not listed among the set's events.
    s->set->Events = {"Elsewhere"};
    EXPECT_EQ(s->Grant("doc-2", 0), "");
    EXPECT_EQ(s->Balance(CurrencyType::Gems), gems);
    EXPECT_TRUE(s->Tracks().empty());
    EXPECT_TRUE(s->ledgerRecord->Data().Rows.empty());
}

TEST_F(GrantMilestoneEventTrackTest, ARewardWithoutAGranterThrowsBeforeAnythingIsGrantedOrWritten) {
    auto s = Start();
    s->bats.Source = Engine::ParseYaml(R"(VipBonusRewards:
  - {Type: Currency, Currency: Gems, Value: "20"}
  - {Type: Tile, Value: Wood, Level: 1, Quantity: 1}
)",
                                       "Bats.yaml");
    const int gems = s->Balance(CurrencyType::Gems);
    EXPECT_THROW(s->Grant("doc-1", 0), std::runtime_error);
    EXPECT_EQ(s->Balance(CurrencyType::Gems), gems);
    EXPECT_TRUE(s->Tracks().empty()) << "the track waits with its bonus";
    EXPECT_TRUE(s->ledgerRecord->Data().Rows.empty());
}

}  // namespace
