/*
 * Runs the season service on records and a schedule that a test can edit, and collects what comes
 * out of it. A test first sets the records, the feed and the display, then calls Start, which
 * builds the service, initializes it and runs frames until its waiting work has had its turns. The
 * resolver, the duplicates, the analytics and the service share the same collection record, so a
 * test can read results straight from it. Views, hidden views and offer refreshes are gathered
 * from signals on the bus, and analytics arrive as lines in events. Later changes take effect
 * through Refresh, Settle or a fired signal.
 */
#pragma once
// The season service's world: two collections (Mem with a fortune shop, Next), a scripted event
// schedule, the records in memory, a screen that is clear unless a test says otherwise, the
// ledger and the analytics written down as lines ("EventStart EventId=Mem EventInstanceId=Mem__1").
#include <algorithm>

#include "CollectionWorld.h"
#include "collections/CardPackOpener.h"
#include "collections/Collections.h"
#include "collections/CollectionsAnalytics.h"
#include "collections/CollectionsFortuneShopView.h"
#include "collections/CollectionsListView.h"
#include "collections/CollectionsListViewLegacy.h"
#include "collections/CollectionsPopupView.h"
#include "collections/PrestigeCollectionResetCommand.h"
#include "core/ISendAnalyticsCommand.h"
#include "data/records/TaskState.h"
#include "events/ScheduleWorld.h"
#include "framework/ui/IViewDisplayManager.h"
#include "rewards/RewardClaimKeys.h"
#include "rewards/RewardsWorld.h"
#include "shop/HomeScreenOffers.h"
#include "shop/OfferSaveData.h"
#include "shop/PackSignals.h"
#include "support/LogCapture.h"
#include "tasks/TaskMarker.h"

namespace CollectionsTest {

using namespace std::chrono_literals;
using EventsTest::kStart;
using EventsTest::Record;
using Pebblefen::Collections::CollectionResolver;
using Pebblefen::Collections::CollectionsAnalytics;
using Pebblefen::Collections::PrestigeCollectionResetCommand;
using Pebblefen::Collections::ShardDuplicates;
using Season = Pebblefen::Collections::Collections;
namespace Ui = Pebblefen::Ui;
namespace Data = Pebblefen::Data;

// The task that switches the collections on. Taken from the service itself, so the world and the
// tests follow if the default changes.
inline constexpr const char* Trigger = Season::DefaultTrigger;

// Of this whole interface only NothingDisplayed gives the service something to act on; the showing
// and hiding calls do nothing. Views are observed through the bus signals instead.
class Display final : public Pebblefen::Framework::Ui::IViewDisplayManager {
public:
    void Show(const View&) override {}
    void Hide(const View&) override {}
    void Close(const View&) override {}
    void Remove(const View&) override {}
    // There is no prompt to give, so code that wants to use one needs another display.
    std::shared_ptr<Pebblefen::Framework::Ui::IUserPromptDialogView> NewUserPromptView() override { return nullptr; }
    bool NothingDisplayed() const override { return nothing; }
    void CloseAllViews() override {}
    void HideCurrent() override {}
    void BlockViews(int) override {}
    void UnblockViews() override {}
    bool IsBlocked(const View&) const override { return false; }
    // Clear by default, so a season start isn't held back. A test sets it to false to make the
    // start wait.
    bool nothing = true;
};

class Analytics final : public Pebblefen::Core::ISendAnalyticsCommand {
public:
    // Writes the name and then each parameter as " key=value", in the order in which p yields
    // them. The expected texts in the tests therefore fix the order of the parameters as well as
    // their values.
    void Invoke(std::string_view name, Pebblefen::Framework::Core::EventParameters& p) override {
        std::string line(name);
        for (const auto& [k, v] : p) line += " " + k + "=" + v;
        sent.push_back(line);
    }
    // Errors aren't recorded, so they don't appear in sent and can't upset a comparison of the
    // whole list.
    void InvokeError(std::string_view, Pebblefen::Framework::Core::EventParameters*) override {}
    void SetInGrandOpening(bool) override {}
    // Searching backwards from position 0 can match only at the start, so this picks lines by
    // prefix. "Collection Type=Shop" finds shop lines and passes over a line that has the text
    // further in.
    std::vector<std::string> Starting(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& s : sent)
            if (s.rfind(prefix, 0) == 0) out.push_back(s);
        return out;
    }
    std::vector<std::string> sent;
};

