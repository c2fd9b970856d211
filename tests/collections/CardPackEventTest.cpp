// The card-pack event over a scripted schedule: when it switches on (the season service on, the
// trigger task or the grand opening, a season running), its start waiting for a clear screen and
// the season's introduction, a resumed instance, its end (by the schedule and in the last minute)
// and what the order rewards read from its record.
#include <gtest/gtest.h>

#include "CollectionSeasonWorld.h"
#include "collections/CardPackEvent.h"
#include "collections/CardPackEventView.h"
#include "data/LinkedDefinitions.h"
#include "data/records/CardPackEventState.h"

namespace CollectionsTest {
namespace {

using Pebblefen::Collections::CardPackEvent;
// Aliases the event's own default trigger, so these tests follow it if it changes.
constexpr const char* EventTrigger = CardPackEvent::DefaultTrigger;

// A season world with the card-pack event beside the season service. As built, the trigger task is
// done but nothing is scheduled or started; a test first sets the feed and the saved records, then
// calls StartBoth.
struct EventWorld : SeasonWorld {
    EventWorld() {
        // The shipped definition's text keys.
        Pebblefen::Data::CardPackEventData definition;
        definition.CachedName = "CardPackEventData";
        definition.Source = Engine::ParseYaml("TitleKey: CARD_PACK_EVENT_TITLE\nDescriptionKey: CARD_PACK_EVENT_DESC\n",
                                              "CardPackEventData.yaml");
        collections.loader->SetCardPackEventData(definition);
        // The schedule gets a pointer to the loader's definition, so the loader must be filled
        // first. The local definition would not do, as it ends with this constructor.
        schedule.RegisterEventConfig(&collections.loader->CardPackEventData());
        bus.DeclareSignal<CardPackEvent::ShowViewSignal>().OptionalSubscriber();
        tasks->Data().CompletedTasksHash.insert(EventTrigger);
    }
    // The event is built on the first call and reused afterwards, so a test can still change the
    // records and the feed before it exists.
    CardPackEvent& Event() {
        if (!event)
            event = std::make_shared<CardPackEvent>(
                EventsTest::Unowned(schedule), state, collections.record, tasks, season,
                EventsTest::Unowned<Pebblefen::Framework::Core::ITimeProvider>(time), EventsTest::Unowned(bus),
                EventsTest::Unowned(scheduler),
                std::shared_ptr<Pebblefen::Data::IDataLoader>(collections.loader, collections.loader.get()),
                Di::Optional<Pebblefen::Core::IServerSettings>(), Di::Optional<CardPackEvent::Strip>(),
                Di::Optional<Pebblefen::Framework::Core::IntervalTimers>(),
                Di::Optional<Pebblefen::Framework::Core::IApplicationLifecycle>(),
                Di::Optional<Pebblefen::Core::ISendAnalyticsCommand>(events),
                Di::Optional<Pebblefen::Framework::Ui::IViewDisplayManager>(display));
        return *event;
    }
    // The season service is initialized before the event, because the event switches on only while
    // a season runs. Settle then lets the work queued by both finish.
    void StartBoth() {
        Service().Initialize();
        Event().Initialize();
        Settle();
    }
    // Marks the running season as introduced, creating the optional set when it is absent. It
    // dereferences the collection record's active instance, so a season must already be active
    // there.
    void Introduce() {
        auto& s = collections.record->Data();
        if (!s.IntroducedCollections) s.IntroducedCollections.emplace();
        s.IntroducedCollections->insert(*s.ActiveEventInstance);
    }
    // Counts only the card-pack event's own window, since other windows may be recorded in the
    // same list.
    int Windows() const {
        return static_cast<int>(std::count_if(views.begin(), views.end(), [](const auto& v) {
            return v.ViewToShow == Ui::ViewType::Of<Pebblefen::Collections::CardPackEventView>();
        }));
    }
    std::string Instance() const { return state->Data().ActiveEventInstance.value_or("(none)"); }

