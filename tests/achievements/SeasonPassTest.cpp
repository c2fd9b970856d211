// The season pass over the real tracker and commands: the button's current milestone, the deluxe
// cycles past the last milestone (overflow, claimability, outstanding cycles, the counter entry),
// the track purchase requests through a store the test holds, and the pass's start and end (the
// last-chance offer waits for the catalog at most 30 s, the end's instance after a restart).
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AchievementWorld.h"
#include "achievements/AchievementEvent.h"
#include "achievements/AchievementEventClearedSignal.h"
#include "achievements/GlimmercupPassDeluxeRewardTracker.h"
#include "achievements/GlimmercupPassEventView.h"
#include "achievements/MilestoneEventSystem.h"
#include "achievements/MilestoneEventView.h"
#include "achievements/PremiumTrackDelivery.h"
#include "achievements/PurchasePremiumTrackCommand.h"
#include "achievements/framework/IAchievementEventEnabled.h"
#include "events/EventSchedule.h"
#include "framework/rewards/ICurrencyTracker.h"
#include "orders/cards/IEventButtonStrip.h"
#include "platform/async/Scheduler.h"
#include "platform/base/Value.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Text.h"
#include "rewards/IPremiumTrackStore.h"
#include "support/LogCapture.h"
#include "ui/EventButton.h"
#include "ui/SignalView.h"
#include "ui/TutorialTag.h"

