#pragma once
// A still, half-resolution picture of the world behind the UI: when the board opens, the bottom
// bar asks for it (CaptureSignal) and then switches the world camera off, so the island is not
// drawn every frame while the board covers it. The picture is taken once per opening (and
// painted when something first draws or reads it) into one texture of half the main camera's
// pixel size, which is kept and reused until that size changes, and shown stretched to full
// size: in Destination (an image of the UI) and in Backdrop, a world sprite under the board,
// drawn by the board's camera.
#include <memory>

#include "platform/di/Deps.h"
#include "platform/di/Subscription.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace Di {
class SignalBus;
}
namespace Engine {
class Camera;
class Image;
class SpriteRenderer;
class Texture;
class UiSystem;
}  // namespace Engine

namespace Pebblefen::Hud {

class CameraBackground : public Engine::Component {
public:
    struct CaptureSignal {
        Engine::Camera* SourceCamera = nullptr;
    };

    Engine::Ref<Engine::Image> Destination;
    Engine::Ref<Engine::SpriteRenderer> Backdrop;

    void Construct(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Engine::UiSystem> ui);
    void OnDestroy() override;

    // A texture of half the main camera's pixel size (each halved by integer division).
    void CreateTexture();
    void CaptureSnapshot(const CaptureSignal& signal);

    const std::shared_ptr<Engine::Texture>& Texture() const { return rt_; }
    int ResWidth() const { return resWidth_; }
    int ResHeight() const { return resHeight_; }
    // The size the picture is shown at: the full camera size.
    Engine::Vec2 ShownSize() const { return {static_cast<float>(resWidth_), static_cast<float>(resHeight_)}; }
    // How many textures were made so far (a second opening at the same size makes none).
    int TexturesMade() const { return texturesMade_; }

private:
    Engine::Camera* FindMainCamera() const;
    void Paint(Engine::Camera& camera);
    void Show();

    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Engine::UiSystem> ui_;
    std::vector<Di::Subscription> subscriptions_;
    std::shared_ptr<Engine::Texture> rt_;
    int resWidth_ = 0, resHeight_ = 0;
    int texturesMade_ = 0;
};

}  // namespace Pebblefen::Hud
