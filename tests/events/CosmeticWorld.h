/*
 * Lets a cosmetic event run from start to end in memory, with real event, wallet and ledger
 * objects wired to stubbed records and settings. A test shapes the records, settings and feed
 * first and then calls Progression() or Thrift(), which build and initialize the event on first
 * use; Settle() runs the frames its refreshes need. Purchases and settlements pass through
 * Rewards() to the ledger, and the grants come back over the bus, where they are noted and
 * currency is added to the player record that the wallet reads. Restart() drops the events and
 * keeps all the rest, so the next call picks up from the same state.
 */
#pragma once
// The cosmetic events over the scripted schedule: the records held in memory, a real wallet and
// reward ledger on the schedule's bus, settings and definitions the test shapes, and the grants
// the ledger lands written down.
#include <memory>
#include <string>
#include <vector>

#include "ScheduleWorld.h"
#include "core/EventAggregator.h"
#include "core/ILocalizedTextProvider.h"
#include "core/ISendAnalyticsCommand.h"
#include "data/CurrencyData.h"
#include "data/records/PlayerState.h"
#include "data/records/RewardLedgerState.h"
#include "data/records/TaskState.h"
#include "data/records/ThriftShopEventState.h"
#include "events/CosmeticEventRewards.h"
#include "events/CosmeticEventServices.h"
#include "events/CosmeticProgressionEvent.h"
#include "events/CosmeticProgressionEventState.h"
#include "events/ICosmeticEventDefinitions.h"
#include "events/ICosmeticEventSettings.h"
#include "events/ThriftShopEvent.h"
#include "platform/engine/Runtime.h"
#include "platform/tween/Timers.h"
#include "rewards/CurrencyEventSender.h"
#include "rewards/CurrencyTracker.h"
#include "rewards/IRewardViewQueue.h"
#include "rewards/IWalletSettings.h"
#include "rewards/RandomRewardBoxResolver.h"
#include "rewards/RewardLanding.h"
#include "rewards/RewardLedger.h"
#include "rewards/RewardSignalHandler.h"
#include "support/FakeLifecycle.h"
#include "tasks/dialog/DialogPlayer.h"
#include "tutorial/engine/TutorialState.h"
#include "ui/SignalView.h"

