#pragma once
// Sets the system pointer image each frame: `cursorDown` while the primary mouse button is held,
// else `cursorUp` (sprite addresses), with the hotspot 16 pixels in from the top left.
//
//   - {name: Cursor, components: [{type: CustomCursor, cursorUp: Atlas/Cursors/CursorUp,
//                                   cursorDown: Atlas/Cursors/CursorDown}]}
#include <memory>
#include <string>

#include "platform/di/Deps.h"
#include "platform/engine/Component.h"
#include "platform/ui/InputDevices.h"

namespace Engine {
class SpriteLibrary;
class SystemPointer;
class UiSystem;
}  // namespace Engine

namespace Pebblefen::Framework::Ui {

class CustomCursor : public Engine::Component {
public:
    static constexpr float Hotspot = 16;

    std::string cursorUp;
    std::string cursorDown;

    void Construct(std::shared_ptr<Engine::UiSystem> ui, std::shared_ptr<Engine::SpriteLibrary> sprites,
                   Di::Optional<Engine::SystemPointer> pointer);
    void Update() override;

private:
    std::shared_ptr<Engine::UiSystem> ui_;
    std::shared_ptr<Engine::SpriteLibrary> sprites_;
    std::shared_ptr<Engine::SystemPointer> pointer_;
    Engine::ControlPath press_ = Engine::ControlPath::Parse("<Mouse>/press");
};

}  // namespace Pebblefen::Framework::Ui
