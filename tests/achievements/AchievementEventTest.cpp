// The achievement events' shared service and the reward-track controller over the real tracker and
// commands: starting an instance over what is saved and what runs, settling an ended one (the
// claim window pays first, the milestones are marked claimed after), the bonus hand-over, the
// strip button (one tap claims one milestone) and a button template that cannot be made.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "AchievementWorld.h"
#include "achievements/AchievementEvent.h"
#include "achievements/AchievementEventClearedSignal.h"
#include "achievements/RewardTrackAchievementEvent.h"
#include "achievements/framework/IAchievementEventEnabled.h"
#include "core/ISendAnalyticsCommand.h"
#include "events/EventSchedule.h"
#include "orders/cards/IEventButtonStrip.h"
#include "platform/async/Scheduler.h"
#include "platform/base/Value.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/EventButton.h"
#include "ui/TutorialTag.h"

namespace AchievementsTest {
namespace {

using Data::AchievementEventType;

// Drives the event service and the reward-track controller with fakes around them: a gate, an
// analytics recorder, the running instance and a button strip. EventWorld tests the service alone:
// a test sets what is saved and what runs, calls EnableActiveEvent or ProcessExpiredEvent, then
// reads the callbacks, the saved state and the signals. ControllerWorld adds the controller, which
// makes those calls itself and shows the result on a button built from a content template. Claim
// windows are stored instead of shown, so a test can look at the state before it runs onClaim.
class Gate final : public IAchievementEventEnabled {
public:
    bool Get(AchievementEventType) override { return open; }
    bool open = true;
};

class Analytics final : public Core::ISendAnalyticsCommand {
public:
    void Invoke(std::string_view name, Framework::Core::EventParameters& p) override {
        // Keeps the name and the value of the second parameter, as in "EventStart:Bats__s2". The
        // expected strings therefore depend on the instance id being second; with fewer parameters
        // nothing follows the colon.
        sent.push_back(std::string(name) + ":" + (p.size() > 1 ? p[1].second : ""));
    }
    // Errors are dropped, so they cannot disturb the comparisons of the whole sent list.
    void InvokeError(std::string_view, Framework::Core::EventParameters*) override {}
    void SetInGrandOpening(bool) override {}
    std::vector<std::string> sent;
};

// The running instance of the reward-track kind as the test sets it.
class Running final : public IAchievementEventCache {
public:
    // The list is filled even while loaded is false, so code that skips the return value would
    // start an event in the CacheNotLoaded case. The time is ignored: the event runs until the
    // test changes it.
    bool TryGetActiveEvents(Engine::UtcTime, AchievementEventType t, EventList& l) override {
        l.clear();
        if (event && event->EventType == t) l.push_back(event);
        return loaded;
    }
    bool TryGetActiveEvent(Engine::UtcTime time, AchievementEventType t, const Data::EventDataBase*& e) override {
        EventList l;
        TryGetActiveEvents(time, t, l);
        e = l.empty() ? nullptr : l.front();
        return loaded;
    }
    bool TryGetActiveEvents(Engine::UtcTime, EventList& l) override {
        l.clear();
        if (event) l.push_back(event);
        return loaded;
    }
    const Data::AchievementList& GetEventAchievements(const std::string&, bool) override { return none; }
    Engine::UtcTime GetContextStartDate(const std::string&) override { return Engine::UtcTime::min(); }
    Engine::UtcTime GetContextEndDate(const std::string& c) override {
        // Any name but the running one has its end at the minimum, which makes it long over.
        return event && event->CachedName == c ? end : Engine::UtcTime::min();
    }
    bool TryGetActiveInstanceId(Engine::UtcTime, AchievementEventType t, std::string& id) override {
        id = event && event->EventType == t ? instance : std::string();
        // Needs an id as well as a loaded cache, so it is false when nothing runs, where the list
        // queries still answer true.
        return loaded && !id.empty();
    }
    bool loaded = true;
    const Data::EventDataBase* event = nullptr;
    std::string instance;
    Engine::UtcTime end = kMonday + 24h;
    Data::AchievementList none;
};

// The coin value doubles as a label: the claim window hands over rewards and not ids, so the
// tables recognise a milestone by its amount. Overwriting the first reward relies on Long having
// made one.
std::shared_ptr<Data::PebblefenAchievementLong> Milestone(std::string id, std::string context, std::int64_t target,
                                                          std::string coins) {
    auto a = Long(std::move(id), "Points", target);
    a->ContextIds = {std::move(context)};
    a->Category = Data::AchievementCategory::Event;
    a->Rewards.front().Value = std::move(coins);
    return a;
}

// Both tracks count the same stat, so the bonus needs a starting point of its own. The last Bats
// target, 50, is what the bonus endpoint is worked out from.
Data::AchievementList Tracks() {
    return {Milestone("m1", "Bats", 10, "11"), Milestone("m2", "Bats", 25, "22"), Milestone("m3", "Bats", 50, "33"),
            Milestone("b1", "BatsBonus", 30, "44"), Milestone("b2", "BatsBonus", 60, "55")};
}

// Joins the real service to the fakes and records what it sends out: signals, analytics and claim
// windows. The definition lookup and the completed-instances query are plain functions the service
// is given, so a test changes the schedule's view by editing a set.
struct EventWorld : AchievementWorld {
    EventWorld() : AchievementWorld(Tracks()) {
        bus.DeclareSignal<AchievementEventClearedSignal>().OptionalSubscriber();
        bus.DeclareSignal<Events::EventCompletedSignal>().OptionalSubscriber();
        bonus.CachedName = "BatsBonus";
        bonus.EventType = AchievementEventType::RewardTrack;
        bonus.StatId = "Points";
        bonus.Source = Engine::ParseYaml("EventViewName: BatsView\nEventButton: Templates/RewardTrackEventButton\n",
                                         "BatsBonus.yaml");
        // The bonus is filled first and copied, so both share kind, stat, view and button
        // template; the link is then added to the main event alone.
        bats = bonus;
        bats.CachedName = "Bats";
        bats.Title = "BATS";
        bats.BonusEventConfig = &bonus;
        bats.BonusEventConfigName = "BatsBonus";
        cleared = bus.Subscribe<AchievementEventClearedSignal>(
            [this](const AchievementEventClearedSignal& s) { clearedTiles.push_back(s.ClearTiles); });
        completedReports = bus.Subscribe<Events::EventCompletedSignal>(
            [this](const Events::EventCompletedSignal& s) { reported.push_back(s.EffectiveInstanceId); });
        service->SetDefinitionLookup([this](const std::string& name) -> const Data::EventDataBase* {
            if (name == "Bats") return &bats;
            if (name == "BatsBonus") return &bonus;
            // An unknown name gives null, which is how the test of a gone definition gets an
            // instance nobody can describe.
            return nullptr;
        });
        service->SetCompletedInstances([this](const std::string& id) { return completedInstances.count(id) != 0; });
        service->SetClaimViewPresenter([this](const Data::EventDataBase&, const std::string& instance,
                                              const std::string& reason, std::vector<Data::RewardData> rewards,
                                              std::function<void()> onClaim) {
            // Only stores the window. Payment happens when the test calls onClaim, which leaves
            // room to check that nothing was marked before.
            windows.push_back({instance, reason, rewards, std::move(onClaim)});
        });
        Enable();
    }
    void Save(std::optional<std::string> instance) {
        // Without a value the state is left untouched, which differs from saving an empty instance
        // id.
        if (instance) State().SetActiveEventInstance(AchievementEventType::RewardTrack, *instance);
    }
    void Reach(const std::string& id, AchievementStatus status) { State().SetAchievementStatus(id, status); }

