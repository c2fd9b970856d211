#pragma once
// Owns the game's input maps (Controls) for the game scene: made and switched on when the
// container starts, read from the devices once a frame just after the UI has routed that
// frame's pointer input, and gone when the container is disposed or the app quits. Losing focus
// switches every map off; gaining it switches every map on again, including those a dialog or
// the board had switched off.
#include <memory>

#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "platform/engine/Runtime.h"

namespace Engine {
class UiSystem;
}
namespace Pebblefen::Framework::Core {
class IApplicationLifecycle;
}

namespace Pebblefen::World {

class Controls;

class InputManager final : public Di::IInitializable, public Di::IDisposable {
public:
    // Among the input phase's hooks: after the UI's routing (UiSystem::kInputOrder).
    static constexpr int kInputOrder = 150;

    using Deps = Di::Deps<Framework::Core::IApplicationLifecycle, Engine::UiSystem, Engine::Runtime>;
    using Interfaces = Di::Interfaces<Di::IInitializable, Di::IDisposable>;
    InputManager(std::shared_ptr<Framework::Core::IApplicationLifecycle> applicationLifecycle,
                 std::shared_ptr<Engine::UiSystem> ui, std::shared_ptr<Engine::Runtime> runtime);
    ~InputManager() override;

    void Initialize() override;
    void Dispose() override;

    // Null before initialisation and after disposal.
    Controls* GetControls() const { return controls_.get(); }

    void OnFocus(bool hasFocus);
    void OnQuit();

private:
    std::shared_ptr<Framework::Core::IApplicationLifecycle> applicationLifecycle_;
    std::shared_ptr<Engine::UiSystem> ui_;
    std::shared_ptr<Engine::Runtime> runtime_;
    std::unique_ptr<Controls> controls_;
    Engine::FrameHook readHook_;
    std::uint64_t focusId_ = 0, quitId_ = 0;
    bool isQuitting_ = false;
};

}  // namespace Pebblefen::World
