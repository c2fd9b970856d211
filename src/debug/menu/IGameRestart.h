#pragma once
// How the debug items start the game again from its first scene, so that the boot chain runs
// with what they rewrote.
namespace Pebblefen::Debug {

class IGameRestart {
public:
    virtual ~IGameRestart() = default;
    virtual void Restart() = 0;
};

}  // namespace Pebblefen::Debug