    struct Window {
        std::string instance, reason;
        std::vector<Data::RewardData> rewards;
        std::function<void()> onClaim;
    };

    Data::EventDataBase bats, bonus;
    Gate gate;
    Running running;
    Analytics sent;
    std::set<std::string> completedInstances;
    // Declared after the fakes and the definitions it reaches through unowned handles and lambdas,
    // so they exist before it and outlive this reference to it.
    std::shared_ptr<AchievementEvent> service = std::make_shared<AchievementEvent>(
        Unowned<Framework::Core::ITimeProvider>(time), setCache, Unowned(record), tracker, Unowned(bus),
        Unowned<IAchievementEventEnabled>(gate), Unowned<IAchievementEventCache>(running),
        Di::Optional<Core::ISendAnalyticsCommand>(Unowned<Core::ISendAnalyticsCommand>(sent)));
    std::vector<Window> windows;
    std::vector<bool> clearedTiles;
    std::vector<std::string> reported;
    Di::Subscription cleared, completedReports;
};

// ---- Starting over what is saved and what runs ----------------------------------------------------

struct EnableCase {
    const char* name;
    std::optional<std::string> saved;
    std::string active;  // empty: nothing runs
    bool gateOpen, loaded;
    // Two flags because there are two callbacks: a resumed instance runs the first alone, a new
    // one runs both.
    bool enabled, newInstance;
    std::optional<std::string> savedAfter;
    std::vector<std::string> analytics;
};

class EnableTable : public testing::TestWithParam<EnableCase> {};

TEST_P(EnableTable, TheActiveInstanceStartsOnlyOverNothingOrItself) {
    const auto& c = GetParam();
    EventWorld w;
    w.gate.open = c.gateOpen;
    w.running.loaded = c.loaded;
    if (!c.active.empty()) {
        w.running.event = &w.bats;
        w.running.instance = c.active;
    }
    w.Save(c.saved);
    w.Reach("m1", AchievementStatus::Claimed);  // left over from an earlier instance
    int enabled = 0, fresh = 0;
    // The callbacks only count. Whatever happens to the saved instance and to m1 is therefore the
    // service's own work.
    w.service->EnableActiveEvent(
        AchievementEventType::RewardTrack, [&](const Data::EventDataBase&) { ++enabled; },
        [&](const Data::EventDataBase&) { ++fresh; });
    EXPECT_EQ(enabled, c.enabled ? 1 : 0);
    EXPECT_EQ(fresh, c.newInstance ? 1 : 0);
    // Also guards the refused cases: an instance that may not start must leave the saved one as it
    // was.
    EXPECT_EQ(w.service->SavedInstance(AchievementEventType::RewardTrack), c.savedAfter);
    EXPECT_EQ(w.sent.sent, c.analytics);
    // A new instance starts its achievements afresh.
    EXPECT_EQ(w.Status("m1").has_value(), !c.newInstance);
}

// Enabling does not settle anything: with Bats__s1 saved and Bats__s2 running, the old id stays
// and the new one has to wait until ProcessExpiredEvent has dealt with it. The same id on both
// sides is a resume, which reports EventActive and keeps m1 claimed. With the gate closed or the
// cache not loaded, nothing is saved or reported, so a later try can still count as a new
// instance.
INSTANTIATE_TEST_SUITE_P(
    Table, EnableTable,
    testing::Values(
        EnableCase{
            "NewInstance", std::nullopt, "Bats__s2", true, true, true, true, "Bats__s2", {"EventStart:Bats__s2"}},
        EnableCase{"ResumedAfterARestart",
                   "Bats__s2",
                   "Bats__s2",
                   true,
                   true,
                   true,
                   false,
                   "Bats__s2",
                   {"EventActive:Bats__s2"}},
        EnableCase{"AnOldInstanceBlocksTheNewOne", "Bats__s1", "Bats__s2", true, true, false, false, "Bats__s1", {}},
        EnableCase{"NothingRuns", "Bats__s1", "", true, true, false, false, "Bats__s1", {}},
        EnableCase{"GateClosed", std::nullopt, "Bats__s2", false, true, false, false, std::nullopt, {}},
        EnableCase{"CacheNotLoaded", std::nullopt, "Bats__s2", true, false, false, false, std::nullopt, {}}),
    [](const auto& param) { return std::string(param.param.name); });

// ---- Settling an ended instance -------------------------------------------------------------------

struct ExpiredCase {
    const char* name;
    std::optional<std::string> saved;
    std::string active;
    std::vector<std::pair<std::string, AchievementStatus>> statuses;
    bool bonusCompleted;  // the schedule lists the saved instance as completed
    bool window;          // the claim window opens
    std::vector<std::string> windowRewards;
    int completions;  // OnComplete calls (after the window's claim)
    // Compared only when a completion is expected, so in the first two cases these values carry no
    // meaning.
    bool showEndView, isBonusTransition;
};

class ExpiredTable : public testing::TestWithParam<ExpiredCase> {};

TEST_P(ExpiredTable, AnEndedInstanceIsSettledOnceWithWhatIsOwed) {
    const auto& c = GetParam();
    EventWorld w;
    if (!c.active.empty()) {
        // A hand-over needs the bonus definition running, to match the BatsBonus id in the active
        // field.
        w.running.event = c.bonusCompleted ? &w.bonus : &w.bats;
        w.running.instance = c.active;
    }
    if (c.bonusCompleted && c.saved) w.completedInstances.insert(*c.saved);
    w.Save(c.saved);
    for (const auto& [id, status] : c.statuses) w.Reach(id, status);
    int completions = 0;
    bool showEnd = false, bonus = false;
    w.service->ProcessExpiredEvent(
        AchievementEventType::RewardTrack,
        [&](const Data::EventDataBase&, bool end, bool isBonus) {
            ++completions;
            showEnd = end;
            bonus = isBonus;
        },
        true);
    // Has to be an ASSERT: the lines below index the first window and would read past an empty
    // vector.
    ASSERT_EQ(w.windows.size(), c.window ? 1u : 0u);
    if (c.window) {
        std::vector<std::string> values;
        for (const auto& r : w.windows[0].rewards) values.push_back(r.Value);
        EXPECT_EQ(values, c.windowRewards);
        EXPECT_EQ(w.windows[0].reason, "RewardTrackEnd");
        EXPECT_EQ(w.windows[0].instance, *c.saved);
        // Nothing is marked before the window has paid: a game closed now still owes them.
        EXPECT_EQ(completions, 0);
        for (const auto& [id, status] : c.statuses)
            if (status == AchievementStatus::Completed) {
                EXPECT_EQ(w.Status(id), AchievementStatus::Completed) << id;
            }
        // Plays the player's claim. The owed milestones are marked and OnComplete runs within this
        // call, so the count below needs no frames in between.
        w.windows[0].onClaim();
        for (const auto& [id, status] : c.statuses)
            if (status == AchievementStatus::Completed) {
                // The milestone still has a status because OnComplete only counts here. With the
                // real controller the event's achievements are gone once settled, as the button
                // test of the end shows.
                EXPECT_EQ(w.Status(id), AchievementStatus::Claimed) << id;
            }
        EXPECT_TRUE(w.rewarder.paid.empty()) << "the milestones are marked, not paid again";
    }
    EXPECT_EQ(completions, c.completions);
    if (c.completions) {
        EXPECT_EQ(showEnd, c.showEndView);
        EXPECT_EQ(bonus, c.isBonusTransition);
    }
}

using S = AchievementStatus;
// What is owed is decided by status. With m1 and m2 Completed and m3 only Unlocked, the window
// offers 11 and 22 but not 33; with m1 already Claimed it offers just 22. With nothing owed there
// is no window and OnComplete runs at once: a claimed milestone asks for the end view, while a
// track with none reached ends silently. In the hand-over everything is claimed, yet the end view
// stays off because the bonus follows.
INSTANTIATE_TEST_SUITE_P(
    Table, ExpiredTable,
    testing::Values(
        ExpiredCase{"NothingSaved", std::nullopt, "Bats__s2", {}, false, false, {}, 0, false, false},
        ExpiredCase{"StillRunning", "Bats__s2", "Bats__s2", {{"m1", S::Completed}}, false, false, {}, 0, false, false},
        ExpiredCase{"TwoReachedAndUnclaimed",
                    "Bats__s1",
                    "",
                    {{"m1", S::Completed}, {"m2", S::Completed}, {"m3", S::Unlocked}},
                    false,
                    true,
                    {"11", "22"},
                    1,
                    true,
                    false},
        ExpiredCase{"ReachedUnderANewerInstance",
                    "Bats__s1",
                    "Bats__s2",
                    {{"m1", S::Claimed}, {"m2", S::Completed}},
                    false,
                    true,
                    {"22"},
                    1,
                    true,
                    false},
        ExpiredCase{
            "OnlyClaimedShowsTheEndWindow", "Bats__s1", "", {{"m1", S::Claimed}}, false, false, {}, 1, true, false},
        ExpiredCase{
            "NothingDoneIsClearedSilently", "Bats__s1", "", {{"m1", S::Unlocked}}, false, false, {}, 1, false, false},
        ExpiredCase{"BonusHandOver",
                    "Bats__s1",
                    "BatsBonus__s1",
                    {{"m1", S::Claimed}, {"m2", S::Claimed}, {"m3", S::Claimed}},
                    true,
                    false,
                    {},
                    1,
                    false,
                    true}),
    [](const auto& param) { return std::string(param.param.name); });

TEST(AchievementEventEnd, AnInstanceOfAGoneDefinitionIsClearedWithItsTilesAndNothingShows) {
    EventWorld w;
    // The lookup knows no Vanished, so there is no definition to pass to OnComplete. The service
    // clears the saved id itself, since it would otherwise block each later instance of the kind.
    w.Save("Vanished__s1");
    int completions = 0;
    w.service->ProcessExpiredEvent(
        AchievementEventType::RewardTrack, [&](const Data::EventDataBase&, bool, bool) { ++completions; }, true);
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(w.windows.empty());
    EXPECT_FALSE(w.service->SavedInstance(AchievementEventType::RewardTrack));
    EXPECT_EQ(w.clearedTiles, std::vector<bool>{true});
    EXPECT_EQ(w.sent.sent, std::vector<std::string>{"EventEnd:Vanished__s1"});
}

TEST(AchievementEventEnd, ASecondSettlingWhileTheFirstRunsAndAClosedGateDoNothing) {
    EventWorld w;
    w.Save("Bats__s1");
    w.Reach("m1", S::Completed);
    // With the gate closed an owed milestone does not open a window either; the debt stays saved
    // for the next try.
    w.gate.open = false;
    w.service->ProcessExpiredEvent(AchievementEventType::RewardTrack, {}, true);
    EXPECT_TRUE(w.windows.empty());
    w.gate.open = true;
    w.service->ProcessExpiredEvent(AchievementEventType::RewardTrack, {}, true);
    // The first window is still unclaimed, so the instance is still saved and m1 still Completed.
    // Only the in-progress mark keeps this call from offering the same reward twice.
    w.service->ProcessExpiredEvent(AchievementEventType::RewardTrack, {}, true);
    EXPECT_EQ(w.windows.size(), 1u);
}

TEST(AchievementEventEnd, ClaimWindowsOfKindsEndingTogetherOpenOneAfterAnother) {
    EventWorld w;
    std::vector<std::string> ran;
    // The first flow runs at once and becomes the owner; the second is queued behind it.
    w.service->RunOrEnqueueEndClaimFlow(AchievementEventType::RewardTrack, [&] { ran.push_back("track"); });
    w.service->RunOrEnqueueEndClaimFlow(AchievementEventType::ProducerTile, [&] { ran.push_back("tiles"); });
    EXPECT_EQ(ran, std::vector<std::string>{"track"});
    w.service->SetEventEndInProgress(AchievementEventType::ProducerTile, false);  // not the owner
    EXPECT_EQ(ran.size(), 1u);
    // The owner's release starts the next flow. A flow that ends without releasing its kind would
    // keep the queue waiting.
    w.service->SetEventEndInProgress(AchievementEventType::RewardTrack, false);
    EXPECT_EQ(ran, (std::vector<std::string>{"track", "tiles"}));
}

TEST(AchievementEventEnd, TheBonusTransitionNeedsACompletedInstanceAndTheSameSuffix) {
    EventWorld w;
    w.completedInstances = {"Bats__s1"};
    EXPECT_TRUE(w.service->IsBonusTransition("Bats__s1", "BatsBonus__s1"));
    // Each refusal breaks one condition: another suffix, nothing running, a matching suffix on an
    // instance that was not completed, and an id with no suffix at all.
    EXPECT_FALSE(w.service->IsBonusTransition("Bats__s1", "BatsBonus__s2"));
    EXPECT_FALSE(w.service->IsBonusTransition("Bats__s1", ""));
    EXPECT_FALSE(w.service->IsBonusTransition("Bats__s0", "BatsBonus__s0"));
    EXPECT_FALSE(w.service->IsBonusTransition("Bats__s1", "BatsBonus"));
}

// ---- The controller and its strip button ----------------------------------------------------------

class Strip final : public Orders::IEventButtonStrip {
public:
    Strip() {
        // The address is a path below the content directory, so Templates/RewardTrackEventButton
        // loads that YAML file. The object paths in these tests follow the template and change
        // with it.
        runtime.Scenes().SetTemplateSource([](const std::string& address) {
            return Engine::LoadYamlFile(std::string(PF_CONTENT_DIR) + "/" + address + ".yaml");
        });
        scene = &runtime.Scenes().CreateScene("Strip");
        runtime.Scenes().SetActiveScene(*scene);
        // The button's tutorial tag registers itself on the strip's bus.
        auto tags = container.Resolve<Di::SignalBus>();
        tags->DeclareSignal<Ui::TutorialTag::TaggedSignal>().OptionalSubscriber();
        tags->DeclareSignal<Ui::TutorialTag::UntaggedSignal>().OptionalSubscriber();
    }
    Async::Task<Ui::EventButton*> InstantiateEventButton(std::string address, std::string viewType,
                                                         std::optional<Data::ConsumeData::ConsumeType>, int) override {
        // Thrown inside a coroutine, so it passes through the task instead of leaving at the call.
        // It comes before the key is recorded, so keys lists only buttons that were made.
        if (fail) throw std::runtime_error("no template " + address);
        auto& copy = runtime.Scenes().Instantiate(address, nullptr);
        // Injection follows instantiation because the components of the copy, such as the tutorial
        // tag, take the signal bus from this container.
        container.InjectTree(copy);
        keys.push_back(viewType);
        co_return copy.GetComponent<Ui::EventButton>();
    }
    // Records the request and leaves the copy in the scene. Text and Shown look it up by the
    // template's name, so after a rebuild they could find the old button.
    void DestroyEventButton(const std::string& viewType) override { destroyed.push_back(viewType); }
    void MarkStripDirty() override {}
    std::string Text(const char* path) {
        return runtime.Scenes()
            .FindByPath(std::string("RewardTrackEventButton/") + path)
            ->GetComponent<Engine::Text>()
            ->text;
    }
    bool Shown(const char* path) {
        return runtime.Scenes().FindByPath(std::string("RewardTrackEventButton/") + path)->ActiveSelf();
    }

