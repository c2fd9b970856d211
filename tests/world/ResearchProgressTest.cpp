// The research track: points added, tomes received (listed each time, the first one active, the
// popup only from a dialog), items researched only once, only of a received tome and only with
// the points for them, the tome completed with its rewards in order, everything saved; the
// window's opener silent without an active tome and after its island went.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "ResearchSession.h"
#include "framework/data/PosixFileSystem.h"
#include "support/TempFolder.h"

namespace {

using namespace ResearchTest;
using Pebblefen::Data::CurrencyType;
using Pebblefen::World::ResearchCommands;

// Every Start opens a new Session over the same folder, so a second call in one test acts as a
// restart of the game.
class ResearchProgressTest : public ::testing::Test {
protected:
    std::unique_ptr<Session> Start() {
        return std::make_unique<Session>(folder.Path(),
                                         std::make_shared<Pebblefen::Framework::Data::PosixFileSystem>());
    }
    TestSupport::TempFolder folder;
};

TEST_F(ResearchProgressTest, PointsAddUpAreSentAndSavedAtOnceAndANegativeAwardIsTakenOff) {
    {
        // The inner block destroys this session before the next Start, and the test asks for no
        // save itself. The 7 read back (5 + 5 - 3) must have been written by the awards.
        auto s = Start();
        s->progress->AwardProgress(5);
        s->progress->AwardProgress(5);
        s->progress->AwardProgress(-3);
        const auto sent = s->command->Named("ResearchBalanceIncrement");
        ASSERT_EQ(sent.size(), 3u);
        EXPECT_EQ(sent[0].Get("Value"), "5");
        EXPECT_EQ(sent[2].Get("Value"), "-3");
    }
    EXPECT_EQ(Start()->State().ResearchBalance, 7) << "on disk after a restart";
}

TEST_F(ResearchProgressTest, ATomeReceivedTwiceIsListedTwiceAndTheFirstStaysActive) {
    auto s = Start();
    s->progress->GiveTome("Tome01", false);
    s->progress->GiveTome("Tome00", false);
    s->progress->GiveTome("Tome01", false);
    // An unknown tome is ignored without an exception: four calls give three list entries and
    // three commands, and no popup appears although this call asks for one.
    s->progress->GiveTome("NoSuchTome", true);
    EXPECT_EQ(s->State().UnlockedTomes, (std::vector<std::string>{"Tome01", "Tome00", "Tome01"}));
    EXPECT_EQ(s->State().ActiveTier, "Tome01");
    EXPECT_EQ(s->command->Count("ResearchTomeUnlock"), 3);
    EXPECT_TRUE(s->popupsShown.empty()) << "a tome from a reward shows no popup";
}

TEST_F(ResearchProgressTest, ATomeFromADialogShowsTheNewTomePopup) {
    auto s = Start();
    s->progress->GiveTome("Tome00", true);
    ASSERT_EQ(s->popupsShown.size(), 1u);
    EXPECT_EQ(s->popupsShown[0].Title, "New Tome");
    EXPECT_EQ(s->popupsShown[0].Description, "Café secrets");
    EXPECT_EQ(s->popupsShown[0].Icon, "Research/Tome00");
    EXPECT_EQ(s->popupsShown[0].Priority, 2);
    EXPECT_FALSE(s->popupsShown[0].AutoDismiss);
}

TEST_F(ResearchProgressTest, TheResearchAndTomeRewardsReachTheResearch) {
    auto s = Start();
    Pebblefen::Data::RewardData tome;
    tome.Type = Pebblefen::Data::RewardType::ResearchTome;
    tome.Name = "Tome00";
    // The rewards enter as bus signals, not as calls to progress. The granters set up by Session
    // receive them and pass them on through IResearchAwards, so this covers that wiring, with the
    // results expected as soon as Fire returns.
    s->bus->Fire(Pebblefen::Rewards::RewardSignalHandler::GrantRewardSignal{Points(5), "TaskReward", "None", "", ""});
    s->bus->Fire(Pebblefen::Rewards::RewardSignalHandler::GrantRewardSignal{tome, "TaskReward", "None", "", ""});
    EXPECT_EQ(s->State().ResearchBalance, 5);
    EXPECT_EQ(s->State().UnlockedTomes, std::vector<std::string>{"Tome00"});
}

// One attempt to unlock an item of Tome00, with the record before it and the changes expected
// after it. The costs are those of the small tomes in Session: 3 for 00_Item1 and 5 for 00_Item2.
struct UnlockCase {
    const char* name;
    int balance;
    std::vector<std::string> tomes;       // received before
    std::vector<std::string> researched;  // before
    const char* item;                     // of Tome00
    bool researches;
    int balanceAfter;
    int gems;   // gained
    int coins;  // gained
    bool tomeCompletes;
};

class UnlockCases : public ResearchProgressTest, public ::testing::WithParamInterface<UnlockCase> {};

TEST_P(UnlockCases, ResearchesOnlyWhatItShould) {
    const auto& c = GetParam();
    auto s = Start();
    // The record is filled directly, without GiveTome or AwardProgress, so no commands from the
    // setup disturb the counts below.
    s->State().ResearchBalance = c.balance;
    s->State().UnlockedTomes = c.tomes;
    s->State().Completed = c.researched;
    // Gems are compared as a difference, so the wallet may start with some. Coins are compared as
    // they stand, which relies on a new wallet holding none.
    const int gems = s->Balance(CurrencyType::Gems);
    s->Unlock("Tome00", c.item);
    EXPECT_EQ(s->State().ResearchBalance, c.balanceAfter);
    // An item researched earlier stays researched although this call is refused, so the
    // expectation has to include the state before it.
    const bool before = std::find(c.researched.begin(), c.researched.end(), c.item) != c.researched.end();
    EXPECT_EQ(s->State().IsResearched(c.item), c.researches || before);
    EXPECT_EQ(s->command->Count("ResearchRecipeUnlock"), c.researches ? 1 : 0);
    EXPECT_EQ(s->researched.size(), c.researches ? 1u : 0u);
    EXPECT_EQ(s->Balance(CurrencyType::Gems) - gems, c.gems);
    EXPECT_EQ(s->Balance(CurrencyType::Coins), c.coins);
    EXPECT_EQ(s->command->Count("ResearchTomeComplete"), c.tomeCompletes ? 1 : 0);
    EXPECT_EQ(s->State().CompletedTomes.size(), c.tomeCompletes ? 1u : 0u);
    // A refused unlock has nothing to save, and the values seeded above exist only in memory, so
    // rereading makes sense only after a success.
    if (!c.researches) return;
    // The first session is still open here, so the second can find the new state only if the
    // unlock itself wrote it, not the closing of the session.
    auto reread = Start();
    EXPECT_EQ(reread->State(), s->State()) << "saved";
}

// In TheLastItemCompletesTheTome the balance goes from 6 to 1, and the coins are 10 for the item
// plus 100 for the tome. AnotherItemFirst shows that items need no fixed order: 00_Item2 can be
// bought first, but the tome stays open while 00_Item1 is missing.
INSTANTIATE_TEST_SUITE_P(
    Research, UnlockCases,
    ::testing::Values(
        UnlockCase{"CostEqualToTheBalance", 3, {"Tome00"}, {}, "00_Item1", true, 0, 5, 0, false},
        UnlockCase{"OnePointShort", 2, {"Tome00"}, {}, "00_Item1", false, 2, 0, 0, false},
        UnlockCase{"TomeNeverReceived", 10, {"Tome01"}, {}, "00_Item1", false, 10, 0, 0, false},
        UnlockCase{"AlreadyResearched", 10, {"Tome00"}, {"00_Item1"}, "00_Item1", false, 10, 0, 0, false},
        UnlockCase{"TheLastItemCompletesTheTome", 6, {"Tome00"}, {"00_Item1"}, "00_Item2", true, 1, 0, 10 + 100, true},
        UnlockCase{"AnotherItemFirst", 5, {"Tome00"}, {}, "00_Item2", true, 0, 0, 10, false}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(ResearchProgressTest, ACompletionSendsPaysAndSavesInItsOrder) {
    auto s = Start();
    // Exactly the price of both items, 3 + 5, so the second unlock succeeds with the 5 points that
    // the first one leaves.
    s->State().ResearchBalance = 8;
    s->State().UnlockedTomes = {"Tome00"};
    s->Unlock("Tome00", "00_Item1");
    s->Unlock("Tome00", "00_Item2");
    std::vector<std::string> names;
    // Only names that begin with "Research" are kept, since paying gems and coins may send
    // commands of its own. The exact list below also shows that spending points sends no
    // ResearchBalanceIncrement.
    for (const auto& e : s->command->sent)
        if (e.name.rfind("Research", 0) == 0) names.push_back(e.name);
    EXPECT_EQ(names,
              (std::vector<std::string>{"ResearchRecipeUnlock", "ResearchRecipeUnlock", "ResearchTomeComplete"}));
    EXPECT_EQ(s->command->Named("ResearchRecipeUnlock")[1].Get("Value"), "5");
    EXPECT_EQ(s->State().Completed, (std::vector<std::string>{"00_Item1", "00_Item2"}));
    EXPECT_EQ(s->researched, (std::vector<std::string>{"00_Item1", "00_Item2"}));
    std::vector<std::string> keys;
    // The rows are read in ledger order, so the joined keys show that each item is claimed before
    // its tome. None may be pending: the research pays its claims itself and leaves nothing
    // waiting for a popup.
    for (const auto& row : s->ledgerRecord->Data().Rows) {
        EXPECT_FALSE(row.IsPending());
        keys.insert(keys.end(), row.ClaimKeys.begin(), row.ClaimKeys.end());
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"research:00_Item1", "research:00_Item2", "tome:Tome00"}));
}

TEST_F(ResearchProgressTest, ARewardPaidBeforeUnderItsKeyIsNotPaidAgain) {
    auto s = Start();
    // Holds the item's key in advance, as if it had been paid in an earlier run, while the
    // research record doesn't yet list the item.
    ASSERT_TRUE(s->ledger->OpenClaim({}, {std::string("research:00_Item1")}));
    s->State().ResearchBalance = 3;
    s->State().UnlockedTomes = {"Tome00"};
    const int gems = s->Balance(CurrencyType::Gems);
    s->Unlock("Tome00", "00_Item1");
    // The held key stops only the payment. The item is still marked as researched, so a player
    // whose claim is already in the ledger is not stuck with an item that can't be finished.
    EXPECT_TRUE(s->State().IsResearched("00_Item1"));
    EXPECT_EQ(s->Balance(CurrencyType::Gems), gems);
}

struct UnknownCase {
    const char* name;
    const char* tome;
    const char* item;
    const char* message;
};

class UnknownIds : public ResearchProgressTest, public ::testing::WithParamInterface<UnknownCase> {};

TEST_P(UnknownIds, FailWithTheIdAndChangeNothing) {
    const auto& c = GetParam();
    auto s = Start();
    s->State().ResearchBalance = 10;
    // The balance of 10 covers any item and both tomes are received, so the id is the only thing
    // left that can stop the unlock.
    s->State().UnlockedTomes = {"Tome00", "Empty"};
    // This is a copy, not a reference to the live record, so the comparison after the exception
    // really detects a change.
    const auto before = s->State();
    try {
        s->Unlock(c.tome, c.item);
        // Reached only when nothing was thrown. An exception of another type is not caught below
        // and fails the test as well.
        ADD_FAILURE() << "no failure";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), c.message);
    }
    EXPECT_EQ(s->State(), before);
    EXPECT_TRUE(s->command->sent.empty());
}

