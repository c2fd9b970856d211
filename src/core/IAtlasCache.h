#pragma once
// The atlases loaded by address so far (the atlas loader's cache), which the memory report
// measures. The game's asset services serve it; the core only reads it.
#include <map>
#include <memory>
#include <string>

namespace Tesk::Core::System {
class SpriteAtlas;
}

namespace Pebblefen::Scripts::System {

class IAtlasCache {
public:
    using Atlases = std::map<std::string, std::shared_ptr<Tesk::Core::System::SpriteAtlas>>;
    virtual ~IAtlasCache() = default;
    // Address -> atlas, in address order.
    virtual const Atlases& AtlasCache() const = 0;
};

}  // namespace Pebblefen::Scripts::System
