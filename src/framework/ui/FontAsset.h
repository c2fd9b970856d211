#pragma once
// A font the game's texts are drawn in: a small data file under Fonts/ naming the font files of
// the system's font folders ("/usr/share/fonts/truetype/..." on Linux), found when preloaded.
#include <string>

namespace Pebblefen::Framework::Ui {

struct FontAsset {
    std::string name;     // the address's last segment ("Main")
    std::string family;   // "DejaVu Sans"
    std::string regular;  // full paths of the files found
    std::string bold;
};

}  // namespace Pebblefen::Framework::Ui