namespace EventsTest {

namespace P = Pebblefen;
using P::Data::CurrencyType;

// Keeps a copy of each event in the order sent. The using line keeps the base's other Invoke
// overloads callable, which the override would otherwise hide.
struct Analytics final : public P::Core::ISendAnalyticsCommand {
    using P::Core::ISendAnalyticsCommand::Invoke;
    struct Sent {
        std::string name;
        P::Framework::Core::EventParameters parameters;
        // Gives the first value under the key, or an empty string when the event has no such
        // parameter.
        std::string Param(const std::string& key) const {
            for (const auto& [k, v] : parameters)
                if (k == key) return v;
            return {};
        }
    };
    void Invoke(std::string_view name, P::Framework::Core::EventParameters& parameters) override {
        sent.push_back({std::string(name), parameters});
    }
    void InvokeError(std::string_view, P::Framework::Core::EventParameters*) override {}
    void SetInGrandOpening(bool) override {}
    // "EventStart:Cosmetic__a" for each event of the start, active, end and thrift kinds.
    std::vector<std::string> Lifecycle() const {
        std::vector<std::string> out;
        for (const auto& s : sent)
            if (s.name == "EventStart" || s.name == "EventActive" || s.name == "EventEnd")
                out.push_back(s.name + ":" + s.Param("EventInstanceId"));
        return out;
    }
    int Count(std::string_view name) const {
        int n = 0;
        for (const auto& s : sent) n += s.name == name;
        return n;
    }
    std::vector<Sent> sent;
};

// The defaults let an event start: the social switch is on and both triggers name the task that
// the world marks as done. Fields are read at each call, so a test may change one after the event
// exists.
struct Settings final : public P::Events::ICosmeticEventSettings {
    std::string CosmeticProgressionEventTrigger() override { return progressionTrigger; }
    float CosmeticProgressionPointConversion() override { return conversion; }
    std::string ThriftShopEventTrigger() override { return thriftTrigger; }
    int ThriftShopRefreshIntervalHours() override { return intervalHours; }
    std::string ThriftShopCurrency() override { return thriftCurrency; }
    bool IsSocialEnabled() override { return social; }
    std::string progressionTrigger = "Trigger", thriftTrigger = "Trigger", thriftCurrency = "ThriftShopPoints";
    float conversion = 100;
    int intervalHours = 8;
    bool social = true;
};

// Hands out references to its own fields, so an edit made after the start is seen at the next
// read.
struct Definitions final : public P::Events::ICosmeticEventDefinitions {
    const P::Data::CosmeticProgressionEventData& DefaultCosmeticProgression() const override { return progression; }
    const P::Data::ThriftShopEventData& ThriftShop() const override { return thrift; }
    const P::Data::CosmeticsData& Cosmetics() const override { return cosmetics; }
    P::Data::CosmeticProgressionEventData progression;
    P::Data::ThriftShopEventData thrift;
    P::Data::CosmeticsData cosmetics;
};

struct WalletSettings final : public P::Rewards::IWalletSettings {
    int StartingGemBalance() override { return 0; }
    int StartingEnergyBalance() override { return 0; }
};

// Drops the ledger's popup requests and never reports one as failed.
struct NoPopups final : public P::Rewards::IRewardViewQueue {
    void Invoke(Request) override {}
    void AddOnPresentFailed(PresentFailed) override {}
};

inline P::Data::RewardData Coins(int amount) {
    P::Data::RewardData r;
    r.Type = P::Data::RewardType::Currency;
    r.Currency = CurrencyType::Coins;
    // Amounts travel as text; the world's grant handler parses them back with stod.
    r.Value = std::to_string(amount);
    return r;
}
inline P::Data::RewardData Cosmetic(const std::string& id) {
    P::Data::RewardData r;
    r.Type = P::Data::RewardType::Cosmetic;
    r.Value = id;
    return r;
}

// Two levels: level 0 sells a hat (50) and a scarf (30) and pays 100 coins when both are bought;
// level 1 sells boots (80) and pays 200 coins.
inline P::Data::CosmeticProgressionEventData TwoLevels(std::string name = "CosmeticProgressionEventDefault") {
    P::Data::CosmeticProgressionEventData d;
    d.CachedName = std::move(name);
    d.EventButton = "Templates/Events/CosmeticEventButton";
    d.Levels.resize(2);
    // The prices are not in rising order: the cheapest item of level 0 has index 1, so code that
    // takes the first item for the lowest fails the tests.
    d.Levels[0].Items = {{Cosmetic("hat_01"), 50}, {Cosmetic("scarf_01"), 30}};
    d.Levels[0].LevelRewards = {Coins(100)};
    d.Levels[1].Items = {{Cosmetic("boots_01"), 80}};
    d.Levels[1].LevelRewards = {Coins(200)};
    return d;
}

struct CosmeticWorld : ScheduleWorld {
    using CurrencySignal = P::Rewards::CurrencyTracker::CurrencySignal;
    using Grant = P::Rewards::RewardSignalHandler::GrantRewardSignal;

