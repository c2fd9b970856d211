#pragma once
// The system's pointer image: a sprite's pixels with a hotspot (pixels from its top left). In a
// window the mouse pointer shows it; headless nothing is shown, but the image is kept for tests
// and automation. Setting the image it already shows does nothing.
#include <memory>

#include "platform/engine/Math.h"
#include "platform/ui/Sprite.h"

struct SDL_Cursor;

namespace Engine {

class SystemPointer {
public:
    // Only a window has a pointer to show: headless the image is kept and never applied (nor its
    // pixels read).
    explicit SystemPointer(bool window = false) : window_(window) {}
    ~SystemPointer();
    SystemPointer(const SystemPointer&) = delete;
    SystemPointer& operator=(const SystemPointer&) = delete;

    // Null gives the system's own arrow back.
    void SetImage(const std::shared_ptr<Sprite>& sprite, Vec2 hotspot);
    const std::shared_ptr<Sprite>& Image() const { return image_; }
    Vec2 Hotspot() const { return hotspot_; }
    // How many times the image changed.
    int Changes() const { return changes_; }

private:
    void Apply();

    std::shared_ptr<Sprite> image_;
    Vec2 hotspot_;
    int changes_ = 0;
    bool window_ = false;
    SDL_Cursor* cursor_ = nullptr;
};

}  // namespace Engine
