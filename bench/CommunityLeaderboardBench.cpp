// The group leaderboards on the client: a 100-record snapshot turned into sorted rows (what the
// windows rebuild on every live update), and one recovery pass over 50 ended entries through the
// real reward ledger. Goals: the snapshot to rows well under 2 ms (about 0.1 ms here); the pass,
// which runs once a minute beside the frames, well under 50 ms (about 10 ms here, most of it the
// in-memory records copied at each of its forced saves).
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "community/CommunityEventRecord.h"
#include "community/LeaderboardRows.h"
#include "community/RankedRewardService.h"
#include "core/ISendAnalyticsCommand.h"
#include "data/records/CommunityEventState.h"
#include "data/records/EndgameEventState.h"
#include "data/records/PvpCommunityEventState.h"
#include "data/records/RankedRewardState.h"
#include "data/records/RewardLedgerState.h"
#include "framework/core/ITimeProvider.h"
#include "platform/async/FrameTime.h"
#include "platform/async/Scheduler.h"
#include "platform/backend/IAuthentication.h"
#include "platform/backend/IDocumentDatabase.h"
#include "platform/base/Clock.h"
#include "rewards/IRewardViewQueue.h"
#include "rewards/RandomRewardBoxResolver.h"
#include "rewards/RewardLanding.h"
#include "rewards/RewardLedger.h"
#include "support/Lend.h"
#include "support/RecordStub.h"
#include "support/SignedInAccount.h"

