#pragma once
// What the information panel's default line needs of the item storage's button: whether the
// button is shown at all and whether storage is open to the player. The storage views implement
// it; without one the default line stays empty.
namespace Pebblefen::Board {

class IStorageButtonState {
public:
    virtual ~IStorageButtonState() = default;
    virtual bool IsActive() const = 0;
    virtual bool IsEnabled() const = 0;
};

}  // namespace Pebblefen::Board
