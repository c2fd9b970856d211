/*
 * Listens on the signal bus for requests to start or rush a zone's timed unlock. A start is
 * charged once, then either opens the zone at once or starts its timer and schedules a
 * notification for the end. The zone itself keeps the timer and the notification id, so a later
 * rush can find and replace that notification. Zones that are null or in the wrong state are
 * ignored.
 */
#include "world/zones/ExploreZoneCommand.h"

#include <chrono>

#include "framework/rewards/ICurrencyTracker.h"
#include "platform/di/SignalBus.h"
#include "world/zones/UnlockZone.h"

namespace Pebblefen::World {

ExploreZoneCommand::ExploreZoneCommand(std::shared_ptr<Di::SignalBus> signals,
                                       std::shared_ptr<Framework::Rewards::ICurrencyTracker> currencyTracker,
                                       std::shared_ptr<Accounts::INotificationManager> notifications)
    : signals_(std::move(signals)), currency_(std::move(currencyTracker)), notifications_(std::move(notifications)) {
    startSubscription_ = signals_->Subscribe<StartUnlockSignal>([this](const StartUnlockSignal& s) { StartUnlock(s); });
    rushSubscription_ = signals_->Subscribe<RushSignal>([this](const RushSignal& s) { Rush(s); });
}

Accounts::Notification ExploreZoneCommand::GetNotification(const UnlockZone& zone) {
    return {.Identifier = "explore_" + zone.ZoneId,
            .Title = "Exploration Complete",
            .Subtitle = "Your brave explorers have found new lands!",
            .Body = "Come back and check out their incredible discovery"};
}

void ExploreZoneCommand::Schedule(UnlockZone& zone) {
    // Notifications are optional: without a manager the timer runs just the same.
    if (!notifications_) return;
    const auto delay = std::chrono::duration_cast<std::chrono::milliseconds>(zone.TimeRemaining());
    zone.SetNotificationId(notifications_->ScheduleNotification(GetNotification(zone), delay));
}

void ExploreZoneCommand::StartUnlock(const StartUnlockSignal& signal) {
    UnlockZone* zone = signal.ZoneToUnlock;
    if (!zone || zone->IsUnlocked()) return;
    // A zone with a timer was paid for: it opens once the timer has run out, never charged again.
    if (zone->IsExploring()) {
        // A request for a zone whose timer is still running changes nothing.
        if (zone->TimeRemaining() <= UnlockZone::Seconds::zero()) zone->Unlock(true);
        return;
    }
    // A balance equal to the cost is enough: 50 coins pay for 50, 49 do not. Without a tracker no
    // new unlock starts.
    if (!currency_ || currency_->GetBalance("Coins") < zone->UnlockCost) return;
    currency_->ModifyBalance(-zone->UnlockCost, "ExploreZoneUnlock", "None");
    // Checked after the charge, so a zone with no duration is paid for too, but gets no timer and
    // no notification.
    if (zone->TimeRemaining() <= UnlockZone::Seconds::zero()) {
        zone->Unlock(true);
        return;
    }
    zone->StartUnlock();
    Schedule(*zone);
}

void ExploreZoneCommand::Rush(const RushSignal& signal) {
    UnlockZone* zone = signal.ZoneToRush;
    if (!zone || !zone->IsExploring()) return;
    // The old notification goes first, because Schedule overwrites the id needed to cancel it, and
    // it would still announce the earlier end time.
    if (notifications_) notifications_->CancelNotification(zone->NotificationId());
    if (signal.RushAll) {
        zone->Unlock(true);
        return;
    }
    zone->SubtractMinutes(signal.RushMinutes);
    Schedule(*zone);
}

}  // namespace Pebblefen::World
