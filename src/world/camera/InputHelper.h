#pragma once
// Reads a pen, or else the first finger of the touch fingers, for the readers that look at the
// screen as a whole: the board's tiles and pen taps, the settings view, the camera rig's pan.
// One object for the game, held by its container; the pen's press state is shared by every
// caller within a frame, so whichever reads a pen press first marks it seen: a press first seen
// by the pan reader is no tap for DetectPenTap.
#include <memory>

#include "platform/di/Deps.h"
#include "platform/engine/Math.h"

namespace Engine {
class Runtime;
class UiSystem;
}  // namespace Engine

namespace Pebblefen::World {

class InputHelper {
public:
    static constexpr double kTapSeconds = 0.3;
    static constexpr float kTapPixels = 20;

    using Deps = Di::Deps<Engine::UiSystem, Engine::Runtime>;
    InputHelper(std::shared_ptr<Engine::UiSystem> ui, std::shared_ptr<Engine::Runtime> runtime);

    // The pressed pen's position, else the first finger's; false (and (0, 0)) with neither.
    bool TryGetPosition(Engine::Vec2& screenPosition) const;
    Engine::Vec2 GetPosition() const;
    // The pressed pen's movement since its last reading (zero on its first), never over the UI;
    // else the first finger's movement this frame and whether it lies over the UI.
    bool TryGetInputWithDelta(Engine::Vec2& screenDelta, bool& isOverGui);
    // Called once a frame: true on the release of a pen press that lasted less than 0.3 s of
    // game time and ended less than 20 pixels from where it began (tapPosition: where it began).
    bool DetectPenTap(Engine::Vec2& tapPosition);

private:
    std::shared_ptr<Engine::UiSystem> ui_;
    std::shared_ptr<Engine::Runtime> runtime_;
    bool penWasPressed_ = false;
    bool penPressTimed_ = false;  // DetectPenTap saw this press begin
    Engine::Vec2 penLastPosition_;
    double penPressTime_ = 0;
    Engine::Vec2 penPressPosition_;
};

}  // namespace Pebblefen::World