    // Must stay above the runtime, whose initializer takes it.
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    Engine::Scene* scene = nullptr;
    Di::Container container{"UserInterface"};
    bool fail = false;
    std::vector<std::string> keys, destroyed;
};

// Starts with Bats__s1 running and nothing saved, so the first enabling in a test is a new
// instance. Initialize does not make the button; the tests call EnableAnyActiveEvent for that.
struct ControllerWorld : EventWorld {
    ControllerWorld() {
        running.event = &bats;
        running.instance = "Bats__s1";
        controller->Initialize();
    }
    // Disposes in the destructor body, while the strip, the scheduler and the service are still
    // alive; members are destroyed only afterwards.
    ~ControllerWorld() { controller->Dispose(); }
    // Fires the click directly, whether or not the Claim mark shows. A button must exist.
    void Tap() { controller->Button()->Button.Get()->onClick.Invoke(); }

    Strip strip;
    Async::Scheduler scheduler;
    // The strip is passed as a callable that yields it. Strip and scheduler are declared above the
    // controller because it uses both unowned.
    std::shared_ptr<RewardTrackAchievementEvent> controller = std::make_shared<RewardTrackAchievementEvent>(
        tracker, setCache, std::make_shared<Board::Later<Orders::IEventButtonStrip>>([this] {
            return Unowned<Orders::IEventButtonStrip>(strip);
        }),
        Unowned(record), Unowned(bus), service, Unowned(scheduler));
};

TEST(RewardTrackButton, ShowsTheNextMilestoneAndOneTapClaimsOne) {
    ControllerWorld w;
    w.controller->EnableAnyActiveEvent();
    ASSERT_NE(w.controller->Button(), nullptr);
    EXPECT_EQ(w.strip.keys, std::vector<std::string>{"BatsView"});
    EXPECT_EQ(w.Status("m1"), S::Unlocked);
    EXPECT_EQ(w.strip.Text("RankBadge/Rank"), "1");
    EXPECT_EQ(w.strip.Text("Bar/Progress"), "0/10");

    // One step of 30 passes the targets 10 and 25 but not 50, so two milestones wait at once and
    // the button has to work through them in order.
    w.Increment("Points", 30, true);  // past m1 and m2
    EXPECT_EQ(w.Status("m1"), S::Completed);
    EXPECT_EQ(w.Status("m2"), S::Completed);
    EXPECT_TRUE(w.strip.Shown("Claim"));

    w.Tap();
    EXPECT_EQ(w.rewarder.paid, std::vector<std::string>{"m1"});
    EXPECT_EQ(w.Status("m1"), S::Claimed);
    EXPECT_EQ(w.Status("m2"), S::Completed);
    EXPECT_EQ(w.strip.Text("RankBadge/Rank"), "2");
    // Progress counts from the previous target and is capped: m2 spans 25 - 10 = 15, and the 30 -
    // 10 = 20 points earned show as 15.
    EXPECT_EQ(w.strip.Text("Bar/Progress"), "15/15");

    w.Tap();
    w.Tap();  // nothing reached: the window would open, nothing is claimed
    EXPECT_EQ(w.rewarder.paid, (std::vector<std::string>{"m1", "m2"}));
    EXPECT_EQ(w.strip.Text("RankBadge/Rank"), "3");
    // The third milestone spans 50 - 25 = 25, of which 30 - 25 = 5 are done. The third tap changed
    // neither the rank nor what was paid.
    EXPECT_EQ(w.strip.Text("Bar/Progress"), "5/25");
    EXPECT_FALSE(w.strip.Shown("Claim"));
}

TEST(RewardTrackButton, AButtonThatCannotBeMadeFreesTheKindForTheNextTry) {
    ControllerWorld w;
    w.strip.fail = true;
    w.controller->EnableAnyActiveEvent();
    EXPECT_EQ(w.controller->Button(), nullptr);
    // The failure has to undo the whole start. A leftover progress mark or active event would make
    // the next EnableAnyActiveEvent believe the kind is already taken.
    EXPECT_FALSE(w.controller->IsEnableInProgress());
    EXPECT_EQ(w.controller->ActiveEvent(), nullptr);
    w.strip.fail = false;
    w.controller->EnableAnyActiveEvent();
    EXPECT_NE(w.controller->Button(), nullptr);
}

TEST(RewardTrackButton, TheEndRemovesTheButtonAndSettlesAfterTheWindowPaid) {
    ControllerWorld w;
    w.controller->EnableAnyActiveEvent();
    // Twelve points pass the target of 10 and fall short of 25, so exactly one milestone is owed
    // at the end.
    w.Increment("Points", 12, true);
    ASSERT_EQ(w.Status("m1"), S::Completed);
    w.running.event = nullptr;  // the instance left the schedule
    w.running.instance.clear();
    // The controller's periodic check is what notices the end; changing the running instance does
    // nothing by itself.
    w.controller->OnOneSecond();
    // The button goes as soon as the end is seen, before the player has claimed anything.
    EXPECT_EQ(w.controller->Button(), nullptr);
    EXPECT_EQ(w.strip.destroyed, std::vector<std::string>{"BatsView"});
    ASSERT_EQ(w.windows.size(), 1u);
    // The saved instance outlives the button until the window has paid. Clearing it earlier would
    // lose the reward if the game closed now.
    EXPECT_TRUE(w.service->SavedInstance(AchievementEventType::RewardTrack));
    w.windows[0].onClaim();
    EXPECT_EQ(w.Status("m1"), std::nullopt) << "the event's achievements are cleared once settled";
    EXPECT_FALSE(w.service->SavedInstance(AchievementEventType::RewardTrack));
    EXPECT_EQ(w.clearedTiles, std::vector<bool>{true});
    // The mark must be released after settling, or claim flows of other kinds would stay queued.
    EXPECT_FALSE(w.service->IsEventEndInProgress(AchievementEventType::RewardTrack));
}

TEST(RewardTrackButton, TheNextRunOfTheSameEventEndsTheRunningOneAndStartsAfresh) {
    ControllerWorld w;
    w.controller->EnableAnyActiveEvent();
    w.Increment("Points", 12, true);
    // The definition pointer stays the same, so the controller has to compare instance ids to see
    // that a new run began.
    w.running.instance = "Bats__s2";  // the schedule's next run: same definition, a later end
    w.controller->OnOneSecond();
    ASSERT_EQ(w.windows.size(), 1u);
    EXPECT_EQ(w.windows[0].instance, "Bats__s1");
    // Settling the old run also starts the new one: there is no further OnOneSecond before the
    // checks below.
    w.windows[0].onClaim();
    EXPECT_EQ(w.service->SavedInstance(AchievementEventType::RewardTrack), "Bats__s2");
    ASSERT_NE(w.controller->Button(), nullptr);
    EXPECT_EQ(w.Status("m1"), S::Unlocked) << "the new run starts its track afresh";
}

// ---- The bonus hand-over --------------------------------------------------------------------------

TEST(RewardTrackBonus, TheFinishedTrackHandsItsEndpointToTheBonusEvent) {
    ControllerWorld w;
    // Starts above zero, so the endpoint of 7 + 50 = 57 cannot be mistaken for the bare target of
    // 50.
    w.State().AchievementStats["Points"] = 7;
    w.controller->EnableAnyActiveEvent();  // Bats has a bonus: its endpoint is recorded
    const std::string key = "__BonusEndpoint_BatsBonus";
    // Checked before the map is indexed, because operator[] would insert an empty entry that the
    // next line then dereferences.
    ASSERT_TRUE(w.State().AchievementSnapshots.count(key));
    EXPECT_EQ(dynamic_cast<AchievementStatSnapshotLong&>(*w.State().AchievementSnapshots[key]).StartValue, 7 + 50);

    // The bonus event starts in the same instance and counts from there.
    w.completedInstances.insert("Bats__s1");
    w.running.event = &w.bonus;
    w.running.instance = "BatsBonus__s1";
    w.controller->OnOneSecond();  // Bats is no longer known: it ends, a hand-over
    // No milestone was reached in this test, so nothing is owed; completion comes only from the
    // completed set.
    EXPECT_TRUE(w.windows.empty());
    EXPECT_EQ(w.clearedTiles, std::vector<bool>{false}) << "the tiles stay for the bonus";
    ASSERT_NE(w.controller->ActiveEvent(), nullptr);
    EXPECT_EQ(w.controller->ActiveEvent()->CachedName, "BatsBonus");
    // The endpoint is used up by the bonus start, so a later run cannot pick it up again.
    EXPECT_FALSE(w.State().AchievementSnapshots.count(key));
    // The stat itself still stands at 7. A start value of 57 can therefore only come from the
    // recorded endpoint, and points still missing from the main track do not count towards the
    // bonus.
    for (const char* id : {"b1", "b2"})
        EXPECT_EQ(dynamic_cast<AchievementStatSnapshotLong&>(*w.State().AchievementSnapshots[id]).StartValue, 57) << id;
}

TEST(RewardTrackBonus, ANewMainInstanceDropsAnEndpointLeftFromAnEarlierOne) {
    ControllerWorld w;
    auto old = std::make_unique<AchievementStatSnapshotLong>();
    // Far from the expected 3 + 50 = 53, so an old endpoint that survived would show at once.
    old->StartValue = 99;
    w.State().AchievementSnapshots["__BonusEndpoint_BatsBonus"] = std::move(old);
    w.State().AchievementStats["Points"] = 3;
    w.controller->EnableAnyActiveEvent();  // a new instance: cleared, then recorded afresh
    EXPECT_EQ(dynamic_cast<AchievementStatSnapshotLong&>(*w.State().AchievementSnapshots["__BonusEndpoint_BatsBonus"])
                  .StartValue,
              3 + 50);
}

}  // namespace
}  // namespace AchievementsTest
