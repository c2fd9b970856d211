/*
 * Puts together a working season pass for tests, with its definitions made in code and its state
 * kept in save files. Step and PassDefinition make the milestones and the event, tied together by
 * the name "Pass" and the stat "PassPoints_Earned". Session's constructor wires the services in
 * dependency order over one shared bus, record and wallet. A test then calls Prepare for the
 * starting state, claims through the view, claimCommand or claims, calls Settle, and reads the
 * outcome with Status, Rows or the rewarder's list.
 */
#pragma once
// The season pass over real save files: one run of the wallet, the reward ledger with its landings
// and the currency granter (rewards/CrashSession.h), the achievement record, the tracker and the
// claim command, and the pass's payments. The pass "Pass" (instance "Pass__s1") has a free and a
// VIP track of three milestones (100, 250 and 1000 points) and pays a deluxe cycle per 100 points
// past the last one.
//
//   free  f1 10 coins   f2 20 coins   f3 30 coins     VIP  v1 1 gem   v2 2 gems   v3 3 gems
//   deluxe cycles: 5 gems, 7 gems
#include <filesystem>
#include <memory>
#include <string>

#include "AchievementWorld.h"
#include "achievements/EventData.h"
#include "achievements/GlimmercupPassClaims.h"
#include "achievements/GlimmercupPassDeluxeRewardTracker.h"
#include "achievements/PurchasePremiumTrackCommand.h"
#include "achievements/framework/AchievementState.h"
#include "data/LinkedDefinitions.h"
#include "platform/base/Value.h"
#include "rewards/CrashSession.h"
#include "rewards/ViewDoubles.h"

namespace PassTest {

using namespace Pebblefen;
using namespace Pebblefen::Achievements;
using AchievementsTest::Unowned;
using Data::AchievementStatus;
using Data::CurrencyType;

// Makes a milestone with one currency reward. The amount is stored twice, as a number and as text:
// Step("f1", 100, false, Coins, 10) has Quantity 10 and Value "10". Keep the two equal when
// changing a reward.
inline std::shared_ptr<Data::PebblefenAchievementLong> Step(std::string id, std::int64_t target, bool premium,
                                                            CurrencyType currency, int amount) {
    auto a = std::make_shared<Data::PebblefenAchievementLong>();
    a->AchievementId = std::move(id);
    a->StatId = "PassPoints_Earned";
    a->TargetAmount = target;
    // Must equal the CachedName in PassDefinition, or the milestone does not belong to the pass.
    a->ContextIds = {"Pass"};
    a->Category = Data::AchievementCategory::Event;
    a->IsPremium = premium;
    Data::RewardData r;
    r.Type = Data::RewardType::Currency;
    r.Currency = currency;
    r.Quantity = amount;
    r.Value = std::to_string(amount);
    a->Rewards = {r};
    return a;
}

// The deluxe settings exist only in the parsed Source and not in typed fields. With the last
// milestone at 1000 and 100 points per cycle, 1100 points complete one cycle and 1200 complete
// two.
inline Data::EventDataBase PassDefinition() {
    Data::EventDataBase e;
    e.CachedName = "Pass";
    e.EventType = Data::AchievementEventType::Milestone;
    e.Title = "PASS";
    e.StatId = "PassPoints_Earned";
    e.Source = Engine::ParseYaml(R"(DeluxeRewardPointsRequired: 100
DeluxeRepeatingRewards:
  - {Type: Currency, Currency: Gems, Value: "5"}
  - {Type: Currency, Currency: Gems, Value: "7"}
)",
                                 "Pass.yaml");
    return e;
}

// Records the id and reports completion within the same call, without paying anything into the
// wallet. A test can therefore see that a claim came this way, but not by looking at a balance.
class SkippedRewarder final : public IAchievementRewarder {
public:
    void ApplyReward(const std::string& id, const std::any&, const std::string&, const std::string&, const std::string&,
                     std::function<void()> onComplete) override {
        paid.push_back(id);
        // The callback may be empty, and calling an empty std::function throws.
        if (onComplete) onComplete();
    }
    std::vector<std::string> paid;  // the pass claims skip the rewarder: stays empty
};

