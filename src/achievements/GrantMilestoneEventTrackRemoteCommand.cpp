/*
 * Carries out one support command in a single pass of Invoke: find the event by name, settle which
 * bonus list applies, land that list through the reward ledger, write the track entries, save,
 * refresh the achievements and return the line for the log. The ledger claim and the saved
 * achievement record are the two pieces of state that let a repeated command carry on where it
 * stopped. Their order matters: rewards are marked delivered before the entries are added, because
 * the entries decide which list a first attempt picks.
 */
#include "achievements/GrantMilestoneEventTrackRemoteCommand.h"

#include <algorithm>
#include <stdexcept>

#include "achievements/EventData.h"
#include "achievements/PurchasePremiumTrackCommand.h"
#include "achievements/framework/AchievementSetCache.h"
#include "achievements/framework/AchievementState.h"
#include "achievements/framework/RefreshAchievementsSignal.h"
#include "core/ILocalizedTextProvider.h"
#include "data/DataLoader.h"
#include "data/LinkedDefinitions.h"
#include "framework/data/ISaveManager.h"
#include "platform/base/Log.h"
#include "platform/di/PluginRegistry.h"
#include "platform/di/SignalBus.h"
#include "rewards/RewardClaimKeys.h"
#include "rewards/RewardInfo.h"
#include "rewards/RewardLanding.h"
#include "rewards/RewardLedger.h"
#include "rewards/RewardSignalHandler.h"

