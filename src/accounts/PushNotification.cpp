/*
 * Starts push only after consent: GotConsent has to come before Init, because an Init without it
 * returns silently and is not repeated from here.
 */
#include "accounts/PushNotification.h"

#include <stdexcept>
#include <string>

#include "framework/core/EnvironmentConfig.h"
#include "framework/core/ICoreGameData.h"
#include "platform/base/Log.h"
#include "platform/engine/DeviceInfo.h"

namespace Pebblefen::Accounts {

// Both services are checked here, so Init can use them without a test.
PushNotification::PushNotification(std::shared_ptr<Framework::Core::ICoreGameData> gameData,
                                   std::shared_ptr<Engine::DeviceInfo> device)
    : gameData_(std::move(gameData)), device_(std::move(device)) {
    if (!gameData_ || !device_) throw std::invalid_argument("PushNotification: a dependency is missing");
}

void PushNotification::GotConsent() {
    if (needsConsent_) hasConsent_ = true;
}

void PushNotification::Init() {
    if (needsConsent_ && !hasConsent_) return;
    const std::string platform = device_->Platform();
    // A platform without an entry leaves started_ false; this is logged, not thrown.
    const auto config = gameData_->GetEnvironmentConfig().GetOneSignalConfig(platform);
    if (!config) {
        Engine::Log::Info("Unsupported platform " + platform);
        return;
    }
    // The key stays out of the log: it is the push service's secret.
    started_ = true;
    Engine::Log::Info("[PushNotification] Starting push service on " + platform);
}

}  // namespace Pebblefen::Accounts
