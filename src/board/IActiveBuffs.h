#pragma once
// What the board needs of the timed buffs: word of every activation and end of one, so that a
// tile a buff put on the board leaves when that buff ends, and the registry's answers for the
// activation panel of an item that carries a buff. The buffs will implement it; until they come
// the board's stand-in (BuffsStandIn.cpp) runs none.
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

    // Whether buffs can be activated at all (false while the buffs are not part of the game: the
    // activation panel stays hidden rather than offer a button that starts nothing).
    virtual bool RunsBuffs() const = 0;
    // Whether the activation `id` (a tile's ActivatedBuffId) still runs.
    virtual bool IsActive(const std::string& id) const = 0;
    // The seconds left of that activation of `buff`; 0 once it ended or for an unknown id.
    virtual float GetTimeRemainingSeconds(const Data::BuffData& buff, const std::string& id) const = 0;
};

}  // namespace Pebblefen::Board
