#pragma once
// The game's standard reward popup. It lays a set of rewards out around the screen's centre, lets
// the player look at them (a tap on "Skip" cuts the wait short), then sends each flying to its
// place, where it is granted as it lands (BaseRewardView). A container given with the set opens
// the popup as a chest; random reward boxes among the rewards are shown closed on the first page
// and then opened, one chest and one page of contents each. A second mode shows pictures and
// texts that are never granted.
//
// It is opened only through the reward-view queue (ShowRewardViewCommand), almost always by the
// reward ledger presenting a row (the queue builds the popup's DisplayAndRewardData from the
// row's set), with a DisplayAndRewardData (or a DisplayOnlyData) in the show signal, as a shared
// pointer or a value. It is never closed by a tap on the overlay and
// ends by itself after its sequence; the data's OnClose runs last, once it has hidden.
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/RewardData.h"
#include "data/TileType.h"
#include "platform/async/Task.h"
#include "rewards/BaseRewardView.h"
#include "rewards/RewardSet.h"

namespace Pebblefen::Core {
class ILocalizedTextProvider;
class ISendAnalyticsCommand;
}  // namespace Pebblefen::Core

namespace Pebblefen::Rewards {

class RandomRewardBoxResolver;

class MultiRewardView : public BaseRewardView {
public:
    using Pack = RewardSet::Pack;

    // What the popup shows and lands: a reward set (RewardSet.h) with the ledger row it lands on,
    // the packs behind it and the container's picture.
    struct DisplayAndRewardData : BaseRewardView::BaseRewardData, RewardSet {
        DisplayAndRewardData() = default;
        explicit DisplayAndRewardData(RewardSet set) : RewardSet(std::move(set)) {}

        std::string ContainerIcon;  // sprite name; set: a chest animation opens the popup
        std::vector<Pack> Packs;

        // The popup's data of a ledger row's set: the row it lands on, the packs behind it, and
        // the container's picture when the set has a container (the loading picture until its
        // atlas has it, then the picture itself).
        static std::shared_ptr<DisplayAndRewardData> OfRow(RewardSet set, std::string ledgerRowId,
                                                           std::vector<Pack> packs, const Data::GameData* gameData);

        // The container's name for analytics: its icon when that is not `loadingIcon`, else the
        // item type and level ("RandomRewardBox_0").
        std::string ContainerAnalyticsId(const std::string& loadingIcon) const;
    };

    // A list of pictures and texts that is shown and never granted.
    struct DisplayOnlyData : BaseRewardView::BaseRewardData {
        struct Item {
            std::string Sprite;
            std::string Text;
        };
        std::string Title;
        std::vector<Item> Items;
        std::string TransactionId;
    };

    struct StartedSignal {};
    struct FinishedSignal {};

    static constexpr const char* DefaultTitleKey = "REWARDS_EARNED_TITLE";
    static constexpr const char* BoxOpenedKey = "BOX_OPENED";
    static constexpr const char* BoxContentsReason = RewardSet::BoxContentsReason;
    static constexpr int DisplayPriority = 100;
    static constexpr double SkipSeconds = 4.0;
    // Items of a page lie on a ring of this radius (world units) around the centre.
    static constexpr float Radius = 1.6f;

    void Construct(std::shared_ptr<RewardVfx> rewardVfx, std::shared_ptr<MultiRewardItemView::Pool> itemPool,
                   std::shared_ptr<RewardInfo> rewardInfo, std::shared_ptr<Data::GameData> gameData,
                   std::shared_ptr<RewardLanding> landing, std::shared_ptr<RandomRewardBoxResolver> boxResolver,
                   std::shared_ptr<Core::ISendAnalyticsCommand> analytics,
                   std::shared_ptr<Core::ILocalizedTextProvider> texts, Di::Optional<Framework::Core::Haptics> haptics,
                   std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                   std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                   std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter,
                   std::shared_ptr<Engine::Tweener> tweener);

    // The waiting phase: the skip button shows; it ends at a tap on it or after 4 s of real time.
    void StartSkip();
    void EndSkip();
    void SkipPressed() { skipPressed_ = true; }
    bool IsSkipTimeExpired() const;
    bool IsShowing() const { return showing_; }

    void OnEnable() override;

protected:
    void Initialize() override;
    void SetData(const std::any& data) override;

private:
    using ElementInfo = std::function<Info(std::size_t index)>;

    Async::Task<void> DisplayAndReward(std::shared_ptr<DisplayAndRewardData> data);
    Async::Task<void> Page(std::string title, std::vector<Data::RewardData> rewards, std::vector<int> newIndexes,
                           std::string reason, std::string transactionId, std::string eventId,
                           std::string eventInstanceId);
    Async::Task<void> DisplayOnly(std::shared_ptr<DisplayOnlyData> data);
    Async::Task<std::vector<Engine::Ref<MultiRewardItemView>>> CreateRewardsAroundPoint(
        std::size_t count, const std::vector<Data::RewardData>* rewards, std::vector<int> newIndexes, ElementInfo info);
    Async::Task<void> CreateAndAnimateChest(std::function<void(MultiRewardItemView&)> setIcon);
    Async::Task<void> WaitingPhase();
    void FadeAndHide(std::function<void()> onComplete);
    void SendScreenView(const DisplayAndRewardData& data, const char* value);
    std::string Text(const std::string& key) const;
    void Begin(Async::Task<void> showing);

    std::shared_ptr<RandomRewardBoxResolver> boxResolver_;
    std::shared_ptr<Core::ISendAnalyticsCommand> analytics_;
    std::shared_ptr<Core::ILocalizedTextProvider> texts_;
    bool skipPressed_ = false;
    double skipStartTime_ = -1;  // real seconds of the frame loop; negative: no waiting phase runs
    bool showing_ = false;
    std::uint64_t skipListener_ = 0;
};

}  // namespace Pebblefen::Rewards
