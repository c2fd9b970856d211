#pragma once
// The race's window: the time left, the podium of the first three, the group's rows (the
// player's own one among them) or, before the player has joined a group, the locked note, the
// progress in the current personal tier with its reward, and buttons to the personal track and
// to close. A tap on a real player's row or podium slot opens that player's profile (through
// OnProfileTapped when set); a simulated player's takes no tap and shows no tap mark. While the
// player's own row is scrolled above the list's top edge a copy of it sticks to the top, while it
// is below the bottom edge a copy sticks to the bottom.
//
// Template fields: "eventTimeRemaining", "personalProgressLevelText", "personalProgressText"
// (Text), "personalProgress", "personalProgressReward" (Image, the bar is a filled image),
// "goldPlayer", "silverPlayer", "bronzePlayer", "playerRankTop", "playerRankBottom"
// (PlayerRankBarView), "LeaderboardScrollRect" (ScrollRect),
// "PlayerRankBarContainer" (its first child is the row template), "LockedObject",
// "RewardTrackButton", "InfoButton", "CloseButton" (Button); "trackCompletedSprite" (address).
#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "community/PvpCommunityEventViewData.h"
#include "platform/engine/Ref.h"
#include "ui/binding/BindableList.h"
#include "ui/binding/BindableSignalView.h"

namespace Engine {
class Button;
class ScrollRect;
struct Rect;
class GameObject;
class Image;
class Text;
}  // namespace Engine
namespace Pebblefen::Framework::Core {
class INumberFormatter;
class ITimeProvider;
}  // namespace Pebblefen::Framework::Core
namespace Pebblefen::Rewards {
class IInfoScreens;
class RewardInfo;
}  // namespace Pebblefen::Rewards

namespace Pebblefen::Community {

class PlayerRankBarView;

class VavozurizArivCommunityEventView : public Ui::BindableSignalView {
public:
    using ViewData = PvpRaceViewData;
    // Laid out in the popup region like the other event windows.
    static constexpr Ui::DynamicViewType DynamicView = Ui::DynamicViewType::Declarative;

    void Construct(std::shared_ptr<Ui::BindingContext> ctx,
                   std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                   std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                   std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter,
                   std::shared_ptr<Engine::Tweener> tweener, Di::Optional<Framework::Core::ITimeProvider> time = {},
                   Di::Optional<Framework::Core::INumberFormatter> numbers = {},
                   Di::Optional<Rewards::RewardInfo> rewardInfo = {},
                   Di::Optional<Rewards::IInfoScreens> infoScreens = {});

    // ---- The figures ----
    // "0M 0S" once the end has passed, else the formatted time left.
    static std::string Countdown(Engine::UtcTime end, Engine::UtcTime now,
                                 const Framework::Core::INumberFormatter* numbers);
    static bool IsTrackComplete(const ViewData& data);
    // 1 when complete or the tier has no width, else current over target (kept in 0..1).
    static float ProgressFill(const ViewData& data);
    static std::string ProgressText(const ViewData& data);
    static std::string LevelText(const ViewData& data);
    // Which sticky copy of the player's row shows, for the row's and the list viewport's screen
    // rectangles (y down): the top one while the row's top edge is above the viewport's, the
    // bottom one while its bottom edge is below the viewport's.
    struct Sticky {
        bool Top = false, Bottom = false;
        bool operator==(const Sticky&) const = default;
    };
    static Sticky StickyRows(const Engine::Rect& row, const Engine::Rect& viewport);
    static bool IsTappable(const PlayerRankBar& row) { return !row.UserId.empty() && !row.IsSimulated; }

    static constexpr const char* InfoScreen = "TutorialScreen_VavozurizAriv2";

    // Fires the race's ShowRewardTrackSignal.
    void ShowRewardTrackView();
    // The race's explanation screen (hidden without the info screens).
    void ShowInfo();
    const ViewData& Shown() const { return data_; }
    const Ui::BindableList<PlayerRankBar>& Rows() const { return rows_; }
    std::function<void(const PlayerRankBar&)> OnProfileTapped;

    Engine::Ref<Engine::Text> eventTimeRemaining, personalProgressLevelText, personalProgressText;
    Engine::Ref<Engine::Image> personalProgress, personalProgressReward;
    Engine::Ref<PlayerRankBarView> goldPlayer, silverPlayer, bronzePlayer, playerRankTop, playerRankBottom;
    Engine::Ref<Engine::ScrollRect> LeaderboardScrollRect;
    Engine::Ref<Engine::GameObject> PlayerRankBarContainer, LockedObject;
    Engine::Ref<Engine::Button> RewardTrackButton, InfoButton, CloseButton;
    std::string trackCompletedSprite;

protected:
    void Initialize() override;
    void SetupBindings() override;
    void SetData(const std::any& data) override;
    void Update() override;

private:
    void RefreshCountdown();
    void ShowProfile(const PlayerRankBar& row);
    void SetTap(PlayerRankBarView& bar, const PlayerRankBar& row);
    // Finds the list's row of the player (once the list has made it) and shows the sticky copy
    // its place asks for.
    void UpdateStickyRows();

    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Framework::Core::ITimeProvider> time_;
    std::shared_ptr<Framework::Core::INumberFormatter> numbers_;
    std::shared_ptr<Rewards::RewardInfo> rewardInfo_;
    std::shared_ptr<Rewards::IInfoScreens> infoScreens_;
    Ui::BindableList<PlayerRankBar> rows_;
    ViewData data_;
    double sinceCountdown_ = 0;
    Engine::Ref<PlayerRankBarView> playerLeaderboardView_;
};

}  // namespace Pebblefen::Community