namespace Pebblefen::Achievements {

namespace {

bool Holds(const std::vector<std::string>& tracks, const std::string& entry) {
    return std::find(tracks.begin(), tracks.end(), entry) != tracks.end();
}

void AddMissing(std::vector<std::string>& tracks, const std::string& entry) {
    // Invoke may run again for the same command, and a VIP entry may be there from a purchase, so
    // an entry is added just once.
    if (!Holds(tracks, entry)) tracks.push_back(entry);
}

}  // namespace

// Wraps the loader in a lookup function and hands everything to the other constructor, which holds
// the checks. The function keeps its own share of the loader.
GrantMilestoneEventTrackRemoteCommand::GrantMilestoneEventTrackRemoteCommand(
    std::shared_ptr<AchievementSetCache> setCache, std::shared_ptr<Data::DataLoader> data,
    std::shared_ptr<Record> record, std::shared_ptr<Rewards::RewardLedger> ledger,
    std::shared_ptr<Rewards::RewardLanding> landing, std::shared_ptr<Rewards::RewardSignalHandler> rewards,
    std::shared_ptr<Rewards::RewardInfo> info, std::shared_ptr<Di::SignalBus> signals,
    Di::Optional<Core::ILocalizedTextProvider> texts)
    : GrantMilestoneEventTrackRemoteCommand(
          Services{std::move(setCache),
                   [data](const std::string& address) { return data ? data->FindAchievementEvent(address) : nullptr; },
                   std::move(record), std::move(ledger), std::move(landing), std::move(rewards), std::move(info),
                   std::move(signals), texts.Shared()}) {}

GrantMilestoneEventTrackRemoteCommand::GrantMilestoneEventTrackRemoteCommand(Services services)
    : s_(std::move(services)) {
    // The text provider is left out of the test on purpose: Text falls back to the bare key
    // without it.
    if (!s_.setCache || !s_.findEvent || !s_.record || !s_.ledger || !s_.landing || !s_.rewards || !s_.info ||
        !s_.signals)
        throw std::invalid_argument(
            "GrantMilestoneEventTrackRemoteCommand needs the set, the events, the record, "
            "the ledger and the reward services");
}

const Data::EventDataBase* GrantMilestoneEventTrackRemoteCommand::FindEvent(const std::string& name) const {
    // The set lists addresses while the command carries an asset name, so each address is resolved
    // and its name compared. Events the lookup can't resolve are passed over, and the first match
    // wins.
    for (const auto& address : s_.setCache->Events())
        if (const auto* event = s_.findEvent(address); event && event->CachedName == name) return event;
    return nullptr;
}

std::string GrantMilestoneEventTrackRemoteCommand::Text(const std::string& key) const {
    return s_.texts ? s_.texts->GetLocalString(key) : key;
}

std::string GrantMilestoneEventTrackRemoteCommand::Invoke(const Data::RemoteCommandData& data) {
    const std::string id = data.Id.value_or("");
    const Data::EventDataBase* found = FindEvent(id);
    if (!found) {
        Engine::Log::Error("GrantMilestoneEventTrack: no EventData found for '" + id + "'");
        return {};
    }
    const EventData event = EventData::From(*found);
    const bool deluxe = data.Level == static_cast<int>(PurchasePremiumTrackCommand::TrackType::Deluxe);
    // A reference into the record, not a copy: the entries added further down land in the data
    // that ForceSave writes.
    auto& tracks = s_.record->Data().PremiumEventTracks;

    // A claim held under the command's key was opened by an earlier attempt, which decided the
    // list from the entries held before it wrote any: its list is the one granted, whatever the
    // entries say now.
    const auto key = Rewards::RewardClaimKeys::RemoteCommand(data.DocumentId);
    std::optional<std::string> row = key ? s_.ledger->FindClaimRow(*key) : std::nullopt;
    Rewards::RewardSet set;
    if (row) {
        if (auto held = s_.ledger->RowSet(*row)) set = std::move(*held);
    } else {
        // This has to be read before the entries are added below. Asked afterwards, Holds would
        // find the entry just written and a first deluxe grant would get the upgrade list.
        set.Rewards = !deluxe                           ? event.VipBonusRewards
                      : Holds(tracks, event.CachedName) ? event.DeluxeUpgradeBonusRewards
                                                        : event.DeluxeBonusRewards;
        set.Reason = Reason;
        set.EventId = event.CachedName;
    }

    // Every reward has a granter, or nothing is granted and the command stays open.
    for (const auto& reward : set.Rewards) s_.rewards->GranterFor(reward.Type);

    // An event with an empty bonus list opens no claim, but its track entries are still written.
    if (!set.Rewards.empty()) {
        if (!row) row = s_.ledger->OpenClaim(set, {key});
        // A claim that is no longer pending has been paid, so a repeated command skips straight to
        // the entries.
        if (row && s_.ledger->IsPending(*row)) {
            const auto shown = s_.ledger->RowSet(*row);
            // The order is built from the ledger's stored set where there is one, so a resumed
            // landing walks the same sequence as the attempt that opened the claim. The last index
            // is passed to land all of it: three items give 2.
            const auto order = Rewards::RewardLanding::Order(shown ? *shown : set);
            s_.landing->LandThrough(
                *row, order, static_cast<int>(order.size()) - 1, [&](const Rewards::RewardLanding::Item& item) {
                    s_.signals->Fire(Rewards::RewardSignalHandler::GrantRemoteCommandRewardSignal{item.Reward});
                });
            // Reached after the landing has returned. A kill before this leaves the claim pending,
            // and the next attempt finishes it.
            s_.ledger->MarkDelivered(*row);
        }
    }

    // The VIP entry is written for both kinds of track, the deluxe entry on top of it, and one
    // save covers the two.
    AddMissing(tracks, event.CachedName);
    if (deluxe) AddMissing(tracks, PurchasePremiumTrackCommand::DeluxeKey(event.CachedName));
    s_.record->ForceSave();

    std::string rewardText;
    for (const auto& reward : set.Rewards) {
        if (!rewardText.empty()) rewardText += ", ";
        rewardText += s_.info->GetRewardAmount(reward) + " " + Text(s_.info->GetRewardNameTag(reward));
    }
    // Fired after the save, so that whoever answers it finds the new entries in the record.
    s_.signals->Fire(RefreshAchievementsSignal{});

    const std::string line =
        std::string(deluxe ? "Deluxe" : "VIP") + " track for " + Text(event.Title) + " (" + rewardText + ")";
    Engine::Log::Info("Granted " + line);
    return line;
}

PF_PLUGIN(Data::RemoteCommand, GrantMilestoneEventTrackRemoteCommand);

}  // namespace Pebblefen::Achievements
