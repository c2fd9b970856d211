// The bonus-button event over a scripted feed: when it starts up (the trigger task or the grand
// opening, and only while the cosmetic progression runs), a new instance (button, record, view,
// EventStart), a resumed one (EventActive, no view), a changed id (end, then start), the end, the
// one-shot timer of the last minute; the bonus view's texts and the board's effect.
#include <gtest/gtest.h>

#include <chrono>
#include <climits>

#include "ScheduleWorld.h"
#include "core/ISendAnalyticsCommand.h"
#include "data/DataLoader.h"
#include "data/LiveEventData.h"
#include "data/records/BonusButtonEventState.h"
#include "data/records/TaskState.h"
#include "events/BonusButtonEvent.h"
#include "events/BonusButtonEventActiveEffect.h"
#include "events/BonusButtonEventView.h"
#include "events/IEventSettings.h"
#include "framework/core/INumberFormatter.h"
#include "orders/ICosmeticEventRecords.h"
#include "orders/cards/IEventButtonStrip.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "support/LogCapture.h"
#include "tasks/TaskMarker.h"
#include "ui/EventButton.h"
#include "ui/SignalView.h"

namespace {

using namespace EventsTest;
using namespace Pebblefen;
using Events::BonusButtonEvent;
using Events::BonusButtonEventView;

// This id serves both as the event's own trigger and as the grand opening's. BonusWorld marks it
// completed by default, so a test that wants the event to wait must clear the record first.
constexpr const char* Trigger = "Cafe-Zone01-03CafeKitchen-001CleanDebris";

// With the grand opening switched off, the trigger task is the one way left to start the event.
// The trigger is a plain member so that a test can empty it. The 0.5 comes back later as the bonus
// in the view's data.
class Settings final : public Events::IEventSettings {
public:
    std::string BonusButtonEventTrigger() override { return trigger; }
    float BonusButtonEventPercentage() override { return 0.5f; }
    bool IsGrandOpeningEnabled() override { return false; }
    std::string GrandOpeningTaskTrigger() override { return Trigger; }
    bool GrandOpeningExclusiveEvents() override { return false; }
    bool GrandOpeningWindDownHorizon() override { return false; }
    std::string trigger = Trigger;
};

class Cosmetic final : public Orders::ICosmeticEventRecords {
public:
    bool IsCosmeticProgressionActive() const override { return progression; }
    bool IsThriftShopActive() const override { return false; }
    bool progression = true;
};

// Only the bonus-button setter stores its argument; the other setters drop theirs, so those
// getters keep returning default data.
class Definitions final : public Data::IDataLoader {
public:
    const Data::ConfigData& Config() const override { return config; }
    const Data::TileConfigData& TileConfig() const override { return tiles; }
    const Data::ShopConfigData& ShopConfig() const override { return shop; }
    const Data::UsernameConfigData& UsernameConfig() const override { return names; }
    const Data::CardPackConfigData& CardPackConfig() const override { return packs; }
    const Data::TaskRequirementOverrideData& TaskOverrides() const override { return overrides; }
    void SetTaskOverrides(Data::TaskRequirementOverrideData) override {}
    const Data::DynamicOrderData& DynamicOrderData() const override { return orders; }
    void SetDynamicOrderData(Data::DynamicOrderData) override {}
    const Data::CardPackEventData& CardPackEventData() const override { return cardPackEvent; }
    void SetCardPackEventData(Data::CardPackEventData) override {}
    const Data::BonusButtonEventData& BonusButtonEventData() const override { return bonus; }
    void SetBonusButtonEventData(Data::BonusButtonEventData value) override { bonus = std::move(value); }
    const Data::ThriftShopEventData& ThriftShopEventData() const override { return thrift; }
    void SetThriftShopEventData(Data::ThriftShopEventData) override {}
    const Data::AvatarCustomizationData& AvatarCustomizationData() const override { return avatar; }
    void SetAvatarCustomizationData(Data::AvatarCustomizationData) override {}

