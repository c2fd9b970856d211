#pragma once
// The names of the command scripts, as a YAML list under "Files":
//
//   Files:
//     - CommandScript.yaml
//
// Its text form is each name and a line feed.
#include <string>
#include <string_view>
#include <vector>

namespace Pebblefen::Data {

struct RemoteCommandIndex {
    std::vector<std::string> Files;

    // Throws Engine::DataError with the file and line for a malformed index.
    static RemoteCommandIndex FromYaml(std::string_view text, const std::string& fileName);
    std::string ToYaml() const;
    std::string ToString() const;

    bool operator==(const RemoteCommandIndex&) const = default;
};

}  // namespace Pebblefen::Data
