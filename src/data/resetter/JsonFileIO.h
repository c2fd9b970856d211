#pragma once
// Whole files read and written as one JSON object, for the legacy reset's own state file and
// the old-layout records it reads. Members keep their file order. A write goes to "<file>.tmp",
// is flushed, then renamed over the file, and the folder is flushed: a stop at any moment leaves
// the old file or the new one, never a torn one.
#include <filesystem>
#include <memory>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Pebblefen::Framework::Data {
class IFileSystem;
}  // namespace Pebblefen::Framework::Data

namespace Pebblefen::Data {

class JsonFileIO {
public:
    explicit JsonFileIO(std::shared_ptr<Framework::Data::IFileSystem> files);

    // The file as one JSON object; throws when it is missing, not JSON or not an object.
    // Logs "Successfully loaded {type} from {path} ".
    nlohmann::ordered_json ReadJsonObject(const std::filesystem::path& path, std::string_view typeName) const;
    // Writes the object with no indentation; throws on a file error (the old file then stays).
    // Logs "Successfully wrote {type} to {path} ".
    void WriteJsonObject(const nlohmann::ordered_json& object, std::string_view typeName,
                         const std::filesystem::path& path) const;
    // The file parsed as untyped JSON, whatever it holds; throws when it is missing or no JSON.
    nlohmann::ordered_json ReadIntoJObject(const std::filesystem::path& path) const;

    Framework::Data::IFileSystem& Files() const { return *files_; }

private:
    std::shared_ptr<Framework::Data::IFileSystem> files_;
};

}  // namespace Pebblefen::Data
