/*
 * Builds the panel while it is inactive, gives it services and a sorting canvas, and only then
 * switches it on. The action keeps just a weak reference, through which callers can ask whether
 * the panel is still up.
 */
#include "tutorial/actions/ShowScreenAction.h"

#include "platform/base/Log.h"
#include "platform/di/Container.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Canvas.h"

namespace Pebblefen::Tutorial {

ShowScreenAction::ShowScreenAction(std::string assetPath, int sortingOrder, Di::Container& container,
                                   std::shared_ptr<Engine::Runtime> runtime)
    : assetPath_(std::move(assetPath)),
      sortingOrder_(sortingOrder),
      container_(&container),
      runtime_(std::move(runtime)) {}

// The reference can still lock while the object is already destroyed or switched off, so all three
// states are tested.
Engine::GameObject* ShowScreenAction::Screen() const {
    auto screen = screen_.lock();
    return screen && !screen->IsDestroyed() && screen->ActiveSelf() ? screen.get() : nullptr;
}

Async::Task<void> ShowScreenAction::Invoke() {
    auto& scenes = runtime_->Scenes();
    Engine::GameObject* parent = scenes.FindWithTag(CanvasTag, true);
    if (!parent)
        Engine::Log::Warning("[ShowScreenAction] No object tagged Canvas: " + assetPath_ + " stands at the scene root");
    // Made inactive and injected, so that its components start with their services.
    auto& screen = scenes.Instantiate(assetPath_, parent, [this](Engine::GameObject& made) {
        made.SetActive(false);
        container_->InjectTree(made);
    });
    auto* canvas = screen.GetComponent<Engine::Canvas>();
    // A template without a canvas of its own gets one, as the layer and order below need a canvas
    // that overrides its parent's sorting.
    if (!canvas) canvas = &screen.AddComponent<Engine::Canvas>();
    canvas->overrideSorting = true;
    canvas->sortingLayerName = SortingLayer;
    canvas->sortingOrder = sortingOrder_;
    screen.SetActive(true);
    // Weak, so the action does not keep a closed panel alive. A second run replaces it, and an
    // earlier panel still open is then no longer reported.
    screen_ = screen.Shared();
    co_return;
}

}  // namespace Pebblefen::Tutorial
