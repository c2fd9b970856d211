/*
 * The constructor fills one map from placement to required task, and Get answers from that map
 * while looking at the current task record on each call, so a task finished during play unlocks
 * its placement at once.
 */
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
    : settings_(std::move(settings)), tasks_(std::move(tasks)) {
    // Read once per launch: a changed setting applies at the next start.
    try {
        triggers_ = settings_->ParseSetting(settings_->GetCachedValue<std::string>(TriggersKey));
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("[RewardedAdsAvailable] ") + TriggersKey + ": " + e.what());
        triggers_.clear();
    }
}

bool RewardedAdsAvailable::Get(std::string_view placement) const {
    const auto found = triggers_.find(std::string(placement));
    // Unknown and empty entries leave here before the task record is needed.
    if (found == triggers_.end() || found->second.empty()) return true;
    // Without a task record, a placement that names a task stays locked.
    return tasks_ && tasks_->Data().CompletedTasksHash.count(found->second) != 0;
}

}  // namespace Pebblefen::Board
