/*
 * Keeps the id and start time of the current session and replaces both together, first in
 * Initialize and then at each resume the application lifecycle reports. The constructor already
 * fills them, so the getters give usable values before Initialize runs. LogSessionStart compares
 * the current id with the last one logged, so a new session allows the event again without a flag
 * to reset.
 */
#include "framework/core/PlayerSessionData.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "platform/engine/Runtime.h"

namespace Pebblefen::Framework::Core {

PlayerSessionData::PlayerSessionData(std::shared_ptr<IApplicationLifecycle> appLifecycle,
                                     std::shared_ptr<Engine::Runtime> runtime)
    : appLifecycle_(std::move(appLifecycle)), runtime_(std::move(runtime)) {
    if (!appLifecycle_) throw std::invalid_argument("PlayerSessionData needs the application lifecycle");
    if (!runtime_) throw std::invalid_argument("PlayerSessionData needs the engine runtime");
    lastInterstitialTime_ = runtime_->Clock().UtcNow();
    sessionGuid_ = Framework::Core::Guid::NewGuid();
    sessionStartTime_ = CurrentGameTime();
}

PlayerSessionData::~PlayerSessionData() {
    // The registered callback holds a bare this, so it must be removed before the object goes; 0
    // means none was registered.
    if (pausedListener_ != 0) appLifecycle_->RemoveOnApplicationPaused(pausedListener_);
}

void PlayerSessionData::Initialize() {
    StartSession();
    // A second Initialize begins another session but adds no second listener.
    if (pausedListener_ == 0)
        pausedListener_ = appLifecycle_->AddOnApplicationPaused([this](bool paused) { OnPaused(paused); });
}

void PlayerSessionData::OnPaused(bool paused) {
    if (!paused) StartSession();
}

void PlayerSessionData::StartSession() {
    sessionGuid_ = Framework::Core::Guid::NewGuid();
    sessionStartTime_ = CurrentGameTime();
}

float PlayerSessionData::CurrentGameTime() const { return static_cast<float>(runtime_->GetTime().time); }

void PlayerSessionData::LogSessionStart(Framework::Core::IAnalyticsProvider& analytics,
                                        const Framework::Core::EventParameters* additional) {
    if (loggedSession_ == sessionGuid_) return;
    loggedSession_ = sessionGuid_;

    Framework::Core::EventParameters parameters{{"Value", sessionGuid_.ToString()}};
    if (additional) {
        for (const auto& [key, value] : *additional) {
            // The scan includes entries added by earlier rounds, so a key repeated within the
            // additional parameters throws too.
            for (const auto& existing : parameters)
                if (existing.first == key)
                    throw std::invalid_argument("An item with the same key has already been added. Key: " + key);
            parameters.emplace_back(key, value);
        }
    }
    analytics.SendEvent(Framework::Core::ToString(Framework::Core::DesignEvent::SessionStart), parameters);
}

}  // namespace Pebblefen::Framework::Core
