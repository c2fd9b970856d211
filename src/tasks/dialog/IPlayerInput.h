#pragma once
// The avatar's walking input (the Player input map) as the dialog player switches it: off while
// a dialog plays, on again once it has ended. The world, above the tasks, serves it.
namespace Pebblefen::Tasks {

class IPlayerInput {
public:
    virtual ~IPlayerInput() = default;
    virtual void SetPlayerInputEnabled(bool enabled) = 0;
};

}  // namespace Pebblefen::Tasks
