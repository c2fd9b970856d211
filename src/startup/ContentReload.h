#pragma once
// The game started again from its boot scene for new content: every save manager writes its
// pending record as at a pause (a world's and the preload scene's managers drop what is pending
// when their scene goes), the world scenes are unloaded one after another, the preloaded content
// is released and the boot scene replaces every scene. The sound paused by the flush comes back
// for the boot.
#include <memory>

#include "platform/di/Deps.h"
#include "ui/IContentReload.h"

namespace Engine {
class Runtime;
}
namespace Pebblefen::Framework::Core {
class IApplicationLifecycle;
}
namespace Pebblefen::Framework::Ui {
class AddressableAssetLoader;
}

namespace Pebblefen::Startup {

class WorldLoader;

class ContentReload final : public Ui::IContentReload {
public:
    static constexpr const char* BootScene = "Bootstrap";

    using Interfaces = Di::Interfaces<Ui::IContentReload>;
    using Deps = Di::Deps<Engine::Runtime, WorldLoader, Framework::Ui::AddressableAssetLoader,
                          Di::Optional<Framework::Core::IApplicationLifecycle>>;
    ContentReload(std::shared_ptr<Engine::Runtime> runtime, std::shared_ptr<WorldLoader> worlds,
                  std::shared_ptr<Framework::Ui::AddressableAssetLoader> assets,
                  Di::Optional<Framework::Core::IApplicationLifecycle> lifecycle = {});

    Async::Task<void> ReloadContent() override;

private:
    std::shared_ptr<Engine::Runtime> runtime_;
    std::shared_ptr<WorldLoader> worlds_;
    std::shared_ptr<Framework::Ui::AddressableAssetLoader> assets_;
    std::shared_ptr<Framework::Core::IApplicationLifecycle> lifecycle_;
};

}  // namespace Pebblefen::Startup
