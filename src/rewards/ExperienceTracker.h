#pragma once
// The player's experience and level. Points arrive from experience rewards, consumed board items,
// the tip jar and debug commands; the level goes up by hand, once the points reach the level's
// requirement (XpLevel counts from 0; views show XpLevel + 1). A level view asks LevelUpRewards
// for the level-up: it pays the level's rewards, then fires LevelUpSignal.
#include <memory>

#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/Subscription.h"

namespace Di {
class SignalBus;
}  // namespace Di
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}  // namespace Pebblefen::Framework::Data
namespace Pebblefen::Data {
class GameData;
class PlayerState;
}  // namespace Pebblefen::Data
namespace Pebblefen::Core {
class ISendAnalyticsCommand;
}  // namespace Pebblefen::Core

namespace Pebblefen::Rewards {

class ExperienceTracker final : public Di::IInitializable {
public:
    // After every experience change: the points, the points the level needs, and the level.
    struct XpUpdatedSignal {
        int XpPoints = 0;
        int XpRequired = 0;
        int XpLevel = 0;
    };
    // The level-up (LevelUpRewards, after the level's rewards): raises the level.
    struct LevelUpSignal {};

    using PlayerRecord = Framework::Data::ISaveManager<Data::PlayerState>;
    using Deps = Di::Deps<PlayerRecord, Data::GameData, Di::SignalBus, Core::ISendAnalyticsCommand>;
    ExperienceTracker(std::shared_ptr<PlayerRecord> player, std::shared_ptr<Data::GameData> gameData,
                      std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Core::ISendAnalyticsCommand> analytics);

    // Hears LevelUpSignal.
    void Initialize() override;

    int XpLevel() const;
    int XpPoints() const;
    // The points of the current level's requirement.
    int XpRequired() const;
    // Adds points (no bounds; the level stays), announces, saves at once.
    void AddExperience(int numPoints);
    bool IsLevelUpAvailable() const;
    // One level at most, when the points reach the requirement (the rest carries over); then
    // announces, saves and sends "LevelUp" whether or not the level rose.
    void LevelUp();

private:
    void Announce();

    std::shared_ptr<PlayerRecord> player_;
    std::shared_ptr<Data::GameData> gameData_;
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Core::ISendAnalyticsCommand> analytics_;
    Di::Subscription levelUp_;
};

}  // namespace Pebblefen::Rewards
