// artgen: draws the game's placeholder sprite atlases. For every atlas of the list it writes a
// PNG and its frame list next to the list file (or into --out):
//
//   artgen content/Art/atlases.yaml [--out <folder>]
//
// Same list, same files: the drawing has no randomness, so a rerun changes nothing.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "AtlasPlan.h"
#include "PixelCanvas.h"

namespace {

using namespace ArtGen;

void DrawSprite(PixelCanvas& canvas, const SpritePlan& sprite, int x0, int y0, int cell) {
    const float inset = std::max(2.0f, cell * 0.06f);
    const float size = cell - 2 * inset;
    const float rim = std::max(2.0f, cell / 24.0f);
    const Rgba outline = sprite.colour.Scaled(0.6f);
    if (sprite.shape == Shape::Circle) {
        const float cx = x0 + cell / 2.0f, cy = y0 + cell / 2.0f;
        canvas.FillCircle(cx, cy, size / 2, outline);
        canvas.FillCircle(cx, cy, size / 2 - rim, sprite.colour);
    } else {
        canvas.FillRoundedSquare(x0 + inset, y0 + inset, size, size * 0.22f, outline);
        canvas.FillRoundedSquare(x0 + inset + rim, y0 + inset + rim, size - 2 * rim, size * 0.22f - rim, sprite.colour);
    }

    const Rgba ink{255, 255, 255, 255};
    const Rgba shadow{0, 0, 0, 110};
    auto text = [&](const std::string& t, int top, int scale) {
        while (scale > 1 && PixelCanvas::TextWidth(t, scale) > size * 0.8f) --scale;
        const int cx = x0 + cell / 2;
        canvas.DrawText(t, cx + 1, top + 1, scale, shadow);
        canvas.DrawText(t, cx, top, scale, ink);
    };
    const int small = std::max(1, cell / 32);
    if (sprite.number.empty()) {
        text(sprite.label, y0 + (cell - PixelCanvas::GlyphHeight * small) / 2, small);
        return;
    }
    const int large = std::max(1, cell / 21);
    const int gap = std::max(1, cell / 32);
    const int block = PixelCanvas::GlyphHeight * (small + large) + gap;
    const int top = y0 + (cell - block) / 2;
    text(sprite.label, top, small);
    text(sprite.number, top + PixelCanvas::GlyphHeight * small + gap, large);
}

bool SavePng(PixelCanvas& canvas, const std::filesystem::path& file) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(canvas.Data(), canvas.Width(), canvas.Height(), 32,
                                                              canvas.Width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        std::cerr << "artgen: " << SDL_GetError() << "\n";
        return false;
    }
    const bool ok = IMG_SavePNG(surface, file.string().c_str()) == 0;
    if (!ok) std::cerr << "artgen: cannot write " << file << ": " << IMG_GetError() << "\n";
    SDL_FreeSurface(surface);
    return ok;
}

bool WriteFrameList(const AtlasPlan& plan, const std::filesystem::path& file) {
    std::ofstream out(file, std::ios::binary);
    out << "# Placeholder atlas drawn by tools/artgen from atlases.yaml; rerun artgen rather than editing.\n"
        << "# Content address: " << plan.address << "\n"
        << "texture: " << plan.file << ".png\n"
        << "pixelsPerUnit: 100\n"
        << "frames:\n";
    for (std::size_t i = 0; i < plan.sprites.size(); ++i) {
        const int x = static_cast<int>(i % plan.columns) * plan.cell;
        const int y = static_cast<int>(i / plan.columns) * plan.cell;
        out << "  " << plan.sprites[i].name << ": {rect: [" << x << ", " << y << ", " << plan.cell << ", " << plan.cell
            << "]}\n";
    }
    return static_cast<bool>(out);
}

bool Draw(const AtlasPlan& plan, const std::filesystem::path& folder) {
    const int count = static_cast<int>(plan.sprites.size());
    const int columns = std::max(1, std::min(plan.columns, count));
    const int rows = std::max(1, (count + plan.columns - 1) / plan.columns);
    PixelCanvas canvas(columns * plan.cell, rows * plan.cell);
    for (int i = 0; i < count; ++i)
        DrawSprite(canvas, plan.sprites[i], (i % plan.columns) * plan.cell, (i / plan.columns) * plan.cell, plan.cell);
    const auto png = folder / (plan.file + ".png");
    const auto frames = folder / (plan.file + ".atlas.yaml");
    if (!SavePng(canvas, png) || !WriteFrameList(plan, frames)) return false;
    std::cout << "artgen: " << plan.address << ": " << count << " sprites -> " << png.string() << "\n";
    return true;
}

}  // namespace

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
        std::filesystem::create_directories(out);
        bool ok = true;
        for (const auto& plan : ReadAtlasPlans(list)) ok = Draw(plan, out) && ok;
        return ok ? 0 : 1;
    } catch (const std::exception& e) {
        std::cerr << "artgen: " << e.what() << "\n";
        return 1;
    }
}
