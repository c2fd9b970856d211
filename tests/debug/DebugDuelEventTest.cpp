// "Duel Event": each sub-menu button over a real duel whose backend the test scripts (the duel's
// own fixture), and the status line it writes.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "DebugTestSupport.h"
#include "community/DuelWorld.h"
#include "data/GameData.h"
#include "debug/items/DebugDuelEvent.h"
#include "debug/menu/DebugMenuCatalog.h"
#include "rewards/CurrencyTracker.h"

namespace {

namespace D = Pebblefen::Debug;
using CommunityTest::DuelWorld;
using CommunityTest::kDuel;
using Pebblefen::Community::DuelEvent;

// Opens the "Duel Event" sub-menu over a scripted duel, so that a test can tap a button by its
// label at once. The members are declared below but initialised before the constructor's body
// runs, so the world, view and catalog already exist when the item is built from them.
struct DuelMenu {
    // With racing true a duel is already running (round 1, attempt 1, score 0 of 20); with false
    // the world is only started, which is what the "Start Duel" row needs.
    explicit DuelMenu(bool racing) {
        if (racing)
            world.Racing();
        else
            world.Start();
        // The item gets the world's own duel and wallet, so what a button changes can be read back
        // through the world.
        item = std::make_shared<D::DebugDuelEvent>(std::make_shared<Pebblefen::Data::GameData>(), catalog, world.duel,
                                                   world.w.rewards.wallet);
        item->Inject(nullptr, view);
        // "Back" lists the catalog's items, so without this entry the main list would come back
        // empty.
        catalog->Add(item);
        item->Invoke();
    }
    // The world runs on for 1.0 after the tap, so the checks see the duel after it has acted on
    // the tap, not at the moment of it.
    void Tap(const std::string& label) {
        view->Tap(label);
        world.w.Run(1.0);
    }

