#pragma once
// An old vibration switch, bound by the core installer; the game reads Haptics instead.
namespace Brannic::System {

class VibrationManager {
public:
    bool active = true;
};

}  // namespace Brannic::System
