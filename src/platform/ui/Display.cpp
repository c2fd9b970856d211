/*
 * Owns the SDL window, renderer and painter behind one Impl and ties them to the runtime through
 * two frame hooks. The input hook turns SDL events into pointer input, key actions and application
 * events; the render hook either draws and presents or, headless, only lays out the canvases.
 * Drawing and screenshots both go through MakeRenderer, which does its work once, so a headless
 * renderer appears with the first frame asked for. The UI's screen size follows the renderer's
 * output size, and pointer positions are converted to those same pixels. Opening can stop halfway,
 * so closing copes with whatever was made.
 */
#include "platform/ui/Display.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cmath>
#include <stdexcept>
#include <unordered_map>

#include "platform/base/Log.h"
#include "platform/ui/Camera.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/ImageLibrary.h"
#include "platform/ui/InputField.h"
#include "platform/ui/SdlPainter.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/SpriteShading.h"
#include "platform/ui/UiSystem.h"

namespace Engine {

// The SDL pointers are owned here and released by Close, not by a destructor; the runtime and the
// UI are only referenced and must outlive the display.
struct Display::Impl {
    Runtime& runtime;
    UiSystem& ui;
    DisplayOptions options;
    std::string backend;
    // These three flags record what Open changed in SDL's global state, so that Close undoes only
    // that.
    bool videoStarted = false;
    bool forcedDriver = false;
    bool forcedFramebuffer = false;
    SDL_Window* window = nullptr;
    SDL_Surface* surface = nullptr;  // the fallback frame
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlPainter> painter;
    SpriteShading shading;  // the world's material: tiles, greyed sprites, decals
    // SDL's finger ids mapped to small pointer ids, held only while the finger is down.
    std::unordered_map<SDL_FingerID, int> fingers;
    // Starts at 1 because EventSystem treats pointer 0 apart: its record is kept after a release,
    // while those of other pointers are erased.
    int nextFinger = 1;
    std::uint64_t drawnFrames = 0;
    FrameHook inputHook, renderHook;

    Impl(Runtime& r, UiSystem& u, DisplayOptions o) : runtime(r), ui(u), options(std::move(o)) {}

    void Open();
    bool OpenWindow(bool hidden);
    bool MakeRenderer(std::string& error);
    void Close();
    Vec2 OutputSize() const;
    Vec2 ToPixels(float x, float y) const;
    void Layout();
    void RenderPhase(Display& display);
    void Handle(const SDL_Event& e);
};

// On failure the reason stays in SDL_GetError for the caller to report. Video that somebody else
// already started is used but not marked as ours, so Close leaves it running.
bool Display::Impl::OpenWindow(bool hidden) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
        videoStarted = true;
    }
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
    if (hidden) flags |= SDL_WINDOW_HIDDEN;
    if (options.resizable && !hidden) flags |= SDL_WINDOW_RESIZABLE;
    window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                              options.height, flags);
    return window != nullptr;
}

