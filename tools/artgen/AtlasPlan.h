#pragma once
// What artgen draws, read from the atlas list (content/Art/atlases.yaml):
//
//   palette: ["#E57373", "#64B5F6"]          # chain and sprite colours, used in turn
//   atlases:
//     - file: MergeTiles                     # MergeTiles.png + MergeTiles.atlas.yaml
//       address: Atlas/MergeTiles            # the content address the mappings name
//       cell: 64                             # square cell per sprite, in pixels
//       columns: 12
//       chainsFrom: ../Data/Yaml/TileConfig.yaml   # each item chain there: <chain>_<level>
//       chains: [{name: PackCrystalBall, levels: 4}]
//       sprites: [{name: hat_red, shape: circle, label: HR, color: 3}]
//
// Item chains draw one sprite per level with the chain's initials and the level number;
// producer chains (names beginning "Producer", or levels with a Producer) are rounded squares,
// the others circles. Paths are relative to the list's folder.
#include <filesystem>
#include <string>
#include <vector>

#include "PixelCanvas.h"

namespace ArtGen {

enum class Shape { Circle, Rounded };

struct SpritePlan {
    std::string name;
    Shape shape = Shape::Circle;
    Rgba colour;
    std::string label;   // the upper line (or the only one)
    std::string number;  // the lower, larger line; empty for none
};

struct AtlasPlan {
    std::string file;
    std::string address;
    int cell = 64;
    int columns = 8;
    std::vector<SpritePlan> sprites;
};

// Throws Engine::DataError naming file, line and field.
std::vector<AtlasPlan> ReadAtlasPlans(const std::filesystem::path& listFile);
// "ProducerCoffee" -> "PC", "BlacksmithCrafting_00_FishingRod" -> "BCF" (at most three).
std::string Initials(const std::string& chain);

}  // namespace ArtGen
