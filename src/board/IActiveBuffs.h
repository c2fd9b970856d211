#pragma once
// What the board's tiles need of the timed buffs: word of every activation and end of one, so
// that a tile a buff put on the board leaves when that buff ends. The buffs will implement it;
// until they come the board's stand-in (BuffsStandIn.cpp) has none.
#include <cstdint>
#include <functional>
#include <string>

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
};

}  // namespace Pebblefen::Board
