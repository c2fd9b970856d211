#pragma once
// The credits popup, opened from the settings. Its list stands still for a moment after
// opening, then scrolls down by itself at a steady share of its range per second until it
// reaches the bottom; once there (also when the player dragged it there) it scrolls no more
// until the next opening, which starts again at the top.
//
// Template fields: "ScrollRect" (the scroll view of the credits text; without one the popup
// only shows and closes), "CloseButton" (closes the popup), "waitSeconds" (2), "scrollPerSecond"
// (0.05: 5 % of the range per second).
#include <any>

#include "platform/engine/Ref.h"
#include "ui/binding/BindableSignalView.h"

namespace Engine {
class ScrollRect;
}

namespace Pebblefen::Ui {

class CreditsView : public Ui::BindableSignalView {
public:
    void Show() override;
    void Start() override;
    void Update() override;

    // The fixed-step clock's time of the last opening.
    double ShowStart() const { return showStart; }
    // The automatic scroll reached the bottom.
    bool Finished() const { return finished; }

    Engine::Ref<Engine::ScrollRect> ScrollRect;
    Engine::Ref<Engine::GameObject> CloseButton;
    float waitSeconds = 2;
    float scrollPerSecond = 0.05f;

protected:
    void SetData(const std::any& /*data*/) override {}
    void SetupBindings() override {}

private:
    double showStart = 0;
    bool finished = false;
};

}  // namespace Pebblefen::Ui
