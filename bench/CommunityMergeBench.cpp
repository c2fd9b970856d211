// An earning merge's credit to the co-operative event, through to the saved score: the amount by
// the linear formula, the score added and force-saved with the personal tiers checked (a tier
// reached opens its ledger claim in the same save) and the upload started and answered. Goal:
// well under a frame (1 ms); about 3 us here, most of it the record copy of the forced save.
#include <benchmark/benchmark.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "accounts/ServerFunctions.h"
#include "board/MergeArea.h"
#include "community/CommunityEvent.h"
#include "community/CommunityEventMergeCurrencyCommand.h"
#include "community/CommunityEventServices.h"
#include "community/CommunityEventSignals.h"
#include "core/ISendAnalyticsCommand.h"
#include "data/AssetVariants.h"
#include "data/DataFileSource.h"
#include "data/DataLoader.h"
#include "data/records/CommunityEventState.h"
#include "data/records/RewardLedgerState.h"
#include "data/records/TaskState.h"
#include "framework/core/ITimeProvider.h"
#include "platform/async/Scheduler.h"
#include "platform/backend/IDocumentDatabase.h"
#include "platform/backend/IFunctions.h"
#include "platform/base/Clock.h"
#include "platform/base/RandomSource.h"
#include "platform/di/SignalBus.h"
#include "rewards/IRewardViewQueue.h"
#include "rewards/ISocialUserProvider.h"
#include "rewards/RandomRewardBoxResolver.h"
#include "rewards/RewardLanding.h"
#include "rewards/RewardLedger.h"
#include "rewards/RewardSignalHandler.h"
#include "support/Lend.h"
#include "support/RecordStub.h"
#include "tasks/TaskMarker.h"
#include "ui/SignalView.h"