// The renderer and its painter. A window's are made with the window; a headless display makes
// them for the first frame drawn, so that until a frame is read there is no frame buffer: the
// hidden window's software frame, or, without one, a plain surface.
bool Display::Impl::MakeRenderer(std::string& error) {
    // Callers may ask before each drawing; after the first success this costs nothing.
    if (renderer) return true;
    if (!options.headless) {
        Uint32 flags = SDL_RENDERER_ACCELERATED | (options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
        renderer = SDL_CreateRenderer(window, -1, flags);
        // Where no accelerated renderer can be made, the window still works with the software one,
        // though without the vsync flag.
        if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    } else {
        if (window) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer) {
            // SDL_GetError is read before the surface is made, while it still tells why the
            // window's renderer failed.
            if (window)
                Log::Info(std::string("[Display] No renderer on the hidden window (") + SDL_GetError() +
                          "), drawing on a surface");
            surface = SDL_CreateRGBSurfaceWithFormat(0, options.width, options.height, 32, SDL_PIXELFORMAT_RGBA32);
            if (surface) renderer = SDL_CreateSoftwareRenderer(surface);
            // The backend changes from "offscreen" to "surface" here when the hidden window exists
            // but could not get a renderer, so Backend() may answer differently after the first
            // drawing.
            if (renderer) backend = "surface";
        }
    }
    if (!renderer) {
        error = std::string("Display: no renderer: ") + SDL_GetError();
        return false;
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    FontFiles fonts{options.fontPath, options.boldFontPath};
    // The painter draws through this renderer, so it is made after it and Close drops it before
    // it.
    painter = std::make_unique<SdlPainter>(renderer, ui.Sprites(), fonts);
    return true;
}

void Display::Impl::Open() {
    if (options.width <= 0 || options.height <= 0) throw std::runtime_error("Display: the size must be positive");
    if (options.headless) {
        // The hidden window's frame stays a plain software surface: no GPU library is loaded.
        SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_OVERRIDE);
        forcedFramebuffer = true;
        // SDL picks its video driver when the video subsystem starts, so the hint is set only
        // while that is still to come; video already running keeps its driver.
        if (!SDL_WasInit(SDL_INIT_VIDEO)) {
            SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, options.headlessDriver.c_str(), SDL_HINT_OVERRIDE);
            forcedDriver = true;
        }
        // A missing driver is not an error: without a window, MakeRenderer later goes straight to
        // the plain surface.
        if (OpenWindow(true)) {
            backend = "offscreen";
        } else {
            Log::Info("[Display] No video driver '" + options.headlessDriver + "' (" + SDL_GetError() +
                      "), drawing on a surface");
            backend = "surface";
        }
    } else {
        std::string error;
        // In a window, both a missing window and a missing renderer are fatal; the constructor
        // cleans up after the throw.
        if (!OpenWindow(false)) throw std::runtime_error(std::string("Display: no window: ") + SDL_GetError());
        if (!MakeRenderer(error)) throw std::runtime_error(error);
        backend = "window";
    }
    // The fonts' library starts with the first text drawn (FontLibrary.h).
    ui.SetScreenSize(OutputSize());
}

// Runs after a failed Open as well as from the destructor, so each handle is tested first. The
// order matters: the painter uses the renderer, and the renderer draws on the window or the
// surface, so users go before what they use.
void Display::Impl::Close() {
    painter.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    if (surface) SDL_FreeSurface(surface);
    renderer = nullptr;
    window = nullptr;
    surface = nullptr;
    if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
#if SDL_VERSION_ATLEAST(2, 24, 0)
    // SDL_ResetHint exists from SDL 2.24 on; with an older SDL the two hints stay as Open set
    // them.
    if (forcedDriver) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (forcedFramebuffer) SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
#endif
}

