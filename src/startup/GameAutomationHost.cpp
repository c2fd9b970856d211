/*
 * Answers a script's questions about live objects and turns its actions into input for the game's
 * own UI. Queries return nullopt when the object or this run has nothing to read, which keeps that
 * case apart from an empty or zero answer. Mouse actions also leave their position behind for a
 * later screenshot with the pointer. Server changes and screenshots report failure through a false
 * result and the error text.
 */
#include "startup/GameAutomationHost.h"

#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioSource.h"
#include "platform/backend/RemoteConfigBackend.h"
#include "platform/engine/UrlOpener.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Display.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteRenderer.h"
#include "platform/ui/SystemPointer.h"
#include "platform/ui/UiSystem.h"

namespace Pebblefen::Startup {

std::optional<Engine::Rect> GameAutomationHost::ScreenRect(Engine::GameObject& object) {
    // Layout runs first, so the rectangle reflects changes made since the last pass.
    ui_.Layout();
    return ui_.ScreenRectOf(object);
}

std::optional<std::string> GameAutomationHost::TextOf(Engine::GameObject& object) {
    return Engine::UiSystem::TextOf(object);
}

namespace {
// A sprite made by code is known by its name, one set by address by the address's last part.
template <class Shows>
std::optional<std::string> PictureOf(const Shows* shows) {
    if (!shows) return std::nullopt;
    // A named override wins over the address; an unnamed one falls through to it.
    if (const auto& sprite = shows->OverrideSprite(); sprite && !sprite->Name().empty()) return sprite->Name();
    if (shows->sprite.empty()) return std::nullopt;
    // "ui/icons/coin" gives "coin". Without a slash, rfind returns npos, and npos + 1 wraps to 0,
    // so the whole address is kept.
    return shows->sprite.substr(shows->sprite.rfind('/') + 1);
}
}  // namespace

std::optional<std::string> GameAutomationHost::SpriteOf(Engine::GameObject& object) {
    // The order is the priority: the object's own components come before the InChildren lookups,
    // and SpriteRenderer before Image in each pair.
    for (auto found :
         {PictureOf(object.GetComponent<Engine::SpriteRenderer>()), PictureOf(object.GetComponent<Engine::Image>()),
          PictureOf(object.GetComponentInChildren<Engine::SpriteRenderer>()),
          PictureOf(object.GetComponentInChildren<Engine::Image>())})
        if (found) return found;
    return std::nullopt;
}

std::optional<std::string> GameAutomationHost::SoundOf(Engine::GameObject& object) {
    const auto* source = object.GetComponent<Engine::AudioSource>();
    if (!source) return std::nullopt;
    // Tested before IsPlaying, so a paused source is never reported as "playing" or "stopped".
    if (source->IsPaused()) return "paused";
    return source->IsPlaying() ? "playing" : "stopped";
}

std::optional<float> GameAutomationHost::VolumeOf(Engine::GameObject& object, const std::string& setting) {
    const auto* mixer = object.GetComponent<Engine::AudioMixer>();
    float decibels = 0;
    // A setting the mixer can't supply gives nullopt, not a misleading 0 decibels.
    if (!mixer || !mixer->GetFloat(setting, decibels)) return std::nullopt;
    return decibels;
}

std::optional<std::string> GameAutomationHost::LastOpenedUrl() {
    // The cast gives null for an unset opener and for one that doesn't record. A recorder with no
    // links yet returns an empty string instead.
    const auto* recorded = dynamic_cast<const Engine::RecordingUrlOpener*>(links_);
    if (!recorded) return std::nullopt;
    return recorded->opened.empty() ? std::string() : recorded->opened.back();
}

std::optional<std::string> GameAutomationHost::ClipboardText() {
    if (!clipboard_) return std::nullopt;
    return clipboard_->GetText();
}

void GameAutomationHost::Pointer(Automation::PointerAction action, Engine::Vec2 p) {
    // Kept for ScreenshotWithPointer whatever the action; Finger leaves it alone, so touches don't
    // move the drawn pointer.
    mouse_ = p;
    switch (action) {
        case Automation::PointerAction::Down: ui_.Input().Down(p); break;
        case Automation::PointerAction::Move: ui_.Input().Move(p); break;
        case Automation::PointerAction::Up: ui_.Input().Up(p); break;
    }
}

void GameAutomationHost::Finger(Automation::PointerAction action, Engine::Vec2 p, int pointerId) {
    switch (action) {
        case Automation::PointerAction::Down: ui_.Input().Down(p, pointerId); break;
        case Automation::PointerAction::Move: ui_.Input().Move(p, pointerId); break;
        case Automation::PointerAction::Up: ui_.Input().Up(p, pointerId); break;
    }
}

Engine::Vec2 GameAutomationHost::ScreenSize() { return ui_.ScreenSize(); }

void GameAutomationHost::Back() { ui_.Back().Press(); }

namespace {
// Relative to the data folder, its folders made.
std::filesystem::path ShotFile(const std::filesystem::path& folder, const std::string& path) {
    std::filesystem::path file(path);
    // "shots/a.png" lands under the given folder, with "shots" created if needed; an absolute path
    // is used as it stands.
    if (file.is_relative()) file = folder / file;
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    return file;
}
}  // namespace

bool GameAutomationHost::SetServerValue(const std::string& key, const std::string& value, std::string& error) {
    if (serverFolder_.empty()) {
        error = "this run names no backend server folder";
        return false;
    }
    // A failed write reaches the script as error text instead of an exception passing through the
    // host.
    try {
        Backend::RemoteConfigBackend::WriteServerValue(serverFolder_, key, value);
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    return true;
}

bool GameAutomationHost::Screenshot(const std::string& path, std::string& error) {
    // The display draws the frame it writes.
    return display_.Screenshot(ShotFile(screenshotFolder_, path).string(), error);
}

bool GameAutomationHost::ScreenshotWithPointer(const std::string& path, std::string& error) {
    // With no pointer or no picture for it, the plain screenshot is taken.
    if (!pointer_ || !pointer_->Image()) return Screenshot(path, error);
    // With the mouse at (100, 50) and a hotspot of (4, 2), the picture starts at (96, 48), which
    // puts the hotspot on the mouse.
    const Engine::Display::ShotOverlay overlay{pointer_->Image(), mouse_ - pointer_->Hotspot()};
    return display_.Screenshot(ShotFile(screenshotFolder_, path).string(), error, &overlay);
}

}  // namespace Pebblefen::Startup
