#pragma once
// Where the avatar stands, which the progress record keeps with each ended step. The fox serves
// it (through tutorial/world); where there is none the record keeps (0, 0).
#include "data/DataTypes.h"

namespace Pebblefen::Tutorial {

class IAvatarPosition {
public:
    virtual ~IAvatarPosition() = default;
    virtual Data::Float2 AvatarPosition() const = 0;
};

}  // namespace Pebblefen::Tutorial