// Two collections: Mem (two sets, a fortune shop of 10, 25 and 50) and Next.
inline const std::vector<CollectionSpec> kSpecs{
    {"Mem",
     {{"Sun", {1, 2, 3}}, {"Sunrise", {1, 1}}},
     "    Title: Memories\n    EndIcon: EndPic\n    EndBg: EndBack\n"
     "    FortuneShopRewards:\n"
     "      - {Cost: 10, Reward: {Type: Currency, Currency: Coins, Value: \"100\"}}\n"
     "      - {Cost: 25, Reward: {Type: Currency, Currency: Gems, Value: \"5\"}}\n"
     "      - {Cost: 50, Reward: {Type: Currency, Currency: Gems, Value: \"20\"}}\n"},
    {"Next", {{"Tide", {1, 1}}}, "    Title: Next season\n"}};

struct SeasonWorld : EventsTest::ScheduleWorld {
    SeasonWorld() {
        // The loop variable is a reference because its address is handed over: the address of a
        // copy would be dead after each turn.
        for (auto& c : collections.loader->GameData().AvailableCollections) schedule.RegisterEventConfig(&c);
        // The signals are declared ahead of the subscriptions below. Their subscribers are
        // optional because many tests leave some unheard; the prestige reset, for one, has a
        // listener only where a test builds its command.
        bus.DeclareSignal<Pebblefen::Collections::ShowCollectionsSignal>().OptionalSubscriber();
        bus.DeclareSignal<Pebblefen::Collections::ShowCollectionSetSignal>().OptionalSubscriber();
        bus.DeclareSignal<Pebblefen::Collections::ShowFortuneShopSignal>().OptionalSubscriber();
        bus.DeclareSignal<Pebblefen::Collections::ClearUnseenSignal>().OptionalSubscriber();
        bus.DeclareSignal<Pebblefen::Collections::BuyFortuneShopItemSignal>().OptionalSubscriber();
        bus.DeclareSignal<Pebblefen::Collections::PrestigeCollectionResetSignal>().OptionalSubscriber();
        bus.DeclareSignal<Pebblefen::Tasks::TaskMarker::TaskCompletedSignal>().OptionalSubscriber();
        bus.DeclareSignal<Ui::SignalView::ShowViewSignal>().OptionalSubscriber();
        bus.DeclareSignal<Ui::SignalView::HideViewSignal>().OptionalSubscriber();
        bus.DeclareSignal<Pebblefen::Shop::RefreshOffersSignal>().OptionalSubscriber();
        bus.DeclareSignal<Pebblefen::Collections::CollectionsListView::RefreshBadgeSignal>().OptionalSubscriber();
        bus.DeclareSignal<Pebblefen::Collections::CardPackOpener::CheckRewardsSignal>().OptionalSubscriber();
        // The handlers capture this and write into the members, so a world must stay where it was
        // built and not be copied or moved.
        subs.push_back(bus.Subscribe<Ui::SignalView::ShowViewSignal>(
            [this](const Ui::SignalView::ShowViewSignal& s) { views.push_back(s); }));
        subs.push_back(bus.Subscribe<Ui::SignalView::HideViewSignal>(
            [this](const Ui::SignalView::HideViewSignal& s) { hidden.push_back(s.Key()); }));
        subs.push_back(bus.Subscribe<Pebblefen::Shop::RefreshOffersSignal>([this] { ++offersRefreshed; }));
        // The trigger counts as done from the beginning, so Start goes straight to the schedule
        // unless a test clears it.
        tasks->Data().CompletedTasksHash.insert(Trigger);
        // A leftover candidate that a starting season is expected to clear, and a resumed one to
        // keep.
        offers->Data().GuaranteedShardCandidates["Offer"] = {"Sun_0"};
    }

