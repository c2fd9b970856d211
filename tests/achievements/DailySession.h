/*
 * Assembles the daily challenge's claim path around the base class's wallet, ledger and landings,
 * with doubles for the event cache and the achievement rewarder. The Session constructor fills the
 * currencies, declares the signals, starts the ledger and the granters, and then builds the
 * achievement services in the order they depend on each other. A test sets statuses with Prepare,
 * claims through the claims object, calls Settle and reads balances, statuses and ledger keys. Two
 * sessions opened one after the other on the same folder act as a game that stops and starts
 * again, since the second reads what the first saved.
 */
#pragma once
// The daily challenge's payments over real save files: one run of the wallet, the reward ledger
// with its landings and the currency granter (rewards/CrashSession.h), the achievement record,
// the tracker, the claim command and the challenge's claims. The challenge "Daily" runs as
// instance "Daily__d1":
//
//   task t1 (day 1)   5 challenge points + 10 coins
//   milestone m1      20 coins          final fin   3 gems + 30 coins
#include <filesystem>
#include <memory>
#include <string>

#include "AchievementWorld.h"
#include "achievements/DailyChallengeClaims.h"
#include "achievements/framework/AchievementState.h"
#include "data/LinkedDefinitions.h"
#include "rewards/CrashSession.h"
#include "rewards/ViewDoubles.h"

