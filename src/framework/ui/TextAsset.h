#pragma once
// A text file preloaded as it is: a text table ("UIStrings/en"), a definition text
// ("TileConfigVariants/B") or a story. Its name is the address's last segment.
#include <string>

namespace Pebblefen::Framework::Ui {

struct TextAsset {
    std::string name;
    std::string text;
};

}  // namespace Pebblefen::Framework::Ui
