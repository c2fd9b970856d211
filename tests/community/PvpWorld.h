/*
 * Runs a real race event against doubles, so tests can steer its schedule and definition and then
 * inspect what it saved, claimed and showed. The fixture's constructor fills the definition and
 * swaps the rank double into a copy of the world's services, which must happen before `Start`
 * initializes the race. From there a test uploads scores through `Joined`, or empties the schedule
 * through `End`, and each of these runs the world for a second so the started work can finish.
 * Results are read back from the state record, the double's sets and the world's list of shown
 * windows.
 */
#pragma once
// The race over the group event doubles of CommunityWorld, with its own record, a definition the
// test sets (a three-tier personal track, prizes for three places) and a recovery double that
// remembers the rank claims and the foreground claims the end window makes.
#include <set>

#include "CommunityWorld.h"
#include "community/IRankedRewards.h"
#include "community/PvpCommunityEvent.h"
#include "data/records/PvpCommunityEventState.h"

namespace CommunityTest {

class RankedDouble final : public Community::IRankedRewards {
public:
    void RecordParticipation(Data::RankedRewardState::EventKind kind, const std::string& id, const std::string&,
                             int score, Pebblefen::Framework::Data::SaveTime) override {
        participations.push_back({kind, id, score});
    }
    void BeginForegroundClaim(const std::string& id) override { foreground.insert(id); }
    void EndForegroundClaim(const std::string& id) override { foreground.erase(id); }
    bool IsRankClaimed(const std::string& id) const override { return claimed.count(id) != 0; }
    // The set's insert decides the outcome: the first claim of an id returns true and each later
    // one false. The foreground mark is dropped in both cases, even when the claim is refused.
    bool TryClaim(const std::string& id) override {
        foreground.erase(id);
        return claimed.insert(id).second;
    }
    struct Participation {
        Data::RankedRewardState::EventKind kind;
        std::string id;
        int score;
    };
    std::vector<Participation> participations;
    std::set<std::string> foreground, claimed;
};

class ScriptedRace final : public Community::PvpCommunityEvent {
public:
    using PvpCommunityEvent::PvpCommunityEvent;
    const Data::PvpCommunityEventData& Definition() const override { return definition; }
    // Hands out a copy of the list as it stands at the call, so a test can change `records`
    // between two refreshes.
    Async::Task<std::vector<Pebblefen::Events::ActiveEventRecord>> GetScheduledActiveEvents() override {
        co_return records;
    }
    using AbstractCommunityEvent::UpdateGroupScores;
    using PvpCommunityEvent::OnEventButtonClicked;

    Data::PvpCommunityEventData definition;
    std::vector<Pebblefen::Events::ActiveEventRecord> records;
};

inline const char* kRace = "PvpCommunityEvent__1";

struct PvpWorld {
    PvpWorld() {
        auto& bus = *w.rewards.bus;
        bus.DeclareSignal<Community::PvpCommunityEvent::ShowEventViewSignal>().OptionalSubscriber();
        bus.DeclareSignal<Community::PvpCommunityEvent::ShowRewardTrackSignal>().OptionalSubscriber();
        // Only this fixture's copy of the services gets the double; the set inside `w` keeps its
        // own. The double is a member lent without ownership.
        services->ranked = Di::Optional<Community::IRankedRewards>(Unowned<Community::IRankedRewards>(ranked));
        race->definition.CachedName = "PvpCommunityEvent";
        race->definition.GroupRegistrationScore = 5;
        race->definition.PersonalRewardTrack = {Tier(10, 1), Tier(25, 2), Tier(60, 3)};
        race->definition.RankPrizes = {{RewardsTest::RewardsWorld::Coins(300)},
                                       {RewardsTest::RewardsWorld::Coins(200)},
                                       {RewardsTest::RewardsWorld::Coins(100)}};
        race->definition.LeaderboardSprites = {"gold", "silver", "bronze", "plain"};
        race->definition.PlayerLeaderboardSprites = {"own-gold", "own-silver", "own-bronze", "own-plain"};
        race->definition.CurrencySprite = "ribbon";
        race->records = {Instance(kRace)};
    }
    // Runs before the members are destroyed, so the race shuts down while its services and record
    // still exist.
    ~PvpWorld() { race->Dispose(); }

    void Start() {
        race->Initialize();
        w.Run(1.0);
    }
    // Started, `score` points uploaded, the others' rows written.
    void Joined(int score, const std::vector<std::pair<std::string, int>>& others = {}) {
        // The other players' rows go in before the score is uploaded, so the group already holds
        // them when the race first ranks itself.
        Start();
        for (const auto& [uid, s] : others) w.OtherRow(uid, s, kRace);
        race->IncrementEventScore(score);
        w.Run(1.0);
    }
    Data::PvpCommunityEventState::ActiveEventEntry& Entry(const std::string& id = kRace) {
        // Creates an empty entry when the id is unknown, so a read alone can add one to the
        // record.
        return state->record.ActiveEvents[id];
    }
    // The windows shown, by template name.
    std::vector<std::string> Shown() const {
        std::vector<std::string> names;
        for (const auto& s : w.shown) names.push_back(s.Key());
        return names;
    }
    template <class T>
    const T* Last(const std::string& view) const {
        // Searches from the newest window backwards. Null means either that the view was not shown
        // or that its latest showing carried data of another type than `T`.
        for (auto it = w.shown.rbegin(); it != w.shown.rend(); ++it)
            if (it->Key() == view) return std::any_cast<T>(&it->Data);
        return nullptr;
    }
    // The instance's run is over: the schedule lists nothing and the end step runs.
    void End() {
        race->records.clear();
        race->StartRefresh();
        w.Run(1.0);
    }

    // The order of these members matters: the services copy from `w`, and the race takes the
    // services and the state, so each must be built before its user.
    CommunityWorld w;
    RankedDouble ranked;
    std::shared_ptr<Community::CommunityEventServices> services =
        std::make_shared<Community::CommunityEventServices>(*w.services);
    std::shared_ptr<TestSupport::RecordStub<Data::PvpCommunityEventState>> state =
        std::make_shared<TestSupport::RecordStub<Data::PvpCommunityEventState>>();
    std::shared_ptr<ScriptedRace> race = std::make_shared<ScriptedRace>(services, state, w.rewards.data);
};

}  // namespace CommunityTest
