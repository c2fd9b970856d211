#pragma once
// The current contexts: the names of the running events whose kind may run, in the event
// cache's order, once the cache has answered; before that, the save slot ("0"). The global
// context (the empty text) is never listed: the tracker adds it itself.
#include <memory>
#include <string>
#include <vector>

#include "achievements/framework/IAchievementContextProvider.h"
#include "platform/di/Deps.h"

namespace Pebblefen::Framework::Core {
class ITimeProvider;
}

namespace Pebblefen::Achievements {

class AchievementSetCache;
class IAchievementEventEnabled;

class AchievementContextProvider final : public IAchievementContextProvider {
public:
    static constexpr const char* GlobalContext = "";

    using Interfaces = Di::Interfaces<IAchievementContextProvider>;
    using Deps = Di::Deps<AchievementSetCache, Framework::Core::ITimeProvider, Di::Optional<IAchievementEventEnabled>>;

    AchievementContextProvider(std::shared_ptr<AchievementSetCache> setCache,
                               std::shared_ptr<Framework::Core::ITimeProvider> time,
                               Di::Optional<IAchievementEventEnabled> eventEnabled = {}, int saveSlot = 0);

    std::vector<std::string> GetContexts() override;
    Engine::UtcTime GetContextEndDate(const std::string& context) override;

private:
    std::shared_ptr<AchievementSetCache> setCache_;
    std::shared_ptr<Framework::Core::ITimeProvider> time_;
    Di::Optional<IAchievementEventEnabled> eventEnabled_;
    std::vector<std::string> saveSlotContext_;
};

}  // namespace Pebblefen::Achievements