    // Builds the service on first use and returns the same one afterwards. Whatever it takes at
    // construction, such as listOpener, which is null by default, has to be set before the first
    // call.
    Season& Service() {
        if (!season) {
            // The bus, the schedule, the clock, the scheduler and the ledger belong to the world,
            // so they go in as pointers that don't delete them. The empty optionals leave out the
            // server settings, the interval timers, the lifecycle and the text provider, among
            // others, so the tests see how the service behaves without them.
            season = std::make_shared<Season>(
                EventsTest::Unowned(bus), collections.record, tasks, resolver, duplicates, analytics,
                EventsTest::Unowned(schedule), EventsTest::Unowned<Pebblefen::Framework::Core::ITimeProvider>(time),
                EventsTest::Unowned(scheduler), Di::Optional<Pebblefen::Core::IServerSettings>(),
                Di::Optional<Pebblefen::Rewards::RewardLedger>(
                    std::shared_ptr<Pebblefen::Rewards::RewardLedger>(&rewards.Ledger(), [](auto*) {})),
                Di::Optional<Pebblefen::Board::RewardQueueCommand>(), Di::Optional<Season::OfferRecord>(offers),
                Di::Optional<Pebblefen::Shop::HomeScreenOffers>(homeOffers),
                Di::Optional<Pebblefen::Framework::Core::IntervalTimers>(),
                Di::Optional<Pebblefen::Framework::Core::IApplicationLifecycle>(),
                Di::Optional<Pebblefen::Framework::Ui::IViewDisplayManager>(display),
                Di::Optional<Pebblefen::Core::ISendAnalyticsCommand>(events),
                Di::Optional<Pebblefen::Core::ILocalizedTextProvider>(),
                Di::Optional<Pebblefen::Collections::CardPackOpener>(listOpener));
        }
        return *season;
    }
    void Start() {
        Service().Initialize();
        Settle();
    }
    // Gives waiting work a fixed number of frames. It doesn't check that the work has finished, so
    // something slower needs a higher count.
    void Settle(int frames = 30) {
        for (int i = 0; i < frames; ++i) Frame();
    }
    // Waits for a refresh to finish, unlike Settle, which just lets frames pass.
    void Refresh() { Await(Service().RefreshActiveEvent()); }
    // An unset instance reads as "(none)", while an empty one would come back as an empty text, so
    // the two can be told apart.
    std::string Instance() const { return collections.record->Data().ActiveEventInstance.value_or("(none)"); }
    // Counts popups by their view type alone, so any CollectionsPopupView shown on the bus is
    // included whatever its text.
    int EndPopups() const {
        return static_cast<int>(std::count_if(views.begin(), views.end(), [](const auto& v) {
            return v.ViewToShow == Ui::ViewType::Of<Pebblefen::Collections::CollectionsPopupView>();
        }));
    }
    // The prefix covers EventStart, EventActive and EventEnd and leaves out the Collection and
    // ScreenView lines.
    std::vector<std::string> SeasonEvents() const {
        std::vector<std::string> out;
        for (const auto& s : events->sent)
            if (s.rfind("Event", 0) == 0) out.push_back(s);
        return out;
    }

    // Members are built in the order of declaration, and the resolver, the duplicates and the
    // analytics take earlier ones in their initializers. This one has to stay above them; events
    // likewise has to stay above analytics.
    CollectionWorld collections{kSpecs};
    // Reads the running season from the record and takes the schedule from the base class, which
    // is built before any member here.
    std::shared_ptr<CollectionResolver> resolver = std::make_shared<CollectionResolver>(
        collections.record, collections.loader,
        Di::Optional<Pebblefen::Events::EventSchedule>(EventsTest::Unowned(schedule)));
    std::shared_ptr<ShardDuplicates> duplicates = std::make_shared<ShardDuplicates>(resolver, collections.record);
    std::shared_ptr<Analytics> events = std::make_shared<Analytics>();
    std::shared_ptr<CollectionsAnalytics> analytics = std::make_shared<CollectionsAnalytics>(
        resolver, collections.record, Di::Optional<Pebblefen::Core::ISendAnalyticsCommand>(events));
    std::shared_ptr<TestSupport::RecordStub<Data::TaskState>> tasks =
        std::make_shared<TestSupport::RecordStub<Data::TaskState>>();
    std::shared_ptr<TestSupport::RecordStub<Pebblefen::Shop::OfferSaveData>> offers =
        std::make_shared<TestSupport::RecordStub<Pebblefen::Shop::OfferSaveData>>();
    std::shared_ptr<Display> display = std::make_shared<Display>();
    // The home screen's offers without their slots: a refresh is their signal.
    std::shared_ptr<Pebblefen::Shop::HomeScreenOffers> homeOffers =
        std::make_shared<Pebblefen::Shop::HomeScreenOffers>(nullptr, nullptr, EventsTest::Unowned(bus));
    RewardsTest::RewardsWorld rewards;
    // Null until Service is called for the first time, so a test that passes it on directly has to
    // start the world beforehand.
    std::shared_ptr<Season> season;
    std::shared_ptr<Pebblefen::Collections::CardPackOpener> listOpener;  // the completions the list waits for
    std::vector<Ui::SignalView::ShowViewSignal> views;
    // Keys of the hidden views in the order of their signals, which a test can compare as a
    // sequence.
    std::vector<std::string> hidden;
    int offersRefreshed = 0;
    // Declared last and so destroyed first, before the lists and the counter that the handlers
    // write to.
    std::vector<Di::Subscription> subs;
};

}  // namespace CollectionsTest
