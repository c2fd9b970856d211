#pragma once
// The tutorial's pointers: a pool of world pointers ("Templates/WorldPointer", made at the scene
// root) and the one hand on the canvas ("Templates/TutorialHand", under the object tagged
// "Canvas"), shown on TutorialConfig::ShowPointerSignal and hidden on HidePointerSignal.
//
// A request is ignored while a new player (below level 3) has a level-up waiting. A request with
// a delay starts the delay's clock (game time) and shows nothing until it has run out; the runner
// repeats its requests every tenth of a second, so the pointer shows at the first repeat after
// the delay, and a hide starts the wait anew. A world request reuses the active pointer already at
// that place, else takes a free one; with the pool full it is ignored. The hand moves (and its
// tap restarts) only when the target moves by more than half a world unit (on screen, at the main
// camera's scale); it stands on the canvas at the request's screen point, or where the main camera
// sees the world position when there is none. With a parent it shows
// exactly while the parent is shown, without one only while nothing covers the screen.
#include <array>
#include <memory>
#include <optional>

#include "platform/di/Lifecycle.h"
#include "platform/di/Subscription.h"
#include "platform/engine/Math.h"
#include "tutorial/engine/TutorialConfig.h"

namespace Di {
class Container;
class SignalBus;
}  // namespace Di
namespace Engine {
class GameObject;
class Runtime;
}  // namespace Engine

namespace Pebblefen::Tutorial {

class IPointerConditions;
class TutorialHand;

// Puts a canvas object's point at a screen point (pixels from the top-left), in its parent's
// rectangle.
void PlaceOnCanvas(Engine::GameObject& object, Engine::Vec2 screen);

class TutorialPointers final : public Di::IInitializable, public Di::IDisposable {
public:
    static constexpr int MaximumNumberOfWorldPointers = 3;
    static constexpr const char* WorldPointerTemplate = "Templates/WorldPointer";
    static constexpr float SamePlace = 0.5f;  // world units in the x-y plane

    // From the game scene's container (which injects the hand).
    static std::shared_ptr<TutorialPointers> Create(Di::Container& container);
    TutorialPointers(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Engine::Runtime> runtime,
                     std::shared_ptr<IPointerConditions> conditions, Di::Container* container);
    ~TutorialPointers() override;

    // Makes the pool and the hand and listens.
    void Initialize() override;
    void Dispose() override;

    void ShowPointer(const TutorialConfig::ShowPointerSignal& request);
    void ShowPointer(TutorialPointerType type, Engine::Vec2 world, std::optional<Data::Float2> screen,
                     bool restartAnimation, Engine::GameObject* parent);
    void CancelDelayTimer() { delayEnd_.reset(); }
    void HidePointers();

    Engine::GameObject* Hand() const;
    TutorialHand* HandView() const;
    Engine::GameObject* WorldPointer(int index) const;
    bool IsDelayPending() const;
    // Where the hand points, in screen pixels; none before the canvas has been laid out.
    std::optional<Engine::Vec2> HandScreenPoint() const;

private:
    double GameTime() const;
    float SamePlacePixels() const;
    void ShowWorld(Engine::Vec2 world);
    void ShowScreen(Engine::Vec2 world, std::optional<Data::Float2> screen, bool restartAnimation,
                    Engine::GameObject* parent);

    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Engine::Runtime> runtime_;
    std::shared_ptr<IPointerConditions> conditions_;
    Di::Container* container_;
    std::array<std::shared_ptr<Engine::GameObject>, MaximumNumberOfWorldPointers> worldPointers_{};
    std::shared_ptr<Engine::GameObject> screenPointer_;
    std::optional<double> delayEnd_;  // game time at which a delayed request may show
    Di::Subscription shown_, hidden_;
};

}  // namespace Pebblefen::Tutorial