namespace {

using namespace Pebblefen;

// Times one earning merge's credit to a running co-operative event, from the amount to the saved
// score and the answered upload. The real event, command, services and ledger run over the shipped
// definitions, while the backend doubles answer at once and the records stay in memory. Setup has
// to go in order: signals declared, records prepared, services built, event and command
// initialised, then a few frames run until the event is active. The timed loop reuses that one
// world, so its record and frame clock carry on from iteration to iteration.
struct Shipped {
    Data::FolderDataFileSource files{PF_CONTENT_DIR};
    Data::FixedAssetVariants variants;
    Data::AchievementSet achievements = Data::LoadAchievementSet(files);
    // Members are initialised in declaration order and the loader is built from the three above,
    // so it has to stay below them.
    Data::DataLoader loader{files, variants, achievements};
    Shipped() { loader.LoadAll(); }
};

class Answer final : public Backend::IFunctions {
public:
    Async::Task<nlohmann::json> Call(std::string, nlohmann::json) override {
        // The text is stored as a JSON string and not parsed, so the caller receives a string
        // value whose content is itself JSON, not an object with a "group" key.
        co_return nlohmann::json(std::string(R"({"group":"g1"})"));
    }
};

// A backend that holds nothing: reads come back empty, and writes finish at once without keeping
// their fields. Unlike a double that throws, it lets start-up and uploads run through to their
// end.
class NoDocuments final : public Backend::IDocumentDatabase {
public:
    Async::Task<Backend::DocumentSnapshot> Get(std::string p) override {
        co_return Backend::DocumentSnapshot(Document(p), false);
    }
    Async::Task<Backend::QuerySnapshot> RunQuery(Backend::DocumentQuery) override {
        co_return Backend::QuerySnapshot{};
    }
    Async::Task<void> Set(std::string, Backend::Fields) override { co_return; }
    Async::Task<void> Update(std::string, Backend::Fields) override { co_return; }
    Async::Task<void> Merge(std::string, Backend::Fields) override { co_return; }
    Async::Task<void> Delete(std::string) override { co_return; }
    Backend::ListenerRegistration Listen(Backend::DocumentQuery, Backend::SnapshotListener,
                                         Backend::ListenerFailure) override {
        // The callbacks are dropped, so no live update ever arrives during the bench. The
        // registration still wraps a real token and not an empty pointer.
        return Backend::ListenerRegistration(std::make_shared<bool>(true));
    }
};

// A player with default data. The update callback is not kept, so the user never changes during a
// run.
class Player final : public Rewards::ISocialUserProvider {
public:
    Data::SocialUser User() const override { return {}; }
    std::string Avatar(int) const override { return {}; }
    std::string AvatarBackground(int) const override { return {}; }
    Di::Subscription OnUserUpdated(std::function<void(const Data::SocialUser&)>) override { return {}; }
};

class Time final : public Framework::Core::ITimeProvider {
public:
    // Has to lie before the end time that RunningEvent schedules, and to match Clock below, which
    // the ledger reads.
    Engine::UtcTime Now() const override { return Engine::UtcTime(std::chrono::seconds(1'800'000'000)); }
    float GameTime() const override { return 0; }
    int ModifierHours() const override { return 0; }
    void SetModifierHours(int) override {}
    int ModifierMinutes() const override { return 0; }
};

class Clock final : public Engine::IClock {
public:
    double MonotonicSeconds() const override { return 0; }
    Engine::UtcTime UtcNow() const override { return Engine::UtcTime(std::chrono::seconds(1'800'000'000)); }
};

// The using declaration keeps the base's other Invoke overloads callable on this type; the
// override alone would hide them.
class Quiet final : public Core::ISendAnalyticsCommand {
public:
    using Core::ISendAnalyticsCommand::Invoke;
    void Invoke(std::string_view, Framework::Core::EventParameters&) override {}
    void InvokeError(std::string_view, Framework::Core::EventParameters*) override {}
    void SetInGrandOpening(bool) override {}
};

class Popups final : public Rewards::IRewardViewQueue {
public:
    void Invoke(Request) override {}
    void AddOnPresentFailed(PresentFailed) override {}
};

// The co-operative event on the shipped definition, running one instance.
class RunningEvent final : public Community::CommunityEvent {
public:
    using CommunityEvent::CommunityEvent;
    // Replaces the schedule with one instance. It runs from the default time to 1,900,000,000
    // seconds, and the frozen present of 1,800,000,000 falls inside that window.
    Async::Task<std::vector<Events::ActiveEventRecord>> GetScheduledActiveEvents() override {
        co_return std::vector<Events::ActiveEventRecord>{
            {"CommunityEventDefault__w1", Engine::UtcTime{}, Engine::UtcTime(std::chrono::seconds(1'900'000'000))}};
    }
};

void BM_EarningMergeToSavedScore(benchmark::State& state) {
    // The benchmark library may call this function several times while it settles on an iteration
    // count. Being static, the definitions are loaded once for all of those calls.
    static Shipped shipped;
    auto bus = std::make_shared<Di::SignalBus>("Bench");
    // Signals are declared before the event and command that share the bus are created.
    // Subscribers are optional because the bench opens no windows to listen.
    bus->DeclareSignal<Community::CommunityEventSignals::EventActivityChangedSignal>().OptionalSubscriber();
    bus->DeclareSignal<Community::CommunityEventSignals::LeaderboardUpdated>().OptionalSubscriber();
    bus->DeclareSignal<Community::CommunityEvent::ShowEventViewSignal>().OptionalSubscriber();
    bus->DeclareSignal<Community::CommunityEvent::ClaimCommunityRewardSignal>().OptionalSubscriber();
    bus->DeclareSignal<Ui::SignalView::ShowViewSignal>().OptionalSubscriber();
    bus->DeclareSignal<Tasks::TaskMarker::TaskCompletedSignal>().OptionalSubscriber();
    bus->DeclareSignal<Board::MergeArea::ShowInventorySignal>().OptionalSubscriber();
    bus->DeclareSignal<Board::OnMergeSignal>().OptionalSubscriber();
    bus->DeclareSignal<Rewards::RewardSignalHandler::GrantRewardSignal>().OptionalSubscriber();
    auto scheduler = std::make_shared<Async::Scheduler>();
    Answer answer;
    NoDocuments documents;
    Player player;
    Time time;
    Clock clock;
    Quiet quiet;
    Popups popups;
    TestSupport::RecordStub<Data::TaskState> tasks;
    // Put in place before the services are built, so that start-up does not begin from a player
    // with no finished tasks.
    tasks.record.CompletedTasksHash.insert("Cafe-Zone01-04CafeLivingArea-001RepairFloor");
    TestSupport::RecordStub<Data::CommunityEventState> record;
    TestSupport::RecordStub<Data::RewardLedgerState> ledgerRecord;
    auto landing = std::make_shared<Rewards::RewardLanding>(TestSupport::Lend(ledgerRecord), nullptr);
    auto ledger = std::make_shared<Rewards::RewardLedger>(
        TestSupport::Lend(ledgerRecord), TestSupport::Lend<Rewards::IRewardViewQueue>(popups),
        std::make_shared<Rewards::RandomRewardBoxResolver>(nullptr, nullptr), landing,
        TestSupport::Lend<Engine::IClock>(clock), TestSupport::Lend<Core::ISendAnalyticsCommand>(quiet));
    auto services = std::make_shared<Community::CommunityEventServices>(
        bus, scheduler, TestSupport::Lend<Framework::Core::ITimeProvider>(time),
        std::make_shared<Accounts::ServerFunctions>(TestSupport::Lend<Backend::IFunctions>(answer)),
        TestSupport::Lend<Backend::IDocumentDatabase>(documents),
        TestSupport::Lend<Rewards::ISocialUserProvider>(player), TestSupport::Lend(tasks), ledger, landing);
    // The deleter does nothing because the loader belongs to the static object above. An ordinary
    // shared pointer would delete a member of it when the last copy goes.
    auto loader = std::shared_ptr<Data::DataLoader>(&shipped.loader, [](auto*) {});
    auto event = std::make_shared<RunningEvent>(services, TestSupport::Lend(record), loader);
    // The event is the only score target. The fixed seed makes any random draws repeat from run to
    // run.
    Community::CommunityEventMergeCurrencyCommand command(bus, scheduler,
                                                          Di::All<Community::IEventScoreTarget>({event}), loader,
                                                          std::make_shared<Engine::SeededRandom>(3));
    event->Initialize();
    command.Initialize();
    double now = 0;
    std::uint64_t frame = 0;
    // Gives the start-up tasks frames to finish in. Braced values are evaluated left to right, so
    // the second one sees the advanced time: the first frame gets 0.1, 0.1 and 1, the fifth about
    // 0.5, 0.5 and 5.
    for (int i = 0; i < 5; ++i) scheduler->RunFrame({now += 0.1, now, ++frame});
    // Checked before the timed loop, so that an event that failed to start is reported as an error
    // and not as a flatteringly small time.
    if (!event->IsActive()) {
        state.SkipWithError("the event did not start");
        return;
    }
    // This signal is never fired. Only its level is read, and the loop calls Complete directly, so
    // bus delivery and the command's own handling of the signal are not in the figure.
    const Board::OnMergeSignal merge{Data::TileType::Coffee, 5, {}};
    for (auto _ : state) {
        const int amount =
            Community::CommunityEventMergeCurrencyCommand::GetLinearCurrencyAmount(merge.Level, 2, 400, 1000);
        // The score keeps growing in the same record across iterations, so a personal tier is
        // reached in some of them and not in others.
        command.Complete(*event, amount);
        scheduler->RunFrame({now += 0.1, now, ++frame});  // the upload answers
        // Reads the copy made by the forced save, not the live record.
        benchmark::DoNotOptimize(record.saved.ActiveEvents.size());
    }
    // The command holds the event as its target, so it is shut down first, in the reverse of the
    // order of initialisation.
    command.Dispose();
    event->Dispose();
}
BENCHMARK(BM_EarningMergeToSavedScore)->Unit(benchmark::kMicrosecond);

}  // namespace
