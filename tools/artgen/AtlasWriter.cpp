/*
 * Turns one atlas plan into a PNG and, unless the plan asks for a plain picture, a YAML frame list
 * beside it. WriteAtlas drives the work: LayOut places the boxes, DrawAtlas paints each sprite
 * into its box, then SavePng and FrameList produce the output. Sprites and frames are matched by
 * index alone, so the layout passed on must come from the same, unchanged plan. Drawing errors
 * travel as exceptions, while file errors are printed and returned as false.
 */
#include "AtlasWriter.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>

#include "BoardArt.h"
#include "ItemPainter.h"
#include "UiArt.h"
#include "WorldArt.h"

namespace ArtGen {

namespace {

// Sizes everything from the cell, not from the sprite's own width and height. A 128 pixel cell
// gives an inset of 7.68, a shape 112.64 wide and a rim of about 5.3.
void DrawPlaceholder(PixelCanvas& canvas, const SpritePlan& sprite, int x0, int y0, int cell) {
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
        // The corner radius shrinks by the rim too, which keeps the rim equally thick round the
        // corners.
        canvas.FillRoundedSquare(x0 + inset + rim, y0 + inset + rim, size - 2 * rim, size * 0.22f - rim, sprite.colour);
    }

    const Rgba ink{255, 255, 255, 255};
    const Rgba shadow{0, 0, 0, 110};
    // Steps the scale down until the text fits 80% of the shape or reaches 1, so a very long label
    // can still be wider. The caller's top stays as it was worked out for the starting scale.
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
    // In a 128 pixel cell the label starts at scale 4, the number at scale 6, with a gap of 4
    // between them; the two lines are centred as one block.
    const int large = std::max(1, cell / 21);
    const int gap = std::max(1, cell / 32);
    const int block = PixelCanvas::GlyphHeight * (small + large) + gap;
    const int top = y0 + (cell - block) / 2;
    text(sprite.label, top, small);
    text(sprite.number, top + PixelCanvas::GlyphHeight * small + gap, large);
}

// Repeats the box's edge pixels `by` pixels outwards (corners included).
void Extrude(PixelCanvas& canvas, const PixelBox& box, int by) {
    std::uint8_t* px = canvas.Data();
    const int width = canvas.Width(), height = canvas.Height();
    for (int y = box.y - by; y < box.y + box.h + by; ++y) {
        for (int x = box.x - by; x < box.x + box.w + by; ++x) {
            // Skipping the box itself means the source pixels are never overwritten while they are
            // being copied.
            if (x >= box.x && x < box.x + box.w && y >= box.y && y < box.y + box.h) continue;
            if (x < 0 || y < 0 || x >= width || y >= height) continue;
            // Clamping finds the nearest edge pixel: for a box at x 2 that is 96 wide, column 0
            // copies column 2 and column 99 copies column 97. The box must be at least one pixel
            // each way, as clamp needs its low bound not above its high one.
            const int sx = std::clamp(x, box.x, box.x + box.w - 1), sy = std::clamp(y, box.y, box.y + box.h - 1);
            std::copy_n(px + (static_cast<std::size_t>(sy) * width + sx) * 4, 4,
                        px + (static_cast<std::size_t>(y) * width + x) * 4);
        }
    }
}

bool SavePng(PixelCanvas& canvas, const std::filesystem::path& file) {
    // The surface borrows the canvas's pixels without copying them, so the canvas must outlive it,
    // and freeing the surface leaves the pixels alone.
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

// Also true for a plan without sprites, which therefore gets the placeholder header.
bool AllPlaceholders(const AtlasPlan& plan) {
    return std::all_of(plan.sprites.begin(), plan.sprites.end(),
                       [](const SpritePlan& s) { return s.kind == SpriteKind::Placeholder; });
}

}  // namespace

// Takes each width and height as it stands, so a size of 0 meaning "one cell" must be filled in
// beforehand.
AtlasLayout LayOut(const AtlasPlan& plan) {
    AtlasLayout layout;
    const int count = static_cast<int>(plan.sprites.size());
    int widest = 0;
    for (const auto& s : plan.sprites) widest = std::max(widest, s.width + 2 * s.extrude);
    // With 12 columns of 128, five sprites give a width of 640 and thirty give 1536. An empty plan
    // still gets one cell, so the canvas is never zero wide.
    layout.width = std::max({plan.cell, widest, std::min(plan.columns, std::max(1, count)) * plan.cell});
    int x = 0, y = 0, rowHeight = 0;
    for (const auto& s : plan.sprites) {
        const int w = s.width + 2 * s.extrude, h = s.height + 2 * s.extrude;
        // The x > 0 test keeps a row's first sprite from opening another row; it fits anyway,
        // since the layout is at least as wide as the widest sprite.
        if (x > 0 && x + w > layout.width) {
            x = 0;
            y += rowHeight;
            rowHeight = 0;
        }
        // The frame leaves out the extruded margin: 96 pixel tiles with extrude 2 take 100 pixels
        // each, so the first two frames start at x 2 and 102.
        layout.frames.push_back({x + s.extrude, y + s.extrude, s.width, s.height});
        x += w;
        rowHeight = std::max(rowHeight, h);
    }
    layout.height = std::max(plan.cell, y + rowHeight);
    return layout;
}

PixelCanvas DrawAtlas(const AtlasPlan& plan, const AtlasLayout& layout, ArtFonts& fonts) {
    PixelCanvas canvas(layout.width, layout.height);
    for (std::size_t i = 0; i < plan.sprites.size(); ++i) {
        const SpritePlan& sprite = plan.sprites[i];
        const PixelBox& box = layout.frames[i];
        try {
            switch (sprite.kind) {
                case SpriteKind::Placeholder: DrawPlaceholder(canvas, sprite, box.x, box.y, plan.cell); break;
                case SpriteKind::Item:
                case SpriteKind::Icon: DrawEmojiSprite(canvas, sprite, box, fonts); break;
                case SpriteKind::Board:
                    // Board art comes last as the fallback, and it throws for a name it doesn't
                    // know.
                    if (IsWorldArtKind(sprite.draw))
                        DrawWorldSprite(canvas, sprite, box, fonts);
                    else if (IsUiArtKind(sprite.draw))
                        DrawUiSprite(canvas, sprite, box, fonts);
                    else
                        DrawBoardSprite(canvas, sprite, box, fonts);
                    break;
            }
        } catch (const std::exception& e) {
            throw std::runtime_error(plan.file + ": " + sprite.name + ": " + e.what());
        }
        // Must follow the drawing, because it copies the finished edge pixels into the margin
        // LayOut reserved.
        if (sprite.extrude > 0) Extrude(canvas, box, sprite.extrude);
    }
    return canvas;
}

std::string FrameList(const AtlasPlan& plan, const AtlasLayout& layout) {
    std::ostringstream out;
    if (AllPlaceholders(plan))
        out << "# Placeholder atlas drawn by tools/artgen from atlases.yaml; rerun artgen rather than editing.\n";
    else
        out << "# Drawn by tools/artgen from atlases.yaml (pictures from the Noto Color Emoji font, see\n"
            << "# LICENSE-NotoColorEmoji.txt); rerun artgen rather than editing.\n";
    out << "# Content address: " << plan.address << "\n"
        << "texture: " << plan.file << ".png\n"
        << "pixelsPerUnit: " << plan.pixelsPerUnit << "\n"
        << "frames:\n";
    for (std::size_t i = 0; i < plan.sprites.size(); ++i) {
        const SpritePlan& s = plan.sprites[i];
        const PixelBox& f = layout.frames[i];
        out << "  " << s.name << ": {rect: [" << f.x << ", " << f.y << ", " << f.w << ", " << f.h << "]";
        if (s.pivot) out << ", pivot: [" << (*s.pivot)[0] << ", " << (*s.pivot)[1] << "]";
        if (s.border)
            out << ", border: [" << (*s.border)[0] << ", " << (*s.border)[1] << ", " << (*s.border)[2] << ", "
                << (*s.border)[3] << "]";
        out << "}\n";
    }
    return out.str();
}

bool WriteAtlas(const AtlasPlan& plan, const std::filesystem::path& folder, ArtFonts& fonts) {
    const AtlasLayout layout = LayOut(plan);
    // A sprite that cannot be drawn throws here, before anything on disk is touched.
    PixelCanvas canvas = DrawAtlas(plan, layout, fonts);
    const auto png = folder / (plan.file + ".png");
    const auto frames = folder / (plan.file + ".atlas.yaml");
    std::error_code ec;
    // The error code is ignored on purpose of order: if the folder is unusable, saving the PNG
    // next reports it.
    std::filesystem::create_directories(png.parent_path(), ec);
    if (!SavePng(canvas, png)) return false;
    if (!plan.frameList) {
        std::cout << "artgen: " << plan.address << ": picture -> " << png.string() << "\n";
        return true;
    }
    // Binary mode keeps the line endings the same on every platform.
    std::ofstream out(frames, std::ios::binary);
    out << FrameList(plan, layout);
    // A failed open also leaves the stream in a failed state, so it is caught here. The PNG has
    // been written by then and stays.
    if (!out) {
        std::cerr << "artgen: cannot write " << frames << "\n";
        return false;
    }
    std::cout << "artgen: " << plan.address << ": " << plan.sprites.size() << " sprites -> " << png.string() << "\n";
    return true;
}

}  // namespace ArtGen
