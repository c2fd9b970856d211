#pragma once
// The card-pack popup: a pack released from the reward queue opens as a crystal ball. The first
// tap reveals the rolled shards as fragments, laid out in a grid, or grouped by pack when the
// row holds several packs; before that, "open all" pulls every further waiting pack into the
// same ledger row and pops the pack count. The second tap turns each fragment into a flying
// item that lands where shards go and is granted once through the row (a duplicate shows its
// bonus text).
//
// Taps and open-all are serialised: nothing starts while a reveal, an open-all or the grant
// runs, and nothing after the grant started. The view is reused for every display: extra slots
// and pack icons made for a large row stay for later ones.
#include <memory>
#include <string>
#include <vector>

#include "platform/async/Task.h"
#include "rewards/BaseRewardView.h"
#include "rewards/CollectionRewardItemView.h"
#include "rewards/FragmentLayout.h"
#include "rewards/MultiRewardView.h"

namespace Engine {
class Image;
}
namespace Pebblefen::Core {
class ISendAnalyticsCommand;
}  // namespace Pebblefen::Core

namespace Pebblefen::Ui {
class CollectionFragmentView;
}

namespace Pebblefen::Rewards {

class ICollectionResolver;
class RewardLedger;

class CollectionOpenCrystalBallView final : public BaseRewardView {
public:
    enum class Stage { Intro = 0, Revealed = 1, Granting = 2 };

    static constexpr const char* TapTrigger = "Tap";
    static constexpr const char* IntroState = "OpenCrystalBall_Intro";
    static constexpr double RevealSeconds = 0.67;
    static constexpr double PackCountSeconds = 0.5;
    static constexpr const char* SlotTemplate = "Templates/Rewards/CollectionFragmentSlot";

    // Template values.
    Engine::Ref<Engine::Button> TapButton;
    Engine::Ref<Engine::Button> OpenAllButton;
    Engine::Ref<Engine::Image> CrystalBallImage;
    Engine::Ref<Engine::GameObject> FragmentSlotContainer;
    std::vector<Engine::Ref<Ui::CollectionFragmentView>> FragmentSlots;
    Engine::Ref<Engine::GameObject> PackCountPip;
    Engine::Ref<Engine::Text> PackCountText;

    void Construct(std::shared_ptr<RewardVfx> rewardVfx, std::shared_ptr<MultiRewardItemView::Pool> itemPool,
                   std::shared_ptr<CollectionRewardItemView::Pool> shardPool, std::shared_ptr<RewardInfo> rewardInfo,
                   std::shared_ptr<Data::GameData> gameData, std::shared_ptr<RewardLanding> landing,
                   std::shared_ptr<RewardLedger> ledger, Di::Optional<ICollectionResolver> collections,
                   std::shared_ptr<Core::ISendAnalyticsCommand> analytics,
                   Di::Optional<Framework::Core::Haptics> haptics,
                   std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                   std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                   std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter,
                   std::shared_ptr<Engine::Tweener> tweener);

    void OnTap();
    void OnOpenAll();

    Stage CurrentStage() const { return stage_; }
    bool Busy() const { return busy_; }
    std::size_t RevealedCount() const { return revealed_.size(); }
    std::size_t ExtraSlotCount() const { return extraSlots_.size(); }
    std::size_t PackIconCount() const { return packIcons_.size(); }
    const MultiRewardView::DisplayAndRewardData* ViewData() const { return viewData_.get(); }
    // The layout last computed (empty when the authored one stayed).
    const FragmentLayout::Result& LastLayout() const { return layout_; }

    void OnDisable() override;

protected:
    void Initialize() override;
    void SetData(const std::any& data) override;

private:
    struct Revealed {
        int Index = 0;
        Ui::CollectionFragmentView* Slot = nullptr;
        Data::RewardData Reward;
        std::string Sprite;
        bool IsNew = false;
    };

    Async::Task<void> Reveal();
    Async::Task<void> OpenAll();
    Async::Task<void> GrantAndClose();
    void BindFragments();
    std::vector<Ui::CollectionFragmentView*> PrepareSlots(int count);
    void LayOutByPack(const std::vector<Ui::CollectionFragmentView*>& cells,
                      const std::vector<MultiRewardView::Pack>& packs);
    void LayOutGrid(const std::vector<Ui::CollectionFragmentView*>& cells);
    Engine::GameObject& PackIcon(std::size_t index);
    void HidePackIcons(std::size_t from);
    void ShowPackCount(bool pop);
    void UpdateOpenAllButton();
    void SendScreenView(const char* value, const char* levelOrId);
    void MatchCell(MultiRewardItemView& item, Ui::CollectionFragmentView& cell);
    Engine::Vec2 SlotSize() const;

    std::shared_ptr<RewardLedger> ledger_;
    std::shared_ptr<Core::ISendAnalyticsCommand> analytics_;
    std::shared_ptr<MultiRewardView::DisplayAndRewardData> viewData_;
    Stage stage_ = Stage::Intro;
    bool busy_ = false;
    std::vector<Revealed> revealed_;
    std::vector<Ui::CollectionFragmentView*> extraSlots_;
    std::vector<Engine::GameObject*> packIcons_;
    FragmentLayout::Result layout_;
    std::vector<Engine::Transform> authoredSlots_;
    bool containerAuthoredActive_ = true;
};

}  // namespace Pebblefen::Rewards
