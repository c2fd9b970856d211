/*
 * Polls the mouse button each frame and passes the matching sprite to the system pointer.
 * Construct supplies the services that Update works with.
 */
#include "framework/ui/CustomCursor.h"

#include <utility>

#include "platform/di/InjectorRegistry.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/SystemPointer.h"
#include "platform/ui/UiSystem.h"

namespace Pebblefen::Framework::Ui {

void CustomCursor::Construct(std::shared_ptr<Engine::UiSystem> ui, std::shared_ptr<Engine::SpriteLibrary> sprites,
                             Di::Optional<Engine::SystemPointer> pointer) {
    ui_ = std::move(ui);
    sprites_ = std::move(sprites);
    pointer_ = pointer.Shared();
}

void CustomCursor::Update() {
    // The pointer is an optional dependency; without it the component stays idle.
    if (!ui_ || !sprites_ || !pointer_) return;
    const bool pressed = ui_->Devices().Read(press_).pressed;
    const std::string& address = pressed ? cursorDown : cursorUp;
    // An empty address sends a null image and skips the sprite lookup. The hotspot is the same for
    // both images.
    pointer_->SetImage(address.empty() ? nullptr : sprites_->Get(address), {Hotspot, Hotspot});
}

PF_INJECTABLE_COMPONENT(CustomCursor, "CustomCursor",
                        .Field("cursorUp", &CustomCursor::cursorUp).Field("cursorDown", &CustomCursor::cursorDown));

}  // namespace Pebblefen::Framework::Ui
