// The trigger vocabulary: a table of each row's true and false cases over the records and
// services it reads; composites asking left to right and stopping at the deciding argument; the
// any-touch trigger (listening from its first question, consuming what it reports, mask taps
// until its first answer) and the latched signal trigger; missing data answering false; and the
// listening and ticking triggers going with their phase instead of outliving it.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TriggerWorld.h"
#include "data/MergeGridData.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "tutorial/triggers/CompositeTriggers.h"
#include "tutorial/triggers/InputTrigger.h"
#include "tutorial/triggers/ServiceTriggers.h"

namespace {

using namespace Pebblefen;
using Tutorial::Trigger;
using Tutorial::Triggers;
using TutorialTest::TriggerWorld;
using TT = Data::TileType;
using TriggerPtr = std::shared_ptr<Trigger>;

// A row may leave setUp empty when the world's starting state is already the case to test. The
// name becomes part of the test name, so it has to be unique and free of spaces.
struct TriggerCase {
    const char* name;
    std::function<void(TriggerWorld&)> setUp;
    std::function<TriggerPtr(TriggerWorld&)> make;
    bool expected;
};

class TriggerRows : public testing::TestWithParam<TriggerCase> {};

// The trigger is made before the world is changed, so a row passes only if the trigger reads its
// data when asked and not when made. The order also lets a timer start first and the clock advance
// afterwards. An empty setUp is skipped, because calling an empty std::function throws.
TEST_P(TriggerRows, AnswerFromTheGameAsItStands) {
    TriggerWorld w;
    auto trigger = GetParam().make(w);
    if (GetParam().setUp) GetParam().setUp(w);
    EXPECT_EQ(trigger->IsTriggered(), GetParam().expected);
}

// Fills in only the type and the level, the two values the queue rows search by.
Data::RewardQueueItem Queued(TT type, int level) {
    Data::RewardQueueItem item;
    item.Type = type;
    item.Level = level;
    return item;
}

// Builds a child under a parent with separate active flags, so a row can tell an object's own flag
// from its state in the hierarchy. The child is entered under its tag, which is how the finder
// reaches it. With active true and parentActive false, the object is active itself but not in the
// hierarchy.
void Object(TriggerWorld& w, const std::string& tag, bool active, bool parentActive = true) {
    auto& parent = w.scene->CreateObject(tag + "Parent");
    auto& object = w.scene->CreateObject(tag);
    object.SetParent(&parent);
    object.SetActive(active);
    parent.SetActive(parentActive);
    w.tags->objects[tag] = &object;
}

// Rows often come in pairs on either side of a limit. A travelled distance of 2.5 is not enough
// while 2.5001 is, so that comparison is strict. A player level must match exactly: asking for 5
// is true at 5 and false at 6. A row that expects false from an untouched world shows what the
// trigger says before its data has been filled in.
INSTANTIATE_TEST_SUITE_P(
    Rows, TriggerRows,
    testing::Values(
        TriggerCase{"AlwaysIsTrue", {}, [](TriggerWorld& w) { return w.triggers->Always(); }, true},
        TriggerCase{"NeverIsFalseAndShared",
                    {},
                    [](TriggerWorld& w) -> TriggerPtr {
                        // Comparing two shared pointers compares the objects they point to, so
                        // this demands one shared instance and not merely two triggers that both
                        // answer false.
                        EXPECT_EQ(w.triggers->Never(), w.triggers->Never());
                        return w.triggers->Never();
                    },
                    false},
        TriggerCase{"ATimerWithoutSecondsIsTrueAtOnce",
                    {},
                    [](TriggerWorld& w) -> TriggerPtr { return w.triggers->Timer(); },
                    true},
        TriggerCase{"ATimerBeforeItsSeconds", [](TriggerWorld& w) { w.clock.Advance(4.9); },
                    [](TriggerWorld& w) -> TriggerPtr {
                        // The clock advances only after the timer is made, so 4.9 s is the time
                        // that has run for it, short of the 5 asked for. A timer whose seconds are
                        // never set is true at once, as the row above shows.
                        auto timer = w.triggers->Timer();
                        timer->Seconds(5);
                        return timer;
                    },
                    false},
        TriggerCase{"ATimerAtItsSeconds", [](TriggerWorld& w) { w.clock.Advance(5); },
                    [](TriggerWorld& w) -> TriggerPtr {
                        // Exactly 5 s have passed here, so the limit itself counts as reached.
                        auto timer = w.triggers->Timer();
                        timer->Seconds(5);
                        return timer;
                    },
                    true},
        TriggerCase{
            "NotTurnsTheAnswer", {}, [](TriggerWorld& w) { return w.triggers->Not(w.triggers->Never()); }, true},
        TriggerCase{"APredicateIsAskedEachTime",
                    {},
                    [](TriggerWorld& w) { return w.triggers->Predicate([&w] { return w.Player().XpLevel == 0; }); },
                    true},
        TriggerCase{"PlayerMovedAtExactlyTwoAndAHalfIsFalse",
                    [](TriggerWorld& w) { w.Player().DistanceTravelled = 2.5; },
                    [](TriggerWorld& w) { return w.triggers->IsPlayerMoved(); }, false},
        TriggerCase{"PlayerMovedJustAboveIsTrue", [](TriggerWorld& w) { w.Player().DistanceTravelled = 2.5001; },
                    [](TriggerWorld& w) { return w.triggers->IsPlayerMoved(); }, true},
        TriggerCase{"MoveDistanceFromWhereThePreviousStepEnded",
                    [](TriggerWorld& w) {
                        // From (1, 1) to (4, 5) is 3 across and 4 up, a distance of exactly 5. The
                        // row expects true, so reaching the asked distance is enough and it need
                        // not be exceeded.
                        w.tutorial->record.LastPlayerPos = {1, 1};
                        w.avatar->at = {4, 5};
                    },
                    [](TriggerWorld& w) { return w.triggers->MoveDistance(5); }, true},
        TriggerCase{"MoveDistanceShortOfIt",
                    [](TriggerWorld& w) {
                        // Here the way is 3 across and 3.9 up, about 4.92, which is just short of
                        // 5. With the row before, this pins the limit from both sides.
                        w.tutorial->record.LastPlayerPos = {1, 1};
                        w.avatar->at = {4, 4.9f};
                    },
                    [](TriggerWorld& w) { return w.triggers->MoveDistance(5); }, false},
        TriggerCase{"IntroCompleted", [](TriggerWorld& w) { w.Player().IsIntroCompleted = true; },
                    [](TriggerWorld& w) { return w.triggers->IsIntroCompleted(); }, true},
        TriggerCase{
            "HasPlacedDecoration", {}, [](TriggerWorld& w) { return w.triggers->HasPlacedDecoration(); }, false},
        TriggerCase{"PlayerLevelFiveIsFalseAtSix", [](TriggerWorld& w) { w.Player().XpLevel = 6; },
                    [](TriggerWorld& w) { return w.triggers->PlayerLevel(5); }, false},
        TriggerCase{"PlayerLevelFiveAtFive", [](TriggerWorld& w) { w.Player().XpLevel = 5; },
                    [](TriggerWorld& w) { return w.triggers->PlayerLevel(5); }, true},
        TriggerCase{"TaskComplete", [](TriggerWorld& w) { w.Tasks().CompletedTasksHash.insert("001ClearDoor"); },
                    [](TriggerWorld& w) { return w.triggers->TaskComplete("001ClearDoor"); }, true},
        TriggerCase{"TaskActiveOfAnother",
                    [](TriggerWorld& w) { w.Tasks().ActivatedTasks.push_back("003RepairWalls"); },
                    [](TriggerWorld& w) { return w.triggers->TaskActive("001ClearDoor"); }, false},
        TriggerCase{"AreaComplete", [](TriggerWorld& w) { w.Tasks().CompletedAreas.push_back("Zone01"); },
                    [](TriggerWorld& w) { return w.triggers->AreaComplete("Zone01"); }, true},
        TriggerCase{"OrderActiveTrueForAnActiveOrder", [](TriggerWorld& w) { w.ActiveOrder("001Coffee", {}); },
                    [](TriggerWorld& w) { return w.triggers->OrderActive("001Coffee", true); }, true},
        TriggerCase{"OrderActiveFalseForAMissingOne",
                    {},
                    [](TriggerWorld& w) { return w.triggers->OrderActive("001Coffee", false); },
                    true},
        TriggerCase{"QueuedOrderCompletedWaitsForTheRecordsSetUp",
                    {},
                    [](TriggerWorld& w) { return w.triggers->QueuedOrderCompleted("NeverAnOrder"); },
                    false},
        TriggerCase{"QueuedOrderCompletedForAnIdThatNeverWasAnOrder",
                    [](TriggerWorld& w) { w.Orders().IsInitialized = true; },
                    [](TriggerWorld& w) { return w.triggers->QueuedOrderCompleted("NeverAnOrder"); }, true},
        TriggerCase{"QueuedOrderCompletedNotWhileQueued",
                    [](TriggerWorld& w) {
                        // The record must be marked as set up, or the answer would be false for
                        // that reason alone and the queue would not be tested. Once it is set up,
                        // an id that is not in the queue counts as completed, even one that never
                        // was an order, so only the entry pushed here makes this row false.
                        w.Orders().IsInitialized = true;
                        w.Orders().OrderQueue.push_back("005Coffee");
                    },
                    [](TriggerWorld& w) { return w.triggers->QueuedOrderCompleted("005Coffee"); }, false},
        TriggerCase{"OrderRequirementCompletionWithoutHandInsIsFalse", [](TriggerWorld& w) { w.ActiveOrder("o", {}); },
                    [](TriggerWorld& w) { return w.triggers->OrderRequirementCompletion("o"); }, false},
        TriggerCase{"OrderRequirementCompletionAnyItem",
                    [](TriggerWorld& w) { w.handIns->AddTile("o", TT::Coffee, 2); },
                    [](TriggerWorld& w) { return w.triggers->OrderRequirementCompletion("o"); }, true},
        TriggerCase{"OrderRequirementCompletionOfAnotherLevel",
                    [](TriggerWorld& w) { w.handIns->AddTile("o", TT::Coffee, 2); },
                    [](TriggerWorld& w) { return w.triggers->OrderRequirementCompletion("o", TT::Coffee, 3); }, false},
        TriggerCase{"GridContainsAtLeastCount",
                    [](TriggerWorld& w) {
                        // Two matching tiles meet a count of exactly 2, so the count is a minimum
                        // that may be met without being passed.
                        w.board->tiles = {{TT::Coffee, 1, {0, 0}}, {TT::Coffee, 1, {1, 0}}};
                    },
                    [](TriggerWorld& w) { return w.triggers->GridContains(TT::Coffee, 1, true, 2); }, true},
        TriggerCase{"GridContainsFalseIsTrueOnlyWithNone",
                    [](TriggerWorld& w) {
                        // One tile lies on the board and the count asked for is 3. The answer is
                        // still false, because asking for absence means no matching tile at all,
                        // not fewer than the count. The next row gives the other half: with an
                        // empty board the same question is true.
                        w.board->tiles = {{TT::Coffee, 1, {0, 0}}};
                    },
                    [](TriggerWorld& w) { return w.triggers->GridContains(TT::Coffee, 1, false, 3); }, false},
        TriggerCase{"GridContainsFalseWithNoneIgnoresTheCount",
                    {},
                    [](TriggerWorld& w) { return w.triggers->GridContains(TT::Coffee, 1, false, 3); },
                    true},
        TriggerCase{"GridIsFull", [](TriggerWorld& w) { w.board->full = true; },
                    [](TriggerWorld& w) { return w.triggers->GridIsFull(true); }, true},
        TriggerCase{"GridContainsOrderItemWhenTheBoardServesIt",
                    [](TriggerWorld& w) {
                        // The order asks for coffee of level 2 and the board holds one such tile,
                        // so type and level both match.
                        w.ActiveOrder("001Coffee", {{TT::Coffee, 2, 1}});
                        w.board->tiles = {{TT::Coffee, 2, {0, 0}}};
                    },
                    [](TriggerWorld& w) { return w.triggers->GridContainsOrderItem("001Coffee", true); }, true},
        TriggerCase{"GridContainsOrderItemNotOnceHandedIn",
                    [](TriggerWorld& w) {
                        // The tile is still on the board, but the hand-in record already holds
                        // that item for the order. Nothing more is needed from the board, so the
                        // question with false is answered true.
                        w.ActiveOrder("001Coffee", {{TT::Coffee, 2, 1}});
                        w.board->tiles = {{TT::Coffee, 2, {0, 0}}};
                        w.handIns->AddTile("001Coffee", TT::Coffee, 2);
                    },
                    [](TriggerWorld& w) { return w.triggers->GridContainsOrderItem("001Coffee", false); }, true},
        TriggerCase{"QueueContainsOfTheMainBoard",
                    [](TriggerWorld& w) {
                        // The item goes into the main board's own record, the one the trigger
                        // looks in. The next two rows check the other sides: an item queued on
                        // another board does not count, and a missing main board record gives
                        // false and not an error.
                        w.grids->record.Grids[Data::MergeGridState::InventoryKey].RewardQueue.push_back(
                            Queued(TT::ProducerCoffee, 1));
                    },
                    [](TriggerWorld& w) { return w.triggers->QueueContains(TT::ProducerCoffee, 1); }, true},
        TriggerCase{
            "QueueContainsOfAnotherBoardOnly",
            [](TriggerWorld& w) { w.grids->record.Grids["Shrine"].RewardQueue.push_back(Queued(TT::Coffee, 1)); },
            [](TriggerWorld& w) { return w.triggers->QueueContains(TT::Coffee, 1); }, false},
        TriggerCase{"QueueContainsWithoutTheMainBoardsRecord",
                    {},
                    [](TriggerWorld& w) { return w.triggers->QueueContains(TT::Coffee, 1); },
                    false},
        TriggerCase{"ResearchCompleted", [](TriggerWorld& w) { w.research->record.Completed.push_back("Saw"); },
                    [](TriggerWorld& w) { return w.triggers->IsResearchCompleted("Saw"); }, true},
        TriggerCase{"StickerClaimedWithoutAClaimedTable",
                    {},
                    [](TriggerWorld& w) { return w.triggers->StickerClaimed(); },
                    false},
        TriggerCase{"StickerClaimedWithOne",
                    [](TriggerWorld& w) { w.stickers->record.ClaimedStickers[TT::Coffee] = {true}; },
                    [](TriggerWorld& w) { return w.triggers->StickerClaimed(); }, true},
        TriggerCase{"NoViewVisible", [](TriggerWorld& w) { w.views->nothing = false; },
                    [](TriggerWorld& w) { return w.triggers->IsViewNotDisplayed(); }, false},
        TriggerCase{
            "IsObjectActiveOfAnActiveObject", [](TriggerWorld& w) { Object(w, "Board", true, false); },
            [](TriggerWorld& w) { return w.triggers->IsObjectActive(w.find->ObjectByTutorialTag("Board"), true); },
            true},
        TriggerCase{"IsObjectActiveInHierarchyUnderAnInactiveParent",
                    [](TriggerWorld& w) { Object(w, "Board", true, false); },
                    [](TriggerWorld& w) {
                        // The finder is made before setUp creates the object, so the search by tag
                        // must happen when the trigger is asked. The object's own flag is on and
                        // its parent's is off: the row above, which reads only the own flag, is
                        // true, while this one, which takes the parents into account, is false.
                        return w.triggers->IsObjectActiveInHierarchy(w.find->ObjectByTutorialTag("Board"), true);
                    },
                    false},
        TriggerCase{"IsObjectActiveFalseWithNothingFoundAndAllowed",
                    {},
                    [](TriggerWorld&
                           w) { return w.triggers->IsObjectActive(w.find->ObjectByTutorialTag("Board", true), false); },
                    true},
        TriggerCase{"SocialRewardClaimedNotBeforeAClaim",
                    {},
                    [](TriggerWorld& w) -> TriggerPtr { return w.triggers->IsSocialRewardClaimed(); },
                    false},
        TriggerCase{
            "IsWorldWithoutTheIslandList", {}, [](TriggerWorld& w) { return w.triggers->IsWorld("Island01"); }, false}),
    [](const testing::TestParamInfo<TriggerCase>& i) { return std::string(i.param.name); });

// Every record and service missing: every reading trigger answers false.
TEST(TriggerRowsWithoutData, MissingDataAnswersFalse) {
    // The argument makes a world whose records and services are missing, so the triggers are made
    // and asked with nothing behind them.
    TriggerWorld w(true);
    // The arguments are chosen so that reading a missing record as zero would be noticed.
    // PlayerLevel(0) would match a level of 0, and MoveDistance(0) would be met by a distance of
    // 0. The triggers that can be asked for presence or absence are asked for presence, since
    // absence could be true with no data. A new trigger that reads game data belongs in this list.
    const std::vector<std::pair<const char*, TriggerPtr>> all = {
        {"IsPlayerMoved", w.triggers->IsPlayerMoved()},
        {"IsIntroCompleted", w.triggers->IsIntroCompleted()},
        {"PlayerLevel", w.triggers->PlayerLevel(0)},
        {"MoveDistance", w.triggers->MoveDistance(0)},
        {"TaskComplete", w.triggers->TaskComplete("t")},
        {"TaskActive", w.triggers->TaskActive("t")},
        {"AreaComplete", w.triggers->AreaComplete("a")},
        {"OrderActive", w.triggers->OrderActive("o", true)},
        {"QueuedOrderCompleted", w.triggers->QueuedOrderCompleted("o")},
        {"OrderRequirementCompletion", w.triggers->OrderRequirementCompletion("o")},
        {"GridContains", w.triggers->GridContains(TT::Coffee, 1, true, 1)},
        {"GridContainsOrderItem", w.triggers->GridContainsOrderItem("o", true)},
        {"QueueContains", w.triggers->QueueContains(TT::Coffee, 1)},
        {"IsResearchCompleted", w.triggers->IsResearchCompleted("r")},
        {"ResearchNodeSpawned", w.triggers->ResearchNodeSpawned()},
        {"HasPendingDataResetAward", w.triggers->HasPendingDataResetAward()},
        {"StickerClaimed", w.triggers->StickerClaimed()},
        {"IsWorld", w.triggers->IsWorld("Island01")},
        {"IsTaskViewRefreshed", w.triggers->IsTaskViewRefreshed()},
        {"IsSocialRewardClaimed", w.triggers->IsSocialRewardClaimed()},
        {"IsStickerCategoryChanged", w.triggers->IsStickerCategoryChanged()},
    };
    // The name is added to the message because the loop runs in one test, and without it a failure
    // would not tell which trigger answered true.
    for (const auto& [name, trigger] : all) EXPECT_FALSE(trigger->IsTriggered()) << name;
    // The balance is the exception to the rule above: a missing balance reads as 0, which meets a
    // limit of 0 but not one of 10. A limit of 0 therefore says nothing about whether the balance
    // was there.
    EXPECT_TRUE(w.triggers->CurrencyBalance(Data::CurrencyType::Coins, 0)->IsTriggered())
        << "a currency without a balance has 0";
    EXPECT_FALSE(w.triggers->CurrencyBalance(Data::CurrencyType::Coins, 10)->IsTriggered());
}

// The factories stand alone here, with no world to start them. Making a trigger that needs
// services throws at once, so the mistake shows where the trigger is made and not later when it is
// asked. Always, Never and Any need no services and still work.
TEST(TriggerFactories, AnInjectingFactoryBeforeTheRunnerStartedFails) {
    Tutorial::Triggers triggers;
    EXPECT_THROW(triggers.TaskComplete("t"), std::logic_error);
    EXPECT_THROW(triggers.Timer(), std::logic_error);
    EXPECT_NO_THROW(triggers.Any({triggers.Always(), triggers.Never()}));
}

// A trigger that notes each time it is asked.
class Spy final : public Trigger {
public:
    // The log is held by reference and shared by the spies of one test, so it has to outlive them.
    // Sharing it is what records the order across different triggers.
    Spy(std::vector<std::string>& log, std::string name, bool answer)
        : log_(log), name_(std::move(name)), answer_(answer) {}
    bool IsTriggered() override {
        // The name is noted on every question, so a trigger asked twice appears twice and one that
        // was skipped does not appear.
        log_.push_back(name_);
        return answer_;
    }

private:
    std::vector<std::string>& log_;
    std::string name_;
    bool answer_;
};

// The answers are handed to the spies from left to right, and asked lists the names expected in
// the log. Its length shows where the composite stopped: answers false, true, true with t1 and t2
// asked means the third was left alone.
struct CompositeCase {
    const char* name;
    bool any;
    std::vector<bool> answers;
    bool expected;
    std::vector<std::string> asked;
};
class Composites : public testing::TestWithParam<CompositeCase> {};

// Stopping early is part of the behaviour and not just a saving, because asking a trigger can
// change it: a touch trigger starts to listen when first asked and uses up the touch it reports.
TEST_P(Composites, AskLeftToRightAndStopAtTheDecidingArgument) {
    TriggerWorld w;
    std::vector<std::string> log;
    std::vector<TriggerPtr> args;
    // Names count from 1, so the answer at index 0 belongs to t1 and matches the first entry
    // expected in the log.
    for (std::size_t i = 0; i < GetParam().answers.size(); ++i)
        args.push_back(std::make_shared<Spy>(log, "t" + std::to_string(i + 1), GetParam().answers[i]));
    auto trigger = GetParam().any ? w.triggers->Any(args) : w.triggers->All(args);
    EXPECT_EQ(trigger->IsTriggered(), GetParam().expected);
    EXPECT_EQ(log, GetParam().asked);
}

// Any stops at the first true and All at the first false, and when no argument decides, the whole
// list is asked. The row with six arguments is also the one that shows six are accepted by Any.
INSTANTIATE_TEST_SUITE_P(
    Cases, Composites,
    testing::Values(CompositeCase{"AnyStopsAtTheFirstTrue", true, {false, true, true}, true, {"t1", "t2"}},
                    CompositeCase{
                        "AnyAsksAllWhenNoneIs", true, {false, false, false, false}, false, {"t1", "t2", "t3", "t4"}},
                    CompositeCase{"AnyOfSixInOrder",
                                  true,
                                  {false, false, false, false, false, true},
                                  true,
                                  {"t1", "t2", "t3", "t4", "t5", "t6"}},
                    CompositeCase{"AllStopsAtTheFirstFalse", false, {true, false, true, true}, false, {"t1", "t2"}},
                    CompositeCase{"AllOfTwoTrue", false, {true, true}, true, {"t1", "t2"}}),
    [](const testing::TestParamInfo<CompositeCase>& i) { return std::string(i.param.name); });

// Any refuses one argument and seven, while the rows above pass it up to six. All refuses five and
// is used above with four. A null argument is refused when the composite is made, so it cannot
// turn up later in the middle of a question.
TEST(TriggerFactories, CompositesTakeTheirNumberOfArguments) {
    TriggerWorld w;
    auto t = w.triggers->Always();
    EXPECT_THROW(w.triggers->Any({t}), std::invalid_argument);
    EXPECT_THROW(w.triggers->Any({t, t, t, t, t, t, t}), std::invalid_argument);
    EXPECT_THROW(w.triggers->All({t, t, t, t, t}), std::invalid_argument);
    EXPECT_THROW(w.triggers->All({t, nullptr}), std::invalid_argument);
}

// The order of the arguments decides whether the touch trigger wakes. Behind Always it is not
// reached and stays deaf, so touches made meanwhile are not counted for it. Behind Never it is
// asked, answers false and listens from then on.
TEST(AnyTouch, ANeverAskedTouchTriggerDoesNotListen) {
    TriggerWorld w;
    auto touch = w.triggers->AnyTouch();
    auto any = w.triggers->Any({w.triggers->Always(), touch});
    EXPECT_TRUE(any->IsTriggered());
    EXPECT_FALSE(touch->IsListening()) << "Any stopped at the first argument";
    auto second = w.triggers->AnyTouch();
    auto later = w.triggers->Any({w.triggers->Never(), second});
    EXPECT_FALSE(later->IsTriggered());
    EXPECT_TRUE(second->IsListening());
}

TEST(AnyTouch, ATouchBeforeListeningIsIgnoredAndATouchReadIsConsumed) {
    TriggerWorld w;
    auto touch = w.triggers->AnyTouch();
    // The flag is what the fake input reports during a tick. It is cleared again before the
    // trigger is asked, so a true answer can only come from a touch that the tick noted and not
    // from the flag itself.
    w.taps->touched = true;
    w.triggers->Tick();
    w.taps->touched = false;
    // This question does two jobs: it shows that the earlier touch was not kept, and it starts the
    // listening that the next touch depends on.
    EXPECT_FALSE(touch->IsTriggered()) << "it was not listening yet";
    w.taps->touched = true;
    w.triggers->Tick();
    w.taps->touched = false;
    EXPECT_TRUE(touch->IsTriggered());
    EXPECT_FALSE(touch->IsTriggered()) << "the touch was consumed";
    // Here the flag stays set, as nothing after the last question depends on it.
    w.taps->touched = true;
    w.triggers->Tick();
    EXPECT_TRUE(touch->IsTriggered()) << "it keeps counting touches after its first answer";
}

TEST(AnyTouch, MaskTapsCountUntilTheFirstAnswerOnly) {
    TriggerWorld w;
    auto& maskObject = w.scene->CreateObject("TutorialMask");
    auto& mask = maskObject.AddComponent<Tutorial::TutorialMaskListener>();
    // The mask is put in place before the trigger is first asked, because that question is when
    // the trigger adds its listener to it.
    w.taps->mask = &mask;
    auto touch = w.triggers->AnyTouch();
    EXPECT_FALSE(touch->IsTriggered());
    EXPECT_EQ(mask.OnClick.ListenerCount(), 1u);
    // The click is delivered straight to the listener, so no tick is needed between it and the
    // answer. After that answer the listener is gone, while ordinary touches go on counting, as
    // the test before shows.
    mask.OnMaskClicked();
    EXPECT_TRUE(touch->IsTriggered());
    EXPECT_EQ(mask.OnClick.ListenerCount(), 0u) << "no more mask taps after the first answer";
}

// The ticking side must not keep the trigger alive: the test holds the pointer that owns it, and
// letting go of that pointer has to end both the mask listener and the ticking.
TEST(AnyTouch, TheTriggerGoesWithItsPhase) {
    TriggerWorld w;
    auto& maskObject = w.scene->CreateObject("TutorialMask");
    auto& mask = maskObject.AddComponent<Tutorial::TutorialMaskListener>();
    w.taps->mask = &mask;
    auto touch = w.triggers->AnyTouch();
    // The answer is not needed. The question is asked so that the trigger starts to listen and is
    // entered for ticking, which the count of 1 confirms.
    touch->IsTriggered();
    ASSERT_EQ(w.triggers->TickedCount(), 1u);
    touch.reset();  // the phase is rebuilt for a replay
    EXPECT_EQ(mask.OnClick.ListenerCount(), 0u);
    // A touch is left waiting so that the tick has something to report while its one trigger is
    // already gone. The count is read after that tick, which must get past the dead entry and
    // leave the list empty.
    w.taps->touched = true;
    w.triggers->Tick();
    EXPECT_EQ(w.triggers->TickedCount(), 0u);
    mask.OnMaskClicked();  // nothing left to reach
}

// The trigger subscribes when it is made, unlike the touch trigger, which waits for its first
// question. A signal fired between the two is therefore not lost, and reading the answer does not
// use it up.
TEST(Latched, TheTaskViewRefreshLatchesAndTheSubscriptionGoesWithTheTrigger) {
    TriggerWorld w;
    auto refreshed = w.triggers->IsTaskViewRefreshed();
    // Without a subscription the later checks would fail for a reason that is hard to see, so the
    // test stops here.
    ASSERT_TRUE(refreshed->Listens());
    EXPECT_FALSE(refreshed->IsTriggered());
    w.game.Bus().Fire(Orders::TaskCardView::TaskViewRefreshedSignal{});
    EXPECT_TRUE(refreshed->IsTriggered());
    EXPECT_TRUE(refreshed->IsTriggered()) << "latched";
    // The signal has already been fired once, so a trigger made now must start from false. The
    // latch belongs to the single trigger and is not shared through the signal.
    auto later = w.triggers->IsTaskViewRefreshed();
    EXPECT_FALSE(later->IsTriggered()) << "only signals after its making count";
    // Both triggers go before the last signal is fired. A subscription left behind would then call
    // into a destroyed object.
    refreshed.reset();
    later.reset();
    w.game.Bus().Fire(Orders::TaskCardView::TaskViewRefreshedSignal{});  // heard by nobody now
}

// The features' facts above the tutorial: each latched trigger hears only its own fact, and only
// after it was made.
struct FeatureFactCase {
    // Own causes the fact the trigger waits for, and other causes a neighbouring feature's fact
    // that it must ignore. Both are plain actions on the world, so the same test body serves every
    // feature.
    const char* name;
    std::function<TriggerPtr(TriggerWorld&)> make;
    std::function<void(TriggerWorld&)> own, other;
};

class FeatureFacts : public testing::TestWithParam<FeatureFactCase> {};

// The steps build on one another: the fact before the making leaves the trigger false, the other
// feature's fact leaves it false too, and only its own fact afterwards turns it true. The second
// true answer shows that reading does not clear it.
TEST_P(FeatureFacts, LatchOnTheirOwnFactOnly) {
    const auto& c = GetParam();
    TriggerWorld w;
    c.own(w);  // before the trigger: not counted
    auto trigger = c.make(w);
    EXPECT_FALSE(trigger->IsTriggered());
    c.other(w);
    EXPECT_FALSE(trigger->IsTriggered()) << "the other feature's fact";
    c.own(w);
    EXPECT_TRUE(trigger->IsTriggered());
    EXPECT_TRUE(trigger->IsTriggered()) << "latched";
}

// The two rows mirror each other: the fact one trigger waits for is the one the other must ignore.
// Two triggers listening to the same source, or to each other's, would fail here. A new feature's
// row needs an other fact that is really fired, or the middle check proves nothing.
INSTANTIATE_TEST_SUITE_P(
    Features, FeatureFacts,
    testing::Values(
        FeatureFactCase{"SocialRewardClaimed",
                        [](TriggerWorld& w) -> TriggerPtr { return w.triggers->IsSocialRewardClaimed(); },
                        [](TriggerWorld& w) { w.facts->Claim(); }, [](TriggerWorld& w) { w.facts->ChangeCategory(); }},
        FeatureFactCase{"StickerCategoryChanged",
                        [](TriggerWorld& w) -> TriggerPtr { return w.triggers->IsStickerCategoryChanged(); },
                        [](TriggerWorld& w) { w.facts->ChangeCategory(); }, [](TriggerWorld& w) { w.facts->Claim(); }}),
    [](const testing::TestParamInfo<FeatureFactCase>& i) { return std::string(i.param.name); });

}  // namespace
