#pragma once
// A shrine in the world whose looks follow its grid task: slimed while the task waits, lit with
// flames once it is enabled, healed when its board is solved. The grid task's marker names it;
// the world's shrine derives from it, so the tasks reach it without knowing it.
#include "platform/async/Task.h"
#include "platform/engine/Component.h"

namespace Pebblefen::Tasks {

class ShrineTarget : public Engine::Component {
public:
    // The lit look, the flames popping in one after another (with its camera shot, when it has
    // one for that).
    virtual Async::Task<void> ActivateShrine() = 0;
    // The slimed look, no flames.
    virtual void DeactivateShrine() = 0;
    // The healing: the flames pop out, the slime dissolves into the healed look.
    virtual Async::Task<void> HealShrine() = 0;
    // The healed look at once.
    virtual void HealShrineFast() = 0;
    // The scene's hook for an active or healed shrine.
    virtual void ShrineActivated() = 0;
};

}  // namespace Pebblefen::Tasks
