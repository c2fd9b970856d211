#pragma once
// The user-prompt scheduler: at its container's start it initialises every bound prompt, in the
// order they were bound, then once a second (game time) offers each the chance to show, unless a
// window or popup is on screen (the shared overlay is up): then no prompt is looked at, so no ask
// is used up behind a popup.
#include <memory>

#include "accounts/IUserPromptAction.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"

namespace Engine {
class Timer;
class Timers;
}  // namespace Engine
namespace Pebblefen::Framework::Ui {
class ISharedOverlayView;
}

namespace Pebblefen::Accounts {

class UserPrompts final : public Di::IInitializable, public Di::IDisposable {
public:
    static constexpr double CheckSeconds = 1.0;

    using Interfaces = Di::Interfaces<Di::IInitializable, Di::IDisposable>;
    using Deps = Di::Deps<Framework::Ui::ISharedOverlayView, Di::All<IUserPromptAction>, Engine::Timers>;
    UserPrompts(std::shared_ptr<Framework::Ui::ISharedOverlayView> overlay, Di::All<IUserPromptAction> prompts,
                std::shared_ptr<Engine::Timers> timers);
    ~UserPrompts() override;

    void Initialize() override;
    void Dispose() override;
    void CheckPrompts();

private:
    std::shared_ptr<Framework::Ui::ISharedOverlayView> overlay_;
    Di::All<IUserPromptAction> prompts_;
    std::shared_ptr<Engine::Timers> timers_;
    std::shared_ptr<Engine::Timer> timer_;
};

}  // namespace Pebblefen::Accounts
