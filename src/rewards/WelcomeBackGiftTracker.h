#pragma once
// Decides when a returning player is welcomed with gifts: once the achievement system has
// started and the island is loaded (its clouds cleared), and again on every resume after that,
// an absence since the last daily-session stamp of at least the catalog's RequiredAbsenceDays
// (30) opens the welcome-back popup. Nothing records that it was shown: every qualifying absence
// shows it again. The popup is handed the claim key of this absence ("welcomeback:{stamp}"), so
// its gift is held in the reward ledger from the moment it opens and a stop while it is open
// replays it once at the next start.
#include <memory>

#include "framework/data/ISaveData.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/Subscription.h"

namespace Di {
class SignalBus;
}  // namespace Di
namespace Pebblefen::Framework::Core {
class IApplicationLifecycle;
class ITimeProvider;
}  // namespace Pebblefen::Framework::Core
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}  // namespace Pebblefen::Framework::Data
namespace Pebblefen::Data {
struct WelcomeBackGiftCatalog;
class PlayerState;
}  // namespace Pebblefen::Data

namespace Pebblefen::Rewards {

class IAchievementsProgress;
class ICloudsCleared;

class WelcomeBackGiftTracker final : public Di::IInitializable, public Di::IDisposable {
public:
    static constexpr int Priority = 1000;

    using PlayerRecord = Framework::Data::ISaveManager<Data::PlayerState>;
    // Without a clock or a catalog (a test's containers) it never opens the popup.
    using Deps = Di::Deps<PlayerRecord, Di::Optional<Framework::Core::ITimeProvider>, Di::SignalBus,
                          Di::Optional<Data::WelcomeBackGiftCatalog>, Di::Optional<ICloudsCleared>,
                          Di::Optional<Framework::Core::IApplicationLifecycle>, Di::Optional<IAchievementsProgress>>;
    WelcomeBackGiftTracker(std::shared_ptr<PlayerRecord> player, Di::Optional<Framework::Core::ITimeProvider> time,
                           std::shared_ptr<Di::SignalBus> signals, Di::Optional<Data::WelcomeBackGiftCatalog> catalog,
                           Di::Optional<ICloudsCleared> clouds = {},
                           Di::Optional<Framework::Core::IApplicationLifecycle> lifecycle = {},
                           Di::Optional<IAchievementsProgress> achievements = {});
    ~WelcomeBackGiftTracker() override;

    // Keeps the stamp of the previous run, before the daily-session tracker renews it.
    void Initialize() override;
    void Dispose() override;

    void OnAchievementsInitialized();
    void OnWorldLoaded();
    void OnPaused(bool paused);
    // Opens the popup when the absence qualifies.
    void Check();

    // The absence in days (with fractions) since `stamp`; negative for a new player (no stamp).
    double AbsenceDays(Framework::Data::SaveTime stamp) const;
    Framework::Data::SaveTime PreviousSessionStart() const { return previous_; }

private:
    std::shared_ptr<PlayerRecord> player_;
    Di::Optional<Framework::Core::ITimeProvider> time_;
    std::shared_ptr<Di::SignalBus> signals_;
    Di::Optional<Data::WelcomeBackGiftCatalog> catalog_;
    Di::Optional<ICloudsCleared> clouds_;
    Di::Optional<Framework::Core::IApplicationLifecycle> lifecycle_;
    Di::Optional<IAchievementsProgress> achievements_;
    Di::Subscription world_;
    std::uint64_t startedListener_ = 0, pauseListener_ = 0;
    Framework::Data::SaveTime previous_ = Framework::Data::SaveTime::min();
    bool achievementsInitialized_ = false, worldLoaded_ = false;
};

}  // namespace Pebblefen::Rewards
