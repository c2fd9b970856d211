/*
 * Reads definition files from a folder, letting through only paths that pass one textual check.
 * Exists answers false for a refused path, while ReadText throws.
 */
#include "data/DataFileSource.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/base/Value.h"

namespace Pebblefen::Data {

Engine::Value IDataFileSource::ReadTree(const std::string& path) const {
    // Goes through the virtual ReadText, so a source that implements only that gets parsing too,
    // and its errors pass through.
    return Engine::ParseYaml(ReadText(path), path);
}

FolderDataFileSource::FolderDataFileSource(std::string root) : root_(std::move(root)) {}

bool FolderDataFileSource::IsSafeRelativePath(std::string_view path) {
    if (path.empty() || path.front() == '/') return false;
    if (path.find('\\') != std::string_view::npos || path.find('\0') != std::string_view::npos) return false;
    if (path.size() > 1 && path[1] == ':') return false;  // drive letters
    std::size_t start = 0;
    // The <= lets a trailing slash be seen: for "Data/" start reaches 5, the size, and the empty
    // last segment is refused.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view segment = path.substr(start, end - start);
        if (segment.empty() || segment == "." || segment == "..") return false;
        start = end + 1;
    }
    return true;
}

bool FolderDataFileSource::Exists(const std::string& path) const {
    if (!IsSafeRelativePath(path)) return false;
    std::error_code ec;
    // With the error code, a file system error gives false instead of an exception.
    return std::filesystem::is_regular_file(std::filesystem::path(root_) / path, ec);
}

std::string FolderDataFileSource::ReadText(const std::string& path) const {
    if (!IsSafeRelativePath(path)) throw Engine::DataError(Engine::SourceMark{path, 0}, {}, "not a content path");
    // Binary mode keeps line endings as stored.
    std::ifstream in(std::filesystem::path(root_) / path, std::ios::binary);
    if (!in) throw Engine::DataError(Engine::SourceMark{path, 0}, {}, "file not found under " + root_);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace Pebblefen::Data
