#pragma once
// Answers the engine's late-binding atlas requests. Streamed world atlases (names beginning
// with "WorldCluster" or "WorldOverlap") go to the world-sprite manager; every other atlas is
// loaded by address and handed over (such loads are kept for the whole process). Requests for
// "CustomizationAll" are left unanswered: the avatar layers come through the atlas loader.
#include <memory>
#include <string>

#include "framework/ui/IAssetLoads.h"
#include "framework/ui/LateBindingAtlasRequests.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "ui/IDynamicSpriteManager.h"

namespace Pebblefen::Ui {

class SpriteAtlasLoader final : public Di::IInitializable, public Di::IDisposable {
public:
    using Callback = Framework::Ui::LateBindingAtlasRequests::Callback;

    using Deps = Di::Deps<Framework::Ui::LateBindingAtlasRequests, Framework::Ui::IAssetLoads,
                          Di::Optional<IDynamicSpriteManager>>;
    SpriteAtlasLoader(std::shared_ptr<Framework::Ui::LateBindingAtlasRequests> requests,
                      std::shared_ptr<Framework::Ui::IAssetLoads> loads,
                      Di::Optional<IDynamicSpriteManager> dynamicSprites = {});

    // Subscribes RequestAtlas to the late-binding requests.
    void Initialize() override;
    void Dispose() override { subscription_.Reset(); }

    void RequestAtlas(const std::string& atlasName, Callback callback);

    // The world-sprite manager (one per process, beside this loader); requests for world atlases
    // without one are reported and left unanswered.
    void SetDynamicSpriteManager(std::weak_ptr<IDynamicSpriteManager> manager) { dynamicSprites_ = std::move(manager); }

private:
    std::shared_ptr<Framework::Ui::LateBindingAtlasRequests> requests_;
    std::shared_ptr<Framework::Ui::IAssetLoads> loads_;
    std::weak_ptr<IDynamicSpriteManager> dynamicSprites_;
    Framework::Ui::LateBindingAtlasRequests::Subscription subscription_;
};

}  // namespace Pebblefen::Ui
