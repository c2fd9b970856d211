// The level-0 power wand: dropped on an item whose group of equal items reaches the threshold,
// the item pulls the whole group into its cell with lasers and leaves items of the next level,
// bonus rewards and bubbles. While it runs the board takes no drags or releases. The outcome is
// on the board and on disk from the drop on (one commit); the animation only shows it.
#include <cmath>
#include <deque>
#include <memory>
#include <numbers>
#include <optional>
#include <utility>
#include <vector>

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

// A new item of the run: on the board and saved from the run's start, shown when its moment comes.
struct Hidden {
    std::shared_ptr<IMergeTile> Tile;
    Engine::Vec2 At;
};

std::shared_ptr<IMergeTile> Conceal(std::shared_ptr<IMergeTile> tile) {
    if (tile) tile->Object().SetActive(false);
    return tile;
}

// Shows the item once and returns it; none when there is none to show (the board refused it,
// or it has left the board since, a grid switch for one).
std::shared_ptr<IMergeTile> Reveal(MergeGrid& board, Hidden& hidden) {
    auto tile = std::exchange(hidden.Tile, nullptr);
    if (!tile || !tile->IsSpawned()) return nullptr;
    const auto it = board.Tiles().find(tile->GridPosition());
    if (it == board.Tiles().end() || it->second != tile) return nullptr;
    tile->Object().SetActive(true);
    return tile;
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

    // The whole exchange is settled on the board at once and written in one commit: the group
    // (the wand with it) leaves the board, and the new items, the bonus rewards and the bubbles
    // take their cells, hidden until the animation below shows them. A stop at any moment of the
    // run finds the board as it was before the wand or as the whole merge leaves it.
    const PowerMergeCounts counts =
        CountPowerMerge(static_cast<int>(matchingTiles.size()), maxClusterSize, style, threshold);
    std::deque<Cell> tileSlots;
    std::vector<Hidden> items, rewards, bubbles;
    {
        auto commit = board->BeginCommit();
        for (const auto& [cell, tile] : matchingTiles) {
            const Engine::Vec2 at = board->CellCenter(cell);
            if (board->HasTile(cell))
                board->RemoveTile(at, true);
            else {
                Engine::Log::Error("Could not remove tile at (" + std::to_string(at.x) + ", " + std::to_string(at.y) +
                                   ") " + CellText(cell) + " because it did not exist");
                board->SetSelectedTile(self);
            }
            tileSlots.push_back(cell);
        }
        tileSlots.push_back(originCell);
        // The origin leaves the board now and stays in sight until the group has reached it.
        if (const auto it = board->Tiles().find(originCell);
            it != board->Tiles().end() && it->second.get() == static_cast<IMergeTile*>(this))
            board->RemoveTile(board->CellCenter(originCell), true);

        std::vector<int> toSpawn(static_cast<std::size_t>(counts.NextLevelItems), level + 1);
        if (counts.SameLevelItem) toSpawn.push_back(level);
        for (std::size_t i = 0; i < toSpawn.size() && !tileSlots.empty(); ++i) {
            const Engine::Vec2 at = board->CellCenter(tileSlots.front());
            tileSlots.pop_front();
            items.push_back({Conceal(board->PlaceNewTile({.Type = type, .Level = toSpawn[i]}, at)), at});
        }
        for (int i = 0; i < counts.BonusRewardCount; ++i) {
            if (tileSlots.empty()) {
                Engine::Log::Error("No room for reward!");
                continue;
            }
            const Engine::Vec2 at = board->CellCenter(tileSlots.front());
            tileSlots.pop_front();
            std::optional<Producers::ITileSelector::Item> drawn;
            try {
                drawn = selector->Select();
            } catch (const std::exception& e) {
                Engine::Log::Warning(std::string("[SingleMergeTile] No power-merge reward: ") + e.what());
            }
            if (!drawn || drawn->Type == Data::TileType::None) continue;
            rewards.push_back({Conceal(board->PlaceNewTile({.Type = drawn->Type, .Level = drawn->Level}, at)), at});
        }
        for (int i = 0; i < counts.BubbleAttempts; ++i) {
            if (tileSlots.empty()) {
                Engine::Log::Warning("No slots were available!");
                continue;
            }
            auto copy = DrawBubbleTile(type, level);
            if (!copy) continue;
            const Engine::Vec2 at = board->CellCenter(tileSlots.front());
            bubbles.push_back({Conceal(board->PlaceNewTile(*copy, at)), at});
            if (!bubbles.back().Tile) continue;
            PlayEffect(TileEffects::ShrineClear);
            tileSlots.pop_front();
        }
        board->ForceBoardSave();
        board->ForcePlayerSave();
    }
    // Whatever ends the run, nothing stays hidden on a board that is still there.
    struct RevealLeft {
        std::vector<Hidden>* lists[3];
        MergeGrid* board;
        std::weak_ptr<void> alive;
        ~RevealLeft() {
            if (alive.expired()) return;
            for (auto* list : lists)
                for (auto& hidden : *list) Reveal(*board, hidden);
        }
    } revealLeft{{&items, &rewards, &bubbles}, board, board->Lifetime()};

    for (const auto& [cell, tile] : matchingTiles) {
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
    }
    co_await scheduler.Delay(0.5);

    if (vfx) {
        vfx->SpawnExplosion(*this);
        Engine::Vec2 text = originalPos;
        if (auto* camera = MergeCamera()) text = camera->WorldToScreen(originalPos);
        vfx->SpawnTextEffect("Great\nMerge!", text, 0);
    }
    PlayEffect(TileEffects::EffectSparks, false);
    // Already off the board: only the object goes back to its pool.
    Destroy(false);
    // From here on this object may already be another tile: only the values kept above count.

    if (auto* scene = board->Owner()->GetScene())
        for (auto* area : scene->FindObjectsOfType<MergeArea>(false)) area->Shake();

    for (auto& item : items) {
        const auto tile = Reveal(*board, item);
        if (!tile) continue;
        tile->TweenPosition(originalPos, item.At, 0.5f, true);
        co_await scheduler.Delay(0.1);
    }
    for (auto& reward : rewards) {
        const auto tile = Reveal(*board, reward);
        if (!tile) continue;
        tile->TweenPosition(originalPos, reward.At, 0.5f, true);
        co_await scheduler.Delay(0.1);
        if (vfx) {
            Engine::Vec2 text = reward.At;
            if (auto* camera = MergeCamera()) text = camera->WorldToScreen(reward.At);
            vfx->SpawnTextEffect("Magical!", text, 0.5f);
        }
    }
    for (auto& bubble : bubbles) {
        const auto tile = Reveal(*board, bubble);
        if (!tile) continue;
        tile->TweenPosition(bubble.At, board->CellCenter(tile->GridPosition()), 0.5f, true);
    }

    Framework::Core::EventParameters parameters{
        {"Reason", "PowerMerge"},           {"Type", "Inventory"},
        {"Kind", ToString(style)},          {"Value", std::to_string(counts.GroupSize)},
        {"TileType", Data::ToString(type)}, {"TileLevel", std::to_string(level)}};
    if (analytics) analytics->Invoke(std::string_view("GridAction"), parameters);
}

}  // namespace Pebblefen::Board
