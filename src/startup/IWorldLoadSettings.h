#pragma once
// The world loader's view of the remote settings: the keys it reads, and no others.
namespace Pebblefen::Startup {

class IWorldLoadSettings {
public:
    virtual ~IWorldLoadSettings() = default;

    // True from the remote settings' first activation on: the starting world loads after it.
    virtual bool IsReady() const = 0;
    // "PerfMonEnabled" and "PerfMonChance": whether this world load reports its times.
    virtual bool PerfMonEnabled() = 0;
    virtual float PerfMonChance() = 0;
};

}  // namespace Pebblefen::Startup
