#pragma once
// The overlay that celebrates a healed shrine over its board. The world serves it (its scene
// object sits on the board's canvas); without one the shrine's completion continues at once.
#include <functional>

namespace Pebblefen::Board {

class IShrineHealedView {
public:
    virtual ~IShrineHealedView() = default;
    // Shows the overlay; `onContinue` runs once, when the player presses its button.
    virtual void Activate(std::function<void()> onContinue) = 0;
    virtual void Hide() = 0;
};

}  // namespace Pebblefen::Board
