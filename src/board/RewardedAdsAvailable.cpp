#include "board/RewardedAdsAvailable.h"

#include <exception>
#include <string>

#include "core/IServerSettings.h"
#include "data/records/TaskState.h"
#include "framework/data/ISaveManager.h"
#include "platform/base/Log.h"

namespace Pebblefen::Board {

RewardedAdsAvailable::RewardedAdsAvailable(std::shared_ptr<Core::IServerSettings> settings,
                                           std::shared_ptr<Framework::Data::ISaveManager<Data::TaskState>> tasks)
    : settings_(std::move(settings)), tasks_(std::move(tasks)) {}

bool RewardedAdsAvailable::Get(std::string_view placement) const {
    std::map<std::string, std::string> triggers;
    try {
        triggers = settings_->ParseSetting(settings_->GetCachedValue<std::string>(TriggersKey));
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("[RewardedAdsAvailable] ") + TriggersKey + ": " + e.what());
        return true;
    }
    const auto found = triggers.find(std::string(placement));
    if (found == triggers.end() || found->second.empty()) return true;
    return tasks_ && tasks_->Data().CompletedTasksHash.count(found->second) != 0;
}

}  // namespace Pebblefen::Board
