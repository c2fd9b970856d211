#pragma once
// What decides whether the tutorial's pointers may show: a new player with a level-up waiting
// sees none, and the hand without a parent hides while a popup, the board or a dialog covers
// the screen. The game's answer is GamePointerConditions; tests give their own.
namespace Pebblefen::Tutorial {

class IPointerConditions {
public:
    virtual ~IPointerConditions() = default;
    // A level-up is waiting to be claimed and the player is below level 3.
    virtual bool HoldsForLevelUp() const = 0;
    // The shared overlay is shown, the board is open or a dialog is playing.
    virtual bool IsScreenCovered() const = 0;
};

}  // namespace Pebblefen::Tutorial
