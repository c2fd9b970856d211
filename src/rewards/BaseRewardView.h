#pragma once
// The base of every popup that shows rewards as items which then fly to their place on the
// heads-up display and are granted one by one as they land. Every landing claims its index on
// the popup's ledger row first and grants only when the claim holds, in one save commit
// (RewardLanding::Land), so each item of a row is granted exactly once, however often the row
// is shown and wherever the game stops.
//
// The popup's layout (template) gives the title, the skip button, the centre the items are laid
// out around and the effects; items come from the "MultiRewardItem" pool. Positions are screen
// points (ScreenPoints.h); distances of the layout are in world units (RewardVfx::UnitPixels).
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/RewardData.h"
#include "platform/async/Task.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "rewards/MultiRewardItemView.h"
#include "ui/SignalView.h"

namespace Async {
class Scheduler;
}
namespace Engine {
class Button;
class Text;
class Tweener;
}  // namespace Engine
namespace Pebblefen::Framework::Core {
class Haptics;
}  // namespace Pebblefen::Framework::Core
namespace Pebblefen::Data {
class GameData;
struct CollectionData;
}  // namespace Pebblefen::Data

namespace Pebblefen::Rewards {

class CollectionRewardItemView;
class ICollectionResolver;
class MergeTileEffect;
class RewardInfo;
class RewardLanding;
class RewardVfx;

class BaseRewardView : public Ui::SignalView {
public:
    struct BaseRewardData {
        virtual ~BaseRewardData() = default;
        // Runs once, after the popup has faded out and hidden.
        std::function<void()> OnClose;
        // The ledger row whose items the popup lands (empty when it is tied to none); also the
        // key of the balance bar's display hold.
        std::string LedgerRowId;
    };
    // A picture and its text.
    using Info = std::pair<std::string, std::string>;

    // Template values.
    std::vector<Engine::Ref<MergeTileEffect>> ParticleStreams;
    Engine::Ref<MergeTileEffect> OpenEffect, ShineEffect;
    Engine::Ref<Engine::Text> Title;
    Engine::Ref<Engine::Button> SkipButton;
    Engine::Ref<Engine::GameObject> RewardMiddle;

    // The row the next landings claim on (none without data), counting from 0 again.
    void BeginLedgerTracking(const BaseRewardData* data);
    const std::string& LedgerRowId() const { return ledgerRowId_; }
    int LandedCount() const { return landedCount_; }
    // Releases the balance bar's whole hold of the row.
    void ReleaseCurrencyHold();
    void PlayParticleStreams();
    // Shows the title, fading in over 0.75 s.
    void AnimateTitle(const std::string& title);
    // The landing sequence: after half a second the items fly one by one, `stagger` seconds apart,
    // each taking a second, to where their rewards go; each lands (claim, then grant) on arrival.
    // Ends a second after the last launch plus one stagger. With `despawn` the widgets go back to
    // the pool as they land; without, the caller keeps them (hidden).
    Async::Task<void> AnimateRewards(std::vector<Engine::Ref<MultiRewardItemView>> items, std::string reason,
                                     std::string transactionId, std::string eventId, std::string eventInstanceId,
                                     bool despawn, double stagger);
    // `repeat` times a quick shake left and right around `finalPos`, a quarter second apart.
    Async::Task<void> AnimateShake(Engine::Ref<Engine::GameObject> target, Engine::Vec2 finalPos, int repeat);
    // A widget showing `icon` and `value`, sliding out from `spawnPos` to `finalPos` under `middle`.
    MultiRewardItemView& CreateAndMoveItem(const std::string& icon, const std::string& value,
                                           Engine::GameObject& middle, Engine::Vec2 spawnPos, Engine::Vec2 finalPos,
                                           const Data::RewardData* reward, float scale);
    void MoveItem(MultiRewardItemView& item, Engine::GameObject& middle, Engine::Vec2 spawnPos, Engine::Vec2 finalPos,
                  float scale);
    // Around a circle, y up: the angle (2 pi / n) i + (n + pi) / 2.
    static Engine::Vec2 GetSpawnDirection(int itemCount, int index);
    static Info GetSimpleInfo(const Info& info) { return info; }
    Info GetRewardInfo(const Data::RewardData& reward);
    // Lands one reward that has no widget (more rewards than a popup has slots): it claims the
    // next landing of the row and is granted when the claim holds, like a flying item.
    void LandDirectly(const Data::RewardData& reward, const std::string& reason, const std::string& transactionId,
                      const std::string& eventId, const std::string& eventInstanceId);

protected:
    // Shard rewards then come from the shard pool, showing their piece of the set's picture.
    void UseShardItems(std::shared_ptr<Di::MemoryPool<CollectionRewardItemView>> pool,
                       Di::Optional<ICollectionResolver> collections);
    // The current collection's definition (the running season's); null without one.
    const Data::CollectionData* CurrentCollection() const;
    // A collection's shard frame colour as the widgets draw it.
    static Engine::Color FrameColorOf(const Data::CollectionData& collection);
    // The shard's piece, frame and picture on a shard widget; false when it is no shard of the
    // current collection.
    bool SetUpShardItem(CollectionRewardItemView& item, const Data::RewardData& reward) const;
    // Back to the pool it came from.
    void Despawn(MultiRewardItemView& item);
    void ConstructBase(std::shared_ptr<RewardVfx> rewardVfx, std::shared_ptr<MultiRewardItemView::Pool> itemPool,
                       std::shared_ptr<RewardInfo> rewardInfo, std::shared_ptr<Data::GameData> gameData,
                       std::shared_ptr<RewardLanding> landing, std::shared_ptr<Engine::Tweener> tweener,
                       Di::Optional<Framework::Core::Haptics> haptics);
    Async::Scheduler& Scheduler();
    RewardVfx& Vfx() const { return *rewardVfx_; }
    MultiRewardItemView::Pool& ItemPool() const { return *itemPool_; }
    Data::GameData& Data() const { return *gameData_; }
    Framework::Core::Haptics* Haptic() const { return haptics_.get(); }
    Engine::Tweener& Tweens() const { return *tweener_; }
    // The screen point at the centre of RewardMiddle.
    Engine::Vec2 Middle() const;

private:
    struct Landing {
        std::string reason, transactionId, eventId, eventInstanceId;
        bool despawn = true;
    };
    void Land(const Engine::Ref<MultiRewardItemView>& item, const Landing& landing, Engine::Vec2 target);

    std::shared_ptr<RewardVfx> rewardVfx_;
    std::shared_ptr<MultiRewardItemView::Pool> itemPool_;
    std::shared_ptr<Di::MemoryPool<CollectionRewardItemView>> shardPool_;
    Di::Optional<ICollectionResolver> collections_;
    std::shared_ptr<RewardInfo> rewardInfo_;
    std::shared_ptr<Data::GameData> gameData_;
    std::shared_ptr<RewardLanding> landing_;
    std::shared_ptr<Engine::Tweener> tweener_;
    Di::Optional<Framework::Core::Haptics> haptics_;
    std::string ledgerRowId_;
    int landedCount_ = 0;
};

}  // namespace Pebblefen::Rewards
