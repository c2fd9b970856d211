/*
 * Takes a reward from the granting call to its recorded and applied effect, at once or after a
 * sprite's flight. The immediate calls go straight to GrantAndRecord; the particle calls put it in
 * the arrival callback of FlyParticle, so nothing is recorded or applied while the sprite is in
 * the air. The subclass supplies the effect in GrantRewardInternal and can move the flight's end
 * through ScreenDestination.
 */
#include "rewards/RewardGranter.h"

#include "platform/di/SignalBus.h"
#include "rewards/ITileParticles.h"
#include "rewards/RewardHistory.h"
#include "rewards/RewardInfo.h"
#include "rewards/ShowFancyUnlockCommand.h"

namespace Pebblefen::Rewards {

// The record is written before the effect, so a granter that throws or turns the reward down still
// leaves a history entry. The event instance id goes to the granter but not to the history.
void RewardGranter::GrantAndRecord(const Data::RewardData& reward, std::string_view reason,
                                   std::string_view transactionId, std::string_view eventId,
                                   std::string_view eventInstanceId) {
    if (services_->history) services_->history->RecordGrant(reward, reason, transactionId, eventId);
    GrantRewardInternal(reward, reason, transactionId, eventId, eventInstanceId);
}

void RewardGranter::GrantReward(const Data::RewardData& reward, std::string_view reason, std::string_view transactionId,
                                std::string_view eventId, std::string_view eventInstanceId) {
    GrantAndRecord(reward, reason, transactionId, eventId, eventInstanceId);
}

void RewardGranter::GrantRemoteCommandReward(const Data::RewardData& reward) {
    GrantAndRecord(reward, "RemoteCommand", "None", "", "");
}

void RewardGranter::GrantFancyReward(const Data::RewardData& reward, std::function<void()> dismiss,
                                     std::string_view reason, std::string_view transactionId, std::string_view eventId,
                                     std::string_view eventInstanceId) {
    // The grant is complete before the splash is fired, so `dismiss` has no part in it.
    GrantAndRecord(reward, reason, transactionId, eventId, eventInstanceId);
    ShowFancyUnlockCommand::InvokeSignal splash;
    splash.Description = services_->info ? services_->info->GetRewardName(reward) : reward.Name;
    splash.IconReward = reward;
    splash.HasIconReward = true;
    splash.AutoDismiss = false;
    splash.Priority = 2;
    splash.HideAction = std::move(dismiss);
    services_->signals->Fire(splash);
}

void RewardGranter::FlyParticle(const Data::RewardData& reward, Engine::Vec2 from, const std::string& icon,
                                std::function<void()> onArrival) {
    auto& particles = *services_->particles;
    const Engine::Vec2 screen = particles.ScreenSize();
    // On a 1920 by 1080 screen the default destination {1770, 150} is passed on as {1770, 930}.
    const Engine::Vec2 destination = ScreenDestination(screen);  // from the bottom: the screen's y grows down
    particles.FlyToScreen(reward, icon, from, {destination.x, screen.y - destination.y}, 2.0f, std::move(onArrival));
}

void RewardGranter::GrantParticleReward(const Data::RewardData& reward, Engine::Vec2 from, const std::string& icon,
                                        const std::string& reason, const std::string& transactionId,
                                        const std::string& eventId, const std::string& eventInstanceId) {
    // The closure copies the reward and the texts, since the caller's references may be gone on
    // arrival. The granter is held as a bare `this`, so it must outlive the flight.
    FlyParticle(reward, from, icon, [this, reward, reason, transactionId, eventId, eventInstanceId] {
        GrantAndRecord(reward, reason, transactionId, eventId, eventInstanceId);
    });
}

void RewardGranter::GrantParticleReward(const Data::RewardData& reward, Engine::Vec2 from, const std::string& reason) {
    GrantParticleReward(reward, from, {}, reason, "None", {}, {});
}

// Goes through the virtual GrantParticleReward, so a subclass that overrides that flight changes
// its event rewards too.
void RewardGranter::GrantEventReward(const Data::RewardData& reward, Engine::Vec2 from, Engine::Vec2,
                                     const std::string& reason, const std::string& transactionId,
                                     const std::string& eventId, const std::string& eventInstanceId) {
    GrantParticleReward(reward, from, {}, reason, transactionId, eventId, eventInstanceId);
}

}  // namespace Pebblefen::Rewards