namespace {

using namespace Pebblefen;

// Times two client paths on fixed in-memory data: turning one group snapshot into sorted rows, and
// a recovery pass through the real reward service and ledger. NoDb makes the group data for both,
// called directly by the first and reached through RunQuery in the second. The small doubles below
// hold everything else still: Time and Clock give one frozen instant, Definitions knows a single
// event, and analytics and popups are swallowed. The second bench builds its whole world with the
// timer stopped, then drives the pass frame by frame on its own scheduler.
class NoDb final : public Backend::IDocumentDatabase {
public:
    // Not a coroutine, so the exception leaves at the call itself and not when the task is
    // awaited. The other unused operations behave the same way, which makes an unexpected database
    // call fail loudly.
    Async::Task<Backend::DocumentSnapshot> Get(std::string) override { throw std::logic_error("not used"); }
    // The query is taken by value, so it lives in the coroutine frame until the answer is built.
    // Nothing is awaited, so the answer needs no outside event.
    Async::Task<Backend::QuerySnapshot> RunQuery(Backend::DocumentQuery query) override { co_return Snapshot(query); }
    Async::Task<void> Set(std::string, Backend::Fields) override { throw std::logic_error("not used"); }
    Async::Task<void> Update(std::string, Backend::Fields) override { throw std::logic_error("not used"); }
    Async::Task<void> Merge(std::string, Backend::Fields) override { throw std::logic_error("not used"); }
    Async::Task<void> Delete(std::string) override { throw std::logic_error("not used"); }
    Backend::ListenerRegistration Listen(Backend::DocumentQuery, Backend::SnapshotListener,
                                         Backend::ListenerFailure) override {
        throw std::logic_error("not used");
    }
    // A group of `size` players, "me" among them.
    Backend::QuerySnapshot Snapshot(const Backend::DocumentQuery& query) {
        Backend::QuerySnapshot s;
        for (int i = 0; i < size; ++i) {
            // With size 100, index 50 becomes "me" in place of "player-50", so the player is
            // present once and the group still has exactly 100 members.
            const std::string uid = i == size / 2 ? "me" : "player-" + std::to_string(i);
            // The score formula scatters the order: indices 0 to 3 give 0, 1919, 838 and 2757.
            // 7919 shares no factor with 3000, so scores stay distinct for groups of up to 3000,
            // and "me" at index 50 gets 2950.
            s.Documents.emplace_back(Backend::DocumentReference(*this, query.Collection + "/" + uid), true,
                                     Backend::Fields{{"UserId", uid},
                                                     {"Username", "Name " + std::to_string(i)},
                                                     {"Score", (i * 7919) % 3000},
                                                     {"AvatarId", i % 6},
                                                     {"Group", "g1"}});
        }
        return s;
    }
    int size = 100;
};

void BM_SnapshotToRows(benchmark::State& state) {
    NoDb db;
    // Built once outside the loop, so making the documents is not part of the figure.
    const auto snapshot = db.Snapshot({"event_instances/Coop__1/groups/g1/users"});
    const std::vector<std::string> sprites{"gold", "silver", "bronze", "plain"};
    for (auto _ : state) {
        // Sort reorders this vector in place. Refilling it from the snapshot in each iteration
        // means the sort meets the same unsorted input, not the result of the round before.
        std::vector<Community::CommunityEventRecord> records;
        records.reserve(snapshot.Documents.size());
        for (const auto& doc : snapshot.Documents)
            records.push_back(Community::CommunityEventRecord::FromSnapshot(doc));
        Community::LeaderboardRows::Sort(records);
        auto rows = Community::LeaderboardRows::Items(records, "me", sprites);
        benchmark::DoNotOptimize(rows.data());
    }
}
BENCHMARK(BM_SnapshotToRows)->Unit(benchmark::kMicrosecond);

using Auth = TestSupport::SignedInAccount;

class Definitions final : public Community::IRankedEventDefinitions {
public:
    Definitions() {
        coop.CachedName = "Coop";
        // Three tiers, each paying 10 Gold, in ascending order of target.
        for (int target : {100, 1000, 10000}) {
            Data::CommunityRewardItem t;
            t.TargetValue = target;
            Data::RewardData gold;
            gold.Type = Data::RewardType::Gold;
            gold.Value = "10";
            t.MultiReward = {gold};
            coop.SharedRewardTrack.push_back(t);
        }
    }
    const Data::CommunityEventData* Community(std::string_view p) const override {
        // Matches the bare name only. The entries recorded below are named "Coop__0" to
        // "Coop__49", which would get null here if looked up with their suffix. The pointer refers
        // to a member, so it is valid only while this object lives.
        return p == "Coop" ? &coop : nullptr;
    }
    const Data::PvpCommunityEventData* Pvp(std::string_view) const override { return nullptr; }
    const Data::EndgameEventData* Endgame(std::string_view) const override { return nullptr; }
    Data::CommunityEventData coop;
};

class Time final : public Framework::Core::ITimeProvider {
public:
    Engine::UtcTime Now() const override { return Engine::UtcTime(std::chrono::seconds(1'900'000'000)); }
    float GameTime() const override { return 0; }
    int ModifierHours() const override { return 0; }
    void SetModifierHours(int) override {}
    int ModifierMinutes() const override { return 0; }
};
class Clock final : public Engine::IClock {
public:
    double MonotonicSeconds() const override { return 0; }
    // Must stay equal to the instant Time returns: the service is given Time and the ledger is
    // given Clock, and both should agree on the present.
    Engine::UtcTime UtcNow() const override { return Engine::UtcTime(std::chrono::seconds(1'900'000'000)); }
};
class Quiet final : public Core::ISendAnalyticsCommand {
public:
    void Invoke(std::string_view, Framework::Core::EventParameters&) override {}
    void InvokeError(std::string_view, Framework::Core::EventParameters*) override {}
    void SetInGrandOpening(bool) override {}
};
class Popups final : public Rewards::IRewardViewQueue {
public:
    void Invoke(Request) override {}
    void AddOnPresentFailed(PresentFailed) override {}
};

void BM_RecoveryPassOver50Entries(benchmark::State& state) {
    for (auto _ : state) {
        // Records and services are made anew for each iteration, because a pass leaves its changes
        // in them and the next one would start from different work.
        state.PauseTiming();
        TestSupport::RecordStub<Data::RankedRewardState> record;
        TestSupport::RecordStub<Data::CommunityEventState> coop;
        TestSupport::RecordStub<Data::PvpCommunityEventState> pvp;
        TestSupport::RecordStub<Data::EndgameEventState> endgame;
        TestSupport::RecordStub<Data::RewardLedgerState> ledgerRecord;
        Popups popups;
        Clock clock;
        Quiet quiet;
        Definitions definitions;
        Auth auth;
        NoDb db;
        Time time;
        Async::Scheduler scheduler;
        // Landing and ledger are lent the same record, so both see one set of ledger data.
        auto landing = std::make_shared<Rewards::RewardLanding>(TestSupport::Lend(ledgerRecord), nullptr);
        // The resolver is built with null collaborators. The definitions pay plain Gold only; a
        // random box added to the track would reach a resolver that has nothing to draw from.
        auto ledger = std::make_shared<Rewards::RewardLedger>(
            TestSupport::Lend(ledgerRecord), TestSupport::Lend<Rewards::IRewardViewQueue>(popups),
            std::make_shared<Rewards::RandomRewardBoxResolver>(nullptr, nullptr), landing,
            TestSupport::Lend<Engine::IClock>(clock), TestSupport::Lend<Core::ISendAnalyticsCommand>(quiet));
        // The lent objects are locals declared earlier, so they are destroyed after the service
        // that uses them. Keep that order when adding one.
        Community::RankedRewardService service(
            TestSupport::Lend(record), TestSupport::Lend(coop), TestSupport::Lend(pvp), TestSupport::Lend(endgame),
            ledger, TestSupport::Lend<Community::IRankedEventDefinitions>(definitions),
            TestSupport::Lend<Backend::IAuthentication>(auth), TestSupport::Lend<Backend::IDocumentDatabase>(db),
            TestSupport::Lend<Framework::Core::ITimeProvider>(time), TestSupport::Lend(scheduler));
        // Fifty different instance names make fifty separate entries. Their time lies 1,000,000
        // seconds, about eleven and a half days, before the frozen present, so they count as
        // ended.
        for (int i = 0; i < 50; ++i)
            service.RecordParticipation(Community::RankedRewardService::EventKind::Community,
                                        "Coop__" + std::to_string(i), "g1", 500,
                                        Framework::Data::SaveTime(std::chrono::seconds(1'899'000'000)));
        state.ResumeTiming();
        auto handle = scheduler.Start(service.RunPass());
        Async::FrameTime frame;
        // Stops at the first frame that finds the pass done. The limit of ten keeps a pass that
        // never completes from hanging the bench.
        for (int i = 0; i < 10 && !handle.IsDone(); ++i) scheduler.RunFrame(frame);
        if (!handle.IsDone()) state.SkipWithError("the pass did not end");
        benchmark::DoNotOptimize(record.record.Entries.size());
    }
}
BENCHMARK(BM_RecoveryPassOver50Entries)->Unit(benchmark::kMillisecond);

}  // namespace
