#pragma once
// Lays out, draws and writes one atlas of the plan: its PNG and its frame list.
#include <filesystem>
#include <string>
#include <vector>

#include "ArtFonts.h"
#include "AtlasPlan.h"
#include "PixelCanvas.h"

namespace ArtGen {

struct AtlasLayout {
    int width = 0, height = 0;
    std::vector<PixelBox> frames;  // one per sprite, in plan order
};

// Rows of sprites in plan order, as wide as `columns` cells (or the widest sprite); a sprite
// that does not fit the row starts the next one, below the row's tallest sprite.
AtlasLayout LayOut(const AtlasPlan& plan);
// Draws every sprite; a failure (a glyph the font lacks) throws naming the sprite.
PixelCanvas DrawAtlas(const AtlasPlan& plan, const AtlasLayout& layout, ArtFonts& fonts);
// The frame list artgen writes next to the PNG.
std::string FrameList(const AtlasPlan& plan, const AtlasLayout& layout);
// Writes <file>.png and <file>.atlas.yaml into `folder`; false (with the error on stderr) when
// a file cannot be written.
bool WriteAtlas(const AtlasPlan& plan, const std::filesystem::path& folder, ArtFonts& fonts);

}  // namespace ArtGen
