/*
 * Decides what a bought premium track pays, records who owns it and opens the matching unlock
 * window. Ownership is a list of strings in the saved record: the event's name for VIP and its
 * DeluxeKey for deluxe. Resolve reads that list and ApplyOwnership changes it, so Resolve has to
 * run first; afterwards the track counts as owned and the bonus list comes back empty. Event
 * definitions are found by name through the lookup given at construction.
 */
#include "achievements/PremiumTrackDelivery.h"

#include <algorithm>
#include <stdexcept>

#include "achievements/EventData.h"
#include "achievements/PurchasePremiumTrackCommand.h"
#include "achievements/framework/AchievementSetCache.h"
#include "achievements/framework/AchievementState.h"
#include "achievements/framework/RefreshAchievementsSignal.h"
#include "data/DataLoader.h"
#include "framework/data/ISaveManager.h"
#include "platform/di/SignalBus.h"
#include "ui/SignalView.h"
#include "ui/ViewType.h"

namespace Pebblefen::Achievements {

namespace {

bool Holds(const std::vector<std::string>& tracks, const std::string& entry) {
    return std::find(tracks.begin(), tracks.end(), entry) != tracks.end();
}

}  // namespace

// The lambda owns a copy of the shared pointer, so the loader lives as long as the lookup does.
// With no loader, each lookup answers null and no event is found.
PremiumTrackDelivery::PremiumTrackDelivery(std::shared_ptr<AchievementSetCache> set,
                                           std::shared_ptr<Data::DataLoader> data, std::shared_ptr<Record> record,
                                           std::shared_ptr<Di::SignalBus> signals)
    : PremiumTrackDelivery(
          std::move(set),
          [data](const std::string& address) { return data ? data->FindAchievementEvent(address) : nullptr; },
          std::move(record), std::move(signals)) {}

PremiumTrackDelivery::PremiumTrackDelivery(std::shared_ptr<AchievementSetCache> set, EventLookup lookup,
                                           std::shared_ptr<Record> record, std::shared_ptr<Di::SignalBus> signals)
    : set_(std::move(set)), lookup_(std::move(lookup)), record_(std::move(record)), signals_(std::move(signals)) {
    if (!set_ || !lookup_ || !record_ || !signals_)
        throw std::invalid_argument("The premium track delivery is missing a service");
}

// The set lists addresses while callers know the cached name, so each address is looked up until a
// name matches; the first match wins. Addresses that yield no definition are skipped.
const Data::EventDataBase* PremiumTrackDelivery::FindEvent(const std::string& name) const {
    if (name.empty()) return nullptr;
    for (const auto& address : set_->Events())
        if (const auto* event = lookup_(address); event && event->CachedName == name) return event;
    return nullptr;
}

// No value means the event is unknown; Goods with an empty reward list means the track is already
// held. For an event "spring" with only "spring" in the list, deluxe sets HadVip and pays the
// upgrade list, while VIP pays nothing.
std::optional<Rewards::IPremiumTrackDelivery::Goods> PremiumTrackDelivery::Resolve(const std::string& eventName,
                                                                                   bool deluxe) {
    const auto* found = FindEvent(eventName);
    if (!found) return std::nullopt;
    const EventData event = EventData::From(*found);
    const auto& tracks = record_->Data().PremiumEventTracks;
    Goods goods;
    goods.HadVip = Holds(tracks, eventName);
    if (deluxe) {
        if (!Holds(tracks, PurchasePremiumTrackCommand::DeluxeKey(eventName)))
            goods.Rewards = goods.HadVip ? event.DeluxeUpgradeBonusRewards : event.DeluxeBonusRewards;
    } else if (!goods.HadVip) {
        goods.Rewards = event.VipBonusRewards;
    }
    return goods;
}

void PremiumTrackDelivery::ApplyOwnership(const std::string& eventName, bool deluxe) {
    auto& tracks = record_->Data().PremiumEventTracks;
    // Deluxe includes VIP, so the plain name is written for both kinds. The Holds checks keep a
    // repeated delivery from adding duplicates.
    if (!Holds(tracks, eventName)) tracks.push_back(eventName);
    const std::string key = PurchasePremiumTrackCommand::DeluxeKey(eventName);
    if (deluxe && !Holds(tracks, key)) tracks.push_back(key);
    // The save comes before the signal, so listeners that refresh on it read a record that already
    // holds the new track.
    record_->ForceSave();
    signals_->Fire(RefreshAchievementsSignal{});
}

std::optional<Rewards::IPremiumTrackDelivery::EventLooks> PremiumTrackDelivery::Looks(const std::string& eventName) {
    const auto* event = FindEvent(eventName);
    if (!event) return std::nullopt;
    return EventLooks{event->PointsIcon, event->PremiumTrackIcon};
}

bool PremiumTrackDelivery::ShowUnlockWindow(const std::string& eventName, bool deluxe, bool hadVip,
                                            const std::vector<Data::RewardData>& rewards,
                                            std::function<void()> onClose) {
    const auto* event = FindEvent(eventName);
    const auto type = Ui::ViewType::Named(deluxe ? UnlockDeluxeView : UnlockVipView);
    // On false no signal is fired and onClose is dropped without being called, so a caller that
    // waits for it must go on by itself.
    if (!event || type.IsEmpty()) return false;
    Ui::SignalView::ShowViewSignal show;
    show.ViewToShow = type;
    show.OverlayClickClosesView = false;
    show.Data = UnlockViewData{rewards, std::move(onClose), hadVip, event->PointsIcon};
    signals_->Fire(show);
    return true;
}

}  // namespace Pebblefen::Achievements