    Data::ConfigData config;
    Data::TileConfigData tiles;
    Data::ShopConfigData shop;
    Data::UsernameConfigData names;
    Data::CardPackConfigData packs;
    Data::TaskRequirementOverrideData overrides;
    Data::DynamicOrderData orders;
    Data::CardPackEventData cardPackEvent;
    // The three strings are the event id, the button's template address and the view name. They
    // reappear in what the strip, the view signal and the analytics record, so changing one here
    // changes those expectations too.
    Data::BonusButtonEventData bonus{"BonusButtonEventData", "Templates/BonusButtonEventButton",
                                     "BonusButtonEventView"};
    Data::ThriftShopEventData thrift;
    Data::AvatarCustomizationData avatar;
};

// Flattens an event and its parameters into one line, such as "EventStart EventId=...
// EventInstanceId=...". The tests compare whole lines, so the order in which the parameters are
// iterated matters as well as their values.
class Analytics final : public Core::ISendAnalyticsCommand {
public:
    void Invoke(std::string_view name, Framework::Core::EventParameters& p) override {
        std::string line(name);
        for (const auto& [k, v] : p) line += " " + k + "=" + v;
        sent.push_back(line);
    }
    void InvokeError(std::string_view, Framework::Core::EventParameters*) override {}
    void SetInGrandOpening(bool) override {}
    std::vector<std::string> sent;
};

// Cuts durations to whole seconds and adds an "S", so two hours read "7200S". That makes formatter
// output easy to tell from fixed text written by the code under test.
class Formatter final : public Framework::Core::INumberFormatter {
public:
    std::string ToKmb(double n, int, bool) const override { return std::to_string(static_cast<long long>(n)); }
    std::string FormatDuration(Framework::Core::TimeSpan d) const override {
        return std::to_string(std::chrono::duration_cast<std::chrono::seconds>(d).count()) + "S";
    }
    std::string FormatDurationWithSeconds(Framework::Core::TimeSpan d) const override { return FormatDuration(d); }
    std::string DecimalFormat(double n) const override { return std::to_string(static_cast<long long>(n)); }
};

// The card strip: makes the button from its shipped template in a scene of its own.
class Strip final : public Orders::IEventButtonStrip {
public:
    explicit Strip(Engine::Runtime& r) : runtime(r) {}
    Async::Task<Ui::EventButton*> InstantiateEventButton(std::string address, std::string viewType,
                                                         std::optional<Data::ConsumeData::ConsumeType> consumeType,
                                                         int siblingIndex) override {
        // The request is recorded before anything is loaded, so it counts even if the load then
        // fails. The new size also goes into the scene name below, which gives each button a scene
        // name of its own: "Strip1", then "Strip2".
        made.push_back(address + " " + viewType + " " + std::to_string(siblingIndex) +
                       (consumeType == Data::ConsumeData::ConsumeType::CosmeticProgressionPoints ? " cosmetic" : ""));
        auto& scene = runtime.Scenes().LoadSceneNow(
            Engine::ParseYaml("objects:\n  - {template: " + address + "}\n", "Strip.yaml"),
            "Strip" + std::to_string(made.size()), Engine::LoadSceneMode::Additive);
        auto* object = scene.Find("BonusButtonEventButton");
        if (!object) throw std::runtime_error("no button in " + address);
        // Injection has to come before the button is handed out, because its components get their
        // services from this container. BonusWorld binds the number formatter there for that
        // purpose.
        container.InjectTree(*object);
        co_return object->GetComponent<Ui::EventButton>();
    }
    void DestroyEventButton(const std::string& viewType) override { destroyed.push_back(viewType); }
    void MarkStripDirty() override { ++dirty; }

