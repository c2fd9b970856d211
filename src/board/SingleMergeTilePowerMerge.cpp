// The level-0 power wand: dropped on an item whose group of equal items reaches the threshold,
// the item pulls the whole group into its cell with lasers and leaves items of the next level,
// bonus rewards and bubbles. While it runs the board takes no drags or releases.
#include <cmath>
#include <deque>
#include <memory>
#include <numbers>

#include "board/BoardSignals.h"
#include "board/MergeArea.h"
#include "board/MergeGrid.h"
#include "board/MergeGridVfx.h"
#include "board/PowerMergeSettings.h"
#include "board/SingleMergeTile.h"
#include "board/TileEffects.h"
#include "core/ISendAnalyticsCommand.h"
#include "data/DataLoader.h"
#include "platform/async/Scheduler.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Camera.h"
#include "platform/ui/WorldTransform.h"
#include "producers/WeightedTileSelector.h"

namespace Pebblefen::Board {

namespace {

bool Matches(IMergeTile& tile, Data::TileType type, int level) {
    return tile.Type() == type && tile.Level() == level && !tile.IsBoxed() && !tile.IsBubbled() && !tile.IsTrapped();
}

// The origin's group: every equal free item on the board, or (Adjacent) the connected ones.
TileMap FindGroup(const MergeGrid& board, const IMergeTile& origin, PowerMergeStyle style) {
    const Data::TileType type = origin.Type();
    const int level = origin.Level();
    auto match = [type, level](IMergeTile& t) { return Matches(t, type, level); };
    if (style == PowerMergeStyle::Adjacent)
        return board.FindAdjacentMatching(board.CellCenter(origin.GridPosition()), match);
    return board.FindAnyMatching(match);
}

// The signed angle in degrees from the up direction to `direction` (0 for a vanishing one).
float AngleFromUp(Engine::Vec2 direction) {
    if (direction.Length() < 1e-5f) return 0;
    return std::atan2(-direction.x, direction.y) * 180.0f / std::numbers::pi_v<float>;
}

}  // namespace

bool SingleMergeTile::TryPowerMerge(const std::shared_ptr<IMergeTile>& origin) {
    if (!powerMergeSettings_ || !powerMergeSettings_->IsPowerMergeEnabled()) return false;
    if (!origin || origin.get() == static_cast<IMergeTile*>(this) || origin->IsBubbled() || origin->IsTrapped() ||
        origin->Type() == Data::TileType::BoosterPowerWand)
        return false;
    // An item at its chain's last level has nothing to become, and a boxed one is never part of
    // its own group: the wand would be used up for nothing, or the board left blocked.
    if (origin->IsBoxed() || origin->Level() >= LastLevel(origin->Type())) return false;
    const TileMap group = FindGroup(*board_, *origin, powerMergeSettings_->PowerMergeType());
    if (!group.count(origin->GridPosition())) return false;
    if (static_cast<int>(group.size()) < powerMergeSettings_->PowerMergeThreshold()) return false;
    isDestroying_ = true;
    HighlightSelf(false);
    origin->PowerMerge(TileMap{{gridPosition_, Self()}});
    signals_->Fire(
        OnMergeSignal{.Type = origin->Type(), .Level = origin->Level() + 1, .FromPosition = targetPosition_});
    isDragging_ = false;
    return true;
}

std::shared_ptr<Producers::WeightedTileSelector> SingleMergeTile::PowerMergeSelector() {
    if (!powerMergeRewards_)
        powerMergeRewards_ =
            std::make_shared<Producers::WeightedTileSelector>(dataLoader_->TileConfig().PowerMergeRewards, random_);
    return powerMergeRewards_;
}

void SingleMergeTile::PowerMerge(const TileMap& inclusions) {
    if (!board_ || !powerMergeSettings_) return;
    // The run goes on after this tile has gone back to its pool (its object may even be handed
    // out again): it keeps what it needs and lives as long as the board.
    GetRuntime().Scheduler().Start(RunPowerMerge(inclusions), board_->Lifetime(), "power merge");
}

Async::Task<void> SingleMergeTile::RunPowerMerge(TileMap inclusions) {
    MergeGrid* board = board_;
    const Data::TileType type = type_;
    const int level = level_;
    const Cell originCell = gridPosition_;
    const Engine::Vec2 originalPos = originalPosition_;
    const auto settings = powerMergeSettings_;
    const auto tweener = tweener_;
    const auto vfx = vfx_;
    const auto effects = effects_;
    const auto analytics = analytics_;
    auto selector = PowerMergeSelector();
    auto& scheduler = GetRuntime().Scheduler();
    auto self = std::static_pointer_cast<SingleMergeTile>(shared_from_this());
    const int threshold = settings->PowerMergeThreshold();
    const PowerMergeStyle style = settings->PowerMergeType();

    // 1. Nothing to become.
    if (level >= LastLevel(type)) co_return;
    board->IsPowerMergeInProgress = true;
    // Whatever happens below, the board is free again at the end.
    struct Unblock {
        MergeGrid* board;
        std::weak_ptr<void> alive;
        ~Unblock() {
            if (!alive.expired()) board->IsPowerMergeInProgress = false;
        }
    } unblock{board, board->Lifetime()};

    TileMap matchingTiles = FindGroup(*board, *this, style);
    if (static_cast<int>(matchingTiles.size()) < threshold || !matchingTiles.count(originCell)) co_return;
    matchingTiles.erase(originCell);
    const int inclusionCount = static_cast<int>(inclusions.size());
    for (const auto& [cell, tile] : inclusions) matchingTiles.emplace(cell, tile);

    int maxClusterSize = 0;
    for (const auto& [cell, tile] : matchingTiles) {
        const Data::TileType t = tile->Type();
        const int l = tile->Level();
        const int size = static_cast<int>(
            board
                ->FindAdjacentMatching(board->CellCenter(cell),
                                       [t, l](IMergeTile& x) { return x.Type() == t && x.Level() == l; })
                .size());
        maxClusterSize = std::max(maxClusterSize, size);
    }
    maxClusterSize += inclusionCount;

    std::deque<Cell> tileSlots;
    for (const auto& [cell, tile] : matchingTiles) {
        const Engine::Vec2 at = board->CellCenter(cell);
        if (board->HasTile(cell))
            board->RemoveTile(at, true);
        else {
            Engine::Log::Error("Could not remove tile at (" + std::to_string(at.x) + ", " + std::to_string(at.y) +
                               ") " + CellText(cell) + " because it did not exist");
            board->SetSelectedTile(self);
        }
        const Engine::Vec2 to = Engine::WorldPositionOf(tile->Object());
        if (MergeTileEffect* laser = effects ? effects->Play(*this, TileEffects::EffectLaser, false) : nullptr) {
            Engine::GameObject& object = *laser->Owner();
            Engine::SetWorldPosition(object, originalPos);
            object.GetTransform().localScale = {1, 0.25f};
            object.GetTransform().localRotation = AngleFromUp(to - originalPos);
            if (tweener)
                tweener->ScaleLocal(object, {1, (to - originalPos).Length() + 1}, 0.1).OnComplete([laser] {
                    laser->Stop();
                });
        }
        co_await scheduler.Delay(0.075);
        if (vfx) vfx->SpawnExplosion(*tile);
        Haptic(false);
        std::shared_ptr<IMergeTile> pulled = tile;
        if (tweener)
            tweener->MoveLocal(pulled->Object(), Engine::LocalPositionFor(pulled->Object(), originalPos), 0.5)
                .SetEase(Engine::Ease::InOutQuart)
                .OnComplete([pulled] {
                    if (pulled->IsSpawned()) pulled->Destroy(false);
                });
        else
            pulled->Destroy(false);
        tileSlots.push_back(cell);
    }
    tileSlots.push_back(originCell);
    co_await scheduler.Delay(0.5);

    if (vfx) {
        vfx->SpawnExplosion(*this);
        Engine::Vec2 text = originalPos;
        if (auto* camera = MergeCamera()) text = camera->WorldToScreen(originalPos);
        vfx->SpawnTextEffect("Great\nMerge!", text, 0);
    }
    PlayEffect(TileEffects::EffectSparks, false);
    Destroy(true);
    // From here on this object may already be another tile: only the values kept above count.

    const PowerMergeCounts counts =
        CountPowerMerge(static_cast<int>(matchingTiles.size()), maxClusterSize, style, threshold);
    std::vector<int> toSpawn(static_cast<std::size_t>(counts.NextLevelItems), level + 1);
    if (counts.SameLevelItem) toSpawn.push_back(level);
    std::vector<Engine::Vec2> toSpawnPositions, rewardPositions;
    for (std::size_t i = 0; i < toSpawn.size() && !tileSlots.empty(); ++i) {
        toSpawnPositions.push_back(board->CellCenter(tileSlots.front()));
        tileSlots.pop_front();
    }
    for (int i = 0; i < counts.BonusRewardCount; ++i) {
        if (tileSlots.empty()) {
            Engine::Log::Error("No room for reward!");
            continue;
        }
        rewardPositions.push_back(board->CellCenter(tileSlots.front()));
        tileSlots.pop_front();
    }
    if (auto* scene = board->Owner()->GetScene())
        for (auto* area : scene->FindObjectsOfType<MergeArea>(false)) area->Shake();

    for (std::size_t i = 0; i < toSpawnPositions.size(); ++i) {
        auto made = board->PlaceNewTile({.Type = type, .Level = toSpawn[i]}, toSpawnPositions[i]);
        if (!made) continue;
        made->TweenPosition(originalPos, toSpawnPositions[i], 0.5f, true);
        co_await scheduler.Delay(0.1);
    }
    for (std::size_t i = 0; i < rewardPositions.size(); ++i) {
        std::optional<Producers::ITileSelector::Item> drawn;
        try {
            drawn = selector->Select();
        } catch (const std::exception& e) {
            Engine::Log::Warning(std::string("[SingleMergeTile] No power-merge reward: ") + e.what());
        }
        if (!drawn || drawn->Type == Data::TileType::None) continue;
        auto made = board->PlaceNewTile({.Type = drawn->Type, .Level = drawn->Level}, rewardPositions[i]);
        if (!made) continue;
        made->TweenPosition(originalPos, rewardPositions[i], 0.5f, true);
        co_await scheduler.Delay(0.1);
        if (vfx) {
            Engine::Vec2 text = rewardPositions[i];
            if (auto* camera = MergeCamera()) text = camera->WorldToScreen(rewardPositions[i]);
            vfx->SpawnTextEffect("Magical!", text, 0.5f);
        }
    }
    for (int i = 0; i < counts.BubbleAttempts; ++i) {
        if (tileSlots.empty()) {
            Engine::Log::Warning("No slots were available!");
            continue;
        }
        if (PossiblySpawnBubbleTile(board->CellCenter(tileSlots.front()), type, level)) tileSlots.pop_front();
    }
    board->ForceBoardSave();

    Framework::Core::EventParameters parameters{
        {"Reason", "PowerMerge"},           {"Type", "Inventory"},
        {"Kind", ToString(style)},          {"Value", std::to_string(counts.GroupSize)},
        {"TileType", Data::ToString(type)}, {"TileLevel", std::to_string(level)}};
    if (analytics) analytics->Invoke(std::string_view("GridAction"), parameters);
}

}  // namespace Pebblefen::Board
