#pragma once
// One streamed world atlas in use: its load, the renderers near the view that draw from it, the
// sprites made from it (one per sprite name, shared by those renderers and destroyed with the
// stream) and the late-binding requests waiting for it. Owned by the world-sprite manager.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/ui/AssetOperation.h"
#include "framework/ui/SpriteAtlas.h"
#include "platform/ui/Sprite.h"

namespace Pebblefen::Ui {

class DynamicSpriteRenderer;

struct AtlasStream {
    std::string Address;
    Framework::Ui::AssetOperation Handle;
    bool Loaded = false;
    std::shared_ptr<Framework::Ui::SpriteAtlas> Atlas;
    std::set<DynamicSpriteRenderer*> Renderers;
    // A name the atlas lacks is kept too (as null), so it is looked up once.
    std::map<std::string, std::shared_ptr<Engine::Sprite>, std::less<>> SpriteCopies;
    std::vector<std::function<void(std::shared_ptr<Framework::Ui::SpriteAtlas>)>> PendingBinds;
    // Unscaled time at which the stream lost its last renderer; -1 while in use.
    double IdleSince = -1;
};

}  // namespace Pebblefen::Ui