namespace DailyTest {

using namespace Pebblefen;
using namespace Pebblefen::Achievements;
using AchievementsTest::Unowned;
using Data::AchievementStatus;
using Data::CurrencyType;

// The same id is reported by the event cache, written into the record by Prepare and used as the
// start of the claim keys that the tests look up, so all of them have to agree on it.
inline constexpr const char* kInstance = "Daily__d1";

// The amount is stored twice, as a number in Quantity and as text in Value, so both describe the
// same reward.
inline Data::RewardData Currency(CurrencyType currency, int amount) {
    Data::RewardData r;
    r.Type = Data::RewardType::Currency;
    r.Currency = currency;
    r.Quantity = amount;
    r.Value = std::to_string(amount);
    return r;
}

// Builds the milestones and the final as well as the tasks: they differ only in the day label, "0"
// for the former, and in the statistic they count. The order of the rewards matters, because a
// flight lands them by index.
inline std::shared_ptr<Data::PebblefenAchievementLong> Task(std::string id, std::string day, std::string stat,
                                                            std::int64_t target,
                                                            std::vector<Data::RewardData> rewards) {
    auto a = std::make_shared<Data::PebblefenAchievementLong>();
    a->AchievementId = std::move(id);
    a->StatId = std::move(stat);
    a->TargetAmount = target;
    // Puts the achievement in the context "Daily", the same id the final popup test passes along.
    a->ContextIds = {"Daily"};
    a->CategoryLabel = std::move(day);
    a->Category = Data::AchievementCategory::Event;
    a->Rewards = std::move(rewards);
    return a;
}

// The event cache with the running instance.
class DailyEvents final : public IAchievementEventCache {
public:
    // Succeeds with an empty list: the question was answered and no event is active. The list is
    // cleared first, so a caller's old entries do not survive.
    bool TryGetActiveEvents(Engine::UtcTime, Data::AchievementEventType, EventList& l) override {
        l.clear();
        return true;
    }
    // Reports success with a null event, so a caller has to check the pointer as well as the
    // result.
    bool TryGetActiveEvent(Engine::UtcTime, Data::AchievementEventType, const Data::EventDataBase*& e) override {
        e = nullptr;
        return true;
    }
    bool TryGetActiveEvents(Engine::UtcTime, EventList& l) override {
        l.clear();
        return true;
    }
    // Returns a reference to a member, which is valid as long as this object lives.
    const Data::AchievementList& GetEventAchievements(const std::string&, bool) override { return none; }
    // The latest possible time serves as "no date known" for the start, and for the end below.
    Engine::UtcTime GetContextStartDate(const std::string&) override { return Engine::UtcTime::max(); }
    Engine::UtcTime GetContextEndDate(const std::string&) override { return Engine::UtcTime::max(); }
    // Answers only for the daily challenge and only while an instance is set. Otherwise it returns
    // false and leaves the caller's id untouched.
    bool TryGetActiveInstanceId(Engine::UtcTime, Data::AchievementEventType t, std::string& id) override {
        if (t != Data::AchievementEventType::DailyChallenge || instance.empty()) return false;
        id = instance;
        return true;
    }
    // Public so that a test can clear it and play the state in which no challenge is running.
    std::string instance = kInstance;
    Data::AchievementList none;
};

class SkippedRewarder final : public IAchievementRewarder {
public:
    // Grants nothing. It notes the id and completes at once, so a command waiting for the reward
    // can carry on, while a test can still see that the rewarder was asked.
    void ApplyReward(const std::string& id, const std::any&, const std::string&, const std::string&, const std::string&,
                     std::function<void()> onComplete) override {
        paid.push_back(id);
        if (onComplete) onComplete();
    }
    std::vector<std::string> paid;  // the challenge's claims skip the rewarder: stays empty
};

struct Session : CrashTest::LedgerSession {
    Session(const std::filesystem::path& folder, std::shared_ptr<Framework::Data::IFileSystem> files)
        : LedgerSession(folder, std::move(files)) {
        // The session needs the three currencies its rewards use, and they are entered before the
        // granters start.
        Data::CurrencyData::Currency coins, gems, points;
        coins.NameTag = "COINS";
        coins.ConsumeType = Data::ConsumeData::ConsumeType::Gold;
        gems.NameTag = "GEMS";
        gems.ConsumeType = Data::ConsumeData::ConsumeType::Gem;
        points.NameTag = "DAILY_CHALLENGE_POINTS";
        points.ConsumeType = Data::ConsumeData::ConsumeType::DailyChallengePoints;
        currencyData->Currencies.Insert(CurrencyType::Coins, coins);
        currencyData->Currencies.Insert(CurrencyType::Gems, gems);
        currencyData->Currencies.Insert(CurrencyType::DailyChallengePoints, points);
        bus->DeclareSignal<AchievementStateUpdater::Signal::IncrementLongStat>().OptionalSubscriber();
        bus->DeclareSignal<RefreshAchievementsSignal>().OptionalSubscriber();
        bus->DeclareSignal<AchievementUnlockedCommand::Signal>().OptionalSubscriber();
        bus->DeclareSignal<AchievementCompletedCommand::Signal>().OptionalSubscriber();
        // Unlike its neighbours, this signal is not declared as doing without a subscriber. A
        // claim depends on it being handled, so the claim command is built further down on the
        // same bus.
        bus->DeclareSignal<AchievementClaimedCommand::Signal>();
        bus->DeclareSignal<Rewards::ExperienceTracker::XpUpdatedSignal>().OptionalSubscriber();
        record = Manager<AchievementState>();
        // Created before StartLedger, which takes it as the view for rewards; it shares the bus
        // and the landings with the base class.
        popup = std::make_shared<RewardsTest::ImmediateViews>(bus, landing);
        StartLedger(popup);
        StartGranters();
        // The set is filled before the cache and the other services are built on it. The points
        // come first in t1, so index 0 of its flight is the 5 points and index 1 the 10 coins.
        set->Achievements = {Task("t1", "1", "MergeTile", 2,
                                  {Currency(CurrencyType::DailyChallengePoints, 5), Currency(CurrencyType::Coins, 10)}),
                             Task("m1", "0", "DailyChallengePoints_Earned", 5, {Currency(CurrencyType::Coins, 20)}),
                             Task("fin", "0", "DailyChallengePoints_Earned", 15,
                                  {Currency(CurrencyType::Gems, 3), Currency(CurrencyType::Coins, 30)})};
        // Unowned passes a member as a shared pointer that does not keep it alive. The event
        // cache, the time, the random source and the rewarder are therefore declared above the
        // services using them, so they are destroyed after those members.
        setCache = std::make_shared<AchievementSetCache>(set, Unowned<IAchievementEventCache>(events));
        updater = std::make_shared<AchievementStateUpdater>(record, setCache, bus, Unowned(time));
        factory = std::make_shared<AchievementProcessorFactory>(record, setCache);
        contexts = std::make_shared<AchievementContextProvider>(setCache, Unowned(time));
        // Comes after the factory, the updater and the context provider, since it takes all three.
        tracker = std::make_shared<AchievementTracker>(factory, record, setCache, bus, updater, contexts, Unowned(time),
                                                       Unowned<Engine::IRandomSource>(random));
        requirements = std::make_shared<AchievementRequirementsProcessor>(record, set, bus, Unowned(time));
        // The analytics provider is left empty, so the command can be built without a provider to
        // send to.
        analytics = std::make_shared<SendAchievementEventCommand>(Di::Optional<Framework::Core::IAnalyticsProvider>{},
                                                                  setCache, record, Unowned(time));
        claimCommand = std::make_shared<AchievementClaimedCommand>(
            bus, tracker, Unowned<IAchievementRewarder>(rewarder), record, analytics, requirements, Unowned(time));
        // Works on the same record, bus, ledger and landings as the rest of the session, which
        // lets one claim move the balance, the ledger and the achievement's status together.
        claims = std::make_shared<DailyChallengeClaims>(setCache, record, bus, ledger, landing, Unowned(time));
        // Work queued during the setup is done before a test takes its first balance.
        Settle();
    }

