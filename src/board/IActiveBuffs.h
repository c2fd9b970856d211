#pragma once
// What the board needs of the timed buffs: word of every activation and end of one, so that a
// buff tile leaves the board when its buff ends, the start and end of a tile's buff, and the
// registry's answers for the activation panel of an item that carries a buff (the HUD's top bar
// hears it too). The buff registry
// of the achievements serves it; a host without it runs no buffs (the panel is not offered).
#include <cstdint>
#include <functional>
#include <string>

namespace Pebblefen::Data {
struct BuffData;
}

namespace Pebblefen::Board {

struct BuffChange {
    std::string Attribute;
    std::string Name;  // the buff's name, as a tile's definition names it (BuffName)
    bool IsActive = false;
    std::string Id;  // the activation's id, as a tile placed by it records it
};

class IActiveBuffs {
public:
    using ListenerId = std::uint64_t;
    using Handler = std::function<void(const BuffChange&)>;

    virtual ~IActiveBuffs() = default;
    virtual ListenerId AddOnBuffChanged(Handler handler) = 0;
    virtual void RemoveOnBuffChanged(ListenerId id) = 0;

    // Whether buffs can be activated at all (false where the buffs are not part of the game: the
    // activation panel stays hidden rather than offer a button that starts nothing).
    virtual bool RunsBuffs() const = 0;
    // Starts `buff` under `id` (a tile's ActivatedBuffId) and ends the first buff with `id`.
    virtual void ActivateBuff(const Data::BuffData& buff, const std::string& id) = 0;
    virtual void DeactivateBuff(const std::string& id) = 0;
    // The name of the running buff started last; empty while none runs.
    virtual std::string LatestRunningBuff() const = 0;
    // Whether the activation `id` (a tile's ActivatedBuffId) still runs.
    virtual bool IsActive(const std::string& id) const = 0;
    // The seconds left of that activation of `buff`; the whole duration for an id not running.
    virtual float GetTimeRemainingSeconds(const Data::BuffData& buff, const std::string& id) const = 0;
};

}  // namespace Pebblefen::Board