    Engine::Runtime& runtime;
    Di::Container container{"Strip"};
    std::vector<std::string> made, destroyed;
    int dirty = 0;
};

// The schedule, feed, time and bus are not declared here but come from ScheduleWorld. On top of
// them this world adds the event's other collaborators and records what the event does to them.
// Members are destroyed in reverse order, so the event goes first, then the subscriptions, and
// only then the vectors that their callbacks write to.
struct BonusWorld : ScheduleWorld {
    BonusWorld() {
        // Templates are read from the real content folder, so "Templates/BonusButtonEventButton"
        // becomes that path plus ".yaml" under PF_CONTENT_DIR. Renaming objects in the shipped
        // templates can therefore break these tests.
        runtime.Scenes().SetTemplateSource([](const std::string& address) {
            return Engine::LoadYamlFile(std::string(PF_CONTENT_DIR) + "/" + address + ".yaml");
        });
        strip.container.Bind<Framework::Core::INumberFormatter>().FromInstance(std::make_shared<Formatter>());
        // The signals are declared before the subscriptions below, and before the event is built,
        // which happens on the first call of Event().
        bus.DeclareSignal<Tasks::TaskMarker::TaskCompletedSignal>();
        bus.DeclareSignal<BonusButtonEvent::ActiveChangedSignal>().OptionalSubscriber();
        bus.DeclareSignal<Ui::SignalView::ShowViewSignal>();
        shown = bus.Subscribe<Ui::SignalView::ShowViewSignal>(
            [this](const Ui::SignalView::ShowViewSignal& s) { views.push_back(s); });
        changes = bus.Subscribe<BonusButtonEvent::ActiveChangedSignal>(
            [this](const BonusButtonEvent::ActiveChangedSignal& s) { changed.push_back(s.IsActive); });
        schedule.RegisterEventConfig(&definitions.bonus);
        tasks.record.CompletedTasksHash.insert(Trigger);
    }
    // Builds the event on the first call and returns the same one afterwards. The world owns the
    // collaborators as plain members, so the strip's shared pointer has a deleter that does
    // nothing. Interval timers and application lifecycle are passed as empty optionals, which is
    // why tests call OnOneMinute and OnOneSecond by hand.
    BonusButtonEvent& Event() {
        if (!event) {
            auto later = std::make_shared<BonusButtonEvent::Strip>(
                [this] { return std::shared_ptr<Orders::IEventButtonStrip>(&strip, [](auto*) {}); });
            event = std::make_shared<BonusButtonEvent>(
                Unowned(schedule), Unowned<BonusButtonEvent::Record>(state), Unowned<BonusButtonEvent::Tasks>(tasks),
                Unowned<Events::IEventSettings>(settings), Unowned<Framework::Core::ITimeProvider>(time), Unowned(bus),
                Unowned(scheduler), Unowned<Data::IDataLoader>(definitions),
                Di::Optional<Orders::ICosmeticEventRecords>(Unowned<Orders::ICosmeticEventRecords>(cosmetic)),
                Di::Optional<BonusButtonEvent::Strip>(later), Di::Optional<Framework::Core::IntervalTimers>(),
                Di::Optional<Framework::Core::IApplicationLifecycle>(),
                Di::Optional<Core::ISendAnalyticsCommand>(Unowned<Core::ISendAnalyticsCommand>(analytics)));
        }
        return *event;
    }
    // Initialize only sets the start-up going; the feed request and the button creation are
    // asynchronous. The frames run by Settle let them finish before a test looks at the result.
    void Start() {
        Event().Initialize();
        Settle();
    }
    void Settle(int frames = 40) {
        for (int i = 0; i < frames; ++i) Frame();
    }
    // Returns a fixed text when there is no button or its text reference is unset, so a failed
    // comparison shows the cause instead of crashing on a null pointer.
    std::string ButtonTime() {
        auto* b = Event().Button();
        return b && b->TimeRemaining.Get() ? b->TimeRemaining.Get()->text : "(no button)";
    }

    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    Strip strip{runtime};
    Settings settings;
    Cosmetic cosmetic;
    Definitions definitions;
    Analytics analytics;
    TestSupport::RecordStub<Data::BonusButtonEventState> state;
    TestSupport::RecordStub<Data::TaskState> tasks;
    std::vector<Ui::SignalView::ShowViewSignal> views;
    std::vector<bool> changed;
    Di::Subscription shown, changes;
    std::shared_ptr<BonusButtonEvent> event;
};

const std::string Started = "EventStart EventId=BonusButtonEventData EventInstanceId=BonusButtonEventData__1";

TEST(BonusButtonEvent, ANewInstanceGetsItsButtonRecordViewAndStartEvent) {
    BonusWorld w;
    w.feed.Set({Record("BonusButtonEventData__1", kStart + 2h)});
    // The capture starts before Start so that the check for zero errors further down covers the
    // whole start-up.
    TestSupport::LogCapture log;
    w.Start();
    ASSERT_TRUE(w.Event().IsInited());
    EXPECT_TRUE(w.Event().IsActive());
    EXPECT_EQ(w.state.saved.ActiveEventInstance, "BonusButtonEventData__1");
    // The saved date has millisecond precision while the clock may be finer, so the expected end
    // is floored before comparing.
    EXPECT_EQ(w.state.saved.EndDate, std::chrono::floor<std::chrono::milliseconds>(kStart + 2h));
    EXPECT_EQ(w.changed, std::vector<bool>{true});
    ASSERT_EQ(w.strip.made.size(), 1u);
    EXPECT_EQ(w.strip.made[0], "Templates/BonusButtonEventButton BonusButtonEventView 0 cosmetic");
    EXPECT_EQ(w.ButtonTime(), "7200S");
    // The view opened by itself, on top of nothing, with the bonus and the end.
    ASSERT_EQ(w.views.size(), 1u);
    EXPECT_EQ(w.views[0].ViewToShow.Name(), "BonusButtonEventView");
    EXPECT_EQ(w.views[0].PrefabName, "BonusButtonEventView");
    EXPECT_EQ(w.views[0].Priority, INT_MIN);
    EXPECT_FALSE(w.views[0].OverlayClickClosesView);
    // The pointer form of any_cast returns null when the stored type is another one, so a wrong
    // payload fails the assertion below instead of throwing.
    const auto* data = std::any_cast<BonusButtonEventView::BonusButtonEventViewData>(&w.views[0].Data);
    ASSERT_TRUE(data);
    EXPECT_FLOAT_EQ(data->Bonus, 0.5f);
    EXPECT_EQ(w.strip.dirty, 1);
    EXPECT_EQ(w.analytics.sent, std::vector<std::string>{Started});
    EXPECT_EQ(log.CountFrom(Engine::LogLevel::Error), 0) << testing::PrintToString(log.Lines(Engine::LogLevel::Error));
    // The button's tap opens the view again.
    w.Event().Button()->Button.Get()->onClick.Invoke();
    EXPECT_EQ(w.views.size(), 2u);
}

// Each case breaks one condition and keeps the others met, in a fresh world so that no state
// carries over.
TEST(BonusButtonEvent, WithoutTheTriggerOrTheCosmeticProgressionItNeverStartsUp) {
    struct Case {
        const char* what;
        bool triggerDone, progression;
        std::string trigger;
    };
    const Case cases[] = {
        {"trigger task not done", false, true, Trigger},
        {"an empty trigger", true, true, ""},
        {"no cosmetic progression", true, false, Trigger},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        BonusWorld w;
        w.feed.Set({Record("BonusButtonEventData__1")});
        if (!c.triggerDone) w.tasks.record.CompletedTasksHash.clear();
        w.settings.trigger = c.trigger;
        w.cosmetic.progression = c.progression;
        TestSupport::LogCapture log;
        w.Start();
        // Later task completions make the event check its conditions again. None of these three
        // changes the record, so the outcome must stay the same: no button, no forced save, and
        // not even a request to the feed.
        for (int i = 0; i < 3; ++i) w.bus.Fire(Tasks::TaskMarker::TaskCompletedSignal{"another task"});
        w.Settle();
        EXPECT_FALSE(w.Event().IsInited());
        EXPECT_FALSE(w.Event().IsInitInProgress());
        EXPECT_TRUE(w.strip.made.empty());
        EXPECT_EQ(w.state.forced, 0);
        EXPECT_TRUE(w.feed.names.empty());
        // The same message is expected in all three cases, including the two where the progression
        // is running and the trigger is what holds the event back.
        EXPECT_TRUE(log.Has(Engine::LogLevel::Info, "Cosmetic progression event not active"));
    }
}

TEST(BonusButtonEvent, ACompletedTriggerTaskStartsItUpLater) {
    BonusWorld w;
    w.feed.Set({Record("BonusButtonEventData__1")});
    w.tasks.record.CompletedTasksHash.clear();
    w.Start();
    EXPECT_FALSE(w.Event().IsInited());
    // The record must hold the task before the signal fires, because the event looks there to see
    // whether its trigger is done. The failed-feed test shows the other side: with the record
    // filled, a signal for an unrelated task is enough.
    w.tasks.record.CompletedTasksHash.insert(Trigger);
    w.bus.Fire(Tasks::TaskMarker::TaskCompletedSignal{Trigger});
    w.Settle();
    EXPECT_TRUE(w.Event().IsActive());
}

TEST(BonusButtonEvent, AfterARestartTheSavedInstanceResumesWithoutItsView) {
    BonusWorld w;
    w.feed.Set({Record("BonusButtonEventData__1", kStart + 1h)});
    // The saved id equals the one in the feed, which makes this a resume. The button, the active
    // signal and one forced save still happen, but the view stays closed and analytics get
    // EventActive instead of EventStart.
    w.state.record.ActiveEventInstance = "BonusButtonEventData__1";
    w.Start();
    EXPECT_TRUE(w.Event().IsActive());
    EXPECT_EQ(w.strip.made.size(), 1u);
    EXPECT_EQ(w.state.forced, 1);
    EXPECT_EQ(w.changed, std::vector<bool>{true});
    EXPECT_TRUE(w.views.empty());
    EXPECT_EQ(w.analytics.sent, std::vector<std::string>{"EventActive EventId=BonusButtonEventData "
                                                         "EventInstanceId=BonusButtonEventData__1"});
}

TEST(BonusButtonEvent, ANewIdEndsTheOldInstanceBeforeTheNewOneStarts) {
    BonusWorld w;
    w.feed.Set({Record("BonusButtonEventData__1")});
    w.Start();
    // Instance 1 is gone and two new ones are listed. The first in the list, instance 2, is taken,
    // and instance 3 leaves no trace in the results.
    w.feed.Set({Record("BonusButtonEventData__2"), Record("BonusButtonEventData__3")});
    w.Advance(61s);
    TestSupport::LogCapture log;
    w.Event().OnOneMinute();
    w.Settle();
    EXPECT_EQ(w.state.saved.ActiveEventInstance, "BonusButtonEventData__2");
    // Buttons are destroyed by view type, not by template address, so this is the view's name. The
    // changes below show the order: true for instance 1, false when it ends, then true for
    // instance 2.
    EXPECT_EQ(w.strip.destroyed, std::vector<std::string>{"BonusButtonEventView"});
    EXPECT_EQ(w.strip.made.size(), 2u);
    EXPECT_EQ(w.views.size(), 2u);
    EXPECT_EQ(w.changed, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(w.analytics.sent,
              (std::vector<std::string>{
                  Started, "EventEnd EventId=BonusButtonEventData EventInstanceId=BonusButtonEventData__1",
                  "EventStart EventId=BonusButtonEventData EventInstanceId=BonusButtonEventData__2"}));
    EXPECT_EQ(log.CountFrom(Engine::LogLevel::Error), 0);
}

TEST(BonusButtonEvent, TheInstanceEndsWhenTheFeedNoLongerListsItAndTheLastMinuteSetsATimer) {
    BonusWorld w;
    // The end lies 90 s after the start. That is more than a minute away, so start-up sets no
    // timer; the tick after 60 s finds 30 s left and sets one.
    w.feed.Set({Record("BonusButtonEventData__1", kStart + 90s)});
    w.Start();
    EXPECT_FALSE(w.Event().EndTimerDue());
    // With 30 s left at a minute tick, a timer refreshes 30 s later.
    w.Advance(60s);
    w.Event().OnOneMinute();
    w.Settle(3);
    ASSERT_TRUE(w.Event().EndTimerDue());
    EXPECT_EQ(*w.Event().EndTimerDue(), w.time.Now() + 30s);
    // The instance has passed its end: the button shows no time left while the feed lists it.
    w.Advance(31s);
    w.Event().OnOneSecond();
    EXPECT_EQ(w.ButtonTime(), "0S");
    // The feed must be emptied before the timer fires, since the refresh that the timer triggers
    // is what notices the missing instance.
    w.feed.Set({});
    w.Settle(310);  // the 30 game seconds of the timer
    EXPECT_FALSE(w.Event().EndTimerDue());
    EXPECT_FALSE(w.state.saved.ActiveEventInstance);
    // With no instance active, the end date goes back to the smallest time value, and the saved id
    // is empty.
    EXPECT_EQ(w.state.saved.EndDate, Framework::Data::SaveTime::min());
    EXPECT_FALSE(w.Event().IsActive());
    EXPECT_EQ(w.changed, (std::vector<bool>{true, false}));
    EXPECT_EQ(w.strip.destroyed.size(), 1u);
    EXPECT_EQ(w.analytics.sent.back(), "EventEnd EventId=BonusButtonEventData EventInstanceId=BonusButtonEventData__1");
}

TEST(BonusButtonEvent, ASecondEnableMakesNoSecondButton) {
    BonusWorld w;
    w.feed.Set({Record("BonusButtonEventData__1")});
    w.Start();
    TestSupport::LogCapture log;
    // The button from Start still exists, so the second call logs an error and leaves the strip
    // alone.
    w.Event().EnableEventButton();
    w.Settle(3);
    EXPECT_EQ(w.strip.made.size(), 1u);
    EXPECT_TRUE(
        log.Has(Engine::LogLevel::Error, "Attempting to enable cosmetic event button but it is already active"));
}

TEST(BonusButtonEvent, AFailedFeedLeavesTheStateAndTheNextTaskTriesAgain) {
    BonusWorld w;
    // The feed throws during start-up. Both init flags must be false afterwards: a flag left set
    // would keep the next completed task from trying again. Nothing is saved either, so the retry
    // begins from the same state.
    w.feed.fault = std::make_exception_ptr(std::runtime_error("offline"));
    w.Start();
    EXPECT_FALSE(w.Event().IsInited());
    EXPECT_FALSE(w.Event().IsInitInProgress());
    EXPECT_EQ(w.state.forced, 0);
    w.feed.fault = nullptr;
    w.feed.Set({Record("BonusButtonEventData__1")});
    w.bus.Fire(Tasks::TaskMarker::TaskCompletedSignal{"another"});
    w.Settle();
    EXPECT_TRUE(w.Event().IsActive());
}

// ---- The view and the effect -----------------------------------------------------------------

TEST(BonusButtonEventView, TheBonusIsAWholePercentage) {
    // The fraction is multiplied by 100 and shown without decimals, so 0.333 reads "33%". There is
    // no cap at 100: 2.5 gives "250%".
    const std::vector<std::pair<float, std::string>> cases = {{0.5f, "50%"}, {0.25f, "25%"},  {1.0f, "100%"},
                                                              {0.0f, "0%"},  {0.333f, "33%"}, {2.5f, "250%"}};
    for (const auto& [bonus, text] : cases) EXPECT_EQ(BonusButtonEventView::FormatBonus(bonus), text) << bonus;
}

// Up to and including the end itself the text comes from the formatter, hence "0S" at exactly
// zero. One second later it is the fixed "0M 0S", which this Formatter cannot produce. The button
// in the earlier test differs and still shows "0S" after the end.
TEST(BonusButtonEventView, TheCountdownReadsZeroOnceTheEndHasPassed) {
    const auto end = std::chrono::floor<std::chrono::milliseconds>(kStart);
    const Formatter formatter;
    EXPECT_EQ(BonusButtonEventView::CountdownText(end, end - 90s, &formatter), "90S");
    EXPECT_EQ(BonusButtonEventView::CountdownText(end, end, &formatter), "0S");
    EXPECT_EQ(BonusButtonEventView::CountdownText(end, end + 1s, &formatter), "0M 0S");
}

struct ViewWorld : BonusWorld {
    ViewWorld() {
        c.Bind<Framework::Core::ITimeProvider>().FromInstance(Unowned<Framework::Core::ITimeProvider>(time));
        c.Bind<Framework::Core::INumberFormatter>().FromInstance(std::make_shared<Formatter>());
    }
    Di::Container c{"UserInterface"};
};

// Loads the template and checks that the component is present and that its bonus text, countdown
// text and close button all resolve to something. A renamed child object in the template would
// show up here.
TEST(BonusButtonEventView, TheShippedTemplateShowsTheBonusAndTheTimeLeft) {
    ViewWorld w;
    auto& scene = w.runtime.Scenes().LoadSceneNow(
        Engine::ParseYaml("objects:\n  - {template: Templates/Views/BonusButtonEventView}\n", "View.yaml"), "View",
        Engine::LoadSceneMode::Additive);
    auto* object = scene.Find("BonusButtonEventView");
    ASSERT_TRUE(object);
    auto* view = object->GetComponent<BonusButtonEventView>();
    ASSERT_TRUE(view);
    ASSERT_TRUE(view->BonusText.Get());
    ASSERT_TRUE(view->EventTimeRemaining.Get());
    ASSERT_TRUE(view->CloseButton.Get());
}

TEST(BonusButtonEventActiveEffect, TheEffectFollowsTheEvent) {
    BonusWorld w;
    auto& scene = w.runtime.Scenes().LoadSceneNow(
        Engine::ParseYaml("objects:\n  - {template: Templates/BonusButtonEventEffect}\n", "Effect.yaml"), "Effect",
        Engine::LoadSceneMode::Additive);
    auto* object = scene.Find("BonusButtonEventEffect");
    ASSERT_TRUE(object);
    auto* effect = object->GetComponent<Events::BonusButtonEventActiveEffect>();
    // The component is tested before its reference is read, so a template without it fails here
    // and not with a null access.
    ASSERT_TRUE(effect && effect->Effect.Get());
    // The effect is connected before the event starts, so it begins inactive and has to learn of
    // the start through the signal.
    effect->Construct(std::shared_ptr<BonusButtonEvent>(&w.Event(), [](auto*) {}), Unowned(w.bus));
    EXPECT_FALSE(effect->Effect.Get()->ActiveSelf());
    w.feed.Set({Record("BonusButtonEventData__1")});
    w.Start();
    EXPECT_TRUE(effect->Effect.Get()->ActiveSelf());
    // The signal is fired by hand while the event itself is still active. The effect switches off
    // all the same, which shows that it follows the value in the signal and does not ask the event
    // again.
    w.bus.Fire(BonusButtonEvent::ActiveChangedSignal{false});
    EXPECT_FALSE(effect->Effect.Get()->ActiveSelf());
}

}  // namespace