    // Each signal is declared before it is subscribed to here and before an event is built. The
    // handlers capture this, so a world must stay where it was made and not be copied or moved.
    CosmeticWorld() {
        runtime.Scenes().CreateScene("Preloader");
        bus.DeclareSignal<CurrencySignal>().OptionalSubscriber();
        bus.DeclareSignal<P::Rewards::CurrencyTracker::BalanceChangedSignal>().OptionalSubscriber();
        bus.DeclareSignal<P::Rewards::CurrencyEventSender::CurrencyEventSignal>().OptionalSubscriber();
        bus.DeclareSignal<Grant>();
        bus.DeclareSignal<P::Tasks::DialogPlayer::PlayDialogSignal>().OptionalSubscriber();
        subs.push_back(bus.Subscribe<P::Tasks::DialogPlayer::PlayDialogSignal>(
            [this](const P::Tasks::DialogPlayer::PlayDialogSignal& s) { dialogs.push_back(s.DialogId); }));
        bus.DeclareSignal<P::Ui::SignalView::ShowViewSignal>().OptionalSubscriber();
        bus.DeclareSignal<P::Ui::SignalView::CloseViewSignal>().OptionalSubscriber();
        bus.DeclareSignal<P::Tasks::TaskMarker::TaskCompletedSignal>().OptionalSubscriber();
        // Currency is added to the live player record, so Balance sees it at once: a grant of "3"
        // energy adds 3. The value of a currency reward must be a number, or stod throws. Other
        // rewards are just noted.
        subs.push_back(bus.Subscribe<Grant>([this](const Grant& g) {
            grants.push_back(g);
            // Coins land in the player record, as the currency granter does.
            if (g.Reward.Type == P::Data::RewardType::Currency)
                player->record.Currencies[g.Reward.Currency] += std::stod(g.Reward.Value);
        }));
        aggregator->Initialize();
        // Filled before it is registered. The schedule gets the address of this member, so later
        // changes should edit its fields and not replace definitions.
        definitions->progression = TwoLevels();
        schedule.RegisterEventConfig(&definitions->progression);
        schedule.RegisterEventConfig(&thriftConfig);
        // Meets the default trigger, so an event can start at its first refresh.
        tasks->record.CompletedTasksHash.insert("Trigger");
    }
    // The destructor's body runs before the members are destroyed, so the aggregator still has its
    // timers and analytics while it is disposed.
    ~CosmeticWorld() { aggregator->Dispose(); }

    P::Events::CosmeticProgressionEvent& Progression() {
        // The first call builds and initializes the event; later calls return the same object and
        // start nothing. What the first refresh should find has to be set before that first call.
        if (!progression) {
            progression = std::make_shared<P::Events::CosmeticProgressionEvent>(
                Services(), Unowned(progressionState), Rewards(), Di::Optional<P::Core::ILocalizedTextProvider>(),
                Unowned<P::Framework::Data::ISaveManager<P::Tutorial::TutorialState>>(tutorial));
            progression->Initialize();
        }
        return *progression;
    }
    P::Events::ThriftShopEvent& Thrift() {
        if (!thrift) {
            thrift = std::make_shared<P::Events::ThriftShopEvent>(Services(), Unowned(thriftState), player, Rewards());
            thrift->Initialize();
        }
        return *thrift;
    }
    // A restart: the event made again over the same records.
    void Restart() {
        // The new event is not built here but by the next Progression() or Thrift(), which leaves
        // room to change the feed or a balance in between. Live record values carry over even if
        // they were never saved.
        if (progression) progression->Dispose();
        if (thrift) thrift->Dispose();
        progression.reset();
        thrift.reset();
    }
    std::shared_ptr<P::Events::CosmeticEventRewards> Rewards() {
        // Both events and the tests share this one object, and so one wallet and one ledger.
        if (!rewards)
            rewards = std::make_shared<P::Events::CosmeticEventRewards>(
                Unowned(bus), wallet, ledger, landing, Unowned(progressionState), Unowned(thriftState));
        return rewards;
    }
    std::shared_ptr<P::Events::CosmeticEventServices> Services() {
        if (!services)
            services = std::make_shared<P::Events::CosmeticEventServices>(
                Unowned(bus), tasks, Unowned<P::Framework::Core::ITimeProvider>(time), Unowned(analytics),
                Unowned(schedule), wallet, Unowned<P::Events::ICosmeticEventSettings>(settings),
                Unowned<P::Events::ICosmeticEventDefinitions>(*definitions), Unowned(scheduler));
        return services;
    }
    // Runs frames until the pending refreshes are through.
    void Settle(int frames = 30) {
        // The timer tests count 250 frames as 25 game seconds, so the default 30 are about 3
        // seconds. Pass a smaller count where a timer is under test.
        for (int i = 0; i < frames; ++i) Frame();
    }
    void Feed(const std::vector<ActiveEventRecord>& records) {
        // The cached list is dropped after the new one is set, or the next refresh could still see
        // the old one. This starts no refresh by itself.
        feed.Set(records);
        schedule.InvalidateCache();
    }
    float Balance(CurrencyType c) const { return wallet->GetBalance(c); }
    // Writes the live record without going through the wallet, so no balance signal follows. Use
    // wallet->ModifyBalance where the event has to notice a gain or a spend.
    void SetBalance(CurrencyType c, double v) { player->record.Currencies[c] = v; }
    int Granted(const std::string& value) const {
        int n = 0;
        // Compares the text value alone, whatever the type or currency: Granted("100") counts 100
        // coins and would count 100 energy too. Amounts in one test have to differ to be told
        // apart.
        for (const auto& g : grants) n += g.Reward.Value == value;
        return n;
    }

