/*
 * Runs the reload as one task whose order matters: the flush needs the save managers alive, and
 * the preloaded assets are released only once the worlds that may use them are gone.
 */
#include "startup/ContentReload.h"

#include "framework/core/ApplicationLifecycle.h"
#include "framework/ui/AddressableAssetLoader.h"
#include "platform/base/Log.h"
#include "platform/engine/Runtime.h"
#include "startup/WorldLoader.h"

namespace Pebblefen::Startup {

ContentReload::ContentReload(std::shared_ptr<Engine::Runtime> runtime, std::shared_ptr<WorldLoader> worlds,
                             std::shared_ptr<Framework::Ui::AddressableAssetLoader> assets,
                             Di::Optional<Framework::Core::IApplicationLifecycle> lifecycle)
    : runtime_(std::move(runtime)),
      worlds_(std::move(worlds)),
      assets_(std::move(assets)),
      lifecycle_(std::move(lifecycle)) {}

Async::Task<void> ContentReload::ReloadContent() {
    Engine::Log::Info("[ContentReload] saving, then booting again for the new content");
    // The flush needs the concrete lifecycle class. When none was injected, or it is another
    // implementation, the cast gives null and the reload goes on without it.
    if (auto lifecycle = std::dynamic_pointer_cast<Framework::Core::ApplicationLifecycle>(lifecycle_)) {
        lifecycle->OnApplicationPause(true);
        runtime_->Application().SetAudioPaused(false);
    }
    // Unloading the worlds disposes the container that holds this object: what follows uses
    // its own copies of what it needs.
    auto runtime = runtime_;
    auto assets = assets_;
    auto worlds = worlds_;
    auto unload = worlds->UnloadAll();
    // From here on the members may be gone, so only the local copies are used.
    co_await std::move(unload);
    assets->ReleaseAll();
    runtime->Scenes().LoadScene(BootScene, Engine::LoadSceneMode::Single);
}

}  // namespace Pebblefen::Startup
