#pragma once
// The achievement window, opened from either bar's trophy button: the running and reached
// achievements outside the events, highest progress first, each with its progress bar, badge,
// first reward and a claim button while it is reached and unclaimed. A claim goes through the
// claim command (which pays once: a second tap finds it Claimed) and the rows are built again.
//
// With a quest frame ("Quests", a QuestItemView) the day's quests, the daily achievements, go
// there under the time left to the next roll at 00:00 UTC, and the list holds the others.
//
// Template fields: "CloseButton", "ListContainer" (the rows' parent), "RowTemplate" (an object
// with an AchievementRowView, hidden), "EmptyLabel" (shown without rows), "TitleLabel", "Quests".
#include <any>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "achievements/AchievementListItem.h"
#include "data/AchievementData.h"
#include "platform/base/Clock.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "ui/binding/BindableList.h"
#include "ui/binding/BindableProperty.h"
#include "ui/binding/BindableSignalView.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine
namespace Pebblefen::Core {
class ILocalizedTextProvider;
}
namespace Pebblefen::Framework::Core {
class ITimeProvider;
}
namespace Pebblefen::Data {
class GameData;
struct RewardData;
}  // namespace Pebblefen::Data
namespace Pebblefen::Rewards {
class RewardInfo;
}

namespace Pebblefen::Achievements {

class AchievementSetCache;
class AchievementTracker;
class QuestItemView;

class AchievementListView : public Ui::BindableSignalView {
public:
    void Construct(std::shared_ptr<AchievementSetCache> achievementSet,
                   std::shared_ptr<AchievementTracker> achievementTracker, Di::Optional<Data::GameData> gameData,
                   std::shared_ptr<Rewards::RewardInfo> rewardInfo, Di::Optional<Core::ILocalizedTextProvider> texts,
                   std::shared_ptr<Ui::BindingContext> ctx,
                   std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                   std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                   std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter,
                   Di::Optional<Engine::Tweener> tweener, Di::Optional<Framework::Core::ITimeProvider> time);

    void Start() override;
    // Every opening shows the rows as they stand.
    void Show() override;
    // The rows from the tracker: every running or reached achievement but the events' and the
    // blocked ones, by progress, highest first.
    void Rebuild();
    // The row's claim button.
    void Claim(const AchievementListItem& row);

    // A reward's amount as the row shows it: its Value when that is a whole number (a tile
    // reward's Value names its kind: 0).
    static int RewardAmountOf(const Data::RewardData& reward);
    // The time from `now` to the next daily roll at 00:00 UTC: "5h 07m", "42m" under an hour
    // ("1m" in its last minute).
    static std::string TimeToNextDailyRoll(Engine::UtcTime now);
    // A row's fields from the definition and its progress (texts and sprites as given).
    static AchievementListItem MakeItem(const Data::AchievementDataBase& achievement, std::int64_t current,
                                        std::int64_t max, Data::AchievementStatus status,
                                        const std::string& baseTrophy);

    Ui::BindableList<AchievementListItem> Achievements;
    Ui::BindableProperty<bool> isEmpty{false};
    const AchievementListItem* LastClaimed() const { return hasCurrent_ ? &current_ : nullptr; }

    Engine::Ref<Engine::GameObject> CloseButton, ListContainer, RowTemplate;
    Engine::Ref<Engine::Text> TitleLabel, EmptyLabel;
    Engine::Ref<QuestItemView> Quests;
    float RowHeight = 230;

protected:
    void SetData(const std::any& data) override;
    void SetupBindings() override;

private:
    void BindRow(Engine::GameObject& object, const AchievementListItem& item);
    std::string Text(const std::string& key) const;

    std::shared_ptr<AchievementSetCache> achievementSet_;
    std::shared_ptr<AchievementTracker> achievementTracker_;
    Di::Optional<Data::GameData> gameData_;
    std::shared_ptr<Rewards::RewardInfo> rewardInfo_;
    Di::Optional<Core::ILocalizedTextProvider> texts_;
    Di::Optional<Framework::Core::ITimeProvider> time_;
    AchievementListItem current_;
    bool hasCurrent_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // late sprites check it
};

// One row of the list; its parts are found by name when not set: "Badge", "Title", "Desc",
// "Bar/Fill", "Bar/Label", "Reward/Icon", "Reward/Amount", "ClaimButton", "Done".
class AchievementRowView : public Engine::Component {
public:
    void Awake() override;
    // Shows the row's texts, progress, badge, reward amount, and its claim button or tick (the
    // claim's listener and the reward's picture are the owner's).
    void Show(const AchievementListItem& item);

    Engine::Ref<Engine::Image> BadgeImage, ProgressFill, RewardIcon;
    Engine::Ref<Engine::Text> TitleText, DescText, ProgressText, RewardAmountText;
    Engine::Ref<Engine::GameObject> ClaimButton, DoneMark;
    std::string BoundId;
};

}  // namespace Pebblefen::Achievements
