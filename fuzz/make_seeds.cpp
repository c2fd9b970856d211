// Writes the seeds that content/ can't give as files: every fuzzed record with its defaults in
// both save encodings, the shipped YAML content as JSON, a stored command of every type (and the
// command nested 100,000 deep that once stopped every boot), and each story of content/ and of
// the tests' fixtures with a state saved from playing it.
// fuzz_seeds OUT_DIR CONTENT_DIR FIXTURES_DIR
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "SaveRecords.h"
#include "data/command/RemoteCommandData.h"
#include "framework/data/SaveEncoding.h"
#include "platform/backend/DocumentStore.h"
#include "platform/base/Value.h"
#include "platform/engine/AppFiles.h"
#include "platform/story/InkStory.h"

namespace fs = std::filesystem;
using Pebblefen::Framework::Data::SaveEncoding;

namespace {

void Write(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

nlohmann::json ToJson(const Engine::Value& v) {
    if (v.IsScalar()) return v.Text();
    if (v.IsList()) {
        nlohmann::json out = nlohmann::json::array();
        for (const auto& item : v.Items()) out.push_back(ToJson(item));
        return out;
    }
    if (v.IsMap()) {
        nlohmann::json out = nlohmann::json::object();
        for (const auto& [key, value] : v.Entries()) out[key] = ToJson(value);
        return out;
    }
    return nullptr;
}

std::string Flat(const fs::path& file, const fs::path& root) {
    std::string flat = fs::relative(file, root).generic_string();
    for (char& c : flat)
        if (c == '/') c = '_';
    return flat;
}

void WriteCommands(const fs::path& out) {
    using Pebblefen::Data::RemoteCommandData;
    using Pebblefen::Data::RemoteCommandType;
    for (int type = 0; type <= static_cast<int>(RemoteCommandType::ResetTimers); ++type) {
        RemoteCommandData command;
        command.CommandType = static_cast<RemoteCommandType>(type);
        command.Id = type == 2 ? "Gems" : "Item_" + std::to_string(type);
        command.Level = type;
        command.Quantity = 10 * type + 1;
        Write(out / ("type-" + std::to_string(type)), Backend::DocumentStore::EncodeBody(command.ToDocument()));
    }
    // The command the testers found: Quantity 100,000 maps deep, 1.2 MB.
    std::string deep = R"({"CommandType":{"i":2},"Id":{"s":"Gems"},"IsProcessed":{"b":false},"Quantity":)";
    for (int i = 1; i < 100'000; ++i) deep += R"({"m":{"a":)";
    deep += R"({"n":null})";
    for (int i = 1; i < 100'000; ++i) deep += "}}";
    Write(out / "nested-maps-100000", deep + "}");
}

// Each story with the state it is in after a few lines and choices, split by a NUL byte.
void WriteStoryStates(const fs::path& out, const fs::path& root) {
    if (!fs::is_directory(root)) return;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".json") continue;
        const std::string json = Engine::ReadWholeFile(entry.path());
        try {
            Story::InkStory story(json, 1);
            story.SetErrorHandler([](const std::string&, Story::ErrorType) {});
            for (int line = 0; line < 20; ++line) {
                if (story.CanContinue()) {
                    story.Continue();
                } else if (const auto choices = story.CurrentChoices(); !choices.empty()) {
                    story.ChooseChoiceIndex(choices.back().index);
                } else {
                    break;
                }
            }
            Write(out / (Flat(entry.path(), root) + ".state"), json + std::string(1, '\0') + story.StateToJson());
        } catch (const Story::StoryError&) {
            // Not a story (or one refused on purpose): the story target has it as it is.
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: fuzz_seeds OUT_DIR CONTENT_DIR FIXTURES_DIR\n");
        return 2;
    }
    const fs::path out = argv[1], content = argv[2], fixtures = argv[3];
    const auto& types = Fuzz::SaveRecords();
    for (std::size_t i = 0; i < types.size(); ++i) {
        const auto record = types[i]->create();
        for (const auto& [encoding, folder] : {std::pair{SaveEncoding::Binary, "save_binary"}, std::pair{SaveEncoding::Json, "save_json"}})
            Write(out / folder / (types[i]->shortName + ".save"),
                  std::string(1, static_cast<char>(i)) + SaveEncoding::Encode(*record, encoding));
    }
    for (const auto& entry : fs::recursive_directory_iterator(content)) {
        if (entry.path().extension() != ".yaml") continue;
        const std::string name = fs::relative(entry.path(), content).generic_string();
        std::string flat = name;
        for (char& c : flat)
            if (c == '/') c = '_';
        const auto doc = Engine::ParseYaml(Engine::ReadWholeFile(entry.path()), name);
        Write(out / "json" / (flat + ".json"), ToJson(doc).dump(1));
    }
    WriteCommands(out / "stored_command");
    WriteStoryStates(out / "story_state", content / "Dialog");
    WriteStoryStates(out / "story_state", fixtures / "ink");
    return 0;
}
