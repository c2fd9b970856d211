#pragma once
// The back key leaves the view on top, the way the player would: it taps the view's marked
// way-out button (BackKeyButton) while that is shown and can be tapped; a view without one
// that closes on a tap outside it hides, as after that tap. A view that offers neither just now
// (a reward still flying in, before its button shows) keeps the screen. With no view on top the
// key does nothing.
#include <cstdint>
#include <memory>

#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"

namespace Engine {
class GameObject;
class UiSystem;
}  // namespace Engine

namespace Pebblefen::Framework::Ui {

class IAbstractView;
class ISharedOverlayView;

class BackKeyHandler final : public Di::IInitializable, public Di::IDisposable {
public:
    using Deps = Di::Deps<Di::Optional<Engine::UiSystem>, ISharedOverlayView>;
    BackKeyHandler(Di::Optional<Engine::UiSystem> ui, std::shared_ptr<ISharedOverlayView> overlay);
    ~BackKeyHandler() override;
    BackKeyHandler(const BackKeyHandler&) = delete;
    BackKeyHandler& operator=(const BackKeyHandler&) = delete;

    void Initialize() override;
    void Dispose() override;

    // What one press of the key does now.
    void Back();
    // What the back key taps on `view`: the first shown object below the view's object marked
    // BackKeyButton that takes a tap now (a button on it must be pressable); null when there is
    // none.
    static Engine::GameObject* BackTargetOf(const IAbstractView& view);

private:
    std::shared_ptr<Engine::UiSystem> ui_;
    std::shared_ptr<ISharedOverlayView> overlay_;
    std::uint64_t listener_ = 0;
};

}  // namespace Pebblefen::Framework::Ui
