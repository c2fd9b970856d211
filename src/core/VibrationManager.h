#pragma once
// An old vibration switch, bound by the core installer; the game reads Haptics instead.
namespace Pebblefen::Core {

class VibrationManager {
public:
    bool active = true;
};

}  // namespace Pebblefen::Core
