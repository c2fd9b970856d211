#pragma once
// Short vibrations on taps, while IsEnabled: off until the game applies the player's vibration
// option to it. A platform failure is logged, never passed on.
#include <memory>

#include "framework/core/IHapticDevice.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"

namespace Pebblefen::Framework::Core {

class Haptics final : public Di::IInitializable {
public:
    using Deps = Di::Deps<Di::Optional<IHapticDevice>>;
    explicit Haptics(Di::Optional<IHapticDevice> device);

    bool IsEnabled = false;

    void Initialize() override;
    void LightClick();
    void HeavyClick();

private:
    void Play(HapticEffect effect);

    std::shared_ptr<IHapticDevice> device_;
};

}  // namespace Pebblefen::Framework::Core
