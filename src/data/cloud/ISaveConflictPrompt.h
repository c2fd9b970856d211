#pragma once
// Where the player chooses between this device's progress and the cloud's: the save-conflict
// popup, which the interface layer serves. Both descriptions are metadata maps ("TasksCompleted",
// "PlayerLevel", "GemBalance", "CoinBalance", "PlayTime", "AppVersion", "DeviceModel",
// "SavedUtc"); the popup runs one of the two choices and can only be left through them.
#include <functional>
#include <map>
#include <string>

namespace Pebblefen::Data {

class ISaveConflictPrompt {
public:
    using MetadataMap = std::map<std::string, std::string>;
    virtual ~ISaveConflictPrompt() = default;
    virtual void ShowSaveConflict(MetadataMap remote, MetadataMap local, std::function<void()> chooseLocal,
                                  std::function<void()> chooseRemote) = 0;
};

}  // namespace Pebblefen::Data
