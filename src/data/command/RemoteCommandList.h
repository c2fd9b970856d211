#pragma once
// A command script: support commands listed in a YAML file, signed by the development tool
// (tools/commandsign) so that a script can be checked against the public key the game carries.
// Nothing in the game applies a script.
//
//   Commands:
//     - CommandType: ModifyCurrency     a RemoteCommandType, by name or number
//       CommandAction: Add              default Add
//       Id: Gems                        default none
//       Level: 0                        default 0
//       Quantity: 50                    default 1
//
// Its text form is each command's text form ("ModifyCurrency Add Gems 0 50") and a line feed.
#include <string>
#include <string_view>
#include <vector>

#include "data/command/RemoteCommandData.h"

namespace Pebblefen::Data {

struct RemoteCommandList {
    std::vector<RemoteCommandData> Commands;

    // Throws Engine::DataError with the file and line for a malformed script.
    static RemoteCommandList FromYaml(std::string_view text, const std::string& fileName);
    std::string ToYaml() const;
    std::string ToString() const;

    bool operator==(const RemoteCommandList&) const = default;
};

}  // namespace Pebblefen::Data
