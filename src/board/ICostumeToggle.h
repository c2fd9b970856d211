#pragma once
// The information panel's view of a costume's on and off buttons (the avatar's ToggleView, a
// layer above the board): told which costume the selected item is.
#include <string>

namespace Pebblefen::Board {

class ICostumeToggle {
public:
    virtual ~ICostumeToggle() = default;
    virtual void SetData(const std::string& costumeId) = 0;
};

}  // namespace Pebblefen::Board
