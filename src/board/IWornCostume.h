#pragma once
// What the board's clothing tiles need of the avatar's costumes: word whenever the worn costume
// changes (a clothing tile shows its "worn" background while its costume is worn), and taking
// the costume off when its tile leaves the board, so that the avatar wears the default one. The
// world's costume command serves it.
#include <cstdint>
#include <functional>
#include <string>

namespace Pebblefen::Board {

class IWornCostume {
public:
    using ListenerId = std::uint64_t;
    using Handler = std::function<void(const std::string& costumeId)>;

    virtual ~IWornCostume() = default;
    virtual ListenerId AddOnCostumeChanged(Handler handler) = 0;
    virtual void RemoveOnCostumeChanged(ListenerId id) = 0;
    // The worn costume's item left the board: the avatar goes back to the default costume.
    virtual void TakeOff() = 0;
};

}  // namespace Pebblefen::Board
