/*
 * Remembers which state files could not be read and sends the game back to the boot scene.
 * OnUnreadable adds the file's name to a semicolon-separated preference and then loads that scene,
 * so the list outlives the reload; UnreadableFiles reads it back, and Recovered clears it.
 */
#include "data/cloud/SaveRecoveryBoot.h"

#include <algorithm>
#include <stdexcept>

#include "platform/base/Log.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"

namespace Pebblefen::Data {

SaveRecoveryBoot::SaveRecoveryBoot(std::shared_ptr<Engine::Preferences> preferences,
                                   std::shared_ptr<Engine::Runtime> runtime)
    : preferences_(std::move(preferences)), runtime_(std::move(runtime)) {
    if (!preferences_ || !runtime_)
        throw std::invalid_argument("SaveRecoveryBoot needs the preferences and the runtime");
}

void SaveRecoveryBoot::OnUnreadable(std::string_view stateType, const std::filesystem::path& filePath) {
    // Standard exceptions end in the log, so the code reporting an unreadable file does not get a
    // second failure from here.
    try {
        Engine::Log::Error(std::string(stateType) + " can't be loaded from any local copy (cloud attempted " +
                           (cloudAttempted_ ? "True" : "False") + ")");
        auto files = UnreadableFiles();
        const std::string name = filePath.filename().string();
        // A file already listed is not added again, and the preferences are then not rewritten.
        if (std::find(files.begin(), files.end(), name) == files.end()) {
            files.push_back(name);
            std::string joined;
            for (const auto& file : files) joined += (joined.empty() ? "" : ";") + file;
            preferences_->SetString(FilesKey, joined);
            preferences_->Save();
        }
        const auto frame = static_cast<std::int64_t>(runtime_->GetTime().frameCount);
        // Several files may fail in one frame: each is recorded, but the scene is loaded once.
        if (rebootFrame_ != frame) {
            rebootFrame_ = frame;
            runtime_->Scenes().LoadScene(BootScene);
        }
    } catch (const std::exception& e) {
        Engine::Log::Exception(e, "SaveRecoveryBoot.OnUnreadable");
    }
}

std::vector<std::string> SaveRecoveryBoot::UnreadableFiles() const {
    std::vector<std::string> files;
    const std::string text = preferences_->GetString(FilesKey);
    std::size_t at = 0;
    // Allows at to equal the size, so empty text or a trailing ";" gives one last empty piece,
    // which is dropped.
    while (at <= text.size()) {
        const auto semicolon = text.find(';', at);
        std::string piece = text.substr(at, semicolon == std::string::npos ? std::string::npos : semicolon - at);
        if (!piece.empty()) files.push_back(std::move(piece));
        if (semicolon == std::string::npos) break;
        at = semicolon + 1;
    }
    return files;
}

void SaveRecoveryBoot::Recovered() {
    // From here on, OnUnreadable logs the cloud as attempted.
    cloudAttempted_ = true;
    preferences_->DeleteKey(FilesKey);
    preferences_->Save();
}

// Strips the folder, then the extension, then everything up to the last remaining dot:
// "saves/Game.Player.json" gives "Player".
std::string SaveRecoveryBoot::StateName(std::string_view fileName) {
    const auto slash = fileName.find_last_of("/\\");
    if (slash != std::string_view::npos) fileName = fileName.substr(slash + 1);
    const auto extension = fileName.rfind('.');
    // A dot in first place is not taken for an extension, so ".json" is not cut to nothing and
    // ends as "json".
    if (extension != std::string_view::npos && extension > 0) fileName = fileName.substr(0, extension);
    const auto dot = fileName.rfind('.');
    return std::string(dot == std::string_view::npos ? fileName : fileName.substr(dot + 1));
}

}  // namespace Pebblefen::Data
