/*
 * Builds a session in which a test can send track grants and then read which premium tracks were
 * recorded. The constructor goes from the bottom up: currencies and the signal, then the record
 * and popup, then the ledger and granters, and last the caches and the command that uses them all.
 * Grant turns its arguments into command data and returns the command's answer, while Tracks reads
 * the same record the command was given.
 */
#pragma once
// The event-track support command over real save files: one run of the wallet, the reward ledger
// with its landings and the currency granter (rewards/CrashSession.h), the achievement record,
// a set whose one event "Bats" has its three bonus lists, and the command's handler.
//
//   Bats   VIP: 20 gems   deluxe: 50 gems, 40 coins   deluxe over VIP: 30 gems
#include <filesystem>
#include <memory>
#include <string>

#include "AchievementWorld.h"
#include "achievements/GrantMilestoneEventTrackRemoteCommand.h"
#include "achievements/framework/AchievementSetCache.h"
#include "achievements/framework/AchievementState.h"
#include "achievements/framework/RefreshAchievementsSignal.h"
#include "data/LinkedDefinitions.h"
#include "platform/base/Value.h"
#include "rewards/CrashSession.h"
#include "rewards/CurrencyDataLookup.h"
#include "rewards/RewardInfo.h"
#include "rewards/ViewDoubles.h"

namespace TrackGrantTest {

using namespace Pebblefen;

inline Data::EventDataBase Bats() {
    Data::EventDataBase e;
    e.CachedName = "Bats";
    e.EventType = Data::AchievementEventType::RewardTrack;
    e.Title = "Bats Title";
    // The bonus lists exist only as YAML in Source here. VIP followed by the upgrade comes to 20 +
    // 30 = 50 gems, the same as deluxe alone, so gems cannot tell those two paths apart; the 40
    // coins can.
    e.Source = Engine::ParseYaml(R"(VipBonusRewards:
  - {Type: Currency, Currency: Gems, Value: "20"}
DeluxeBonusRewards:
  - {Type: Currency, Currency: Gems, Value: "50"}
  - {Type: Currency, Currency: Coins, Value: "40"}
DeluxeUpgradeBonusRewards:
  - {Type: Currency, Currency: Gems, Value: "30"}
)",
                                 "Bats.yaml");
    return e;
}

struct Session : CrashTest::LedgerSession {
    Session(const std::filesystem::path& folder, std::shared_ptr<Framework::Data::IFileSystem> files)
        : LedgerSession(folder, std::move(files)) {
        Data::CurrencyData::Currency coins, gems;
        coins.NameTag = "COINS";
        coins.ConsumeType = Data::ConsumeData::ConsumeType::Gold;
        gems.NameTag = "GEMS";
        gems.ConsumeType = Data::ConsumeData::ConsumeType::Gem;
        currencyData->Currencies.Insert(Data::CurrencyType::Coins, coins);
        currencyData->Currencies.Insert(Data::CurrencyType::Gems, gems);
        bus->DeclareSignal<Achievements::RefreshAchievementsSignal>().OptionalSubscriber();
        record = Manager<Achievements::AchievementState>();
        // Must exist before StartLedger, which receives it.
        popup = std::make_shared<RewardsTest::ImmediateViews>(bus, landing);
        StartLedger(popup);
        StartGranters();
        set->Events = {"Bats"};
        // The cache gets a pointer to the events member that does not own it. Both events and bats
        // are declared before setCache and grant, so they are destroyed after them; keep that
        // order.
        setCache = std::make_shared<Achievements::AchievementSetCache>(
            set, AchievementsTest::Unowned<Achievements::IAchievementEventCache>(events));
        info = std::make_shared<Rewards::RewardInfo>(nullptr, currencyData, nullptr,
                                                     std::make_shared<Rewards::CurrencyDataLookup>(currencyData));
        // The lookup captures this and hands out the address of the bats member, so the session
        // must not be copied or moved while the command is in use. A name other than "Bats" yields
        // null.
        grant = std::make_shared<Achievements::GrantMilestoneEventTrackRemoteCommand>(
            Achievements::GrantMilestoneEventTrackRemoteCommand::Services{
                setCache, [this](const std::string& address) { return address == bats.CachedName ? &bats : nullptr; },
                record, ledger, landing, handler, info, bus, nullptr});
    }

    // The command of document `documentId`: Level 1 the deluxe track, else VIP.
    std::string Grant(const std::string& documentId, int level, const std::string& event = "Bats") {
        Data::RemoteCommandData data;
        data.CommandType = Data::RemoteCommandType::GrantMilestoneEventTrack;
        data.Id = event;
        data.Level = level;
        // Chosen by the caller, so a test can send the same document twice or two different ones.
        data.DocumentId = documentId;
        return grant->Invoke(data);
    }
    // A reference into the record, not a snapshot: copy it to compare the tracks before and after
    // a grant.
    const std::vector<std::string>& Tracks() const { return record->Data().PremiumEventTracks; }

    Data::EventDataBase bats = Bats();
    std::shared_ptr<Data::AchievementSet> set = std::make_shared<Data::AchievementSet>();
    AchievementsTest::TestEvents events;
    std::shared_ptr<Framework::Data::SaveManager<Achievements::AchievementState>> record;
    std::shared_ptr<RewardsTest::ImmediateViews> popup;
    std::shared_ptr<Achievements::AchievementSetCache> setCache;
    std::shared_ptr<Rewards::RewardInfo> info;
    std::shared_ptr<Achievements::GrantMilestoneEventTrackRemoteCommand> grant;
};

}  // namespace TrackGrantTest
