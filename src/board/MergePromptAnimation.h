#pragma once
// The idle board's hint. When the board has not changed for a while it finds two equal items
// that could merge, wiggles both, and for new players (level 4 and below, shown as the level
// plus one) slides a hand from one to the other. Aimed at a wanted kind and level it hints the
// merge of the level below (descending while only slimed items are there); aimed at two fixed
// positions it slides the hand between them. Early in the game it may hint two equal producers.
//
// The search (RefreshPair) runs on the frame after anything asks for it. It skips slimed, boxed,
// bubbled and crate items, items at their chain's merge limit, items an active task needs,
// producers that are unlocking or unlocked, scissors and mirrors. Partners are the other equal
// items (same kind, level and producer state) with no slime hit points left, slimed ones first
// (none of those when IncludeTrapped is off); the last item of the board's order that finds a
// partner wins, with its first partner.
#include <memory>
#include <optional>
#include <vector>

#include "board/Later.h"
#include "data/TileType.h"
#include "platform/di/Deps.h"
#include "platform/di/Lifecycle.h"
#include "platform/di/Subscription.h"
#include "platform/engine/Math.h"

namespace Di {
class SignalBus;
}  // namespace Di
namespace Engine {
class Runtime;
class Tweener;
class GameObject;
}  // namespace Engine
namespace Pebblefen::Framework::Core {
class ITimeProvider;
}  // namespace Pebblefen::Framework::Core
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}  // namespace Pebblefen::Framework::Data
namespace Pebblefen::Data {
class GameData;
class IDataLoader;
class PlayerState;
class SettingsState;
}  // namespace Pebblefen::Data
namespace Pebblefen::Rewards {
class ExperienceTracker;
}  // namespace Pebblefen::Rewards

namespace Pebblefen::Board {

class IMergeTile;
class IProducerPointer;
class ITaskCardNeeds;
class MergeGrid;

class MergePromptAnimation final : public Di::IInitializable, public Di::ITickable, public Di::IDisposable {
public:
    using TilePtr = std::shared_ptr<IMergeTile>;
    using Deps =
        Di::Deps<Di::SignalBus, Later<MergeGrid>, Engine::Runtime, Framework::Core::ITimeProvider, Data::GameData,
                 Data::IDataLoader, Framework::Data::ISaveManager<Data::PlayerState>, Engine::Tweener, ITaskCardNeeds,
                 Di::Optional<Rewards::ExperienceTracker>,
                 Di::Optional<Framework::Data::ISaveManager<Data::SettingsState>>, Di::Optional<IProducerPointer>>;
    MergePromptAnimation(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Later<MergeGrid>> board,
                         std::shared_ptr<Engine::Runtime> runtime, std::shared_ptr<Framework::Core::ITimeProvider> time,
                         std::shared_ptr<Data::GameData> gameData, std::shared_ptr<Data::IDataLoader> dataLoader,
                         std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> player,
                         std::shared_ptr<Engine::Tweener> tweener = {}, std::shared_ptr<ITaskCardNeeds> tasks = {},
                         Di::Optional<Rewards::ExperienceTracker> experience = {},
                         Di::Optional<Framework::Data::ISaveManager<Data::SettingsState>> settings = {},
                         Di::Optional<IProducerPointer> producerPointer = {});

    // What a tutorial step aims the hint with (then Reset and Tick).
    Data::TileType TargetTileType = Data::TileType::None;
    int TargetTileLevel = 0;
    float HandIdleIntervalSeconds = 15;
    float WiggleIdleIntervalSeconds = 4;
    bool ShowHand = true;
    bool IncludeTrapped = true;
    std::optional<Engine::Vec2> ProducerPosition, ForcedFirstPosition, ForcedSecondPosition;
    // Whether producer pairs may be hinted: the early-game onboarding switch (first three
    // areas and "ProducerMergeHint", not during a tutorial step), off until the tutorial sets it.
    bool ProducerPairHints = false;
    // Sets it; a change searches the pair again.
    void SetProducerPairHints(bool on);

    void Initialize() override;
    void Tick() override;
    void Dispose() override;
    // A hint may play at once, the idle clock restarts, and the pair is searched again.
    void Reset();

    // The search, run now.
    void RefreshPair();
    const TilePtr& FirstTile() const { return firstTile_; }
    const TilePtr& SecondTile() const { return secondTile_; }
    bool IsProducerPair() const { return isProducerPair_; }
    // The producer pointer is wanted (an aimed search found nothing to merge).
    bool IsHighlightingProducer() const { return isHighlightingProducer_; }
    // The hand is showing.
    bool IsHandShown() const;
    // The producer pointer was last asked to show (and not hidden since).
    bool IsProducerPointerShown() const { return producerPointerShown_; }

private:
    double GameTime() const;
    double IdleClock() const;
    double IdleSeconds() const;
    void HideHand();
    void HighlightProducer();
    void HideProducerPointer();
    void ShowHandBetween(Engine::Vec2 from, Engine::Vec2 to);
    void AnimatePair();
    void ForceAnimate();
    bool LevelUpWaiting() const;
    int MaxMergeLevel(Data::TileType type) const;
    bool Skipped(IMergeTile& tile) const;
    void SearchTilesForTarget(MergeGrid& board, std::vector<TilePtr>& out);
    bool SelectProducerPair(MergeGrid& board);
    bool IsMergeableProducer(IMergeTile& tile) const;
    Engine::GameObject* Hand() const;

    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Later<MergeGrid>> board_;
    std::shared_ptr<Engine::Runtime> runtime_;
    std::shared_ptr<Framework::Core::ITimeProvider> time_;
    std::shared_ptr<Data::GameData> gameData_;
    std::shared_ptr<Data::IDataLoader> dataLoader_;
    std::shared_ptr<Framework::Data::ISaveManager<Data::PlayerState>> player_;
    std::shared_ptr<Engine::Tweener> tweener_;
    std::shared_ptr<ITaskCardNeeds> tasks_;
    std::shared_ptr<Rewards::ExperienceTracker> experience_;
    std::shared_ptr<Framework::Data::ISaveManager<Data::SettingsState>> settings_;
    std::shared_ptr<IProducerPointer> producerPointer_;
    bool producerPointerShown_ = false;

    double animationEnd_ = -1;
    double animationCooldown_ = 1;
    double lastMerge_ = -1e18;  // seconds of the UTC clock
    TilePtr firstTile_, secondTile_;
    bool refreshTiles_ = false;
    bool isHighlightingProducer_ = false;
    bool isProducerPair_ = false;
    double producerHintHoldUntil_ = 0;
    std::vector<TilePtr> searchTiles_, allByType_;
    std::vector<Di::Subscription> subscriptions_;
};

}  // namespace Pebblefen::Board
