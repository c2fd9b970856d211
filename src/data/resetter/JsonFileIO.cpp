/*
 * Moves whole files between disk and ordered JSON through the IFileSystem it is given, checking
 * size and nesting before the parser sees the text. ReadJsonObject builds on ReadIntoJObject and
 * narrows its result to objects. Failures leave as exceptions, so a success line in the log means
 * that the step has finished.
 */
#include "data/resetter/JsonFileIO.h"

#include <stdexcept>
#include <string>

#include "framework/data/IFileSystem.h"
#include "platform/base/InputLimits.h"
#include "platform/base/Log.h"

namespace Pebblefen::Data {

JsonFileIO::JsonFileIO(std::shared_ptr<Framework::Data::IFileSystem> files) : files_(std::move(files)) {}

nlohmann::ordered_json JsonFileIO::ReadIntoJObject(const std::filesystem::path& path) const {
    if (!files_->Exists(path)) throw std::runtime_error("no file " + path.string());
    // A save file is the player's to change: read within the input limits.
    if (files_->Size(path) > Engine::InputLimits::MaxContentFileBytes)
        throw std::runtime_error(path.string() + " is too large to read");
    const std::string text = files_->ReadAll(path);
    // A line number other than 0 marks where the nesting passes the limit. It goes into the
    // message as path:line, and parse is then not reached.
    if (const int line = Engine::InputLimits::JsonLineTooDeep(text))
        throw std::runtime_error(path.string() + ":" + std::to_string(line) + " nests too deep");
    return nlohmann::ordered_json::parse(text);
}

nlohmann::ordered_json JsonFileIO::ReadJsonObject(const std::filesystem::path& path, std::string_view typeName) const {
    auto object = ReadIntoJObject(path);
    // An empty object passes; null, an array or a bare number throws.
    if (!object.is_object()) throw std::runtime_error(path.string() + " holds no JSON object");
    Engine::Log::Info("Successfully loaded " + std::string(typeName) + " from " + path.string() + " ");
    return object;
}

void JsonFileIO::WriteJsonObject(const nlohmann::ordered_json& object, std::string_view typeName,
                                 const std::filesystem::path& path) const {
    auto temporary = path;
    temporary += ".tmp";
    // dump throws on a string that is not valid UTF-8. As an argument it runs before WriteDurably
    // starts, so nothing is written then.
    files_->WriteDurably(temporary, object.dump());
    files_->Rename(temporary, path);
    files_->SyncFolder(path.parent_path());
    Engine::Log::Info("Successfully wrote " + std::string(typeName) + " to " + path.string() + " ");
}

}  // namespace Pebblefen::Data
