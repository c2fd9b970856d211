#pragma once
// Puts the frame on screen through SDL's renderer: into a desktop window, or headless (no
// window shown: SDL's off-screen video driver with the software renderer, or, where that
// driver is missing, a software renderer on a plain surface). Both go through the same drawing
// code, so a screenshot shows what the window shows.
//
// In the frame loop: the input phase pumps window events into the UI's input queue and the
// application events (close -> quit, minimise/restore -> pause/resume, focus), and the back key
// (a phone's back button, Escape) into the UI's BackKey; the render
// phase lays out the UI, and in a window draws the main camera's world, then the canvases, and
// presents. Nobody sees a headless frame until it is read, so headless the render phase only
// lays out (hit testing, automation and the game see the same UI); a screenshot draws the frame
// it reads.
#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/Math.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/IPictureUploads.h"

namespace Engine {

class Sprite;

class UiSystem;

struct DisplayOptions {
    bool headless = false;
    // The video driver of a headless display; when SDL cannot start it, frames are drawn on a
    // plain surface instead.
    std::string headlessDriver = "offscreen";
    int width = 540;  // the window (or off-screen frame) size in pixels
    int height = 960;
    bool resizable = true;
    bool vsync = true;
    std::string title = "Pebblefen";
    std::string fontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    std::string boldFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
};

class Display : public IPictureUploads {
public:
    static constexpr int kInputOrder = -200;

    // Throws std::runtime_error when no window or no renderer for it can be made. A headless
    // display makes its frame buffer for the first frame drawn; a failure there is reported by
    // the screenshot that asked for it.
    Display(Runtime& runtime, UiSystem& ui, DisplayOptions options = {});
    ~Display() override;
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    bool IsHeadless() const;
    // "window", "offscreen" or "surface".
    const std::string& Backend() const;
    Vec2 Size() const;

    // Reads window events into the input queue and the application events.
    void PumpEvents();
    // Draws the current frame (without presenting it).
    void Draw();
    void Present();
    // In a window: decodes the texture and uploads it now (see IPictureUploads); then its
    // decoded pixels go (Texture::ReleasePixels).
    void Prepare(Texture& texture) override;
    // A picture laid over a screenshot at its own pixel size: the mouse pointer's, which the
    // system draws over the window and a read-back of the frame never holds. `topLeft` is in
    // screen pixels.
    struct ShotOverlay {
        std::shared_ptr<Sprite> sprite;
        Vec2 topLeft;
    };
    // Draws the current frame and writes it as a PNG; false with the reason in `error`.
    bool Screenshot(const std::string& path, std::string& error, const ShotOverlay* overlay = nullptr);
    // How many frames were drawn: one per frame in a window, headless one per screenshot.
    std::uint64_t DrawnFrames() const;
    // How many of the world's pieces the last frame drawn laid from the kept picture of what
    // stays still (0: all drawn one by one).
    std::size_t KeptWorldPieces() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace Engine
