#pragma once
// The collection book's first page: the running collection's title and time left, its overall
// progress and completion rewards, one tile per set (icon, title, progress, a badge counting the
// newly found shards, the completed mark), the fortune shop's button with its badge, the prestige
// panel once every reward is collected, and the help. A tile opens its set.
//
// The page computes everything from the saved collection record and the collection handed in
// (Compute, which the older list view shares); it owns no game state. RefreshBadgeSignal clears
// a set's badge in place when the set view is left; the bottom bar hears it too.
//
// Template ("Templates/Views/<the collection's ListViewPrefabName>"): "TitleText",
// "TimeRemainingText", "TotalProgressSlider", "TotalProgressText", "RewardContainer" and
// "SetContainer" (their first child is the row template), "SetScrollRect", "CloseWindowButton",
// "InfoButton", "FortuneShopButton", "FortuneShopBadge", "PrestigeTitle", "PrestigePanel",
// "PrestigeButton", the two book halves and their normal and prestige sprites.
#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "collections/CollectionIconView.h"
#include "collections/CollectionRewardSlotView.h"
#include "data/records/CollectionState.h"
#include "platform/base/Clock.h"
#include "platform/di/Subscription.h"
#include "platform/engine/Ref.h"
#include "ui/binding/BindableList.h"
#include "ui/binding/BindableProperty.h"
#include "ui/binding/BindableSignalView.h"

namespace Engine {
class Image;
class ScrollRect;
class Slider;
class Text;
}  // namespace Engine
namespace Pebblefen::Data {
struct CollectionData;
}
namespace Pebblefen::Framework::Core {
class INumberFormatter;
class ITimeProvider;
class IntervalTimers;
}  // namespace Pebblefen::Framework::Core
namespace Pebblefen::Rewards {
class IInfoScreens;
}

namespace Pebblefen::Collections {

class ShardDuplicates;

class CollectionsListView : public Ui::BindableSignalView {
public:
    using CollectionsListItem = Pebblefen::Collections::CollectionsListItem;

    struct CollectionsListViewData {
        bool IsPrestigeAvailable = false;  // the remote setting
        Data::CollectionState State;
        const Data::CollectionData* ActiveCollection = nullptr;
    };

    // A set was left (its name), or shards were granted or the collection reset (no name): the
    // list clears that set's badge, the bottom bar counts its badge again.
    struct RefreshBadgeSignal {
        std::optional<std::string> ClearSetId;
    };

    // What the page shows for one collection and record.
    struct Model {
        std::string Title;
        Framework::Data::SaveTime EndDate = Framework::Data::SaveTime::min();
        int TotalCollected = 0, TotalCollectionSize = 0;
        float TotalProgress = 0;
        bool IsFortuneShopBadgeVisible = false, IsPrestigeAvailable = false, IsPrestigeActive = false;
        std::vector<CollectionsListItem> Items;
        std::vector<CollectionRewardItem> Rewards;
    };
    // `duplicateValue` is what the player's duplicates are worth (the fortune shop's currency).
    static Model Compute(const Data::CollectionData& collection, const Data::CollectionState& state,
                         bool isPrestigeAvailable, int duplicateValue);
    // Some entry costs at most the duplicates' worth and more than the record's last mark.
    static bool FortuneShopBadgeShown(const Data::CollectionData& collection, const Data::CollectionState& state,
                                      int duplicateValue);
    // Every reward of the collection collected: its name in CollectedCollectionRewards.
    static bool AllRewardsCollected(const Data::CollectionData& collection, const Data::CollectionState& state);
    // The time left: none while the end is the smallest date (no season), "0M 0S" once past.
    static std::optional<std::string> TimeLeftText(Framework::Data::SaveTime end, Engine::UtcTime now,
                                                   const Framework::Core::INumberFormatter& formatter);
    // The two help screens, the first above the second.
    static constexpr const char* HelpScreen1 = "TutorialScreen_Collections_1";
    static constexpr const char* HelpScreen2 = "TutorialScreen_Collections_2";

    void Construct(Di::Optional<Framework::Core::INumberFormatter> formatter,
                   Di::Optional<Framework::Core::ITimeProvider> time,
                   Di::Optional<Framework::Core::IntervalTimers> timers, Di::Optional<ShardDuplicates> duplicates,
                   Di::Optional<Rewards::IInfoScreens> infoScreens, std::shared_ptr<Ui::BindingContext> ctx,
                   std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                   std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                   std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter,
                   Di::Optional<Engine::Tweener> tweener);

    Ui::BindableProperty<std::string> Title, TimeRemaining;
    Ui::BindableProperty<float> TotalProgress{0.0f};
    Ui::BindableProperty<int> TotalCollected{0}, TotalCollectionSize{0};
    Ui::BindableProperty<bool> IsFortuneShopBadgeVisible{false}, IsPrestigeAvailable{false}, IsPrestigeActive{false};
    Ui::BindableList<CollectionsListItem> CollectionItems;
    Ui::BindableList<CollectionRewardItem> Rewards;

    Engine::Ref<Engine::Text> TitleText, TimeRemainingText, TotalProgressText;
    Engine::Ref<Engine::Slider> TotalProgressSlider;
    Engine::Ref<Engine::GameObject> RewardContainer, SetContainer, CloseWindowButton, InfoButton, FortuneShopButton,
        FortuneShopBadge, PrestigeTitle, PrestigePanel, PrestigeButton;
    Engine::Ref<Engine::GameObject> RewardTemplate, SetTemplate;  // the rows' templates (ListItemTemplate)
    Engine::Ref<Engine::ScrollRect> SetScrollRect;
    Engine::Ref<Engine::Image> BookBackgroundRightImage, BookBackgroundLeftImage;
    std::string BookBackgroundNormalSprite, BookBackgroundPrestigeSprite;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The buttons' actions.
    void SelectSet(const CollectionsListItem& item);
    void ShowInfo();
    void ShowFortuneShop();
    void ShowPrestigeView();
    void RefreshTime();
    const std::optional<CollectionsListViewData>& Data() const { return data_; }

protected:
    void SetData(const std::any& data) override;
    void SetupBindings() override;
    // The older list: rewards show no collected state, the book no prestige look, and a tile
    // released at the end of a drag is not selected.
    bool legacy_ = false;
    bool ignoreNextSelection_ = false;

private:
    void Subscribe();
    void ClearBadge(const RefreshBadgeSignal& signal);
    void Tick();

    Di::Optional<Framework::Core::INumberFormatter> formatter_;
    Di::Optional<Framework::Core::ITimeProvider> time_;
    Di::Optional<Framework::Core::IntervalTimers> timers_;
    Di::Optional<ShardDuplicates> duplicates_;
    Di::Optional<Rewards::IInfoScreens> infoScreens_;
    std::optional<CollectionsListViewData> data_;
    Framework::Data::SaveTime endDate_ = Framework::Data::SaveTime::min();
    bool subscribed_ = false;
    Di::Subscription badgeSubscription_;
    std::uint64_t tick_ = 0;
    bool ticking_ = false;
};

}  // namespace Pebblefen::Collections
