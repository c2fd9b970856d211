/*
 * Moves an on-screen arrow each frame so that it points at an off-screen target. Step finds the
 * camera, asks the subclass for hiding and position, and passes the view to PlaceFinderArrow; the
 * result either parks the arrow or places and turns it. offscreen_ means parked, so switching and
 * icon changes happen only on a transition.
 */
#include "tasks/world/FinderArrow.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/WorldTransform.h"
#include "tasks/world/FinderArrowPlacement.h"

namespace Pebblefen::Tasks {

void FinderArrowBase::ConstructArrow(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Engine::UiSystem> ui) {
    signals_ = std::move(signals);
    ui_ = std::move(ui);
}

void FinderArrowBase::Start() {
    // Hidden until a frame finds its target off screen.
    if (auto* arrow = ArrowSprite.Get()) arrow->SetActive(false);
    // Counts as parked from the start, so the first shown placement switches the arrow on.
    offscreen_ = true;
    if (auto* button = Button.Get()) {
        button->onClick.AddListener([this] { Click(); }, SelfRef<FinderArrowBase>().Lock());
        if (button->Owner())
            if (auto image = button->Owner()->GetComponentShared<Engine::Image>()) buttonImage_ = image;
    }
    ShowButtonSprite();
}

// A null sprite leaves the image as it is.
void FinderArrowBase::ShowButtonSprite() {
    buttonOverrideSprite_ = ButtonSprite();
    if (auto* image = buttonImage_.Get(); image && buttonOverrideSprite_) image->SetSprite(buttonOverrideSprite_);
}

Engine::Camera* FinderArrowBase::MainCamera() {
    // The island's camera, tagged "MainCamera", is kept even while it is off (the board open).
    // Until it is there (while the island loads) the arrow stays hidden; it asks now and then.
    if (auto* camera = mainCamera_.Get()) return camera;
    if (cameraSearchWait_ > 0) {
        --cameraSearchWait_;
        return nullptr;
    }
    // Set before the search, so every failed attempt is followed by 30 calls that return null, and
    // the 31st searches again.
    cameraSearchWait_ = kCameraSearchFrames;
    if (!GetScene()) return nullptr;
    auto* found = Engine::Camera::Main(GetRuntime().Scenes());
    if (!found || !found->Owner() || found->Owner()->tag != "MainCamera") return nullptr;
    mainCamera_ = found->SelfRef<Engine::Camera>();
    return found;
}

// In camera pixels. With a 1000x2000 screen, a 500x1000 camera and a safe area at y 100 with
// height 1700, the middle is 950 from the bottom, scaled by 0.5 to 475, which gives y 1000 - 475 =
// 525. Side insets are ignored: x is the camera's middle.
Engine::Vec2 FinderArrowBase::SafeCentre(const Engine::Camera& camera) const {
    const Engine::Vec2 pixels = camera.PixelSize();
    if (!ui_) return {pixels.x * 0.5f, pixels.y * 0.5f};
    // The safe area counts up from the screen's bottom; the camera's screen points count down.
    const Engine::Vec2 screen = ui_->ScreenSize();
    const Engine::Rect safe = ui_->SafeArea();
    const float fromBottom = safe.y + safe.h * 0.5f;
    const float scaleY = screen.y > 0 ? pixels.y / screen.y : 1.0f;
    return {pixels.x * 0.5f, pixels.y - fromBottom * scaleY};
}

void FinderArrowBase::Park(const Engine::Camera& camera) {
    // Moves the object only on the first call; it is not moved again while parked, even if the
    // camera moves.
    if (offscreen_) return;
    if (auto* arrow = ArrowSprite.Get()) arrow->SetActive(false);
    if (auto* self = Owner()) {
        const Engine::Vec2 far = camera.ScreenToWorld(SafeCentre(camera) + hiddenOffset);
        self->GetTransform().localPosition = Engine::LocalPositionFor(*self, far);
    }
    offscreen_ = true;
}

void FinderArrowBase::Step() {
    Engine::Camera* camera = MainCamera();
    if (!camera) return;
    // The island is not shown (the board covers it): no arrows.
    if (IsHidden() || !camera->IsActiveAndEnabled()) {
        Park(*camera);
        return;
    }
    const Engine::Vec2 target = GetPosition();
    const Engine::Vec2 pixels = camera->PixelSize();
    const float size = camera->orthographicSize;
    // orthographicSize is half the view's height: 1000x2000 pixels at size 10 gives half sizes 5
    // and 10. The box is centred on the camera, but the line to the target starts at the safe
    // area's middle.
    FinderArrowView view{.Centre = camera->Position(),
                         .HalfSize = {pixels.y > 0 ? pixels.x / pixels.y * size : size, size},
                         .ScreenPoint = camera->ScreenToWorld(SafeCentre(*camera))};
    const FinderArrowPlacement placement = PlaceFinderArrow(view, target);
    if (!placement.Shown) {
        Park(*camera);
        return;
    }
    angle_ = placement.Angle;
    if (offscreen_) {
        if (auto* arrow = ArrowSprite.Get()) arrow->SetActive(true);
        offscreen_ = false;
        ShowButtonSprite();
    }
    if (auto* self = Owner()) {
        auto& transform = self->GetTransform();
        transform.localPosition = Engine::LocalPositionFor(*self, placement.Position);
        // A target straight to the right has angle 0 and turns the arrow by 180; the icon below
        // gets -180, which cancels it when the icon hangs under this object.
        transform.localRotation = angle_ + 180.0f;
    }
    if (auto* icon = Icon.Get(); icon && icon->Owner())
        icon->Owner()->GetTransform().localRotation = -(angle_ + 180.0f);
}

}  // namespace Pebblefen::Tasks
