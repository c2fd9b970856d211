#include "startup/ContentDataFiles.h"

#include <filesystem>

#include "platform/base/Value.h"
#include "platform/content/ContentSystem.h"

namespace Pebblefen::Startup {

ContentDataFiles::ContentDataFiles(std::shared_ptr<Engine::ContentSystem> content) : content_(std::move(content)) {}

const Engine::ContentEntry* ContentDataFiles::EntryWithPath(const std::string& path) const {
    // A lookup per definition file, a few dozen at the one load: the catalog as it is now.
    for (const auto& entry : content_->Catalog().Entries())
        if (entry.path == path) return &entry;
    return nullptr;
}

bool ContentDataFiles::Exists(const std::string& path) const { return EntryWithPath(path) != nullptr; }

std::string ContentDataFiles::ReadText(const std::string& path) const {
    const auto* entry = EntryWithPath(path);
    if (!entry) throw Engine::DataError(Engine::SourceMark{path, 0}, {}, "no content entry has this path");
    if (auto kept = content_->TakeText(entry->address)) return std::move(*kept);
    try {
        return content_->LoadText(entry->address);
    } catch (const Engine::ContentError& e) {
        throw Engine::DataError(Engine::SourceMark{path, 0}, {}, e.what());
    }
}

Engine::Value ContentDataFiles::ReadTree(const std::string& path) const {
    // A kept tree came from the content system's parser, which reads .json files as JSON.
    if (const auto* entry = EntryWithPath(path); entry && std::filesystem::path(path).extension() != ".json")
        if (auto kept = content_->TakeParsed(entry->address)) return std::move(*kept);
    return Data::IDataFileSource::ReadTree(path);
}

}  // namespace Pebblefen::Startup