    // Members are built in this order, and later ones take earlier ones: runtime needs clock,
    // landing needs ledgerRecord, ledger needs landing, and wallet needs aggregator. Moving one
    // above what it uses would hand it an object that is not built yet.
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    Analytics analytics;
    Settings settings;
    std::shared_ptr<Definitions> definitions = std::make_shared<Definitions>();
    // This is the object the schedule knows; definitions->thrift, which the services hand out, is
    // a separate one.
    P::Data::ThriftShopEventData thriftConfig{.CachedName = "ThriftShopEventDefault"};
    std::shared_ptr<TestSupport::RecordStub<P::Data::TaskState>> tasks =
        std::make_shared<TestSupport::RecordStub<P::Data::TaskState>>();
    std::shared_ptr<TestSupport::RecordStub<P::Data::PlayerState>> player =
        std::make_shared<TestSupport::RecordStub<P::Data::PlayerState>>();
    TestSupport::RecordStub<P::Events::CosmeticProgressionEventState> progressionState;
    TestSupport::RecordStub<P::Data::ThriftShopEventState> thriftState;
    TestSupport::RecordStub<P::Tutorial::TutorialState> tutorial;
    std::shared_ptr<TestSupport::RecordStub<P::Data::RewardLedgerState>> ledgerRecord =
        std::make_shared<TestSupport::RecordStub<P::Data::RewardLedgerState>>();
    // Shared by the ledger and Rewards(), so both work on the same ledger record.
    std::shared_ptr<P::Rewards::RewardLanding> landing =
        std::make_shared<P::Rewards::RewardLanding>(ledgerRecord, Di::Optional<P::Framework::Data::ISaveCommits>());
    // The clock goes in through shared_ptr's aliasing constructor with an empty owner, so the
    // pointer refers to the member and never deletes it.
    std::shared_ptr<P::Rewards::RewardLedger> ledger = std::make_shared<P::Rewards::RewardLedger>(
        ledgerRecord, std::make_shared<NoPopups>(),
        std::make_shared<P::Rewards::RandomRewardBoxResolver>(nullptr, Di::Optional<P::Rewards::IBoxSelectorSource>()),
        landing, std::shared_ptr<Engine::IClock>(std::shared_ptr<Engine::IClock>(), &clock), Unowned(analytics));
    std::shared_ptr<TestSupport::FakeLifecycle> lifecycle = std::make_shared<TestSupport::FakeLifecycle>();
    std::shared_ptr<Engine::Timers> timers = std::make_shared<Engine::Timers>(runtime);
    std::shared_ptr<P::Core::EventAggregator> aggregator =
        std::make_shared<P::Core::EventAggregator>(Unowned(analytics), lifecycle, timers);
    std::shared_ptr<P::Rewards::CurrencyTracker> wallet = std::make_shared<P::Rewards::CurrencyTracker>(
        player, Unowned(bus), Unowned(analytics), aggregator, std::make_shared<P::Data::CurrencyData>(),
        std::make_shared<WalletSettings>());
    // This and the next three stay null until their accessor is first called.
    std::shared_ptr<P::Events::CosmeticEventServices> services;
    std::shared_ptr<P::Events::CosmeticEventRewards> rewards;
    std::shared_ptr<P::Events::CosmeticProgressionEvent> progression;
    std::shared_ptr<P::Events::ThriftShopEvent> thrift;
    std::vector<Grant> grants;
    std::vector<std::string> dialogs;
    // Declared last and so destroyed first, ahead of the grants and dialogs that the handlers
    // write to.
    std::vector<Di::Subscription> subs;
};

}  // namespace EventsTest
