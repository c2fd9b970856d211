#pragma once
// Shows an information screen (a template by content address) over everything, at a sorting
// order (callers use 2, 3 and 4; the higher lies on top); the screen closes itself on a tap.
// Event windows' info buttons use it; without it bound they hide their info button.
#include <string>

namespace Pebblefen::Rewards {

class IInfoScreens {
public:
    virtual ~IInfoScreens() = default;
    virtual void ShowScreen(const std::string& address, int sortingOrder) = 0;
};

}  // namespace Pebblefen::Rewards
