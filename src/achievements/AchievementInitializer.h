#pragma once
// Switches the achievements on once per run, as soon as the player's level reaches the remote
// setting "AchievementsMinimumPlayerLevel" (default 1): at start when the saved level suffices,
// else at the first level-up that reaches it. Then AchievementsInitializedSignal tells the game,
// and the session trackers start (AchievementsProgress); each weekly roll starts their week over.
#include <cstdint>
#include <memory>

#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/Subscription.h"

namespace Di {
class SignalBus;
}
namespace Pebblefen::Core {
class IServerSettings;
}
namespace Pebblefen::Data {
class PlayerState;
}
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}

namespace Pebblefen::Achievements {

class AchievementsProgress;

class AchievementInitializer final : public Di::IInitializable, public Di::IDisposable {
public:
    static constexpr const char* MinimumLevelSetting = "AchievementsMinimumPlayerLevel";

    using PlayerRecord = Framework::Data::ISaveManager<Data::PlayerState>;
    using Deps =
        Di::Deps<Di::SignalBus, PlayerRecord, Di::Optional<Core::IServerSettings>, Di::Optional<AchievementsProgress>>;

    AchievementInitializer(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<PlayerRecord> player,
                           Di::Optional<Core::IServerSettings> settings = {},
                           Di::Optional<AchievementsProgress> progress = {});
    ~AchievementInitializer() override;

    void Initialize() override;
    void Dispose() override;
    bool IsInited() const { return isInited_; }

private:
    void TryEnable(int level);
    int MinimumLevel() const;

    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<PlayerRecord> player_;
    Di::Optional<Core::IServerSettings> settings_;
    Di::Optional<AchievementsProgress> progress_;
    bool isInited_ = false;
    Di::Subscription xp_, refreshed_;
};

}  // namespace Pebblefen::Achievements
