#pragma once
// The container's lifecycle steps. A service takes part by deriving from the interface and
// being bound I+S (or bound under the interface itself); a service bound only as itself or
// under another interface is never called, whatever hooks it has.
//   Initialize  once, when its container starts, after every injection
//   Tick        every frame (the engine's update phase); LateTick in the late-update phase
//   Dispose     once, when its container is destroyed (its scene unloads)
// Each step runs in the container's start order (binding order, each service after the services
// of its own container it needs; see Container::Start). An exception escaping a hook is logged
// and the step goes on.
namespace Di {

class IInitializable {
public:
    virtual ~IInitializable() = default;
    virtual void Initialize() = 0;
};

class ITickable {
public:
    virtual ~ITickable() = default;
    virtual void Tick() = 0;
};

class ILateTickable {
public:
    virtual ~ILateTickable() = default;
    virtual void LateTick() = 0;
};

class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

}  // namespace Di
