#pragma once
// What the board needs of the tip jar: whether it takes social points now, and filling it.
namespace Pebblefen::Board {

class ITipJar {
public:
    virtual ~ITipJar() = default;
    // Switched on for this player.
    virtual bool IsActive() const = 0;
    // Every reward level reached: it takes nothing more this period.
    virtual bool IsComplete() const = 0;
    // Adds the amount to the social currency (reason "TipJar") and to the jar's fill.
    virtual void Increment(int amount) = 0;
};

}  // namespace Pebblefen::Board
