#pragma once
// The device's vibration motor, as far as the game uses it: predefined click effects. A device
// without one binds nothing, and Haptics stays silent.
namespace Pebblefen::Framework::Core {

enum class HapticEffect { Click, HeavyClick };

class IHapticDevice {
public:
    virtual ~IHapticDevice() = default;
    virtual void Initialize() = 0;
    // May throw when the platform refuses; Haptics logs it.
    virtual void Play(HapticEffect effect) = 0;
};

}  // namespace Pebblefen::Framework::Core