// Items are looked up inside the named tome only, so 01_Item1 is unknown in Tome00. Empty_Reward
// exists as a reward but not as an item, so a tome without items offers nothing whose unlock could
// complete it.
INSTANTIATE_TEST_SUITE_P(
    Research, UnknownIds,
    ::testing::Values(UnknownCase{"NoSuchTome", "Tome99", "00_Item1", "No tome found with id Tome99"},
                      UnknownCase{"AnItemOfAnotherTome", "Tome00", "01_Item1", "No recipe found with id 01_Item1"},
                      UnknownCase{"ATomeWithoutItemsNeverCompletes", "Empty", "Empty_Reward",
                                  "No recipe found with id Empty_Reward"}),
    [](const auto& testInfo) { return std::string(testInfo.param.name); });

TEST_F(ResearchProgressTest, TheWindowOpensWithTheActiveTomeAndNotAfterItsIslandWent) {
    auto s = Start();
    int opened = 0;
    const Pebblefen::Data::ResearchTier* shownTier = nullptr;
    // The handler writes to locals of this test by reference, so the session's bus must not fire
    // this signal after the test has returned.
    auto heard = s->bus->Subscribe<Pebblefen::Ui::SignalView::ShowViewSignal>(
        [&](const Pebblefen::Ui::SignalView::ShowViewSignal& v) {
            ++opened;
            // The cast throws if the signal carries another type, so the payload's type is tested
            // too. CurrentTier is read after the handler has returned and must therefore point at
            // data that outlives the signal.
            shownTier = std::any_cast<Pebblefen::World::ResearchViewData>(v.Data).CurrentTier;
        });
    auto commands = std::make_shared<ResearchCommands>(s->bus, s->research, s->gameData);
    commands->Initialize();
    s->bus->Fire(ResearchCommands::ShowResearchViewSignal{});
    EXPECT_EQ(opened, 0) << "no active tome";
    s->progress->GiveTome("Tome01", false);
    s->bus->Fire(ResearchCommands::ShowResearchViewSignal{});
    ASSERT_EQ(opened, 1);
    ASSERT_NE(shownTier, nullptr);
    EXPECT_EQ(shownTier->CachedName, "Tome01");
    // The next island's opener alone answers after a switch.
    commands->Dispose();
    auto next = std::make_shared<ResearchCommands>(s->bus, s->research, s->gameData);
    next->Initialize();
    s->bus->Fire(ResearchCommands::ShowResearchViewSignal{});
    // Two, not three: had the disposed opener still been listening, this one signal would have
    // opened the window twice.
    EXPECT_EQ(opened, 2);
    next->Dispose();
}

}  // namespace
