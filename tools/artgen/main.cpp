// artgen: draws the game's sprite atlases. For every atlas of the list it writes a PNG and its
// frame list next to the list file (or into --out):
//
//   artgen content/Art/atlases.yaml [--out <folder>]
//
// Same list, same files: the drawing has no randomness, so a rerun changes nothing.
#include <exception>
#include <filesystem>
#include <iostream>
#include <string>

#include "ArtFonts.h"
#include "AtlasPlan.h"
#include "AtlasWriter.h"

int main(int argc, char** argv) {
    std::filesystem::path list;
    std::filesystem::path out;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else if (list.empty() && arg.rfind("--", 0) != 0) {
            list = arg;
        } else {
            list.clear();
            break;
        }
    }
    if (list.empty()) {
        std::cerr << "usage: artgen <atlases.yaml> [--out <folder>]\n";
        return 2;
    }
    if (out.empty()) out = list.parent_path();
    try {
        // The whole plan is read (and every item's picture found) before anything is written.
        const ArtGen::ArtPlan plan = ArtGen::ReadArtPlan(list);
        ArtGen::ArtFonts fonts(plan.emojiFont);
        std::filesystem::create_directories(out);
        bool ok = true;
        for (const auto& atlas : plan.atlases) ok = ArtGen::WriteAtlas(atlas, out, fonts) && ok;
        return ok ? 0 : 1;
    } catch (const std::exception& e) {
        std::cerr << "artgen: " << e.what() << "\n";
        return 1;
    }
}