    DuelWorld world;
    std::shared_ptr<DebugTest::FakeMenuView> view = std::make_shared<DebugTest::FakeMenuView>();
    std::shared_ptr<D::DebugMenuCatalog> catalog = std::make_shared<D::DebugMenuCatalog>();
    std::shared_ptr<D::DebugDuelEvent> item;
};

// A racing duel is used so that the status line has a round, an attempt and a score to show.
TEST(DebugDuelEvent, ListsItsButtonsInOrderAndTheDuelOnTheStatusLine) {
    DuelMenu menu(true);
    EXPECT_EQ(menu.view->Labels(),
              (std::vector<std::string>{"Back", "Force Enable (Off)", "Show Event View", "Grant 10 Duel Points",
                                        "Add 1 Score", "Add 10 Score", "Finish Duel", "Claim Result", "Start Duel",
                                        "Refresh Schedule", "Reset Event State"}));
    EXPECT_EQ(menu.view->Status(), std::string("Duel event ") + kDuel + ": round 1, attempt 1, score 0/20, Pending");
    menu.Tap("Back");
    EXPECT_EQ(menu.view->Names(), std::vector<std::string>{"Duel Event"}) << "the main list again";
}

// Both cases have no duel instance and differ only in the completed tasks, so the second line can
// come only from the missing trigger.
TEST(DebugDuelEvent, TheStatusLineSaysWhenThereIsNoInstanceOrTheDuelIsLocked) {
    struct Case {
        const char* name;
        bool triggerDone;
        const char* status;
    } cases[] = {{"unlocked", true, "Duel event: no active event"}, {"locked", false, "Duel event: locked"}};
    for (const auto& c : cases) {
        DuelWorld world;
        // Records and tasks are emptied before Start, so the duel finds them so when it begins.
        world.duel->records.clear();
        if (!c.triggerDone) world.w.tasks->record.CompletedTasksHash.clear();
        world.Start();
        EXPECT_EQ(D::DebugDuelEvent::StatusOf(*world.duel), c.status) << c.name;
    }
}

// One row for each button: the label is tapped, printed on failure and turned into the test's
// name. The function before may be null, but check is called without a test and must be set.
struct ButtonCase {
    const char* label;
    bool racing;
    std::function<void(DuelMenu&)> before;
    std::function<void(DuelMenu&)> check;
};

// GoogleTest finds this by argument lookup; without it a failing row would be printed as the raw
// bytes of the struct.
void PrintTo(const ButtonCase& c, std::ostream* os) { *os << c.label; }

class DuelButtons : public testing::TestWithParam<ButtonCase> {};

TEST_P(DuelButtons, ActOnTheDuel) {
    const ButtonCase& c = GetParam();
    DuelMenu menu(c.racing);
    // A nullptr row gives an empty std::function, and calling that would throw
    // std::bad_function_call.
    if (c.before) c.before(menu);
    menu.Tap(c.label);
    c.check(menu);
    EXPECT_NE(menu.view->Status(), "") << "the status line is written after every tap";
}

int Score(DuelMenu& m) { return m.world.S().Score; }

INSTANTIATE_TEST_SUITE_P(
    EachButton, DuelButtons,
    testing::Values(
        ButtonCase{"Force Enable (Off)", false, nullptr,
                   [](DuelMenu& m) {
                       EXPECT_TRUE(m.world.duel->ForceEnabled());
                       EXPECT_EQ(m.view->Labels()[1], "Force Enable (On)") << "the sub-menu is built again";
                       // A second Preferences object reads the file again, so this proves that the
                       // switch was written and not only kept in memory.
                       EXPECT_EQ(Engine::Preferences(m.world.preferencesFile).GetInt(DuelEvent::ForceEnabledKey), 1);
                   }},
        ButtonCase{"Show Event View", false, nullptr,
                   [](DuelMenu& m) {
                       ASSERT_EQ(m.world.w.shown.size(), 1u);
                       EXPECT_EQ(m.world.w.shown[0].ViewToShow.Name(), DuelEvent::StartViewName);
                   }},
        ButtonCase{"Grant 10 Duel Points", true, nullptr,
                   [](DuelMenu& m) {
                       EXPECT_EQ(Score(m), 10) << "the points count for the running duel";
                       EXPECT_EQ(m.world.w.rewards.wallet->GetBalance(Pebblefen::Data::CurrencyType::DuelPoints), 10);
                   }},
        ButtonCase{"Add 1 Score", true, nullptr, [](DuelMenu& m) { EXPECT_EQ(Score(m), 1); }},
        ButtonCase{"Add 10 Score", true, nullptr, [](DuelMenu& m) { EXPECT_EQ(Score(m), 10); }},
        ButtonCase{"Finish Duel", true, nullptr,
                   [](DuelMenu& m) {
                       EXPECT_EQ(Score(m), 20);
                       // The pending result is an optional, so it is asserted before the next line
                       // dereferences it.
                       ASSERT_TRUE(m.world.S().PendingResult);
                       EXPECT_TRUE(m.world.S().PendingResult->Won);
                   }},
        ButtonCase{"Claim Result", true, [](DuelMenu& m) { m.Tap("Finish Duel"); },
                   [](DuelMenu& m) {
                       EXPECT_FALSE(m.world.S().PendingResult);
                       EXPECT_EQ(m.world.S().Round, 2) << "a win moves to the next round";
                       EXPECT_EQ(m.world.S().Tokens, 1);
                   }},
        ButtonCase{"Start Duel", false, nullptr, [](DuelMenu& m) { EXPECT_TRUE(m.world.duel->HasActiveDuel()); }},
        ButtonCase{"Refresh Schedule", false,
                   [](DuelMenu& m) {
                       // Without this the row could pass for nothing: the instance must exist
                       // before the refresh for its absence afterwards to mean something.
                       ASSERT_TRUE(m.world.S().HasInstance());
                       m.world.duel->records.clear();
                   },
                   [](DuelMenu& m) { EXPECT_FALSE(m.world.S().HasInstance()) << "the schedule lists nothing now"; }},
        ButtonCase{"Reset Event State", true, [](DuelMenu& m) { m.Tap("Add 10 Score"); },
                   [](DuelMenu& m) {
                       EXPECT_FALSE(m.world.duel->HasActiveDuel());
                       // The row scored 10 before the reset, so 0 here is the reset's doing.
                       EXPECT_EQ(Score(m), 0);
                   }}),
    [](const testing::TestParamInfo<ButtonCase>& param) {
        // GoogleTest accepts only letters, digits and underscores in these names, and they must
        // differ within the suite: "Force Enable (Off)" becomes "ForceEnableOff", and "Add 1
        // Score" and "Add 10 Score" stay apart by their digits.
        std::string name;
        for (const char* p = param.param.label; *p; ++p)
            if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
        return name;
    });

}  // namespace
