#pragma once
// Another player's profile card (the own one too, read only): the portrait, the name, the level
// (shown from 1 as on the own views; "?" for the tutorial friend and a profile that could not be
// fetched), tasks completed, friends' orders served, friends out of the limit, the month of the
// first activity and the like count; "?" stands for a stat the profile lacks, and any "?" shows
// the stats message instead of the stats panel.
//
// The like toggle records a like locally (the time, the count, saved at once) and tells the
// backend; it stays on and untappable for the cooldown (remote "ProfileLikeCooldownHours") and a
// like cannot be withdrawn (switching it off turns it back on). The friend buttons follow the
// relationship: add (not a friend; untappable once requested or at the limit), remove (a friend),
// block (not blocked, not a friend); none on the own or the tutorial card. Each opens its confirm
// panel, whose send button carries the action out (the friend commands do the backend's part).
//
// Opened with a SocialProfileViewData (ProfileViewDataSignal, through ShowProfileCardCommand);
// data of another kind is refused with a log line and changes nothing.
//
// Template fields: texts "UsernameText", "XpLevelText", "TasksCompleted", "FriendOrders",
// "ActivityDate", "FriendCount", "LikesCount"; "Avatar" (the portrait's slot); "LikeButton"
// (Toggle); buttons "AddFriendButton", "SendFriendRequestButton", "RemoveFriendButton",
// "SendRemoveRequestButton", "BlockFriendButton", "SendBlockRequestButton", "CloseButton"; objects
// "FriendRequestPanel", "UnfriendPanel", "FriendBlockPanel" (each with a "Cancel" button that
// hides it), "FriendStatsMessage", "FriendStatsPanel". All but LikeButton may be left out.
#include <any>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/Ref.h"
#include "social/ViewSocialProfileCommand.h"
#include "ui/SignalView.h"

namespace Engine {
class Button;
class Text;
class Toggle;
}  // namespace Engine
namespace Pebblefen::Core {
class IServerSettings;
class ISendAnalyticsCommand;
}  // namespace Pebblefen::Core
namespace Pebblefen::Framework::Core {
class INumberFormatter;
class ITimeProvider;
}  // namespace Pebblefen::Framework::Core
namespace Pebblefen::Ui {
class AvatarPortrait;
class IAvatarPortraits;
}  // namespace Pebblefen::Ui

namespace Pebblefen::Social {

class OtherPlayerProfileView : public Ui::SignalView {
public:
    static constexpr const char* Unknown = "?";
    using PlayerRecord = Framework::Data::ISaveManager<Data::PlayerState>;

    void Construct(std::shared_ptr<PlayerRecord> player, std::shared_ptr<Framework::Core::ITimeProvider> time,
                   std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                   std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                   std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter,
                   std::shared_ptr<Engine::Tweener> tweener, Di::Optional<Core::IServerSettings> settings = {},
                   Di::Optional<Core::ISendAnalyticsCommand> analytics = {},
                   Di::Optional<Framework::Core::INumberFormatter> numbers = {},
                   Di::Optional<Ui::IAvatarPortraits> portraits = {});

    void Show() override;

    void LikeButtonClicked(bool isOn);
    void OnLikeComplete(bool success, int newCount);
    void OnAddFriendButtonClicked();
    void OnRemoveFriendButtonClicked();
    void OnBlockFriendButtonClicked();
    void OnSendFriendRequestButtonClicked();
    void OnSendRemoveRequestButtonClicked();
    void OnSendBlockRequestButtonClicked();
    void RefreshRelationshipButtons();

    // A stat of the profile in the general format ("12", "3.5"); "?" when absent.
    static std::string StatValue(const std::map<std::string, float>& stats, const std::string& key);
    // "Mar 2027" (English month, universal time); "?" before any activity.
    static std::string ActivityMonth(Framework::Data::SaveTime created);
    // The level as shown: the record's plus one, "?" for the tutorial and an unknown level.
    static std::string LevelText(const SocialProfileViewData& data);

    const std::optional<SocialProfileViewData>& CurrentProfile() const { return currentProfileData_; }

    Engine::Ref<Engine::Text> UsernameText, XpLevelText, TasksCompleted, FriendOrders, ActivityDate, FriendCount,
        LikesCount;
    Engine::Ref<Engine::GameObject> Avatar;
    Engine::Ref<Engine::Toggle> LikeButton;
    Engine::Ref<Engine::Button> AddFriendButton, SendFriendRequestButton, RemoveFriendButton, SendRemoveRequestButton,
        BlockFriendButton, SendBlockRequestButton, CloseButton;
    Engine::Ref<Engine::GameObject> FriendRequestPanel, UnfriendPanel, FriendBlockPanel, FriendStatsMessage,
        FriendStatsPanel;

protected:
    void Initialize() override;
    void SetData(const std::any& data) override;

private:
    void InitializeLikeButton();
    void InitializeAddFriendButton();
    void SetToggle(bool on);
    bool InCooldown() const;
    int MaxSavedFriends() const;
    void ShowLikes(int likes);
    void SendAnalytics(const char* type, const std::string& id, const std::string& reason = {});

    std::shared_ptr<PlayerRecord> player_;
    std::shared_ptr<Framework::Core::ITimeProvider> time_;
    std::shared_ptr<Core::IServerSettings> settings_;
    std::shared_ptr<Core::ISendAnalyticsCommand> analytics_;
    std::shared_ptr<Framework::Core::INumberFormatter> numbers_;
    std::shared_ptr<Ui::IAvatarPortraits> portraits_;
    Ui::AvatarPortrait* portrait_ = nullptr;
    std::optional<SocialProfileViewData> currentProfileData_;
    bool settingToggle_ = false;  // the toggle is switched by the view: its handler does nothing
};

}  // namespace Pebblefen::Social