// The bus, the wallet, the ledger, its record and the landing come from the base, which is
// constructed before the members and the body here. What the body adds is the achievement side and
// the pass's two ways of claiming.
struct Session : CrashTest::LedgerSession {
    Session(const std::filesystem::path& folder, std::shared_ptr<Framework::Data::IFileSystem> files)
        : LedgerSession(folder, std::move(files)) {
        // Coins and gems are what the rewards pay; pass points are what progress is counted in.
        // All three are entered before the ledger and the granters start.
        Data::CurrencyData::Currency coins, gems, points;
        coins.NameTag = "COINS";
        coins.ConsumeType = Data::ConsumeData::ConsumeType::Gold;
        gems.NameTag = "GEMS";
        gems.ConsumeType = Data::ConsumeData::ConsumeType::Gem;
        points.NameTag = "PASS_POINTS";
        points.ConsumeType = Data::ConsumeData::ConsumeType::PassPoints;
        currencyData->Currencies.Insert(CurrencyType::Coins, coins);
        currencyData->Currencies.Insert(CurrencyType::Gems, gems);
        currencyData->Currencies.Insert(CurrencyType::PassPoints, points);
        // Declared before any achievement service receives the bus. The claim signal alone is
        // declared without an optional subscriber; the others may go unheard in a test.
        bus->DeclareSignal<AchievementStateUpdater::Signal::IncrementLongStat>().OptionalSubscriber();
        bus->DeclareSignal<RefreshAchievementsSignal>().OptionalSubscriber();
        bus->DeclareSignal<AchievementUnlockedCommand::Signal>().OptionalSubscriber();
        bus->DeclareSignal<AchievementCompletedCommand::Signal>().OptionalSubscriber();
        bus->DeclareSignal<AchievementClaimedCommand::Signal>();
        bus->DeclareSignal<Rewards::ExperienceTracker::XpUpdatedSignal>().OptionalSubscriber();
        record = Manager<AchievementState>();
        // The order is fixed by the arguments: the popup takes the bus and the landing, and the
        // ledger is started with the popup.
        popup = std::make_shared<RewardsTest::ImmediateViews>(bus, landing);
        StartLedger(popup);
        StartGranters();
        // Free and VIP milestones come in pairs with equal targets, which is how the milestone
        // window gets three rows out of six entries. The set is filled before the cache is built
        // over it.
        set->Achievements = {
            Step("f1", 100, false, CurrencyType::Coins, 10),  Step("f2", 250, false, CurrencyType::Coins, 20),
            Step("f3", 1000, false, CurrencyType::Coins, 30), Step("v1", 100, true, CurrencyType::Gems, 1),
            Step("v2", 250, true, CurrencyType::Gems, 2),     Step("v3", 1000, true, CurrencyType::Gems, 3)};
        // From here on each service is handed shared pointers to earlier ones. Moving a line above
        // one it depends on still compiles but passes a null pointer; the tracker, for instance,
        // needs factory, updater and contexts.
        setCache = std::make_shared<AchievementSetCache>(set, Unowned<IAchievementEventCache>(events));
        updater = std::make_shared<AchievementStateUpdater>(record, setCache, bus, Unowned(time));
        factory = std::make_shared<AchievementProcessorFactory>(record, setCache);
        contexts = std::make_shared<AchievementContextProvider>(setCache, Unowned(time));
        tracker = std::make_shared<AchievementTracker>(factory, record, setCache, bus, updater, contexts, Unowned(time),
                                                       Unowned<Engine::IRandomSource>(random));
        requirements = std::make_shared<AchievementRequirementsProcessor>(record, set, bus, Unowned(time));
        analytics = std::make_shared<SendAchievementEventCommand>(Di::Optional<Framework::Core::IAnalyticsProvider>{},
                                                                  setCache, record, Unowned(time));
        // This way of claiming pays through the rewarder, so a claim made with it shows up in
        // rewarder.paid.
        claimCommand = std::make_shared<AchievementClaimedCommand>(
            bus, tracker, Unowned<IAchievementRewarder>(rewarder), record, analytics, requirements, Unowned(time));
        deluxe = std::make_shared<GlimmercupPassDeluxeRewardTracker>(wallet, tracker, record);
        // This way gets the ledger and the landing and no rewarder, so its payments are to be
        // looked for in the ledger rows and the wallet.
        claims = std::make_shared<GlimmercupPassClaims>(tracker, setCache, record, bus, deluxe, ledger, landing);
        Settle();
    }

    // The pass running as instance Pass__s1 with `points`, the milestones at `statuses`, the
    // tracks `owned`; written to the files.
    void Prepare(float points, const std::vector<std::pair<std::string, AchievementStatus>>& statuses,
                 const std::vector<std::string>& owned) {
        // Statuses go straight into the record, without the tracker judging them against the
        // points. The caller has to keep them consistent: 300 points go with f2 Completed, since
        // its target is 250, but not with f3 at 1000.
        auto& state = record->Data();
        state.SetActiveEventInstance(Data::AchievementEventType::Milestone, "Pass__s1");
        for (const auto& [id, status] : statuses) state.SetAchievementStatus(id, status);
        // Replaces the whole list of owned tracks, so an empty argument takes the premium track
        // away.
        state.PremiumEventTracks = owned;
        record->ForceSave();
        // Points come in as a wallet currency and are not written into the record by hand, which
        // is why Settle follows before anything is read.
        wallet->ModifyBalance(CurrencyType::PassPoints, points, "Test", "None");
        Settle();
    }
    // The result is optional, so an id without a status compares unequal to any expected status.
    std::optional<AchievementStatus> Status(const std::string& id) { return record->Data().GetStatus(id); }
    // Counts matching claim keys, not rows: one row with two matching keys adds 2. The match is by
    // substring, so "v1" would also count a key containing "v10", and an empty part counts every
    // key.
    int Rows(const std::string& keyPart) const {
        int n = 0;
        for (const auto& row : ledgerRecord->Data().Rows)
            for (const auto& key : row.ClaimKeys) n += key.find(keyPart) != std::string::npos;
        return n;
    }

    // Must stay above pass, whose initializer reads it.
    Data::EventDataBase passBase = PassDefinition();
    EventData pass = EventData::From(passBase);
    std::shared_ptr<Data::AchievementSet> set = std::make_shared<Data::AchievementSet>();
    // This and the plain members down to rewarder are handed to the services without ownership.
    // Declared before the service pointers, they are destroyed after those pointers are released.
    AchievementsTest::TestEvents events;
    AchievementsTest::TestTime time;
    // The fixed seed gives each run the same sequence.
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
    std::shared_ptr<GlimmercupPassDeluxeRewardTracker> deluxe;
    std::shared_ptr<GlimmercupPassClaims> claims;
};

}  // namespace PassTest
