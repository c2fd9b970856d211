#pragma once
// Pays a claimed achievement. `data` empty: through the reward popup; holding the tap position
// (an Engine::Vec2): each reward flies from there. `onComplete` runs once the rewards are done
// (possibly when the popup closes); an unknown achievement pays nothing and never completes.
#include <any>
#include <functional>
#include <string>

namespace Pebblefen::Achievements {

class IAchievementRewarder {
public:
    virtual ~IAchievementRewarder() = default;
    virtual void ApplyReward(const std::string& id, const std::any& data, const std::string& reason,
                             const std::string& eventId, const std::string& eventInstanceId,
                             std::function<void()> onComplete) = 0;
};

}  // namespace Pebblefen::Achievements
