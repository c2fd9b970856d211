/*
 * Decides whether the saves on this device stay with the signed-in id. Run takes that id from
 * BootRun, so the user has to be known by now. SettleLocalPlayerId works on the "LocalUserId"
 * preference: its earlier branches may rewrite it, and the last comparison deletes the saves only
 * if the ids still differ.
 */
#include "startup/boot/LocalPlayerIdStep.h"

#include "core/PebblefenEvents.h"
#include "data/cloud/CloudSaveSync.h"
#include "framework/core/IAnalyticsProvider.h"
#include "framework/core/LoadTimeTracker.h"
#include "framework/data/DataReset.h"
#include "framework/data/IFileIO.h"
#include "platform/base/Log.h"
#include "platform/engine/Preferences.h"
#include "startup/IBootSettings.h"
#include "startup/boot/BootRun.h"

namespace Pebblefen::Startup {

LocalPlayerIdStep::LocalPlayerIdStep(std::shared_ptr<Engine::Preferences> preferences,
                                     std::shared_ptr<IBootSettings> serverSettings,
                                     std::shared_ptr<Framework::Core::IAnalyticsProvider> analyticsProvider,
                                     std::shared_ptr<Framework::Data::IFileIO> fileIO,
                                     std::shared_ptr<Framework::Core::LoadTimeTracker> loadTimeTracker)
    : preferences_(std::move(preferences)),
      serverSettings_(std::move(serverSettings)),
      analyticsProvider_(std::move(analyticsProvider)),
      fileIO_(std::move(fileIO)),
      loadTimeTracker_(std::move(loadTimeTracker)) {}

Async::Task<StepOutcome> LocalPlayerIdStep::Run(BootRun& run) {
    SettleLocalPlayerId(run.UserId());
    loadTimeTracker_->EndEvent("Authentication");
    co_return StepOutcome::Continue;
}

// Example with the identity setting on and no open switch: A is stored and B signs in, so the
// saves go, the event carries Id A and Value B, and "LocalUserId" becomes B. With the setting off,
// A stays and so do the saves.
void LocalPlayerIdStep::SettleLocalPlayerId(const std::string& userId) {
    auto& prefs = *preferences_;
    // On a first install this makes both ids equal, so the last comparison deletes nothing.
    if (prefs.GetString("LocalUserId", "").empty()) {
        Engine::Log::Info("Cloud new install detected, updating local player id to " + userId);
        prefs.SetString("LocalUserId", userId);
    }
    const std::string local = prefs.GetString("LocalUserId", "");
    Engine::Log::Info("Cloud Login UserId -  " + userId);
    Engine::Log::Info("Cloud Local UserId -  " + local);
    if (Data::CloudSaveSync::IsAccountSwitchOpen(prefs)) {
        if (userId == prefs.GetString(Data::CloudSaveSync::AccountSwitchKey)) {
            // The device never reached the other account: nothing to choose.
            Engine::Log::Info("Account switch did not happen, closing it");
            // Closing the switch doesn't settle the id: the comparison below still runs.
            Data::CloudSaveSync::CloseAccountSwitch(prefs);
        } else if (serverSettings_->IdentityEnabled()) {
            // The game ended while the player chose whose progress stays: this device's is kept
            // under the new account, and the cloud-save policy asks again before it uploads.
            Engine::Log::Info("Account switch left open, keeping this device's progress for " + userId);
            // Recording the new id here is what keeps the files, since the comparison below then
            // finds both ids equal. The switch itself stays open.
            prefs.SetString("LocalUserId", userId);
        }
    }
    // Read again because the switch branch may just have changed it, which leaves local out of
    // date.
    const std::string current = prefs.GetString("LocalUserId", "");
    if (userId != current && serverSettings_->IdentityEnabled()) {
        // The files go before the new id is recorded, so if the deletion throws, the ids still
        // differ and the next boot tries again.
        Framework::Data::DataReset::DeleteLocalSaveFiles(*fileIO_);
        prefs.SetString("LastSaveDate", "");
        analyticsProvider_->SendEvent(
            Core::ToString(Core::PebblefenEvents::Account),
            Framework::Core::EventParameters{{"Type", "UserIdChanged"}, {"Id", current}, {"Value", userId}});
        prefs.SetString("LocalUserId", userId);
    }
    prefs.Save();
}

}  // namespace Pebblefen::Startup