namespace AchievementsTest {
namespace {

using Data::AchievementEventType;
using S = AchievementStatus;
using Pass = MilestoneEventSystem;

// ---- The button's current milestone ---------------------------------------------------------------

struct ButtonCase {
    // Becomes the test's suffix through the lambda at the end of the table, so it must differ from
    // row to row and hold letters, digits or underscores alone.
    const char* name;
    // The three vectors run in parallel, one entry per milestone, so they must have the same
    // length in each row.
    std::vector<S> statuses;
    std::vector<std::int64_t> currents, targets;
    // Counts from 1. When done is true it is the number of milestones instead: 3 for three reached
    // ones, 0 for an empty pass.
    int rank;
    bool done;
    // Both are measured from the target of the milestone before, not from 0. They are not compared
    // when done is true.
    std::int64_t value, target;
};

class ButtonTable : public testing::TestWithParam<ButtonCase> {};

// CurrentMilestone takes plain vectors, so the choice of milestone is checked here without a
// world, a tracker or a button.
TEST_P(ButtonTable, TheButtonFollowsTheFirstRunningMilestoneAfterAReachedOne) {
    const auto& c = GetParam();
    const auto p = Pass::CurrentMilestone(c.statuses, c.currents, c.targets);
    EXPECT_EQ(p.Rank, c.rank);
    EXPECT_EQ(p.Done, c.done);
    // With no running milestone the button has no bar to fill, so Value and Target are left
    // unchecked.
    if (!c.done) {
        EXPECT_EQ(p.Value, c.value);
        EXPECT_EQ(p.Target, c.target);
    }
}

// The first milestone has none before it and runs from 0: 4 points against target 10 give 4 of 10.
// The third subtracts its predecessor's target on both sides: 300 - 250 = 50 and 450 - 250 = 200.
INSTANTIATE_TEST_SUITE_P(
    Table, ButtonTable,
    testing::Values(
        ButtonCase{"FirstRuns", {S::Unlocked, S::Unlocked}, {4, 4}, {10, 25}, 1, false, 4, 10},
        // Targets 100, 250, 450 with 300 points: the third shows 50 of 200.
        ButtonCase{"ThirdOfTen",
                   {S::Claimed, S::Completed, S::Unlocked, S::Unlocked, S::Unlocked, S::Unlocked, S::Unlocked,
                    S::Unlocked, S::Unlocked, S::Unlocked},
                   {100, 250, 300, 300, 300, 300, 300, 300, 300, 300},
                   {100, 250, 450, 700, 1000, 1400, 1900, 2500, 3200, 4000},
                   3,
                   false,
                   50,
                   200},
        ButtonCase{"AllReached", {S::Claimed, S::Completed, S::Claimed}, {1, 2, 3}, {1, 2, 3}, 3, true, 0, 0},
        // A running milestone behind one that is locked is no current one.
        ButtonCase{"AfterALockedOne", {S::Claimed, S::Locked, S::Unlocked}, {10, 10, 10}, {10, 20, 30}, 3, true, 0, 0},
        ButtonCase{"NoMilestones", {}, {}, {}, 0, true, 0, 0}),
    [](const auto& param) { return std::string(param.param.name); });

// ---- The pass window's rows -------------------------------------------------------------------

struct RowsCase {
    const char* name;
    std::vector<std::pair<S, S>> statuses;  // (free, VIP) per milestone
    std::int64_t current;                   // points (targets 100, 250, 450, 700, 1000)
    bool vip;
    std::vector<int> levels;  // the list's levels, top first
    int headerLevel;
    std::string headerText;
    // The list is reversed against the milestones: with five of them, index 2 is level 3 and index
    // 4 is level 1. An empty optional expects no such row.
    std::optional<int> activeRow, scrollTarget;  // list indexes
};

class RowsTable : public testing::TestWithParam<RowsCase> {};

// Passes the milestones in ascending order and expects BuildRows to turn them round. The header,
// the active row and the scroll target are compared as separate results, since the row that is
// running need not be the one that waits for a claim.
TEST_P(RowsTable, TheHighestLevelComesFirstAndTheWindowOpensAtTheClaimableRow) {
    const auto& c = GetParam();
    // Indexed by milestone below, so a case may list at most these five.
    const std::int64_t targets[] = {100, 250, 450, 700, 1000};
    std::vector<GlimmercupPassEventView::Milestone> milestones;
    for (std::size_t i = 0; i < c.statuses.size(); ++i) {
        GlimmercupPassEventView::Milestone m;
        m.FreeId = "f" + std::to_string(i + 1);
        m.VipId = "v" + std::to_string(i + 1);
        m.FreeStatus = c.statuses[i].first;
        m.VipStatus = c.statuses[i].second;
        // Both halves of each milestone share one count of points; what differs between milestones
        // is the target and the statuses.
        m.Current = c.current;
        m.Target = targets[i];
        milestones.push_back(m);
    }
    const auto fill = GlimmercupPassEventView::BuildRows(milestones, c.vip);
    std::vector<int> levels;
    std::optional<int> active;
    for (std::size_t i = 0; i < fill.Rows.size(); ++i) {
        levels.push_back(fill.Rows[i].RewardLevel);
        // Stays empty when no row is active, which is what the AllClaimed case expects.
        if (fill.Rows[i].IsActive) active = static_cast<int>(i);
    }
    EXPECT_EQ(levels, c.levels);
    EXPECT_EQ(fill.Level, c.headerLevel);
    // Counted within the running level: 300 points past target 250, with the next target at 450,
    // read "50/200".
    EXPECT_EQ(fill.ProgressText, c.headerText);
    EXPECT_EQ(active, c.activeRow);
    // The row to claim comes before the running one. If several wait, the lowest level is chosen,
    // which is the highest list index.
    EXPECT_EQ(fill.ScrollTarget, c.scrollTarget);
}

// VipHalfWaits and VipHalfWithoutVip differ in the vip flag alone: with VIP the window scrolls to
// index 1 (level 2, VIP half unclaimed), without it to index 0 (level 3, running). In
// FreeHalvesWaitNearestLevelOne levels 1 and 2 both wait and index 2, level 1, is taken. Two
// claimed milestones leave the header at level 2 with "Complete!".
INSTANTIATE_TEST_SUITE_P(
    Table, RowsTable,
    testing::Values(
        // Milestones 1 and 2 claimed, 3 running at 300 points: level 3, 50 of 200.
        RowsCase{"ThirdRunning",
                 {{S::Claimed, S::Claimed},
                  {S::Claimed, S::Claimed},
                  {S::Unlocked, S::Unlocked},
                  {S::Unlocked, S::Unlocked},
                  {S::Unlocked, S::Unlocked}},
                 300,
                 false,
                 {5, 4, 3, 2, 1},
                 3,
                 "50/200",
                 2,
                 2},
        // Milestone 2's free half claimed, its VIP half not, with VIP: the scroll target.
        RowsCase{"VipHalfWaits",
                 {{S::Claimed, S::Claimed}, {S::Claimed, S::Completed}, {S::Unlocked, S::Unlocked}},
                 260,
                 true,
                 {3, 2, 1},
                 3,
                 "10/200",
                 0,
                 1},
        // Without VIP an unclaimed VIP half is no claimable row: the running one is the target.
        RowsCase{"VipHalfWithoutVip",
                 {{S::Claimed, S::Claimed}, {S::Claimed, S::Completed}, {S::Unlocked, S::Unlocked}},
                 260,
                 false,
                 {3, 2, 1},
                 3,
                 "10/200",
                 0,
                 0},
        RowsCase{"FreeHalvesWaitNearestLevelOne",
                 {{S::Completed, S::Completed}, {S::Completed, S::Completed}, {S::Unlocked, S::Unlocked}},
                 260,
                 false,
                 {3, 2, 1},
                 3,
                 "10/200",
                 0,
                 2},
        RowsCase{"AllClaimed",
                 {{S::Claimed, S::Claimed}, {S::Claimed, S::Claimed}},
                 300,
                 true,
                 {2, 1},
                 2,
                 "Complete!",
                 std::nullopt,
                 std::nullopt}),
    [](const auto& param) { return std::string(param.param.name); });

// ---- A pass over the real achievements ----------------------------------------------------------

class Wallet final : public Framework::Rewards::ICurrencyTracker {
public:
    // Changes to the wallet are dropped: the tests write balances themselves and check the
    // tracker's reading of them, not a payment.
    void ModifyGems(int, std::string_view, std::string_view) override {}
    void ModifyBalance(float, std::string_view, std::string_view) override {}
    // A name that was not set reads 0, because operator[] creates a zero entry for it. That is why
    // this method needs the map to be mutable.
    float GetBalance(std::string_view name) override { return balances[std::string(name)]; }
    std::string GetIcon(std::string_view) override { return {}; }
    std::map<std::string, float> balances;
};

class Gate final : public IAchievementEventEnabled {
public:
    // Each event type counts as enabled, so the gate does not hold back a start in these tests.
    bool Get(AchievementEventType) override { return true; }
};

// The running pass instance as the test sets it.
class Running final : public IAchievementEventCache {
public:
    // The time is ignored: an event is active for as long as the test leaves it set. The list is
    // emptied first, so a caller's old entries do not survive, and the result is true even when
    // nothing matches.
    bool TryGetActiveEvents(Engine::UtcTime, AchievementEventType t, EventList& l) override {
        l.clear();
        if (event && event->EventType == t) l.push_back(event);
        return true;
    }
    // Goes through the list form so that the type filter stands in one place. No match gives a
    // null event together with a true result, so callers must test the pointer.
    bool TryGetActiveEvent(Engine::UtcTime time, AchievementEventType t, const Data::EventDataBase*& e) override {
        EventList l;
        TryGetActiveEvents(time, t, l);
        e = l.empty() ? nullptr : l.front();
        return true;
    }
    bool TryGetActiveEvents(Engine::UtcTime, EventList& l) override {
        l.clear();
        if (event) l.push_back(event);
        return true;
    }
    // Returns a reference, so the empty list has to be a member and not a local.
    const Data::AchievementList& GetEventAchievements(const std::string&, bool) override { return none; }
    // The earliest time there is, so the context counts as begun at whatever time the test clock
    // shows.
    Engine::UtcTime GetContextStartDate(const std::string&) override { return Engine::UtcTime::min(); }
    // An unknown context, or no event at all, gives the earliest time, which reads as long over.
    Engine::UtcTime GetContextEndDate(const std::string& c) override {
        return event && event->CachedName == c ? end : Engine::UtcTime::min();
    }
    // Writes an empty id when no event of this type is set, so an id from an earlier call cannot
    // linger. An event without an instance name also gives false.
    bool TryGetActiveInstanceId(Engine::UtcTime, AchievementEventType t, std::string& id) override {
        id = event && event->EventType == t ? instance : std::string();
        return !id.empty();
    }
    // Not owned. It stays null in a bare PassWorld; SystemWorld points it at its own pass member.
    const Data::EventDataBase* event = nullptr;
    std::string instance;
    // EndInstance leaves this date alone: a pass ends in these tests because the instance id
    // changes.
    Engine::UtcTime end = kMonday + 24h;
    Data::AchievementList none;
};

// One milestone of the pass. The stat is the same for both tracks, so a single increment of
// PassPoints_Earned moves the free and the VIP half together.
std::shared_ptr<Data::PebblefenAchievementLong> Step(std::string id, std::int64_t target, bool premium,
                                                     std::string coins) {
    auto a = Long(std::move(id), "PassPoints_Earned", target);
    // Ties the milestone to the event by name; it has to match the CachedName that PassWorld gives
    // the pass.
    a->ContextIds = {"Pass"};
    a->Category = Data::AchievementCategory::Event;
    a->IsPremium = premium;
    // Needs the achievement from Long to carry at least one reward already, since front() on an
    // empty list is undefined.
    a->Rewards.front().Value = std::move(coins);
    return a;
}

// Three milestones a track: 100, 250 and 1000 points.
Data::AchievementList PassTracks() {
    // The VIP track repeats the free targets. The last one, 1000, is the point from which the
    // deluxe cases count their overflow.
    return {Step("f1", 100, false, "1"), Step("f2", 250, false, "2"), Step("f3", 1000, false, "3"),
            Step("v1", 100, true, "10"), Step("v2", 250, true, "20"), Step("v3", 1000, true, "30")};
}

// The three bonus lists have different amounts (25, 60 and 35 gems), so GoodsTable can tell by the
// value which list was used. DeluxeTable searches this text for "DeluxeRewardPointsRequired: 100"
// and replaces it, so that line must keep its exact wording.
const char* kPassYaml = R"(EventViewName: ""
EventButton: Templates/RewardTrackEventButton
VipBundleId: Season00499_1
DeluxeBundleId: Season00999_1
DeluxeUpgradeBundleId: Season00799_1
DeluxeRewardPointsRequired: 100
DeluxeRepeatingRewards:
  - {Type: Gold, Value: "50"}
  - {Type: Energy, Value: "20"}
  - {Type: Currency, Currency: Gems, Value: "5"}
VipBonusRewards:
  - {Type: Currency, Currency: Gems, Value: "25"}
DeluxeBonusRewards:
  - {Type: Currency, Currency: Gems, Value: "60"}
DeluxeUpgradeBonusRewards:
  - {Type: Currency, Currency: Gems, Value: "35"}
)";

// The achievement world with one milestone event named Pass. It joins the real service and deluxe
// tracker to a wallet, a gate and an event cache that the tests set by hand, and it records the
// windows shown and hidden on the bus. No event runs here yet; SystemWorld sets one.
struct PassWorld : AchievementWorld {
    PassWorld() : AchievementWorld(PassTracks()) {
        bus.DeclareSignal<AchievementEventClearedSignal>().OptionalSubscriber();
        bus.DeclareSignal<Events::EventCompletedSignal>().OptionalSubscriber();
        bus.DeclareSignal<Ui::SignalView::ShowViewSignal>().OptionalSubscriber();
        bus.DeclareSignal<Ui::SignalView::HideViewSignal>().OptionalSubscriber();
        bus.DeclareSignal<MilestoneEventView::ShowSignal>().OptionalSubscriber();
        bus.DeclareSignal<MilestoneEventView::HideSignal>().OptionalSubscriber();
        bus.DeclareSignal<PurchasePremiumTrackCommand::Signal>();
        pass.CachedName = "Pass";
        pass.EventType = AchievementEventType::Milestone;
        // The same stat that Step gives the milestones, so the event and its achievements count
        // the same points.
        pass.StatId = "PassPoints_Earned";
        pass.Source = Engine::ParseYaml(kPassYaml, "Pass.yaml");
        // The same three ids as in kPassYaml. Store maps these names to products, so a change here
        // has to be made in both of those places too.
        pass.VipBundleId = "Season00499_1";
        pass.DeluxeBundleId = "Season00999_1";
        pass.DeluxeUpgradeBundleId = "Season00799_1";
        // Built after the fields above are filled. A test that changes pass later, as DeluxeTable
        // does with Source, calls From again for its own event.
        definition = EventData::From(pass);
        // Hands out the address of the pass member and captures this, so a PassWorld must stay
        // where it was built and cannot be copied or moved.
        service->SetDefinitionLookup(
            [this](const std::string& name) -> const Data::EventDataBase* { return name == "Pass" ? &pass : nullptr; });
        // Keeps the names in order of appearance and the whole last signal, because the tests read
        // the window's data and callbacks from it.
        shows = bus.Subscribe<Ui::SignalView::ShowViewSignal>([this](const Ui::SignalView::ShowViewSignal& s) {
            shown.push_back(s.ViewToShow.Name());
            lastShown = s;
        });
        hides =
            bus.Subscribe<Ui::SignalView::HideViewSignal>([this](const Ui::SignalView::HideViewSignal&) { ++hidden; });
        // Comes last, with the signals declared, the lookup set and the subscriptions in place.
        Enable();
    }
    // Writes the status straight into the saved state. The count of points is not touched, so a
    // case can combine statuses and points freely.
    void Reach(const std::string& id, S status) { State().SetAchievementStatus(id, status); }
    // Ownership and the cycle counter share one list of strings: "Pass" is the VIP track,
    // "Pass_deluxe" the deluxe track and "Pass_deluxe_claimed_2" two claimed cycles.
    void Own(const std::string& entry) { State().PremiumEventTracks.push_back(entry); }
    // The wallet's name has no "_Earned" ending, unlike the stat that the milestones count. Under
    // another name the deluxe tracker would read 0 points.
    void Points(float points) { wallet.balances["PassPoints"] = points; }

