/*
 * Sorts atlas requests by name and sees that the requester's callback gets its atlas. World
 * atlases are passed to the world-sprite manager, which is held weakly and looked up again for
 * each request, while other names go through an asset load that answers on completion. A failure
 * is logged and the callback is not called.
 */
#include "ui/SpriteAtlasLoader.h"

#include "framework/ui/AssetTypeRegistry.h"
#include "platform/base/Log.h"

namespace Pebblefen::Ui {

using Framework::Ui::AssetOperation;
using Framework::Ui::SpriteAtlas;

SpriteAtlasLoader::SpriteAtlasLoader(std::shared_ptr<Framework::Ui::LateBindingAtlasRequests> requests,
                                     std::shared_ptr<Framework::Ui::IAssetLoads> loads,
                                     Di::Optional<IDynamicSpriteManager> dynamicSprites)
    : requests_(std::move(requests)), loads_(std::move(loads)), dynamicSprites_(dynamicSprites.Shared()) {}

void SpriteAtlasLoader::Initialize() {
    subscription_ = requests_->Subscribe(
        [this](const std::string& atlasName, Callback callback) { RequestAtlas(atlasName, std::move(callback)); });
}

void SpriteAtlasLoader::RequestAtlas(const std::string& atlasName, Callback callback) {
    // rfind with position 0 tests for a prefix: "WorldCluster7" matches, "OldWorldCluster" does
    // not.
    if (atlasName.rfind("WorldCluster", 0) == 0 || atlasName.rfind("WorldOverlap", 0) == 0) {
        auto manager = dynamicSprites_.lock();
        if (manager && manager->TryBindAtlasRequest(atlasName, callback)) return;
        Engine::Log::Error("Atlas " + atlasName +
                           " requested via late-binding with no DynamicSpriteManager stream for it. DSM state: " +
                           (manager ? manager->DescribeState() : std::string("<no DSM instance>")));
        return;
    }
    Engine::Log::Warning("Atlas " + atlasName + " requested");
    if (atlasName == "CustomizationAll") return;
    AssetOperation op = loads_->Load(atlasName, Framework::Ui::AssetTypeRegistry::Global().Of<SpriteAtlas>());
    // The lambda holds the callback and not this loader, so a load may finish after the loader is
    // gone.
    op.OnCompleted([callback = std::move(callback)](const AssetOperation& done) {
        if (!done.Succeeded()) {
            Engine::Log::Error(done.ErrorMessage());
            return;
        }
        if (callback) callback(done.ResultAs<SpriteAtlas>());
    });
}

}  // namespace Pebblefen::Ui
