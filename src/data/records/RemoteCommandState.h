#pragma once
// What the remote commands keep on the device. Slot 0, bound in the game scene.
//
// AppliedScripts: signed command scripts applied, by name, with when (created empty).
// AppliedCommands: the ids of the command documents whose effect has been applied but whose
// mark ("processed") has not yet been written back to the backend. An id goes in, and the
// record is saved at once, before the command's effect; it goes out once the mark is written.
// A command found again while its id is listed is only marked, never applied a second time.
#include <map>
#include <string>
#include <vector>

#include "framework/data/SaveData.h"

namespace Pebblefen::Data {

class RemoteCommandState final : public Framework::Data::SaveData {
public:
    std::map<std::string, Framework::Data::SaveTime> AppliedScripts;
    std::vector<std::string> AppliedCommands;

    void WriteFields(nlohmann::json& out) const override;
    void ReadFields(const nlohmann::json& in) override;
    bool operator==(const RemoteCommandState&) const = default;
};

}  // namespace Pebblefen::Data