    Data::EventDataBase pass;
    EventData definition;
    Gate gate;
    Running running;
    Wallet wallet;
    // Takes references to gate and running, which therefore stand above it: members are
    // initialised in the order of their declaration.
    std::shared_ptr<AchievementEvent> service = std::make_shared<AchievementEvent>(
        Unowned<Framework::Core::ITimeProvider>(time), setCache, Unowned(record), tracker, Unowned(bus),
        Unowned<IAchievementEventEnabled>(gate), Unowned<IAchievementEventCache>(running));
    std::shared_ptr<GlimmercupPassDeluxeRewardTracker> deluxe = std::make_shared<GlimmercupPassDeluxeRewardTracker>(
        Unowned<Framework::Rewards::ICurrencyTracker>(wallet), tracker, Unowned(record));
    std::vector<std::string> shown;
    std::optional<Ui::SignalView::ShowViewSignal> lastShown;
    int hidden = 0;
    // Declared last and so destroyed first, ahead of the vector, the optional and the counter that
    // their handlers write to.
    Di::Subscription shows, hides;
};

// ---- The deluxe cycles ------------------------------------------------------------------------------

struct DeluxeCase {
    const char* name;
    // Adds both "Pass" and "Pass_deluxe", the pair that a deluxe purchase leaves behind.
    bool deluxe;
    // Points per cycle; 0 switches the cycles off.
    int required;
    float points;
    std::vector<std::string> counter;  // the record's counter entries
    bool allReached;
    // Points past the last target less the cycles already claimed, and not below 0.
    std::int64_t overflow;
    bool canClaim;
    // Whole cycles in the overflow: 250 points at 100 each make 2, and 99 points make none.
    int outstanding;
    std::string text;
    float progress;
};

class DeluxeTable : public testing::TestWithParam<DeluxeCase> {};

// Claiming a cycle takes no points from the wallet; it raises the counter, and the tracker
// subtracts. With 1350 points, last target 1000 and one claimed cycle: 1350 - 1000 - 1 * 100 =
// 250.
TEST_P(DeluxeTable, CyclesPastTheLastMilestoneAreCountedNotSpent) {
    const auto& c = GetParam();
    PassWorld w;
    if (c.deluxe) {
        w.Own("Pass");
        w.Own("Pass_deluxe");
    }
    for (const auto& e : c.counter) w.Own(e);
    // Exchanges the points per cycle in the YAML text and parses it anew, so the value goes
    // through the same parsing as the rest of the definition.
    w.pass.Source =
        Engine::ParseYaml(std::string(kPassYaml).replace(std::string(kPassYaml).find("DeluxeRewardPointsRequired: 100"),
                                                         std::string("DeluxeRewardPointsRequired: 100").size(),
                                                         "DeluxeRewardPointsRequired: " + std::to_string(c.required)),
                          "Pass.yaml");
    const auto event = EventData::From(w.pass);
    // One claimed and one merely completed milestone: both count as reached. The VIP milestones
    // are not set here, and the claim is expected to be possible all the same.
    w.Reach("f1", S::Claimed);
    w.Reach("f2", S::Completed);
    // The last milestone alone decides between the cases where claiming is open and where it is
    // barred.
    w.Reach("f3", c.allReached ? S::Completed : S::Unlocked);
    w.Points(c.points);
    const auto track = w.tracker->GetEventAchievements("Pass", false);
    EXPECT_EQ(w.deluxe->GetOverflow(event, track), c.overflow);
    EXPECT_EQ(w.deluxe->CanClaim(&event), c.canClaim);
    EXPECT_EQ(w.deluxe->GetOutstandingCycleCount(&event), c.outstanding);
    // Without points per cycle there is no span to show, so the text and the bar are not compared.
    if (c.required > 0) {
        const auto state = w.deluxe->GetState(event, track);
        // The text shows the full overflow while the bar stops at 1: 250 points read "250/100"
        // with a full bar.
        EXPECT_EQ(state.ProgressText, c.text);
        EXPECT_FLOAT_EQ(state.Progress, c.progress);
    }
}

// Exact edges: 1100 points give one cycle, 1099 give none and a bar of 0.99. NoDeluxe still
// reports its overflow of 350 but no outstanding cycle, so ownership is tested apart from the
// points. In CounterEntries "x" is passed over and 2 is used: 1700 - 1000 - 200 = 500.
INSTANTIATE_TEST_SUITE_P(
    Table, DeluxeTable,
    testing::Values(
        // Last target 1000, 1350 points, one cycle claimed: 250 over, two outstanding.
        DeluxeCase{"WorkedExample", true, 100, 1350, {"Pass_deluxe_claimed_1"}, true, 250, true, 2, "250/100", 1},
        DeluxeCase{"ExactlyOneCycle", true, 100, 1100, {}, true, 100, true, 1, "100/100", 1},
        DeluxeCase{"OnePointShort", true, 100, 1099, {}, true, 99, false, 0, "99/100", 0.99f},
        DeluxeCase{"HalfACycleLeft", true, 100, 1350, {"Pass_deluxe_claimed_3"}, true, 50, false, 0, "50/100", 0.5f},
        // Outstanding cycles do not look at the milestones; claiming needs every one reached.
        DeluxeCase{"AMilestoneStillOpen", true, 100, 1350, {}, false, 350, false, 3, "350/100", 1},
        DeluxeCase{"NoDeluxe", false, 100, 1350, {}, true, 350, false, 0, "350/100", 1},
        DeluxeCase{"CyclesOff", true, 0, 1350, {}, true, 350, false, 0, "", 0},
        DeluxeCase{"BelowTheLastTarget", true, 100, 600.9f, {}, true, 0, false, 0, "0/100", 0},
        // A counter entry that is no number is skipped; the first that parses counts.
        DeluxeCase{"CounterEntries",
                   true,
                   100,
                   1700,
                   {"Pass_deluxe_claimed_x", "Pass_deluxe_claimed_2", "Pass_deluxe_claimed_5"},
                   true,
                   500,
                   true,
                   5,
                   "500/100",
                   1}),
    [](const auto& param) { return std::string(param.param.name); });

// Two entries for one pass are read as the first, 2, and the increment then removes both and
// appends a single 3. PassTwo shares the leading letters, so a match on "Pass" alone would lose
// its counter.
TEST(DeluxeCounter, AnIncrementLeavesOneEntryAndOtherPassesAlone) {
    PassWorld w;
    w.Own("Pass_deluxe_claimed_2");
    w.Own("Pass_deluxe_claimed_5");
    w.Own("PassTwo_deluxe_claimed_7");
    w.deluxe->IncrementClaimedCycles("Pass");
    EXPECT_EQ(w.State().PremiumEventTracks,
              (std::vector<std::string>{"PassTwo_deluxe_claimed_7", "Pass_deluxe_claimed_3"}));
    // Adding 0 must leave the 3 as it is; adding 4 then gives the 7 checked below.
    w.deluxe->IncrementClaimedCyclesBy("Pass", 0);
    w.deluxe->IncrementClaimedCyclesBy("Pass", 4);
    EXPECT_EQ(w.deluxe->GetClaimedCycles("Pass"), 7);
    EXPECT_EQ(w.deluxe->GetClaimedCycles("PassTwo"), 7);
    // One for the single increment and one for the increment by 4; the call with 0 is not counted
    // on.
    EXPECT_GE(w.record.forced, 2);
}

// The names starting with "PassTwo" are the trap: a plain prefix match on "Pass" would remove them
// with the ended pass. The counter entry has to go too, or a later run would start with cycles
// already claimed.
TEST(PremiumTracks, ClearingAPassRemovesItsEntriesOnly) {
    PassWorld w;
    for (const char* e : {"Pass", "Pass_deluxe", "Pass_deluxe_claimed_4", "PassTwo", "PassTwo_deluxe", "Other"})
        w.Own(e);
    PurchasePremiumTrackCommand::ClearEventTracks(w.record, "Pass");
    EXPECT_EQ(w.State().PremiumEventTracks, (std::vector<std::string>{"PassTwo", "PassTwo_deluxe", "Other"}));
}

// ---- Buying a track -----------------------------------------------------------------------------

class Store final : public Rewards::IPremiumTrackStore {
public:
    // Parsing a name and finding it in the catalog are separate steps: a known bundle can still
    // have no price, which is how the missing-product case is made.
    std::optional<int> ParseProduct(const std::string& name) const override {
        static const std::map<std::string, int> ids{
            {"Season00499_1", 400}, {"Season00799_1", 401}, {"Season00999_1", 402}, {"Season01499_1", 403}};
        auto it = ids.find(name);
        return it == ids.end() ? std::nullopt : std::optional<int>(it->second);
    }
    bool IsCatalogReady() const override { return ready; }
    // Before the catalog is ready there is no price at all, even for a product in the map.
    std::optional<std::string> FindPrice(int product) const override {
        if (!ready) return std::nullopt;
        auto it = prices.find(product);
        return it == prices.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
    // Takes no payment: it notes the product with the identifier and returns a row id numbered by
    // the calls so far, "row1" for the first and "row2" for the second.
    std::string BeginTrackPurchase(int product, const std::string& identifier) override {
        bought.push_back(std::to_string(product) + " " + identifier);
        return "row" + std::to_string(bought.size());
    }
    // Keeps the handler so that the test decides when a grant arrives and for which row. The
    // returned subscription is empty, so letting go of it does not clear the handler.
    Di::Subscription OnTrackGranted(std::function<void(const std::string&)> handler) override {
        granted = std::move(handler);
        return {};
    }
    bool ready = true;
    std::map<int, std::string> prices{{400, "$4.99"}, {401, "$7.99"}, {402, "$9.99"}};
    std::vector<std::string> bought;
    std::function<void(const std::string&)> granted;
};

struct PurchaseCase {
    const char* name;
    std::vector<std::string> owned;
    PurchasePremiumTrackCommand::TrackType track;
    std::string vipBundle;  // the definition's VIP bundle (the others as in kPassYaml)
    bool removeDeluxePrice;
    PurchasePremiumTrackCommand::Outcome outcome;
    // The product number, a space and the identifier, which is the event's name and the track
    // joined by "|", as in "400 Pass|Vip".
    std::string bought;  // what the store was asked for, "" for nothing
    bool failureShown;   // the failure message follows
    // Looked for in the stopped cases alone; a started purchase leaves it empty.
    std::string error;   // the log line
};

class PurchaseTable : public testing::TestWithParam<PurchaseCase> {};

// Each request opens the processing message before anything is checked, so each early stop has to
// close it again or the player would be left behind it. The window signals and the log are
// compared along with the outcome.
TEST_P(PurchaseTable, ARequestBuysTheRightBundleOrStopsWithTheMessageClosed) {
    const auto& c = GetParam();
    using Outcome = PurchasePremiumTrackCommand::Outcome;
    PassWorld w;
    for (const auto& e : c.owned) w.Own(e);
    Store store;
    // Product 402 belongs to Season00999_1. The name still parses, so the request gets as far as
    // the catalog and fails there.
    if (c.removeDeluxePrice) store.prices.erase(402);
    // Purchase is called directly below, so the command needs no Initialize and the outcome comes
    // back as a return value.
    PurchasePremiumTrackCommand command(
        Unowned(w.bus), Unowned(w.record),
        Di::Optional<Rewards::IPremiumTrackStore>(Unowned<Rewards::IPremiumTrackStore>(store)));
    PurchasePremiumTrackCommand::Signal request;
    request.Data = w.definition;
    // Changes the request's own data; the world's definition keeps its VIP bundle.
    request.Data.VipBundleId = c.vipBundle;
    request.Track = c.track;
    // Has to exist before the purchase, so that the line logged during the call is caught.
    TestSupport::LogCapture log;
    EXPECT_EQ(command.Purchase(request), c.outcome);
    // An empty string stands for a store that was asked for nothing, so a stopped request is also
    // proved not to have bought.
    EXPECT_EQ(store.bought.empty() ? std::string() : store.bought.front(), c.bought);
    // The processing message opens first; every stop closes it.
    ASSERT_FALSE(w.shown.empty());
    EXPECT_EQ(w.shown.front(), "MessageView");
    const int messages = static_cast<int>(w.shown.size());
    if (c.outcome == Outcome::Started) {
        // The processing message stays open after a start, because the grant comes later.
        EXPECT_EQ(w.hidden, 0);
        EXPECT_EQ(messages, 1);
    } else {
        EXPECT_EQ(w.hidden, 1);
        // A failure shown to the player makes two messages and one hide: the processing message
        // goes and the failure message stays. The other stops show no second message.
        EXPECT_EQ(messages, c.failureShown ? 2 : 1);
        EXPECT_TRUE(log.Has(Engine::LogLevel::Error, c.error));
    }
}

using Track = PurchasePremiumTrackCommand::TrackType;
using Outcome = PurchasePremiumTrackCommand::Outcome;
// The deluxe track has two prices: without VIP it is product 402, over an owned VIP track it is
// the upgrade, 401. Owning deluxe implies VIP, so a VIP request is refused there as well.
INSTANTIATE_TEST_SUITE_P(
    Table, PurchaseTable,
    testing::Values(
        PurchaseCase{"Vip", {}, Track::Vip, "Season00499_1", false, Outcome::Started, "400 Pass|Vip", false, ""},
        PurchaseCase{
            "DeluxeFirst", {}, Track::Deluxe, "Season00499_1", false, Outcome::Started, "402 Pass|Deluxe", false, ""},
        PurchaseCase{"DeluxeOverVipTakesTheUpgrade",
                     {"Pass"},
                     Track::Deluxe,
                     "Season00499_1",
                     false,
                     Outcome::Started,
                     "401 Pass|Deluxe",
                     false,
                     ""},
        PurchaseCase{"VipOwned",
                     {"Pass"},
                     Track::Vip,
                     "Season00499_1",
                     false,
                     Outcome::AlreadyOwned,
                     "",
                     false,
                     "VIP track for Pass has already been purchased"},
        PurchaseCase{"DeluxeOwnedRefusesVipToo",
                     {"Pass", "Pass_deluxe"},
                     Track::Vip,
                     "Season00499_1",
                     false,
                     Outcome::AlreadyOwned,
                     "",
                     false,
                     "VIP track for Pass has already been purchased"},
        PurchaseCase{"DeluxeOwned",
                     {"Pass", "Pass_deluxe"},
                     Track::Deluxe,
                     "Season00499_1",
                     false,
                     Outcome::AlreadyOwned,
                     "",
                     false,
                     "Deluxe track for Pass has already been purchased"},
        PurchaseCase{"UnparsableBundle",
                     {},
                     Track::Vip,
                     "Season99",
                     false,
                     Outcome::UnparsableBundle,
                     "",
                     false,
                     "Could not parse IAP item Season99"},
        PurchaseCase{"MissingFromTheCatalog",
                     {},
                     Track::Deluxe,
                     "Season00499_1",
                     true,
                     Outcome::NotInCatalog,
                     "",
                     true,
                     "IAP item Season00999_1 not found in product catalog"}),
    [](const auto& param) { return std::string(param.param.name); });

// Sends two requests over the bus and then lets the grants arrive by hand. The command remembers
// one ledger row at a time, so the second request replaces the first one's action.
TEST(TrackPurchase, OnlyTheLatestRequestsGrantRunsItsAction) {
    PassWorld w;
    Store store;
    PurchasePremiumTrackCommand command(
        Unowned(w.bus), Unowned(w.record),
        Di::Optional<Rewards::IPremiumTrackStore>(Unowned<Rewards::IPremiumTrackStore>(store)));
    // Subscribes the command; without it the fired requests and the store's grants would reach
    // nobody.
    command.Initialize();
    int first = 0, second = 0;
    PurchasePremiumTrackCommand::Signal request;
    request.Data = w.definition;
    request.OnSuccess = [&] { ++first; };
    w.bus.Fire(request);
    request.Track = Track::Deluxe;
    request.OnSuccess = [&] { ++second; };
    // The store answers this with "row2", which takes the place of "row1" as the awaited row.
    w.bus.Fire(request);
    // Calling an empty std::function would throw, so the test stops here if the command did not
    // register for grants.
    ASSERT_TRUE(store.granted);
    store.granted("row1");  // the first row's grant: replaced, nothing runs
    store.granted("row2");
    store.granted("row2");  // a replay of the same row after it ran
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    // The awaited row is forgotten once its action has run, which is why the repeated grant of
    // row2 changes nothing.
    EXPECT_FALSE(command.ActiveLedgerId());
    command.Dispose();
}

// ---- The delivery's side: which bonus a purchase brings -----------------------------------------

struct GoodsCase {
    const char* name;
    std::vector<std::string> owned;
    bool deluxe;
    // Whether VIP was owned before this purchase. It is true for an upgrade and for a repeated
    // purchase too.
    bool hadVip;
    std::vector<std::string> rewards;
    // The whole list in order; a track already owned must not be entered twice.
    std::vector<std::string> ownedAfter;
};

class GoodsTable : public testing::TestWithParam<GoodsCase> {};

// Resolve has to come before ApplyOwnership: it picks the bonus from what is owned at that moment.
// In the other order a first VIP purchase would look like one already owned and bring nothing.
TEST_P(GoodsTable, TheBonusFollowsWhatWasOwnedAtTheResolution) {
    const auto& c = GetParam();
    PassWorld w;
    // Makes Pass an event of the set; the lookup given to the delivery then turns the name into
    // its definition.
    w.set->Events = {"Pass"};
    for (const auto& e : c.owned) w.Own(e);
    PremiumTrackDelivery delivery(
        w.setCache, [&w](const std::string& a) { return a == "Pass" ? &w.pass : nullptr; }, Unowned(w.record),
        Unowned(w.bus));
    const auto goods = delivery.Resolve("Pass", c.deluxe);
    ASSERT_TRUE(goods);
    EXPECT_EQ(goods->HadVip, c.hadVip);
    std::vector<std::string> values;
    for (const auto& r : goods->Rewards) values.push_back(r.Value);
    EXPECT_EQ(values, c.rewards);
    const int refreshes = w.refreshAll;
    delivery.ApplyOwnership("Pass", c.deluxe);
    EXPECT_EQ(w.State().PremiumEventTracks, c.ownedAfter);
    // One refresh per call, even when the track was owned already and the list did not change.
    EXPECT_EQ(w.refreshAll, refreshes + 1);
    EXPECT_FALSE(delivery.Resolve("Elsewhere", c.deluxe)) << "no event of that name";
}

// VIP over nothing brings 25, deluxe over nothing 60, deluxe over VIP the smaller 35. A track that
// is owned already resolves to goods with an empty reward list, which differs from the missing
// result for an unknown event.
INSTANTIATE_TEST_SUITE_P(
    Table, GoodsTable,
    testing::Values(GoodsCase{"Vip", {}, false, false, {"25"}, {"Pass"}},
                    GoodsCase{"VipOwnedBringsNothing", {"Pass"}, false, true, {}, {"Pass"}},
                    GoodsCase{"Deluxe", {}, true, false, {"60"}, {"Pass", "Pass_deluxe"}},
                    GoodsCase{"DeluxeUpgrade", {"Pass"}, true, true, {"35"}, {"Pass", "Pass_deluxe"}},
                    GoodsCase{"DeluxeOwned", {"Pass", "Pass_deluxe"}, true, true, {}, {"Pass", "Pass_deluxe"}}),
    [](const auto& param) { return std::string(param.param.name); });

// ---- The pass's start and end ---------------------------------------------------------------------

class Strip final : public Orders::IEventButtonStrip {
public:
    // Builds buttons from the game's own content files, so the texts read in the tests come from
    // real templates. The scene and the tag signals must be ready before the first button is made.
    Strip() {
        runtime.Scenes().SetTemplateSource([](const std::string& address) {
            return Engine::LoadYamlFile(std::string(PF_CONTENT_DIR) + "/" + address + ".yaml");
        });
        scene = &runtime.Scenes().CreateScene("Strip");
        runtime.Scenes().SetActiveScene(*scene);
        auto tags = container.Resolve<Di::SignalBus>();
        tags->DeclareSignal<Ui::TutorialTag::TaggedSignal>().OptionalSubscriber();
        tags->DeclareSignal<Ui::TutorialTag::UntaggedSignal>().OptionalSubscriber();
    }
    // The strings are taken by value because a coroutine keeps its parameters in its own frame;
    // references could outlive what they refer to.
    Async::Task<Ui::EventButton*> InstantiateEventButton(std::string address, std::string viewType,
                                                         std::optional<Data::ConsumeData::ConsumeType>, int) override {
        // No parent is given, so the copy is a root object, and the paths in Text begin with the
        // button's name.
        auto& copy = runtime.Scenes().Instantiate(address, nullptr);
        container.InjectTree(copy);
        keys.push_back(viewType);
        co_return copy.GetComponent<Ui::EventButton>();
    }
    // Notes the key and leaves the object in the scene, so Text is meant for tests in which a
    // single button was made.
    void DestroyEventButton(const std::string& viewType) override { destroyed.push_back(viewType); }
    void MarkStripDirty() override {}
    // The path is relative to the button. It must exist and carry a Text component, since neither
    // result is tested for null.
    std::string Text(const char* path) {
        return runtime.Scenes()
            .FindByPath(std::string("RewardTrackEventButton/") + path)
            ->GetComponent<Engine::Text>()
            ->text;
    }

