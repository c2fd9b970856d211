// Writes the seeds that content/ can't give as files: every fuzzed record with its defaults in
// both save encodings, and the shipped YAML content as JSON. fuzz_seeds OUT_DIR CONTENT_DIR
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "SaveRecords.h"
#include "framework/data/SaveEncoding.h"
#include "platform/base/Value.h"
#include "platform/engine/AppFiles.h"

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

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: fuzz_seeds OUT_DIR CONTENT_DIR\n");
        return 2;
    }
    const fs::path out = argv[1], content = argv[2];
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
    return 0;
}
