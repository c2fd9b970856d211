#pragma once
// The game's standard reward popup. It lays a set of rewards out around the screen's centre, lets
// the player look at them (a tap on "Skip" cuts the wait short), then sends each flying to its
// place, where it is granted as it lands (BaseRewardView). A container given with the set opens
// the popup as a chest; random reward boxes among the rewards are shown closed on the first page
// and then opened, one chest and one page of contents each. A second mode shows pictures and
// texts that are never granted.
//
// It is opened only through the reward-view queue (ShowRewardViewCommand), almost always by the
// reward ledger presenting a row, with a DisplayAndRewardData (or a DisplayOnlyData) in the
// show signal, as a shared pointer or a value. It is never closed by a tap on the overlay and
// ends by itself after its sequence; the data's OnClose runs last, once it has hidden.
#include <any>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "data/RewardData.h"
#include "data/TileType.h"
#include "platform/async/Task.h"
#include "rewards/BaseRewardView.h"

namespace Pebblefen::Core {
class ILocalizedTextProvider;
class ISendAnalyticsCommand;
}  // namespace Pebblefen::Core

namespace Pebblefen::Rewards {

class RandomRewardBoxResolver;

class MultiRewardView : public BaseRewardView {
public:
    // One card pack (or crate) behind a part of the rewards.
    struct Pack {
        Data::TileType Type = Data::TileType::None;
        int Level = 0;
        int Count = 0;  // rewards it gave
        bool operator==(const Pack&) const = default;
    };

    struct DisplayAndRewardData : BaseRewardView::BaseRewardData {
        std::vector<Data::RewardData> Rewards;  // shown and granted, in display order
        // The contents of the random reward boxes among Rewards, one list per box in the order
        // the boxes occur; a box without an entry is rolled when it is opened.
        std::vector<std::vector<Data::RewardData>> ResolvedBoxContents;
        bool HasResolvedBoxContents = false;  // false: none given (boxes roll on opening)
        std::vector<int> NewIndexes;          // first-page positions with the "new" badge
        bool HasNewIndexes = false;
        std::string Reason;
        std::string Title;          // empty: filled from TitleKey
        std::string TitleKey;       // empty too: "REWARDS_EARNED_TITLE"
        std::string ContainerIcon;  // sprite name; set: a chest animation opens the popup
        Data::TileType ContainerTileType = Data::TileType::None;
        int ContainerTileLevel = 0;
        std::vector<Pack> Packs;
        std::string TransactionId;
        std::string EventId;
        std::string EventInstanceId;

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
    static constexpr const char* BoxContentsReason = "RandomRewardBox";
    static constexpr int DisplayPriority = 100;
    static constexpr double SkipSeconds = 4.0;
    // Items of a page lie on a ring of this radius (world units) around the centre.
    static constexpr float Radius = 1.6f;

    void Construct(std::shared_ptr<RewardVfx> rewardVfx, std::shared_ptr<MultiRewardItemView::Pool> itemPool,
                   std::shared_ptr<RewardInfo> rewardInfo, std::shared_ptr<Data::GameData> gameData,
                   std::shared_ptr<RewardLanding> landing, std::shared_ptr<RandomRewardBoxResolver> boxResolver,
                   std::shared_ptr<Core::ISendAnalyticsCommand> analytics,
                   Di::Optional<Core::ILocalizedTextProvider> texts, Di::Optional<Framework::Core::Haptics> haptics,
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
    Di::Optional<Core::ILocalizedTextProvider> texts_;
    bool skipPressed_ = false;
    double skipStartTime_ = -1;  // real seconds of the frame loop; negative: no waiting phase runs
    bool showing_ = false;
    std::uint64_t skipListener_ = 0;
};

}  // namespace Pebblefen::Rewards