    // Stands before runtime, whose initialiser takes a reference to it.
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    Engine::Scene* scene = nullptr;
    Di::Container container{"UserInterface"};
    std::vector<std::string> keys, destroyed;
};

// PassWorld with the pass running as Pass__s1 and the real event system on top, wired to a strip,
// a store and a scheduler that the test drives. Nothing moves by itself: Seconds runs the frames
// and EndInstance runs the end check.
struct SystemWorld : PassWorld {
    explicit SystemWorld(bool withStore = true) {
        // Set after the base constructor has called Enable, so the pass is available but not
        // started; a test starts it with EnableAnyActiveEvent.
        running.event = &pass;
        running.instance = "Pass__s1";
        if (withStore) storeRef = Unowned<Rewards::IPremiumTrackStore>(store);
        // The interval timers, the presenter, the world-loaded hook and the tab manager are left
        // empty. Without the timers the once-a-second check does not come by itself, so
        // EndInstance calls it.
        system = std::make_shared<MilestoneEventSystem>(
            tracker, setCache, std::make_shared<Board::Later<Orders::IEventButtonStrip>>([this] {
                return Unowned<Orders::IEventButtonStrip>(strip);
            }),
            Unowned(record), Unowned(bus), service, Unowned(scheduler), deluxe,
            Unowned<Framework::Core::ITimeProvider>(time), Di::Optional<Framework::Core::IntervalTimers>{},
            Di::Optional<Ui::DynamicViewPresenter>{}, Di::Optional<Data::IWorldLoaded>{},
            Di::Optional<Ui::TabManager>{}, Di::Optional<Rewards::IPremiumTrackStore>(storeRef));
        system->Initialize();
    }
    // Runs before the members are destroyed, while the strip, store and scheduler the system
    // refers to are still there.
    ~SystemWorld() { system->Dispose(); }
    // Advances in half-second frames, so that waits see time pass gradually: 29 seconds are 58
    // frames. A step of 0.5 is exact in binary, so the loop gains no rounding error.
    void Seconds(double s) {
        for (double t = 0; t < s; t += 0.5) {
            gameTime += 0.5;
            ++frame;
            scheduler.RunFrame({gameTime, gameTime, frame});
        }
    }
    // The schedule moves on to the next instance and the pass's end check runs.
    void EndInstance() {
        // The event itself stays the same and just its run changes, as when a pass is repeated.
        // The system must notice the end by the instance id, not by the event's name.
        running.instance = "Pass__s2";
        system->OnOneSecond();
    }