// Until a renderer exists this is the size asked for in the options; afterwards it is the real
// output, which can be larger on a high-density screen.
Vec2 Display::Impl::OutputSize() const {
    int w = options.width, h = options.height;
    if (renderer) SDL_GetRendererOutputSize(renderer, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

// Window coordinates to renderer pixels (they differ on high-density screens).
Vec2 Display::Impl::ToPixels(float x, float y) const {
    // Without a window there is no second coordinate system to convert from. With a 540 x 960
    // window and a 1080 x 1920 output, the point (100, 50) becomes (200, 100).
    if (!window) return {x, y};
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window, &ww, &wh);
    Vec2 out = OutputSize();
    if (ww <= 0 || wh <= 0) return {x, y};
    return {x * out.x / static_cast<float>(ww), y * out.y / static_cast<float>(wh)};
}

void Display::Impl::Layout() {
    ui.SetScreenSize(OutputSize());
    ui.Layout();
}

// Runs once per frame from the render hook. The display is passed in because Draw and Present are
// its public methods, the same ones a caller may use.
void Display::Impl::RenderPhase(Display& display) {
    if (!options.headless) {
        display.Draw();
        display.Present();
        return;
    }
    // Nothing draws the world headless: its sprite list waits for a hit test, a screenshot or
    // anyone else who asks for it.
    ui.SetScreenSize(OutputSize());
    ui.LayoutCanvases();
    // The painter exists only once something was drawn. Headless, no Present follows to end its
    // frame, so that happens here.
    if (painter) painter->EndFrame();
}

void Display::Impl::Handle(const SDL_Event& e) {
    auto& input = ui.Input();
    auto& app = runtime.Application();
    switch (e.type) {
        case SDL_QUIT:
            app.RaiseQuit();
            runtime.RequestQuit(0);
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    app.RaiseQuit();
                    runtime.RequestQuit(0);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    // Several events can report the same change, such as minimising and going to
                    // the background, so the state is checked first and listeners hear of each
                    // change once.
                    if (!app.IsPaused()) app.RaisePause(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    if (app.IsPaused()) app.RaisePause(false);
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    if (!app.IsFocused()) app.RaiseFocus(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    if (app.IsFocused()) app.RaiseFocus(false);
                    break;
                // Applied at once, so that events handled later in the same pump already meet the
                // new size.
                case SDL_WINDOWEVENT_SIZE_CHANGED: ui.SetScreenSize(OutputSize()); break;
                default: break;
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            if (!app.IsPaused()) app.RaisePause(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            if (app.IsPaused()) app.RaisePause(false);
            break;
        case SDL_APP_LOWMEMORY: app.RaiseLowMemory(); break;
        // Both events mean that the content of render targets can no longer be relied on, even
        // though the renderer itself lives on.
        case SDL_RENDER_TARGETS_RESET:
        case SDL_RENDER_DEVICE_RESET:
            // The renderer lost what was drawn into its textures: the kept picture is drawn again.
            if (painter) painter->DropKept();
            break;
        case SDL_KEYDOWN:
            // A focused text input takes editing keys; otherwise a phone's back button, or Escape
            // on the desktop, presses back (a held key presses once).
            if (auto* field = InputField::Focused(runtime);
                field && (e.key.keysym.sym == SDLK_BACKSPACE || e.key.keysym.sym == SDLK_RETURN)) {
                if (e.key.keysym.sym == SDLK_BACKSPACE)
                    field->Backspace();
                else if (!e.key.repeat)
                    field->DeactivateInputField();
            } else if (!e.key.repeat && (e.key.keysym.sym == SDLK_AC_BACK || e.key.keysym.sym == SDLK_ESCAPE)) {
                ui.Back().Press();
            }
            break;
        case SDL_TEXTINPUT:
            // SDL delivers typed characters as UTF-8 text, apart from the key events, so letters
            // come through here and only editing keys through SDL_KEYDOWN.
            if (auto* field = InputField::Focused(runtime)) field->Type(e.text.text);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touches arrive as finger events; SDL's copies of them as mouse events are skipped.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            if (e.type == SDL_MOUSEBUTTONDOWN)
                input.Down(ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            else
                input.Up(ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            input.Move(ToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            int mx = 0, my = 0;
            // The pointer's place is asked for separately, and converted like that of a click so
            // the scroll reaches what lies under it.
            SDL_GetMouseState(&mx, &my);
            input.Scroll(ToPixels(static_cast<float>(mx), static_cast<float>(my)),
                         {e.wheel.preciseX, e.wheel.preciseY});
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL gives finger positions as fractions of the window, so they are multiplied by the
            // output size: x 0.5 on an output 1080 wide is pixel 540. ToPixels would be wrong for
            // them.
            Vec2 size = OutputSize();
            Vec2 p{e.tfinger.x * size.x, e.tfinger.y * size.y};
            int id;
            if (auto it = fingers.find(e.tfinger.fingerId); it != fingers.end()) {
                id = it->second;
            } else {
                // A move or release of a finger whose press was not seen has no pointer to belong
                // to and is dropped.
                if (e.type != SDL_FINGERDOWN) break;
                // The counter only goes up, so a new touch gets a fresh id even if SDL gives it
                // the finger id of an earlier one.
                id = fingers[e.tfinger.fingerId] = nextFinger++;
            }
            if (e.type == SDL_FINGERDOWN) input.Down(p, id);
            if (e.type == SDL_FINGERMOTION) input.Move(p, id);
            if (e.type == SDL_FINGERUP) {
                input.Up(p, id);
                fingers.erase(e.tfinger.fingerId);
            }
            break;
        }
        default: break;
    }
}

Display::Display(Runtime& runtime, UiSystem& ui, DisplayOptions options)
    : impl_(std::make_unique<Impl>(runtime, ui, std::move(options))) {
    // A constructor that throws never reaches the destructor, so a half-opened display is closed
    // here before the error goes on to the caller.
    try {
        impl_->Open();
    } catch (...) {
        impl_->Close();
        throw;
    }
    // The hooks capture `this`, so they are added only after Open has succeeded; kInputOrder sets
    // the place of the pump among the input hooks.
    impl_->inputHook = runtime.AddFrameHook(
        FramePhase::Input, [this] { PumpEvents(); }, kInputOrder);
    impl_->renderHook = runtime.AddFrameHook(FramePhase::Render, [this] { impl_->RenderPhase(*this); });
}

// The hooks go first, so that no frame can call into a display whose window and renderer are
// already gone.
Display::~Display() {
    impl_->inputHook.Reset();
    impl_->renderHook.Reset();
    impl_->Close();
}

bool Display::IsHeadless() const { return impl_->options.headless; }
std::uint64_t Display::DrawnFrames() const { return impl_->drawnFrames; }
std::size_t Display::KeptWorldPieces() const { return impl_->shading.KeptPieces(); }
const std::string& Display::Backend() const { return impl_->backend; }
Vec2 Display::Size() const { return impl_->OutputSize(); }

void Display::PumpEvents() {
    // A display without a window on a plain surface has no events to read, and SDL's video may not
    // even be running.
    if (!impl_->window && impl_->backend == "surface") return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) impl_->Handle(e);
    impl_->ui.SetScreenSize(impl_->OutputSize());
}

// Layout comes first, then the background, the world and the canvases over it. The result stays in
// the renderer until Present shows it or Screenshot reads it.
void Display::Draw() {
    std::string error;
    if (!impl_->MakeRenderer(error)) {
        // Draw has no way to return an error, so it goes to the log; Screenshot makes the renderer
        // beforehand to get the reason itself.
        Log::Error("[Display] Nothing drawn: " + error);
        return;
    }
    auto& ui = impl_->ui;
    auto& painter = *impl_->painter;
    SDL_Renderer* r = impl_->renderer;
    impl_->Layout();
    // Counted after the renderer is known to exist, so a failed attempt does not count as a frame.
    ++impl_->drawnFrames;

    Camera* camera = ui.MainCamera();
    // With no main camera the world's background is black.
    Color bg = camera ? camera->backgroundColor : Color::Black();
    painter.SetClip(std::nullopt);
    SDL_SetRenderDrawColor(r, bg.R8(), bg.G8(), bg.B8(), 255);
    SDL_RenderClear(r);

    // What a sprite covering the whole screen hides (the island under an open board) is not drawn.
    // What stays still from frame to frame is kept as one picture (SpriteShading.h).
    impl_->shading.DrawWorld(painter, ui.World(), impl_->OutputSize(), Color{bg.r, bg.g, bg.b, 1});
    for (auto& e : ui.Frame().Elements()) {
        // A graphic can be destroyed while the frame's list still holds its element, so it is
        // tested before it is drawn.
        if (!e.visible || e.graphic->IsDestroyed()) continue;
        // The clip stays set on the painter, so each element sets its own, even an empty one, or
        // it would be cut by the one before it.
        painter.SetClip(e.clip);
        e.graphic->Draw(painter, e);
    }
    painter.SetClip(std::nullopt);
}

void Display::Prepare(Texture& texture) {
    // Headless, nothing is drawn until a screenshot (which makes the renderer then).
    if (impl_->options.headless || !impl_->painter) return;
    // Once uploaded, the renderer's copy is the one drawn: the decoded pixels go, unless the CPU
    // read them (they are decoded again should it read them later).
    if (impl_->painter->Prepare(texture)) texture.ReleasePixels();
}

void Display::Present() {
    if (!impl_->renderer) return;  // headless and nothing drawn yet
    SDL_RenderPresent(impl_->renderer);
    // Ends the painter's frame after the picture was shown; a renderer implies a painter, as
    // MakeRenderer makes both.
    impl_->painter->EndFrame();
}

namespace {
// Blends the overlay's pixels (straight alpha) over an opaque RGBA32 shot.
void Lay(SDL_Surface& shot, const Display::ShotOverlay& overlay, Vec2 scale) {
    const auto& sprite = overlay.sprite;
    // An overlay without a usable picture leaves the shot as it is and is no error.
    if (!sprite || !sprite->GetTexture() || sprite->IsDestroyed()) return;
    const Rect r = sprite->TextureRect();
    // Only the position is scaled; the picture keeps its own pixel size.
    const int left = static_cast<int>(std::lround(overlay.topLeft.x * scale.x));
    const int top = static_cast<int>(std::lround(overlay.topLeft.y * scale.y));
    auto* px = static_cast<Uint8*>(shot.pixels);
    for (int y = 0; y < static_cast<int>(r.h); ++y)
        for (int x = 0; x < static_cast<int>(r.w); ++x) {
            const int sx = left + x, sy = top + y;
            // The picture may hang over any edge of the shot; only the pixels inside it are
            // written.
            if (sx < 0 || sy < 0 || sx >= shot.w || sy >= shot.h) continue;
            // The packed pixel has red in its top byte and alpha in its lowest, which is what the
            // shifts below rely on.
            const std::uint32_t c = sprite->GetTexture()->PixelAt(static_cast<int>(r.x) + x, static_cast<int>(r.y) + y);
            const int a = static_cast<int>(c & 0xFF);
            if (a == 0) continue;
            Uint8* d = px + sy * shot.pitch + sx * 4;
            for (int k = 0; k < 3; ++k) {
                const int src = static_cast<int>((c >> (24 - 8 * k)) & 0xFF);
                // Adding 127 rounds the division to the nearest value: 200 at alpha 128 over 100
                // gives (25600 + 12700 + 127) / 255 = 150.
                d[k] = static_cast<Uint8>((src * a + d[k] * (255 - a) + 127) / 255);
            }
        }
}
}  // namespace

bool Display::Screenshot(const std::string& path, std::string& error, const ShotOverlay* overlay) {
    if (!impl_->MakeRenderer(error)) return false;
    Draw();
    Vec2 size = impl_->OutputSize();
    int w = static_cast<int>(size.x), h = static_cast<int>(size.y);
    // RGBA32 means the bytes lie as R, G, B, A on any machine, so the code below can address
    // channels by offset.
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!shot) {
        error = SDL_GetError();
        return false;
    }
    // Read straight after Draw and before any Present, since SDL does not promise what the back
    // buffer holds after presenting.
    bool ok = SDL_RenderReadPixels(impl_->renderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels, shot->pitch) == 0;
    if (ok) {
        // The frame is opaque whatever the last drawing's alpha left in the buffer.
        auto* px = static_cast<Uint8*>(shot->pixels);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) px[y * shot->pitch + x * 4 + 3] = 255;
        if (overlay) {
            const Vec2 screen = Size();
            Lay(*shot, *overlay, {screen.x > 0 ? size.x / screen.x : 1.0f, screen.y > 0 ? size.y / screen.y : 1.0f});
        }
        // Saving can fail by return value or by exception; both end in `error`, and the shot is
        // freed either way.
        try {
            ok = ImageLibrary::Get().SavePNG(shot, path.c_str()) == 0;
            if (!ok) error = SDL_GetError();
        } catch (const std::exception& e) {
            ok = false;
            error = e.what();
        }
    } else {
        error = SDL_GetError();
    }
    SDL_FreeSurface(shot);
    return ok;
}

}  // namespace Engine