    std::shared_ptr<TestSupport::RecordStub<Pebblefen::Data::CardPackEventState>> state =
        std::make_shared<TestSupport::RecordStub<Pebblefen::Data::CardPackEventState>>();
    std::shared_ptr<CardPackEvent> event;
};

// The definition's name plus an instance suffix. The records hold this full id, while the
// analytics lines below carry the name without the suffix.
const std::string kEventId = "CardPackEventData__1";

// One row of the switch table: the two conditions, and whether the event is expected to be on.
// Only the row with both conditions true expects it.
struct SwitchCase {
    const char* name;
    bool triggerDone;
    bool seasonScheduled;
    bool on;
};

class CardPackEventSwitch : public testing::TestWithParam<SwitchCase> {};

TEST_P(CardPackEventSwitch, NeedsTheTriggerAndARunningSeason) {
    const auto& c = GetParam();
    EventWorld w;
    if (!c.triggerDone) w.tasks->Data().CompletedTasksHash.erase(EventTrigger);
    // The card-pack event itself is scheduled in every case, so an off result can come only from
    // the missing trigger or the missing season.
    std::vector<Pebblefen::Events::ActiveEventRecord> records{Record(kEventId)};
    if (c.seasonScheduled) records.push_back(Record("Mem__1"));
    w.feed.Set(records);
    // The capture must exist before the start, because the refusal is logged while the event
    // starts.
    TestSupport::LogCapture log;
    w.StartBoth();
    // The instance is recorded as soon as the event switches on, before the introduction; being
    // inited and active is checked only after it.
    EXPECT_EQ(w.Instance(), c.on ? kEventId : "(none)") << "orders carry packs only meanwhile";
    // Switched on once its start is through: after the season's introduction.
    if (c.on) w.Introduce();
    w.Settle();
    EXPECT_EQ(w.Event().IsInited(), c.on);
    EXPECT_EQ(w.Event().IsActive(), c.on);
    if (!c.on) {
        EXPECT_TRUE(log.HasFrom(Engine::LogLevel::Info, "Collections not active"));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CardPackEventSwitch,
                         testing::Values(SwitchCase{"TriggerAndSeason", true, true, true},
                                         SwitchCase{"NoTrigger", false, true, false},
                                         SwitchCase{"NoSeason", true, false, false}),
                         [](const testing::TestParamInfo<SwitchCase>& p) { return std::string(p.param.name); });

TEST(CardPackEvent, SwitchesOnAtTheFirstCompletedTaskAfterASeasonStarted) {
    EventWorld w;
    w.feed.Set({Record(kEventId)});
    w.StartBoth();
    EXPECT_FALSE(w.Event().IsInited());
    // The season joins the feed after the event was refused. The schedule's cache has to be
    // dropped for the new record to be seen, and the completed task then makes the event check
    // again.
    w.feed.Set({Record(kEventId), Record("Mem__1")});
    w.schedule.InvalidateCache();
    w.Refresh();
    w.bus.Fire(Pebblefen::Tasks::TaskMarker::TaskCompletedSignal{});
    w.Introduce();
    w.Settle();
    EXPECT_TRUE(w.Event().IsActive());
}

TEST(CardPackEvent, TheWindowAndEventStartWaitForAClearScreenAndTheIntroduction) {
    EventWorld w;
    w.feed.Set({Record(kEventId), Record("Mem__1")});
    w.StartBoth();
    EXPECT_EQ(w.Instance(), kEventId) << "saved at once";
    EXPECT_EQ(w.Windows(), 0);
    // Saving the instance does not yet count as a start: no EventStart goes out until the window
    // can open.
    EXPECT_TRUE(w.events->Starting("EventStart EventId=CardPackEventData").empty());
    w.Introduce();
    // The introduction is now done, so the open popup is the only thing still holding the window
    // back.
    w.display->nothing = false;
    w.Settle();
    EXPECT_EQ(w.Windows(), 0) << "a popup is open";
    w.display->nothing = true;
    w.Settle();
    ASSERT_EQ(w.Windows(), 1);
    const auto& view = w.views.back();
    EXPECT_EQ(view.Priority, CardPackEvent::ViewPriority);
    EXPECT_FALSE(view.OverlayClickClosesView);
    // The cast to a reference throws if the view carries another data type, which fails the test.
    const auto& data =
        std::any_cast<const Pebblefen::Collections::CardPackEventView::CardPackEventViewData&>(view.Data);
    EXPECT_EQ(data.Title, "CARD_PACK_EVENT_TITLE");
    EXPECT_EQ(data.Description, "CARD_PACK_EVENT_DESC");
    // Record was given no end, so the window must show its default, 24 hours after kStart.
    EXPECT_EQ(data.EndDate, kStart + 24h);
    EXPECT_EQ(w.events->Starting("EventStart EventId=CardPackEventData").size(), 1u);
}

TEST(CardPackEvent, AResumedInstanceSendsEventActiveAndOpensNoWindow) {
    EventWorld w;
    // Both saved instances match the feed, so this start is a resume: it needs no introduction and
    // sends EventActive instead of EventStart.
    w.state->Data().ActiveEventInstance = kEventId;
    w.collections.record->Data().ActiveEventInstance = "Mem__1";
    w.feed.Set({Record(kEventId), Record("Mem__1")});
    w.StartBoth();
    EXPECT_TRUE(w.Event().IsActive());
    EXPECT_EQ(w.Windows(), 0);
    EXPECT_EQ(w.events->Starting("EventActive EventId=CardPackEventData").size(), 1u);
}

TEST(CardPackEvent, AnEndTwentySecondsAheadEndsItByItsTimer) {
    EventWorld w;
    w.collections.record->Data().ActiveEventInstance = "Mem__1";
    // Introducing the season before the start makes the event active at once, so its end timer can
    // be checked straight away. The active instance has to be set first, as Introduce reads it.
    w.Introduce();
    w.feed.Set({Record(kEventId, w.time.Now() + 20s), Record("Mem__1")});
    w.StartBoth();
    ASSERT_TRUE(w.Event().IsActive());
    ASSERT_TRUE(w.Event().EndTimerDue().has_value());
    // The event leaves the feed and the clock moves the full 20 seconds; the frames then let the
    // end run before anything is checked.
    w.feed.Set({Record("Mem__1")});
    w.Advance(20s);
    w.schedule.InvalidateCache();
    for (int i = 0; i < 260; ++i) w.Frame();
    EXPECT_EQ(w.Instance(), "(none)");
    EXPECT_FALSE(w.Event().IsActive());
    EXPECT_EQ(w.events->Starting("EventEnd EventId=CardPackEventData").size(), 1u);
    // Ending also puts the saved end date back to its minimum, so no old date stays behind in the
    // record.
    EXPECT_EQ(w.state->Data().EndDate, Pebblefen::Framework::Data::SaveTime::min());
}

}  // namespace
}  // namespace CollectionsTest