    Strip strip;
    Store store;
    // Null when the world is built without a store, which leaves the system's optional store
    // empty.
    std::shared_ptr<Rewards::IPremiumTrackStore> storeRef;
    Async::Scheduler scheduler;
    double gameTime = 0;
    std::uint64_t frame = 0;
    // Declared last, so this reference is dropped before the scheduler, store and strip go.
    std::shared_ptr<MilestoneEventSystem> system;
};

TEST(SeasonPass, StartsOnTheStripAtTheCurrentMilestone) {
    SystemWorld w;
    w.system->EnableAnyActiveEvent();
    ASSERT_NE(w.system->Button(), nullptr);
    EXPECT_EQ(w.strip.keys, std::vector<std::string>{"MilestoneEventView"});
    EXPECT_EQ(w.system->ActiveInstanceId(), "Pass__s1");
    EXPECT_EQ(w.Status("f1"), S::Unlocked);
    EXPECT_EQ(w.Status("v1"), S::Unlocked) << "the premium track is tracked too";
    // 300 points reach the targets 100 and 250. The third milestone runs from 250 to 1000, so the
    // badge shows 3 and the bar 300 - 250 = 50 of 1000 - 250 = 750.
    w.Increment("PassPoints_Earned", 300, true);
    EXPECT_EQ(w.Status("f2"), S::Completed);
    EXPECT_EQ(w.strip.Text("RankBadge/Rank"), "3");
    EXPECT_EQ(w.strip.Text("Bar/Progress"), "50/750");
    // A second request while it runs does nothing.
    w.system->EnableAnyActiveEvent();
    // A second start would have asked the strip for another button and added a key.
    EXPECT_EQ(w.strip.keys.size(), 1u);
}

TEST(SeasonPass, APassNobodyPlayedEndsAtOnceWithoutAWindow) {
    SystemWorld w;
    w.system->EnableAnyActiveEvent();
    // A leftover counter without any points: it must not make the pass count as played, and the
    // end has to clear it.
    w.Own("Pass_deluxe_claimed_1");
    w.EndInstance();
    EXPECT_EQ(w.strip.destroyed, std::vector<std::string>{"MilestoneEventView"});
    EXPECT_TRUE(w.shown.empty());
    EXPECT_TRUE(w.State().PremiumEventTracks.empty());
    EXPECT_FALSE(w.service->IsEventEndInProgress(AchievementEventType::Milestone));
    // The next instance starts at once.
    EXPECT_EQ(w.service->SavedInstance(AchievementEventType::Milestone), "Pass__s2");
    // One key for the ended run and one for the run that follows it.
    EXPECT_EQ(w.strip.keys.size(), 2u);
    EXPECT_EQ(w.system->ActiveInstanceId(), "Pass__s2");
}

TEST(SeasonPass, WithoutTheStoresCatalogTheLastChanceOfferIsSkippedAfterThirtySeconds) {
    SystemWorld w;
    w.system->EnableAnyActiveEvent();
    // 120 points reach the first milestone, so there is a reward left to claim and the pass cannot
    // end at once as in the test above.
    w.Increment("PassPoints_Earned", 120, true);
    ASSERT_EQ(w.Status("f1"), S::Completed);
    // Set before the end begins, so the offer finds no catalog from its first look.
    w.store.ready = false;  // offline
    w.EndInstance();
    EXPECT_TRUE(w.system->IsEndRunning());
    w.Seconds(29);
    EXPECT_TRUE(w.system->IsEndRunning()) << "the offer still waits for the catalog";
    // The pass is not cleared while the offer waits: its statuses are still needed for the end
    // claim.
    EXPECT_TRUE(w.Status("f1").has_value());
    // 31 seconds in all, just past the limit of 30.
    w.Seconds(2);
    // The end went on to the end-claim window (its payment is the claims' service, absent here);
    // once it closes the pass is cleared and the next one starts.
    ASSERT_TRUE(w.lastShown);
    EXPECT_EQ(w.lastShown->ViewToShow.Name(), "GlimmercupPassEventEndClaimView");
    // The pointer form of any_cast gives null for another type instead of throwing, so a wrong
    // window's data fails at the next line. The result points into lastShown and holds until
    // another window is shown.
    const auto* claim = std::any_cast<MilestoneEventSystem::EndClaimViewData>(&w.lastShown->Data);
    ASSERT_NE(claim, nullptr);
    // The schedule already names Pass__s2, so the window must carry the id of the run that ended;
    // the payment belongs to that one.
    EXPECT_EQ(claim->InstanceId, "Pass__s1");
    ASSERT_TRUE(claim->OnClose);
    // Closing the window is what finishes the end: the pass is cleared and the next instance is
    // saved, as checked below.
    claim->OnClose();
    EXPECT_FALSE(w.system->IsEndRunning());
    EXPECT_FALSE(w.service->IsEventEndInProgress(AchievementEventType::Milestone));
    EXPECT_EQ(w.service->SavedInstance(AchievementEventType::Milestone), "Pass__s2");
}

TEST(SeasonPass, TheLastChanceOfferIsThePurchaseWindowOfTheEndedPassThenTheEndClaim) {
    SystemWorld w;
    w.system->EnableAnyActiveEvent();
    w.Increment("PassPoints_Earned", 120, true);
    ASSERT_EQ(w.Status("f1"), S::Completed);
    w.EndInstance();
    // The catalog is ready here, so the offer appears within a second instead of waiting.
    w.Seconds(1);
    ASSERT_TRUE(w.lastShown);
    EXPECT_EQ(w.lastShown->ViewToShow.Name(), "GlimmercupPassEventPurchaseView");
    EXPECT_FALSE(w.lastShown->OverlayClickClosesView) << "only its buttons end the offer";
    const auto* offer = std::any_cast<MilestoneEventSystem::MilestoneEventData>(&w.lastShown->Data);
    ASSERT_NE(offer, nullptr);
    // Tells the purchase window that it is showing a pass that has ended.
    EXPECT_TRUE(offer->IsExpired);
    ASSERT_TRUE(offer->OnClose);
    // Copied before the call: closing the offer shows the next window, which overwrites lastShown
    // and with it the data that offer points into.
    const auto onClose = offer->OnClose;
    onClose();  // declined
    ASSERT_TRUE(w.lastShown);
    // No frame has run since the offer was closed, so the end claim has to open within the
    // callback itself.
    EXPECT_EQ(w.lastShown->ViewToShow.Name(), "GlimmercupPassEventEndClaimView");
    EXPECT_TRUE(w.system->IsEndRunning()) << "the pass ends when the end claim closes";
}

}  // namespace
}  // namespace AchievementsTest
