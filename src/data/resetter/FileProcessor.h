#pragma once
// One old-layout save file the legacy reset reads to compensate the player: the file is parsed
// once, as untyped JSON, when the processor is made. A missing file ("Could not locate file
// {path}") or one that doesn't parse ("Error reading state: {error}") is logged as an error,
// and the processor then computes 0 of both currencies.
#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace Pebblefen::Data {

class JsonFileIO;

class FileProcessor {
public:
    FileProcessor(const JsonFileIO& io, const std::filesystem::path& saveFolder, const std::string& fileName);
    virtual ~FileProcessor() = default;

    virtual int CalculateGemAward() = 0;
    virtual int CalculateCoinAward() = 0;

protected:
    // The file's content; none when it was missing or unreadable.
    const std::optional<nlohmann::ordered_json>& Content() const { return content_; }
    // The member of the file's object, when the file was read and is an object that has it.
    const nlohmann::ordered_json* Member(const char* name) const;
    // A JSON value as its text: a string as it stands, anything else as written in JSON.
    static std::string TextOf(const nlohmann::ordered_json& value);

private:
    std::optional<nlohmann::ordered_json> content_;
};

}  // namespace Pebblefen::Data
