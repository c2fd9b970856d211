/*
 * Reads and writes the list of script names: a null root, or a Files that is missing or null,
 * gives an empty index, while a root or Files of another shape throws.
 */
#include "data/command/RemoteCommandIndex.h"

#include "platform/base/Value.h"

namespace Pebblefen::Data {

RemoteCommandIndex RemoteCommandIndex::FromYaml(std::string_view text, const std::string& fileName) {
    const Engine::Value root = Engine::ParseYaml(text, fileName);
    RemoteCommandIndex index;
    if (root.IsNull()) return index;
    if (!root.IsMap()) throw Engine::DataError(root.Mark(), "Files", "the index is no mapping");
    const Engine::Value* files = root.Find("Files");
    if (!files || files->IsNull()) return index;
    if (!files->IsList()) throw Engine::DataError(files->Mark(), "Files", "is no list");
    for (const auto& file : files->Items()) index.Files.push_back(file.Text("Files"));
    return index;
}

std::string RemoteCommandIndex::ToYaml() const {
    if (Files.empty()) return "Files: []\n";
    std::string out = "Files:\n";
    for (const auto& file : Files) {
        std::string quoted = "\"";
        for (char c : file) {
            // Inside YAML double quotes these two characters need a backslash before them: a"b is
            // written as "a\"b". Without it the quote would end the name early.
            if (c == '"' || c == '\\') quoted += '\\';
            quoted += c;
        }
        out += "  - " + quoted + "\"\n";
    }
    return out;
}

std::string RemoteCommandIndex::ToString() const {
    std::string out;
    for (const auto& file : Files) out += file + "\n";
    return out;
}

}  // namespace Pebblefen::Data
