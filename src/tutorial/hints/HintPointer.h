#pragma once
// The pointer one onboarding hint asks the runner's pointers for: one screen-hand request made
// once and re-sent every frame while the hint shows, and the idle clock that must run out before
// it shows. Hiding fires the runner's hide request only when this hint is the one showing.
#include <memory>

#include "tutorial/engine/TutorialConfig.h"

namespace Di {
class SignalBus;
}

namespace Pebblefen::Tutorial {

class HintPointer {
public:
    HintPointer(std::shared_ptr<Di::SignalBus> signals, double idleSeconds);

    // One frame's verdict: not eligible restarts the idle clock and hides; eligible but idle for
    // less than the idle seconds hides; otherwise the pointer is due (fill Request, then Show).
    bool Due(bool eligible, double now);
    // The idle clock starts again now.
    void Restart(double now) { since_ = now; }
    void Show();
    void Hide();
    bool IsShowing() const { return isShowing_; }
    TutorialConfig::ShowPointerSignal& Request() { return showSignal_; }

private:
    std::shared_ptr<Di::SignalBus> signals_;
    double idleSeconds_;
    double since_ = 0;
    bool isShowing_ = false;
    TutorialConfig::ShowPointerSignal showSignal_;
};

}  // namespace Pebblefen::Tutorial
