#pragma once
// A text file preloaded as it is: a text table ("UIStrings/en"), a definition text
// ("TileConfigVariants/B") or a story. Its name is the address's last segment.
#include <string>

namespace Tesk::Core::System {

struct TextAsset {
    std::string name;
    std::string text;
};

}  // namespace Tesk::Core::System
