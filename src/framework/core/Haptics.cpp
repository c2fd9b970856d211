/*
 * Forwards click effects to an optional vibration device and logs any std::exception it throws, so
 * the caller carries on.
 */
#include "framework/core/Haptics.h"

#include <exception>

#include "platform/base/Log.h"

namespace Pebblefen::Framework::Core {

Haptics::Haptics(Di::Optional<IHapticDevice> device) : device_(device.Shared()) {}

void Haptics::Initialize() {
    // IsEnabled is not consulted here, so the device is already set up if the flag turns on later.
    if (!device_) return;
    try {
        device_->Initialize();
    } catch (const std::exception& e) {
        Engine::Log::Exception(e, "Haptics.Initialize");
    }
}

void Haptics::LightClick() { Play(HapticEffect::Click); }
void Haptics::HeavyClick() { Play(HapticEffect::HeavyClick); }

void Haptics::Play(HapticEffect effect) {
    if (!IsEnabled || !device_) return;
    try {
        device_->Play(effect);
    } catch (const std::exception& e) {
        Engine::Log::Exception(e, "Haptics");
    }
}

}  // namespace Pebblefen::Framework::Core
