#pragma once
// The atlases loaded by address so far (the atlas loader's cache), which the memory report
// measures. The game's asset services serve it; the core only reads it.
#include <map>
#include <memory>
#include <string>

namespace Pebblefen::Framework::Ui {
class SpriteAtlas;
}  // namespace Pebblefen::Framework::Ui

namespace Pebblefen::Core {

class IAtlasCache {
public:
    using Atlases = std::map<std::string, std::shared_ptr<Framework::Ui::SpriteAtlas>>;
    virtual ~IAtlasCache() = default;
    // Address -> atlas, in address order.
    virtual const Atlases& AtlasCache() const = 0;
};

}  // namespace Pebblefen::Core