    // The challenge running as Daily__d1 with the achievements at `statuses`; written to the files.
    void Prepare(const std::vector<std::pair<std::string, AchievementStatus>>& statuses) {
        auto& state = record->Data();
        // Records the running instance along with the statuses, so the saved state matches what
        // the event cache reports.
        state.SetActiveEventInstance(Data::AchievementEventType::DailyChallenge, kInstance);
        for (const auto& [id, status] : statuses) state.SetAchievementStatus(id, status);
        // Writes the record out at once, so a second session on the same folder starts from these
        // statuses even if the first one stops early.
        record->ForceSave();
        Settle();
    }
    std::optional<AchievementStatus> Status(const std::string& id) { return record->Data().GetStatus(id); }
    // Counts the claim keys that contain the given text, over all ledger rows. A row with two
    // matching keys counts twice, and a result of 1 means that the claim was entered exactly once.
    int Rows(const std::string& keyPart) const {
        int n = 0;
        for (const auto& row : ledgerRecord->Data().Rows)
            for (const auto& key : row.ClaimKeys) n += key.find(keyPart) != std::string::npos;
        return n;
    }
    // A claim as the window flies it: opened, each reward landing as it arrives, then finished.
    void Fly(const std::string& id, const char* reason) {
        // A claim that cannot be opened, such as one already claimed or held, gives no flight, and
        // the helper then does nothing.
        const auto flight = claims->BeginClaim(kInstance, id, reason);
        if (!flight) return;
        // Every reward lands here, so Finish has nothing left to pay and only closes the claim.
        // Tests that need an interrupted flight call the steps themselves.
        for (int i = 0; i < static_cast<int>(flight->Rewards.size()); ++i) claims->Land(*flight, i);
        claims->Finish(*flight);
    }

    // Created with the member, before the constructor's body fills it, and shared by the set cache
    // and the requirements processor.
    std::shared_ptr<Data::AchievementSet> set = std::make_shared<Data::AchievementSet>();
    DailyEvents events;
    AchievementsTest::TestTime time;
    // A fixed seed makes the random choices the same in every run.
    Engine::SeededRandom random{7};
    SkippedRewarder rewarder;
    std::shared_ptr<Framework::Data::SaveManager<AchievementState>> record;
    std::shared_ptr<RewardsTest::ImmediateViews> popup;
    std::shared_ptr<AchievementSetCache> setCache;
    std::shared_ptr<AchievementStateUpdater> updater;
    std::shared_ptr<AchievementProcessorFactory> factory;
    std::shared_ptr<AchievementContextProvider> contexts;
    std::shared_ptr<AchievementTracker> tracker;
    std::shared_ptr<AchievementRequirementsProcessor> requirements;
    std::shared_ptr<SendAchievementEventCommand> analytics;
    std::shared_ptr<AchievementClaimedCommand> claimCommand;
    std::shared_ptr<DailyChallengeClaims> claims;
};

}  // namespace DailyTest
