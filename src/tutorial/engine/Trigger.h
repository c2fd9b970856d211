#pragma once
// A yes/no condition about the game that a tutorial step waits on, asked again each time from the
// current game state (only a latched trigger keeps a remembered flag). Asking must be cheap and
// have no effect besides the trigger's own latch: the runner asks every frame while a step waits.
namespace Pebblefen::Tutorial {

class Trigger {
public:
    virtual ~Trigger() = default;
    virtual bool IsTriggered() = 0;
};

// The default start and completion condition of a step.
class AlwaysTrigger final : public Trigger {
public:
    bool IsTriggered() override { return true; }
};

// The default skip condition of a step.
class NeverTrigger final : public Trigger {
public:
    bool IsTriggered() override { return false; }
};

}  // namespace Pebblefen::Tutorial
