#pragma once
// The streamed world atlases the memory report counts beside the atlas loader's: world cluster
// and overlap atlases handed over by their stream rather than loaded by address. The streaming
// sprite manager serves it once it exists; until then nothing binds it and the report has no
// dynamic atlases.
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Pebblefen::Framework::Ui {
class SpriteAtlas;
}  // namespace Pebblefen::Framework::Ui

namespace Pebblefen::Core {

class IDynamicSpriteAtlases {
public:
    using LoadedAtlas = std::pair<std::string, std::shared_ptr<Framework::Ui::SpriteAtlas>>;
    virtual ~IDynamicSpriteAtlases() = default;
    // (address, atlas) of every streamed atlas whose load has finished, in the stream's order.
    virtual std::vector<LoadedAtlas> LoadedAtlases() const = 0;
};

}  // namespace Pebblefen::Core
