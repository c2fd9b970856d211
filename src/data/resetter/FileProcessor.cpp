/*
 * Loads one save file into content_ and gives lookups into it. A missing or unreadable file is
 * logged, not thrown, and leaves content_ empty, so Member then finds nothing.
 */
#include "data/resetter/FileProcessor.h"

#include "data/resetter/JsonFileIO.h"
#include "framework/data/IFileSystem.h"
#include "platform/base/Log.h"

namespace Pebblefen::Data {

FileProcessor::FileProcessor(const JsonFileIO& io, const std::filesystem::path& saveFolder,
                             const std::string& fileName) {
    const auto path = saveFolder / fileName;
    if (!io.Files().Exists(path)) {
        Engine::Log::Error("Could not locate file " + path.string());
        return;
    }
    try {
        content_ = io.ReadIntoJObject(path);
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("Error reading state: ") + e.what());
    }
}

const nlohmann::ordered_json* FileProcessor::Member(const char* name) const {
    if (!content_ || !content_->is_object()) return nullptr;
    const auto found = content_->find(name);
    // The pointer leads into content_ and is valid only while that lives. A member holding JSON
    // null is still found.
    return found == content_->end() ? nullptr : &*found;
}

std::string FileProcessor::TextOf(const nlohmann::ordered_json& value) {
    // Text comes without quotes; other values come as their JSON, so 12 gives "12".
    return value.is_string() ? value.get<std::string>() : value.dump();
}

}  // namespace Pebblefen::Data
