#pragma once
// The sound full windows play when they open and close (the sound registry's Swish). The
// sound registry implements it; without one bound, windows open silently.
namespace Pebblefen::Ui {

class IWindowSounds {
public:
    virtual ~IWindowSounds() = default;
    virtual void PlaySwish() = 0;
};

}  // namespace Pebblefen::Ui
